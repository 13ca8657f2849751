#include "Containers.h"

#include <commctrl.h>

namespace tacho {
namespace {

constexpr wchar_t kFontProperty[] = L"TachoFont";

// Windows that hold controls pass the controls' notifications on to the main
// window, which handles every control.
bool ForwardsToMainWindow(UINT message) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      return true;
    default:
      return false;
  }
}

LRESULT Forward(HWND from, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(GetAncestor(from, GA_ROOT), message, wParam, lParam);
}

}  // namespace

// The top panel and the two pages.
LRESULT CALLBACK ContainerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (ForwardsToMainWindow(message)) return Forward(window, message, wParam, lParam);
  if (message == WM_SETFONT) {
    SetPropW(window, kFontProperty, reinterpret_cast<HANDLE>(wParam));
    return 0;
  }
  if (message == WM_GETFONT) return reinterpret_cast<LRESULT>(GetPropW(window, kFontProperty));
  if (message == WM_NCDESTROY) RemovePropW(window, kFontProperty);
  if (message == WM_PAINT && (GetWindowLongPtrW(window, GWL_STYLE) & WS_BORDER) == 0 &&
      GetWindowLongPtrW(window, GWLP_USERDATA) != 0) {
    // The panel: a raised frame.
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT rect;
    GetClientRect(window, &rect);
    DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT);
    EndPaint(window, &paint);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// The group box holds the calibration fields: it passes their notifications on
// and paints the background behind them, which a group box leaves alone.
LRESULT CALLBACK GroupBoxSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (ForwardsToMainWindow(message)) return Forward(window, message, wParam, lParam);
  if (message == WM_ERASEBKGND) {
    RECT rect;
    GetClientRect(window, &rect);
    FillRect(reinterpret_cast<HDC>(wParam), &rect, GetSysColorBrush(COLOR_BTNFACE));
    return 1;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace tacho
