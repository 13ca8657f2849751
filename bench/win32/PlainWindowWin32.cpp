// The baseline of bench_startup_win32: a plain Win32 window, with a caption and
// one static text and nothing else, timed as the tool is: from the process's
// creation to the window shown and painted. Prints "<start to main> <start to
// shown>" in milliseconds.
#include "WindowsHeaders.h"

#include <cstdio>

#include "StartTime.h"

int main() {
  const FILETIME created = tacho::bench::ProcessCreated();
  const double mainMs = tacho::bench::MsSince(created);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  tacho::bench::RegisterPlainClass(instance, L"PlainWindow");
  constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT frame{0, 0, 430, 419};
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  HWND window = CreateWindowExW(0, L"PlainWindow", L"Программа записи калибровочных данных", style, CW_USEDEFAULT,
                                CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                instance, nullptr);
  if (!window) return 1;
  CreateWindowExW(0, L"STATIC", L"Связь с устройством:", WS_CHILD | WS_VISIBLE, 180, 8, 109, 13, window, nullptr,
                  instance, nullptr);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  GdiFlush();
  const double shownMs = tacho::bench::MsSince(created);
  DestroyWindow(window);
  std::printf("%.2f %.2f\n", mainMs, shownMs);
  return 0;
}
