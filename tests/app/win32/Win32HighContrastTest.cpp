// The Win32 window in a high-contrast scheme: every label, heading and bound
// label is drawn in the scheme's colours, the headings without their shadow.
// Wine keeps no high-contrast setting, so the scheme's colours are set and the
// window is told to apply high contrast, as it does when Windows says so.
// The scheme here is black with yellow text, so any pixel of a text with blue
// in it is a colour the scheme does not have (the grey shadow), and a text
// drawn black on black would show no yellow at all.
#include <string>
#include <vector>

#include "Win32WindowFixture.h"

namespace tacho {
namespace {

constexpr COLORREF kSchemeFace = RGB(0, 0, 0);
constexpr COLORREF kSchemeText = RGB(255, 255, 0);
constexpr int kSchemeElements[] = {COLOR_BTNFACE, COLOR_BTNTEXT, COLOR_WINDOW, COLOR_WINDOWTEXT};
constexpr COLORREF kSchemeColours[] = {kSchemeFace, kSchemeText, kSchemeFace, kSchemeText};

// The pixels of a window as it shows them now.
std::vector<COLORREF> PixelsOf(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  HDC source = GetDC(window);
  HDC copy = CreateCompatibleDC(source);
  HBITMAP bitmap = CreateCompatibleBitmap(source, client.right, client.bottom);
  HGDIOBJ old = SelectObject(copy, bitmap);
  BitBlt(copy, 0, 0, client.right, client.bottom, source, 0, 0, SRCCOPY);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < client.bottom; ++y) {
    for (int x = 0; x < client.right; ++x) pixels.push_back(GetPixel(copy, x, y));
  }
  SelectObject(copy, old);
  DeleteObject(bitmap);
  DeleteDC(copy);
  ReleaseDC(window, source);
  return pixels;
}

class Win32HighContrast : public Win32Window {
 protected:
  void SetUp() override {
    for (int element : kSchemeElements) saved_.push_back(GetSysColor(element));
    // Not written to the user's settings: the colours end with the session.
    SetSysColors(static_cast<int>(std::size(kSchemeElements)), kSchemeElements, kSchemeColours);
    Win32Window::SetUp();
    form.ApplyContrast(true);
  }
  void TearDown() override {
    SetSysColors(static_cast<int>(std::size(kSchemeElements)), kSchemeElements, saved_.data());
  }

  void ExpectSchemeColours(HWND window, const std::string& name) {
    SCOPED_TRACE(name);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    GdiFlush();
    int foreign = 0, text = 0;
    for (COLORREF pixel : PixelsOf(window)) {
      if (GetBValue(pixel) != 0) ++foreign;
      if (GetRValue(pixel) > 0x80 && GetGValue(pixel) > 0x80) ++text;
    }
    EXPECT_EQ(foreign, 0) << "pixels in a colour the scheme does not have";
    EXPECT_GT(text, 0) << "the text does not show";
  }

  std::vector<COLORREF> saved_;
};

TEST_F(Win32HighContrast, EveryTextOnBothPagesUsesTheSchemesColoursAndHeadingsHaveNoShadow) {
  for (int page : {0, 1}) {
    ShowPage(page);
    for (const ControlDesc& desc : kControls) {
      if (desc.kind == ControlKind::Window || !IsWindowVisible(Of(desc.id))) continue;
      if (desc.kind == ControlKind::Label || desc.kind == ControlKind::HeadingLabel) {
        ExpectSchemeColours(Of(desc.id), Name(desc.id));
      }
      if (!desc.label.text.empty()) ExpectSchemeColours(form.BoundLabel(desc.id), Name(desc.id) + " label");
    }
  }
}

TEST_F(Win32HighContrast, NormalContrastDrawsTheDescribedBlackAndTheShadowAgain) {
  form.ApplyContrast(false);
  // Black text on the black face: no yellow; the heading's grey shadow has blue.
  RedrawWindow(Of(ControlId::sLabelFX1), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  int grey = 0, yellow = 0;
  for (COLORREF pixel : PixelsOf(Of(ControlId::sLabelFX1))) {
    if (GetBValue(pixel) != 0) ++grey;
    if (GetRValue(pixel) > 0x80 && GetGValue(pixel) > 0x80 && GetBValue(pixel) == 0) ++yellow;
  }
  EXPECT_GT(grey, 0) << "no shadow";
  EXPECT_EQ(yellow, 0) << "the text is not the described black";
}

}  // namespace
}  // namespace tacho
