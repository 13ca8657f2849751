// Pixels per inch of a window or of the system, scaling from the window
// description's 96 dpi, and the screen's work area. Newer calls come from the
// run-time look-up (NewerApi), so that the program also starts where they are missing.
#pragma once

#include "NewerApi.h"
#include "WindowDescription.h"
#include "WindowsHeaders.h"

namespace tacho {

inline constexpr UINT kDesignDpi = static_cast<UINT>(kMainWindow.designDpi);

// GetDpiForWindow where `api` has it, else the screen's LOGPIXELSY (Windows 7).
UINT DpiOfWindow(HWND window, const NewerApi& api);
// The window rectangle for a client area of the given size at `dpi`:
// AdjustWindowRectExForDpi where `api` has it, else AdjustWindowRectEx.
RECT WindowRectForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi,
                         const NewerApi& api);

// The same with the functions of the running Windows.
UINT DpiOfWindow(HWND window);
RECT WindowRectForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi);

// The screen's work area (without the task bar) where `window` lies.
RECT WorkArea(HWND window);

// `value` at 96 dpi scaled to `dpi`, rounded to the nearest pixel.
inline int ScaleToDpi(int value, UINT dpi) { return MulDiv(value, static_cast<int>(dpi), static_cast<int>(kDesignDpi)); }

}  // namespace tacho
