/*
 * Finds a window's pixels per inch and the window rectangle for a client size, each through the
 * newer user32 call where NewerApi holds it and through the older call otherwise. It also gives
 * the work area of a window's monitor. The overloads without NewerApi look the functions up on
 * every call.
 */
#include "Dpi.h"

namespace tacho {
namespace {

UINT ScreenDpi() {
  HDC screen = GetDC(nullptr);
  // A missing screen DC or a non-positive LOGPIXELSY gives kDesignDpi.
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : static_cast<int>(kDesignDpi);
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : kDesignDpi;
}

}  // namespace

UINT DpiOfWindow(HWND window, const NewerApi& api) {
  if (api.GetDpiForWindow && window) {
    // A zero from GetDpiForWindow also falls back to the screen's value.
    if (const UINT dpi = api.GetDpiForWindow(window)) return dpi;
  }
  return ScreenDpi();
}

RECT WindowRectForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi,
                         const NewerApi& api) {
  RECT rect{0, 0, clientWidth, clientHeight};
  if (api.AdjustWindowRectExForDpi) {
    if (api.AdjustWindowRectExForDpi(&rect, style, FALSE, exStyle, dpi)) return rect;
    // The rectangle is reset so that the fallback adjusts the unchanged client size.
    rect = {0, 0, clientWidth, clientHeight};
  }
  AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  return rect;
}

UINT DpiOfWindow(HWND window) { return DpiOfWindow(window, LookUpNewerApi()); }

RECT WindowRectForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi) {
  return WindowRectForClient(clientWidth, clientHeight, style, exStyle, dpi, LookUpNewerApi());
}

RECT WorkArea(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  // A window on no monitor gets the primary monitor's work area.
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
  return monitor.rcWork;
}

}  // namespace tacho
