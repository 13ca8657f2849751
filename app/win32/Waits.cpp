// The window's waits: its event loop, the pump of pending messages, the delay
// that keeps handling the window's events, and a blocking step run off the
// window's thread while the window keeps answering.
#include "Unit1.h"

#include <algorithm>
#include <chrono>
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
  // A steady clock finer than the system tick: GetTickCount64 moves in steps of
  // up to 16 ms and would end the wait that much early.
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(ms, 0));
  PumpPending();
  for (Clock::time_point now = Clock::now(); !closed_ && now < deadline; now = Clock::now()) {
    // Sleeps until a message comes or the time is up, rounded up to a whole millisecond.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left.count()), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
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
