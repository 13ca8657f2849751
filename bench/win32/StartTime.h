// The clock of the start-up benchmarks: milliseconds since this process was
// created, as the system recorded its creation; the count of the windows a
// start made; the plain window class the baselines use.
#pragma once

#include "WindowsHeaders.h"

namespace tacho::bench {

inline ULONGLONG Ticks(const FILETIME& time) {
  return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;  // 100 ns units
}

// The precise system time where the system has it (Windows 8 and later), else
// the plain one.
inline FILETIME Now() {
  using PreciseFn = void(WINAPI*)(LPFILETIME);
  static const auto precise = reinterpret_cast<PreciseFn>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetSystemTimePreciseAsFileTime")));
  FILETIME now{};
  if (precise) {
    precise(&now);
  } else {
    GetSystemTimeAsFileTime(&now);
  }
  return now;
}

inline FILETIME ProcessCreated() {
  FILETIME created{}, exited{}, kernel{}, user{};
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  return created;
}

inline double MsSince(const FILETIME& from) { return static_cast<double>(Ticks(Now()) - Ticks(from)) / 1e4; }

inline BOOL CALLBACK CountWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

// The windows inside `window`, at every depth.
inline int ChildWindows(HWND window) {
  int count = 0;
  EnumChildWindows(window, CountWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

// A window class with no logic of its own: the system's handling, its arrow
// cursor and the dialog colour.
inline void RegisterPlainClass(HINSTANCE instance, const wchar_t* name) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  windowClass.lpszClassName = name;
  RegisterClassW(&windowClass);
}

}  // namespace tacho::bench
