// The window's waits: its event loop, the pump of pending messages, the delay
// that keeps handling the window's events, and a blocking step run off the
// window's thread while the window keeps answering.
#include "Unit1.h"

#include <algorithm>
#include <exception>
#include <thread>

namespace tacho {

void TForm1::RunEventLoop() {
  MSG msg;
  while (IsWindow(window_) && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (TranslateShortcut(msg)) continue;
    if (!IsDialogMessageW(window_, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

void TForm1::PumpPending() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // For the outer loop to see as well.
      PostQuitMessage(static_cast<int>(msg.wParam));
      closed_ = true;
      return;
    }
    if (IsWindow(window_) && TranslateShortcut(msg)) continue;
    if (!IsWindow(window_) || !IsDialogMessageW(window_, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

void TForm1::ResponsiveDelay(int ms) {
  if (closed_) throw WindowClosed{};
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(std::max(ms, 0));
  PumpPending();
  for (ULONGLONG now = GetTickCount64(); !closed_ && now < deadline; now = GetTickCount64()) {
    // Sleeps until a message comes or the time is up.
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(deadline - now), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    PumpPending();
  }
  if (closed_) throw WindowClosed{};
}

void TForm1::RunBlocking(const std::function<void()>& step) {
  if (closed_) {
    // Nothing is left to paint: the step (the port's close, above all) runs
    // here, to its end, and then the command ends.
    step();
    throw WindowClosed{};
  }
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!done) {
    step();
    return;
  }
  std::exception_ptr error;
  std::thread worker([&step, &error, done] {
    try {
      step();
    } catch (...) {
      error = std::current_exception();
    }
    SetEvent(done);
  });
  // The window's events are handled until the step is done, whatever happens meanwhile.
  while (MsgWaitForMultipleObjectsEx(1, &done, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) != WAIT_OBJECT_0) {
    PumpPending();
  }
  worker.join();
  CloseHandle(done);
  if (closed_) throw WindowClosed{};
  if (error) std::rethrow_exception(error);
}

}  // namespace tacho
