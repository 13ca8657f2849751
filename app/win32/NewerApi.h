// Functions of user32 that Windows 7 lacks, for display scaling. The headers are
// held at Windows 7, so nothing newer can be called directly: these are looked
// up at run time, and each is null where the running Windows has none, so that
// the caller takes the Windows 7 way instead. An empty NewerApi{} stands for
// Windows 7 in tests.
#pragma once

#include "WindowsHeaders.h"

namespace tacho {

struct NewerApi {
  // Windows 10 1607 and later.
  UINT(WINAPI* GetDpiForWindow)(HWND window) = nullptr;
  UINT(WINAPI* GetDpiForSystem)() = nullptr;
  BOOL(WINAPI* AdjustWindowRectExForDpi)(RECT* rect, DWORD style, BOOL menu, DWORD exStyle, UINT dpi) = nullptr;
  BOOL(WINAPI* SystemParametersInfoForDpi)(UINT action, UINT param, void* value, UINT winIni, UINT dpi) = nullptr;
  int(WINAPI* GetSystemMetricsForDpi)(int index, UINT dpi) = nullptr;
  BOOL(WINAPI* EnableNonClientDpiScaling)(HWND window) = nullptr;
  // Windows 10 1703 and later.
  BOOL(WINAPI* SetProcessDpiAwarenessContext)(DPI_AWARENESS_CONTEXT context) = nullptr;
};

// The functions above that the running Windows' user32 has.
NewerApi LookUpNewerApi();

}  // namespace tacho
