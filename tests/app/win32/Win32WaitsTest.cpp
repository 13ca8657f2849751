// The Win32 window's waits: the delay and the blocking step keep the window
// answering; closing the window during a command ends it, and the window goes
// once the command has.
#include "Win32WindowFixture.h"

#include <chrono>
#include <string>
#include <thread>

namespace tacho {
namespace {

TEST_F(Win32Window, ResponsiveDelayHandlesTheWindowsEventsMeanwhile) {
  form.SetText(ControlId::Edit_IP, u"");
  PostMessageW(Of(ControlId::Edit_IP), WM_CHAR, L'7', 0);
  form.ResponsiveDelay(50);
  EXPECT_EQ(form.ReadText(ControlId::Edit_IP), u"7");
}

TEST_F(Win32Window, RunBlockingRunsTheStepOffTheWindowsThreadAndKeepsTheWindowAnswering) {
  const DWORD uiThread = GetCurrentThreadId();
  DWORD stepThread = uiThread;
  bool answered = false;
  HWND field = Of(ControlId::Edit_IP);
  form.SetText(ControlId::Edit_IP, u"10.0.0.1");
  form.RunBlocking([&] {
    stepThread = GetCurrentThreadId();
    // Answered only while the window's thread handles its messages.
    wchar_t text[32] = {};
    DWORD_PTR copied = 0;
    answered = SendMessageTimeoutW(field, WM_GETTEXT, 32, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 5000,
                                   &copied) != 0 &&
               std::wstring(text) == L"10.0.0.1";
  });
  EXPECT_NE(stepThread, uiThread);
  EXPECT_TRUE(answered);
}

// That the waits end and nothing more is shown is the window contract's; here
// the step under way when the user closes, and the window going afterwards.
TEST_F(Win32Window, ClosingDuringAStepEndsTheCommandOnceTheStepIsDoneAndTheWindowGoesAfterIt) {
  bool stepFinished = false;
  bool endedByClosing = false;
  form.SetHandlerRunner([&](Handler handler) {
    if (handler != Handler::Write_Kalibr_ButtonClick) return;
    try {
      form.RunBlocking([&] {
        PostMessageW(form.Handle(), WM_CLOSE, 0, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        stepFinished = true;
      });
    } catch (const WindowClosed&) {
      endedByClosing = true;
    }
    EXPECT_TRUE(IsWindow(form.Handle())) << "the window went while its command ran";
  });
  SendMessageW(Of(ControlId::Write_Kalibr_Button), BM_CLICK, 0, 0);
  EXPECT_TRUE(stepFinished);
  EXPECT_TRUE(endedByClosing);
  EXPECT_TRUE(form.Closed());
  EXPECT_FALSE(IsWindow(form.Handle())) << "the window stays after the command ended";
  Pump();
  // The quit that the closing posted belongs to no loop here.
  MSG quit;
  while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

TEST_F(Win32Window, ClosingWithoutACommandEndsTheEventLoop) {
  PostMessageW(form.Handle(), WM_CLOSE, 0, 0);
  form.RunEventLoop();
  EXPECT_TRUE(form.Closed());
  EXPECT_FALSE(IsWindow(form.Handle()));
}

}  // namespace
}  // namespace tacho
