// The clock of the start-up benchmarks: milliseconds since this process was
// created, as the system recorded its creation.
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

}  // namespace tacho::bench
