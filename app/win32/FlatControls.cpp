/*
 * Drives and draws owner-drawn flat buttons and headings. NoFocusButtonSubclass takes over the
 * button's mouse handling: it captures on press, keeps the pushed look in step with the pointer,
 * sends BN_CLICKED to the parent on a release inside, and marks hovering with a window property.
 * DrawFlatToolButton reads that same property to frame the hot button. DrawHeading fills its
 * rectangle and draws the text, with a grey shadow unless in high contrast.
 */
#include "FlatControls.h"

#include <commctrl.h>

#include "Win32Text.h"

namespace tacho {
namespace {

// The hover flag lives as a window property: set while the pointer is over the button, removed on
// leave and on WM_NCDESTROY.
constexpr wchar_t kHotProperty[] = L"TachoHot";

}  // namespace

// Buttons that never take the focus (the tool buttons, the date field's
// calendar button): a click is followed by hand instead of by the button,
// which would move the focus to itself.
LRESULT CALLBACK NoFocusButtonSubclass(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR) {
  auto inside = [button](LPARAM at) {
    RECT rect;
    GetClientRect(button, &rect);
    // The short casts keep negative coordinates negative while the pointer is captured left of or
    // above the button.
    const POINT point{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    return PtInRect(&rect, point) != FALSE;
  };
  auto setHot = [button](bool hot) {
    const bool was = GetPropW(button, kHotProperty) != nullptr;
    if (hot == was) return;
    if (hot) {
      SetPropW(button, kHotProperty, reinterpret_cast<HANDLE>(1));
    } else {
      RemovePropW(button, kHotProperty);
    }
    InvalidateRect(button, nullptr, TRUE);
  };
  switch (message) {
    // Returning without DefSubclassProc keeps the button from taking the focus; a disabled button
    // takes no capture.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (IsWindowEnabled(button)) {
        SetCapture(button);
        SendMessageW(button, BM_SETSTATE, TRUE, 0);
      }
      return 0;
    case WM_MOUSEMOVE:
      if (GetCapture() == button) {
        // While captured, the pressed look follows the pointer: released outside, pressed again
        // inside.
        SendMessageW(button, BM_SETSTATE, inside(lParam) ? TRUE : FALSE, 0);
      } else {
        // TME_LEAVE requests a single WM_MOUSELEAVE, so it is requested again on each move without
        // capture.
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, button, 0};
        TrackMouseEvent(&track);
        setHot(true);
      }
      return 0;
    case WM_MOUSELEAVE:
      setHot(false);
      return 0;
    case WM_LBUTTONUP: {
      if (GetCapture() != button) return 0;
      // The state is read before ReleaseCapture, whose WM_CAPTURECHANGED clears it.
      const bool pressed = (SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
      ReleaseCapture();
      SendMessageW(button, BM_SETSTATE, FALSE, 0);
      if (pressed && inside(lParam)) {
        // The click is sent to the parent by hand; for the calendar button the parent is the date
        // field.
        SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
      }
      return 0;
    }
    case WM_CAPTURECHANGED:
      SendMessageW(button, BM_SETSTATE, FALSE, 0);
      return 0;
    case WM_NCDESTROY:
      RemovePropW(button, kHotProperty);
      break;
    default:
      break;
  }
  return DefSubclassProc(button, message, wParam, lParam);
}

void DrawHeading(HDC dc, const RECT& r, const std::wstring& text, const HeadingLook& look) {
  RECT fill = r;
  FillRect(dc, &fill, GetSysColorBrush(COLOR_BTNFACE));
  constexpr UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  if (look.highContrast) {
    // The system's colours and no shadow, which would blur the text.
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  } else {
    // A soft shadow: the text in grey one pixel down and right, then in black.
    RECT shadow = r;
    // The shadow goes first so that the front text covers it.
    OffsetRect(&shadow, look.shadowOffset, look.shadowOffset);
    SetTextColor(dc, RGB(0xA0, 0xA0, 0xA0));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &shadow, format);
    SetTextColor(dc, RGB(0, 0, 0));
  }
  // In high contrast this is the only pass, in the system colour; otherwise it is the black pass
  // over the shadow.
  RECT front = r;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &front, format);
}

void DrawFlatToolButton(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  const RECT r = item.rcItem;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  RECT face = r;
  FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
  if (item.itemState & ODS_SELECTED) {
    DrawEdge(dc, &face, BDR_SUNKENOUTER, BF_RECT);
    // A pressed face moves its text one pixel down and right.
    OffsetRect(&face, 1, 1);
  } else if (GetPropW(item.hwndItem, kHotProperty) && !disabled) {
    DrawEdge(dc, &face, BDR_RAISEDINNER, BF_RECT);
  }
  const std::wstring text = WindowText(item.hwndItem);
  SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace tacho
