// The run-time look-up of the functions Windows 7 lacks: each one found is
// called with the signature NewerApi gives it (a wrong one would unbalance the
// 32-bit stack) and agrees with what Windows 7 offers at the system's dpi; and
// the dpi helpers give the same answers with nothing found (Windows 7) as with
// the functions of the running Windows, which wine has.
#include <gtest/gtest.h>

#include "Dpi.h"
#include "NewerApi.h"

namespace tacho {
namespace {

UINT SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return static_cast<UINT>(dpi);
}

// A plain top-level window, destroyed with the test.
class PlainWindow {
 public:
  PlainWindow()
      : window_(CreateWindowExW(0, L"STATIC", L"NewerApi", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr)) {}
  ~PlainWindow() { DestroyWindow(window_); }
  PlainWindow(const PlainWindow&) = delete;
  PlainWindow& operator=(const PlainWindow&) = delete;
  HWND get() const { return window_; }

 private:
  HWND window_;
};

TEST(NewerApi, EveryFunctionFoundAgreesWithWindows7sAtTheSystemDpi) {
  const NewerApi api = LookUpNewerApi();
  // wine has them all, as Windows 10 1703 and later do.
  ASSERT_TRUE(api.GetDpiForWindow && api.GetDpiForSystem && api.AdjustWindowRectExForDpi &&
              api.SystemParametersInfoForDpi && api.GetSystemMetricsForDpi && api.EnableNonClientDpiScaling &&
              api.SetProcessDpiAwarenessContext);
  const UINT dpi = SystemDpi();
  EXPECT_EQ(api.GetDpiForSystem(), dpi);

  const PlainWindow window;
  ASSERT_NE(window.get(), nullptr);
  EXPECT_EQ(api.GetDpiForWindow(window.get()), dpi);

  for (const int metric : {SM_CXVSCROLL, SM_CYCAPTION, SM_CXEDGE}) {
    EXPECT_EQ(api.GetSystemMetricsForDpi(metric, dpi), GetSystemMetrics(metric)) << "metric " << metric;
  }

  NONCLIENTMETRICSW scaled{};
  scaled.cbSize = sizeof scaled;
  ASSERT_TRUE(api.SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof scaled, &scaled, 0, dpi));
  NONCLIENTMETRICSW plain{};
  plain.cbSize = sizeof plain;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof plain, &plain, 0));
  EXPECT_EQ(scaled.lfMessageFont.lfHeight, plain.lfMessageFont.lfHeight);
  EXPECT_STREQ(scaled.lfMessageFont.lfFaceName, plain.lfMessageFont.lfFaceName);

  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT newer{0, 0, 300, 200};
  ASSERT_TRUE(api.AdjustWindowRectExForDpi(&newer, style, FALSE, 0, dpi));
  RECT old{0, 0, 300, 200};
  ASSERT_TRUE(AdjustWindowRectEx(&old, style, FALSE, 0));
  EXPECT_TRUE(EqualRect(&newer, &old));
}

TEST(NewerApi, DpiHelpersGiveTheSameWithoutTheNewerFunctions) {
  const NewerApi windows7{};
  const NewerApi running = LookUpNewerApi();
  const PlainWindow window;
  ASSERT_NE(window.get(), nullptr);
  EXPECT_EQ(DpiOfWindow(window.get(), windows7), DpiOfWindow(window.get(), running));
  EXPECT_EQ(DpiOfWindow(window.get(), windows7), SystemDpi());

  const UINT dpi = SystemDpi();
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  const RECT withoutNewer = WindowRectForClient(554, 383, style, 0, dpi, windows7);
  const RECT withNewer = WindowRectForClient(554, 383, style, 0, dpi, running);
  EXPECT_TRUE(EqualRect(&withoutNewer, &withNewer));
  EXPECT_GT(withoutNewer.right - withoutNewer.left, 554);  // the frame is added
}

}  // namespace
}  // namespace tacho
