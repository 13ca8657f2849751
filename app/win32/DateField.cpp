/*
 * Keeps a date edit field to its mask and runs the calendar popup for it. DateSubclass turns each
 * typed character, paste, cut, Delete and Backspace into a call to InsertIntoDateField or
 * EraseInDateField and writes back the returned text and caret. F4, Alt+Down and the calendar
 * button reach the form through OpenCalendarOf. OpenCalendar creates a single month-calendar popup
 * on first use, records the field in calendarField_, selects the field's date and places the
 * popup. CalendarMessage, reached through CalendarSubclass, hides the popup on Esc or deactivation
 * and hands Enter to PickCalendarDate, which writes the date back to that recorded field.
 */
#include "DateField.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "CivilDate.h"
#include "ControlIds.h"
#include "DateFieldText.h"
#include "Dpi.h"
#include "EditPaste.h"
#include "Unit1.h"
#include "Win32Text.h"

namespace tacho {
namespace {

// Child controls reach the form through the top-level window's GWLP_USERDATA; without a root
// window the result is nullptr.
TForm1* FormOf(HWND window) {
  HWND root = GetAncestor(window, GA_ROOT);
  if (!root) return nullptr;
  return reinterpret_cast<TForm1*>(GetWindowLongPtrW(root, GWLP_USERDATA));
}

void OpenCalendarOf(HWND edit) {
  TForm1* form = FormOf(edit);
  // The edit's dialog id maps back to its description through kIdBase; an id outside the described
  // range gives nullptr, and then nothing opens.
  const ControlDesc* desc = DescByNumber(GetDlgCtrlID(edit));
  if (form && desc) form->OpenCalendar(desc->id);
}

// The reference data given to SetWindowSubclass in OpenCalendar is the form itself, so every
// calendar message goes to that form's CalendarMessage.
LRESULT CALLBACK CalendarSubclass(HWND calendar, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR data) {
  return reinterpret_cast<TForm1*>(data)->CalendarMessage(calendar, message, wParam, lParam);
}

}  // namespace

// The date field: typing, pasting and erasing go through the mask's rules, so
// the field always holds "DD.MM.YYYY" with blanks; F4 or Alt+Down, or its
// button, opens the calendar.
LRESULT CALLBACK DateSubclass(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  // EM_GETSEL writes both ends of the selection; with nothing selected they are equal and mark the
  // caret.
  auto selection = [edit] {
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return std::pair<std::size_t, std::size_t>(start, end);
  };
  // Every edit ends here: the field gets the mask's new text whole, then a collapsed selection at
  // the returned caret, so the edit control's own editing never runs.
  auto apply = [edit](const DateFieldEdit& change) {
    SetWindowTextW(edit, W(change.text).c_str());
    SendMessageW(edit, EM_SETSEL, change.caret, static_cast<LPARAM>(change.caret));
  };
  auto current = [edit] { return U(WindowText(edit)); };
  auto copySelection = [edit] { SendMessageW(edit, WM_COPY, 0, 0); };

  switch (message) {
    case WM_CHAR: {
      const auto ch = static_cast<wchar_t>(wParam);
      const auto [start, end] = selection();
      // backwards=true marks Backspace; Delete, cut and clear pass false.
      if (ch == L'\b') {
        apply(EraseInDateField(current(), start, end, /*backwards=*/true));
        return 0;
      }
      // Ctrl+X arrives here as a character; it copies first and then erases, the same way as
      // WM_CUT below.
      if (ch == 0x18) {  // Ctrl+X
        copySelection();
        apply(EraseInDateField(current(), start, end, /*backwards=*/false));
        return 0;
      }
      if (ch < 0x20) {
        // Ctrl+C, Ctrl+V and Ctrl+A as usual; undo would bring back a text
        // outside the mask's rules, and the other control characters are no text.
        if (ch == 0x03 || ch == 0x16 || ch == 0x01) break;
        return 0;
      }
      const std::u16string before = current();
      const DateFieldEdit change = InsertIntoDateField(before, start, end, std::u16string(1, static_cast<char16_t>(ch)));
      // A character the mask refuses leaves the text as it was and beeps; a '.' that changes
      // nothing stays silent, because the dots are already part of the mask.
      if (change.text == before && ch != L'.') MessageBeep(MB_OK);
      apply(change);
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_DELETE) {
        const auto [start, end] = selection();
        apply(EraseInDateField(current(), start, end, /*backwards=*/false));
        return 0;
      }
      if (wParam == VK_F4) {
        OpenCalendarOf(edit);
        return 0;
      }
      break;
    // Alt+Down comes as WM_SYSKEYDOWN because Alt is held.
    case WM_SYSKEYDOWN:
      if (wParam == VK_DOWN) {
        OpenCalendarOf(edit);
        return 0;
      }
      break;
    case WM_PASTE: {
      // Only the clipboard text's first line is used, and it goes through the mask like typing.
      // With no clipboard text nothing changes, and the default paste never runs.
      if (const std::optional<std::wstring> pasted = ClipboardText(edit)) {
        const auto [start, end] = selection();
        apply(InsertIntoDateField(current(), start, end, U(FirstLine(*pasted))));
      }
      return 0;
    }
    case WM_CUT: {
      const auto [start, end] = selection();
      copySelection();
      apply(EraseInDateField(current(), start, end, /*backwards=*/false));
      return 0;
    }
    case WM_CLEAR: {
      const auto [start, end] = selection();
      // WM_CLEAR acts only on a selection; an empty one leaves the field as it is.
      if (start != end) apply(EraseInDateField(current(), start, end, /*backwards=*/false));
      return 0;
    }
    case WM_UNDO:
    case EM_UNDO:
      return 0;
    case WM_COMMAND:
      // The calendar button is a child of the edit, so its click comes to this subclass as
      // WM_COMMAND, not to the dialog.
      if (LOWORD(wParam) == kDateButtonId && HIWORD(wParam) == BN_CLICKED) {
        OpenCalendarOf(edit);
        return 0;
      }
      break;
    case WM_DRAWITEM: {
      // The calendar button: a small calendar sheet.
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      RECT r = item.rcItem;
      FillRect(item.hDC, &r, GetSysColorBrush(COLOR_BTNFACE));
      if (item.itemState & ODS_SELECTED) DrawEdge(item.hDC, &r, BDR_SUNKENOUTER, BF_RECT);
      // Example: a 14×20 button gives side = max(6, 14−4) = 10 at offset (2, 5), with a header of
      // max(2, 10/4) = 2 pixels. An 8×8 button still gets the minimum side of 6.
      const int w = r.right - r.left, h = r.bottom - r.top;
      const int side = std::max(6, std::min(w, h) - 4);
      RECT sheet{r.left + (w - side) / 2, r.top + (h - side) / 2, 0, 0};
      sheet.right = sheet.left + side;
      sheet.bottom = sheet.top + side;
      FrameRect(item.hDC, &sheet, GetSysColorBrush(COLOR_BTNTEXT));
      RECT header = sheet;
      header.bottom = header.top + std::max(2, side / 4);
      FillRect(item.hDC, &header, GetSysColorBrush(COLOR_HIGHLIGHT));
      return TRUE;
    }
    default:
      break;
  }
  return DefSubclassProc(edit, message, wParam, lParam);
}

void TForm1::OpenCalendar(ControlId fieldId) {
  if (closed_) return;
  if (Describe(fieldId).kind != ControlKind::DateField) throw std::logic_error("TForm1: not a date field");
  // The field is recorded before anything else, because a single popup serves every date field and
  // PickCalendarDate and Esc use this field.
  calendarField_ = fieldId;
  HWND field = Control(fieldId);
  if (!calendar_) {
    // The calendar's class is registered when it is first opened, not at start.
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_DATE_CLASSES};
    InitCommonControlsEx(&classes);
    // Owned by the form's window and created with zero size; its size and place are set below on
    // each opening. If creation fails, nothing opens.
    calendar_ = CreateWindowExW(WS_EX_TOOLWINDOW, MONTHCAL_CLASSW, L"", WS_POPUP | WS_BORDER, 0, 0, 0, 0, window_,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!calendar_) return;
    SetWindowSubclass(calendar_, CalendarSubclass, 0, reinterpret_cast<DWORD_PTR>(this));
  }
  // The field's date, or today when it holds none.
  SYSTEMTIME date{};
  // Today stays in date when the field holds no date or a year before 1753.
  GetLocalTime(&date);
  const std::u16string text = ReadText(fieldId);
  // The month calendar starts in 1753.
  if (const std::optional<CivilDate> shown = DateInField(text); shown && shown->year >= 1753) {
    date.wYear = static_cast<WORD>(shown->year);
    date.wMonth = static_cast<WORD>(shown->month);
    date.wDay = static_cast<WORD>(shown->day);
  }
  SendMessageW(calendar_, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&date));

  RECT need{};
  SendMessageW(calendar_, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&need));
  // The minimum rectangle plus one border width on each side, for WS_BORDER.
  const int width = need.right - need.left + 2 * SystemMetric(SM_CXBORDER);
  const int height = need.bottom - need.top + 2 * SystemMetric(SM_CYBORDER);
  RECT fieldRect;
  GetWindowRect(field, &fieldRect);
  const RECT area = WorkArea(field);
  // Below the field, kept on the screen.
  int left = std::min(static_cast<int>(fieldRect.left), static_cast<int>(area.right) - width);
  int top = fieldRect.bottom;
  if (top + height > area.bottom) top = fieldRect.top - height;
  left = std::max(left, static_cast<int>(area.left));
  top = std::max(top, static_cast<int>(area.top));
  SetWindowPos(calendar_, HWND_TOP, left, top, width, height, SWP_SHOWWINDOW);
  // Focus goes to the calendar so that Enter and Esc reach CalendarMessage.
  SetFocus(calendar_);
}

void TForm1::PickCalendarDate() {
  SYSTEMTIME date{};
  // MCM_GETCURSEL returns zero on failure; the field then keeps its text, but the popup still
  // closes and focus returns to the field.
  if (SendMessageW(calendar_, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&date))) {
    SetDate(calendarField_, date.wYear, date.wMonth, date.wDay);
  }
  ShowWindow(calendar_, SW_HIDE);
  SetActiveWindow(window_);
  SetFocus(Control(calendarField_));
}

LRESULT TForm1::CalendarMessage(HWND calendar, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      // A click elsewhere hides the popup without changing the field.
      if (LOWORD(wParam) == WA_INACTIVE) ShowWindow(calendar, SW_HIDE);
      break;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) {
        ShowWindow(calendar, SW_HIDE);
        SetActiveWindow(window_);
        SetFocus(Control(calendarField_));
        return 0;
      }
      if (wParam == VK_RETURN) {
        PickCalendarDate();
        return 0;
      }
      break;
    case WM_GETDLGCODE:
      // The calendar asks for every key, so a dialog-key loop leaves Enter and Esc to the cases
      // above.
      return DLGC_WANTALLKEYS;
    default:
      break;
  }
  return DefSubclassProc(calendar, message, wParam, lParam);
}

}  // namespace tacho
