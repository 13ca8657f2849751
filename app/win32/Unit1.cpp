/*
 * Creates the main window and routes its messages to TForm1, and implements the control operations
 * through which the page logic reads and changes the window. MainWindowProc finds the form through
 * the window's user data and passes each message to WindowMessage, which hands commands,
 * notifications and owner drawing to OnCommand, OnNotify and OnDrawItem. A handler for a list
 * pick, and the hints, run later through messages posted to the window itself. The controls of a
 * page not yet shown are made on first use, because every operation reaches a control through
 * Control. The shared state includes the control handles, the list's shown text, the busy flag and
 * the closed flag.
 */
#include "Unit1.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

#include "AppTitle.h"
#include "CivilDate.h"
#include "Containers.h"
#include "ControlIds.h"
#include "DateFieldText.h"
#include "Dpi.h"
#include "FlatControls.h"
#include "ShellHandlers.h"
#include "Win32Text.h"

namespace tacho {
namespace {

// The description's class name; plain ASCII.
const std::wstring kWindowClass(kMainWindow.className.begin(), kMainWindow.className.end());
// The icon resource used for the window class and for the window's own big and small icons.
constexpr wchar_t kIconName[] = L"IDI_ICON1";
// Posted after a user's pick in a drop-down list, so that the pick's handler
// runs once the list has closed.
constexpr UINT kListPicked = WM_APP + 1;
// Posted once the window is built: what it needs only after it shows (the hints).
constexpr UINT kAfterShown = WM_APP + 2;

// The `this` passed to CreateWindowExW arrives as lpCreateParams in WM_NCCREATE and is kept in
// GWLP_USERDATA for every later message.
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // window_ is still null while CreateWindowExW runs and again after WM_NCDESTROY, so messages in
  // those spans get the default handling.
  if (!form || !form->Handle()) return DefWindowProcW(window, message, wParam, lParam);
  return form->WindowMessage(message, wParam, lParam);
}

void RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, HICON icon) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A system colour index plus one is how Win32 names that colour's brush in a window class.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  windowClass.lpszClassName = name;
  windowClass.hIcon = icon;
  // The result is ignored: a repeated registration fails, and the class that is already registered
  // stays in use.
  RegisterClassExW(&windowClass);  // a second window finds the class registered
}

void RegisterClasses(HINSTANCE instance) {
  RegisterWindowClass(instance, kWindowClass.c_str(), MainWindowProc,
                      static_cast<HICON>(LoadImageW(instance, kIconName, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED)));
  RegisterWindowClass(instance, kContainerClass, ContainerProc, nullptr);
}

}  // namespace


// False when SystemParametersInfoW fails, as well as when the scheme is off.
bool HighContrastOn() {
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof(contrast);
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

TForm1::TForm1(const NewerApi& api) : api_(api), highContrast_(HighContrastOn()) {
  static_assert(ControlId::Form1 == ControlId{}, "Form1 comes first");
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  INITCOMMONCONTROLSEX classes{sizeof(classes),
                               ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
  InitCommonControlsEx(&classes);
  RegisterClasses(instance);

  // GetModuleFileNameW returns the full buffer size when it truncates. For example, a
  // 300-character path in 260 slots gives 260, the buffer grows to 520, and the second call
  // returns 300 and the loop stops.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  title_ = ApplicationTitle(U(path));

  // The window's own task-bar button; files dropped anywhere on it come to it (WM_DROPFILES).
  constexpr DWORD exStyle = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES;
  // Width and height are 0 and the style has no WS_VISIBLE, so ApplyDpi sizes the window and
  // ShowCentred shows it.
  window_ = CreateWindowExW(exStyle, kWindowClass.c_str(), W(kMainWindow.caption).c_str(), WindowStyle(),
                            CW_USEDEFAULT, CW_USEDEFAULT,
                            0, 0, nullptr, nullptr, instance, this);
  if (!window_) throw std::runtime_error("the main window cannot be created");
  controls_[Index(ControlId::Form1)] = window_;
  dpi_ = DpiOfWindow(window_, api_);

  // These icons are loaded at the system's icon sizes without LR_SHARED, so the destructor
  // destroys them.
  const int big = GetSystemMetrics(SM_CXICON), small = GetSystemMetrics(SM_CXSMICON);
  bigIcon_ = static_cast<HICON>(LoadImageW(instance, kIconName, IMAGE_ICON, big, big, 0));
  smallIcon_ = static_cast<HICON>(LoadImageW(instance, kIconName, IMAGE_ICON, small, small, 0));
  if (bigIcon_) SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
  if (smallIcon_) SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));

  // The controls are made in their places; then the window's size and the
  // controls' fonts for this dpi.
  CreateControls();
  // The controls were created in their places, so only the window size and the fonts are applied
  // here.
  ApplyDpi(dpi_, /*moveControls=*/false);

  // Each date field described with the next-calibration start date gets the date computed from
  // today's local date.
  for (const ControlDesc& desc : kControls) {
    if (desc.defaultDate == StartDate::NextCalibrationDate) {
      const CivilDate next = DefaultNextCalibrationDate(TodayLocal());
      SetDate(desc.id, next.year, next.month, next.day);
    }
  }
}

DWORD TForm1::WindowStyle() {
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  if (kMainWindow.minimizeButton) style |= WS_MINIMIZEBOX;
  if (kMainWindow.maximizeButton) style |= WS_MAXIMIZEBOX;
  if (kMainWindow.resizable) style |= WS_THICKFRAME;
  return style;
}

// The user data is cleared before DestroyWindow, so the messages it sends reach DefWindowProcW and
// not this half-destroyed object. Fonts are deleted only after the windows that used them are
// gone.
TForm1::~TForm1() {
  if (calendar_) DestroyWindow(calendar_);
  if (tooltip_) DestroyWindow(tooltip_);
  if (window_ && IsWindow(window_)) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  for (HFONT& font : fonts_) {
    if (font) DeleteObject(font);
  }
  if (bigIcon_) DestroyIcon(bigIcon_);
  if (smallIcon_) DestroyIcon(smallIcon_);
  if (busyCursor_) SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

// For example, an 800×600 window in a 1920×1040 work area at the origin goes to 560, 220. The top
// is never placed above the work area, which keeps the caption reachable when the window is taller
// than the area.
void TForm1::ShowCentred() {
  if (kMainWindow.centredAtStart) {
    RECT frame;
    GetWindowRect(window_, &frame);
    const RECT area = WorkArea(window_);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    const int left = area.left + (area.right - area.left - width) / 2;
    const int top = area.top + (area.bottom - area.top - height) / 2;
    SetWindowPos(window_, nullptr, left, std::max(static_cast<int>(area.top), top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
  // The event loop handles this after the first paint, and then the hints are made.
  PostMessageW(window_, kAfterShown, 0, 0);
  // The first control of the tab order holds the focus at start.
  if (HWND first = GetNextDlgTabItem(window_, nullptr, FALSE)) SetFocus(first);
}

// Setting closed_ makes the next ResponsiveDelay or RunBlocking throw WindowClosed, which ends a
// running command.
void TForm1::CloseRequested() {
  closed_ = true;
  if (calendar_) ShowWindow(calendar_, SW_HIDE);
  // A command still running ends at its next wait; the window goes when it has.
  if (handlersRunning_ > 0) {
    ShowWindow(window_, SW_HIDE);
    return;
  }
  DestroyWindow(window_);
}

void TForm1::ApplyContrast(bool high) {
  highContrast_ = high;
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// A page that is being hidden and holds the focus first gives the focus to the tab control, so
// keyboard input is not left on a hidden window. With index -1, every page is hidden.
void TForm1::ShowPage(int index) {
  HWND focus = GetFocus();
  const std::vector<ControlId> pages = TabOrder(kMainWindow.pageControl);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const bool shown = static_cast<int>(i) == index;
    HWND pageWindow = Control(pages[i]);
    if (!shown && focus && IsChild(pageWindow, focus)) SetFocus(Control(kMainWindow.pageControl));
    // The page's controls are made before it shows, and only once, on its first showing.
    if (shown) MakePage(pages[i]);
    ShowWindow(pageWindow, shown ? SW_SHOW : SW_HIDE);
  }
}

// IDOK with no sender comes from IsDialogMessageW on Enter. MadeControl is used rather than
// Control so that a message never causes controls to be made, and a sender that is not the
// described control's window is ignored.
void TForm1::OnCommand(int id, int code, HWND from) {
  if (id == IDOK && !from) {
    // Enter on a focused push button presses it, as in a dialog.
    HWND focus = GetFocus();
    if (const ControlDesc* desc = DescByNumber(GetDlgCtrlID(focus));
        desc && desc->kind == ControlKind::PushButton && MadeControl(desc->id) == focus) {
      SendMessageW(focus, BM_CLICK, 0, 0);
    }
    return;
  }
  const ControlDesc* desc = DescByNumber(id);
  if (!desc || MadeControl(desc->id) != from) return;
  // A click or pick that reaches a control after it was disabled does nothing.
  if (!IsWindowEnabled(from)) return;
  switch (desc->kind) {
    case ControlKind::PushButton:
    case ControlKind::ToolButton:
      if (code == BN_CLICKED) RunControlHandler(desc->handler);
      break;
    case ControlKind::DropDownList:
      // The user's pick: a click or Enter in the dropped list, or a key that
      // changes the closed list. Browsing the dropped list with the keys
      // picks nothing, and selecting by program sends nothing.
      if (code == CBN_SELENDOK && desc->handler != Handler::None) {
        // The control's id goes in wParam. WindowMessage checks that id's range before it runs the
        // handler.
        PostMessageW(window_, kListPicked, static_cast<WPARAM>(desc->id), 0);
      }
      break;
    default:
      break;
  }
}

// A page switch first shows the new page and then runs the page control's own handler. Every other
// notification is ignored and answered with 0.
LRESULT TForm1::OnNotify(const NMHDR& header) {
  if (header.hwndFrom == Control(kMainWindow.pageControl) && header.code == TCN_SELCHANGE) {
    ShowPage(ActivePage());
    RunControlHandler(Describe(kMainWindow.pageControl).handler);
    return 0;
  }
  if (calendar_ && header.hwndFrom == calendar_ && header.code == MCN_SELECT) {
    PickCalendarDate();
    return 0;
  }
  return 0;
}

// Only described controls are drawn. The control's font is selected into the device context and
// the old one is restored at the end, whatever the kind.
void TForm1::OnDrawItem(const DRAWITEMSTRUCT& item) {
  const ControlDesc* desc = DescByNumber(static_cast<int>(item.CtlID));
  if (!desc) return;
  HDC dc = item.hDC;
  const RECT r = item.rcItem;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  SetBkMode(dc, TRANSPARENT);
  HGDIOBJ oldFont = SelectObject(dc, Font(desc->font));

  if (desc->kind == ControlKind::HeadingLabel) {
    DrawHeading(dc, r, W(desc->caption), {.shadowOffset = HeadingShadowOffset(), .highContrast = highContrast_});
  } else if (desc->kind == ControlKind::ToolButton) {
    DrawFlatToolButton(item);
  } else if (desc->kind == ControlKind::DropDownList) {
    // A list that shows a text of its own: its items, and that text when none is selected.
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    RECT fill = r;
    FillRect(dc, &fill, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const std::wstring text =
        item.itemID == static_cast<UINT>(-1) ? W(shownText_) : ListItem(item.hwndItem, static_cast<int>(item.itemID));
    SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT textRect = r;
    textRect.left += Scale(2);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) DrawFocusRect(dc, &fill);
  }
  SelectObject(dc, oldFont);
}

LRESULT TForm1::WindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case kAfterShown:
      CreateTooltips();
      return 0;
    case kListPicked: {
      const auto id = static_cast<ControlId>(wParam);
      // The range check keeps a stray kListPicked with a bad wParam from reaching Describe.
      if (Index(id) < kControlCount) RunControlHandler(Describe(id).handler);
      return 0;
    }
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_DRAWITEM:
      OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_MEASUREITEM: {
      auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      // 16 pixels at 96 dpi, scaled: 24 at 144 dpi.
      item.itemHeight = static_cast<UINT>(Scale(16));
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      // Labels are black as described; in high contrast, the system's text colour.
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, highContrast_ ? GetSysColor(COLOR_BTNTEXT) : RGB(0, 0, 0));
      // A transparent text background on the button-face brush lets labels match the class
      // background.
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
      ApplyContrast(HighContrastOn());
      // break, not return, so the default procedure also sees the change.
      break;
    case WM_SETCURSOR:
      if (busyCursor_) {
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        return TRUE;
      }
      break;
    case WM_ACTIVATE:
      // The focus comes back to the control that had it, as in a dialog.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(window_, focus)) focusBeforeDeactivation_ = focus;
      } else if (focusBeforeDeactivation_ && IsWindow(focusBeforeDeactivation_) &&
                 IsWindowVisible(focusBeforeDeactivation_)) {
        SetFocus(focusBeforeDeactivation_);
        return 0;
      }
      break;
    // The window draws nothing itself. The class brush erases its background, and BeginPaint and
    // EndPaint validate the area. The counter is taken once, so 0 means not painted yet.
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window_, &paint);
      EndPaint(window_, &paint);
      if (firstPaint_ == 0) {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        firstPaint_ = now.QuadPart;
      }
      return 0;
    }
    case WM_DPICHANGED: {
      // The new dpi is in HIWORD(wParam). ApplyDpi has already set the size, so only the suggested
      // top-left is taken.
      ApplyDpi(HIWORD(wParam), /*moveControls=*/true);
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_CLOSE:
      CloseRequested();
      return 0;
    case WM_DESTROY:
      closed_ = true;
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY: {
      // window_ is cleared before the default handling, so MainWindowProc and RunEventLoop's
      // IsWindow check both treat the window as gone.
      HWND self = window_;
      window_ = nullptr;
      return DefWindowProcW(self, message, wParam, lParam);
    }
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}
// An id outside the table throws logic_error. const_cast lets a const query make the missing page.
HWND TForm1::Control(ControlId id) const {
  if (Index(id) >= kControlCount) throw std::logic_error("TForm1: no such control");
  // Making a page's controls changes nothing the caller can tell apart: the
  // window looks and answers the same whether they were made at start or now.
  if (!controls_[Index(id)]) const_cast<TForm1*>(this)->MakePageHolding(id);
  return controls_[Index(id)];
}

HWND TForm1::BoundLabel(ControlId id) const {
  // Called only for the side effect of making the page that holds the field and its label.
  Control(id);  // made with its field
  return labels_[Index(id)];
}

HWND TForm1::ListOf(ControlId id) const {
  if (Describe(id).kind != ControlKind::DropDownList) throw std::logic_error("TForm1: not a drop-down list");
  return Control(id);
}

// For a list, this is the selected item's text. With no selection, it is shownText_ only for a
// list described to show it, and otherwise empty. Kinds other than edit and date fields throw.
std::u16string TForm1::ReadText(ControlId id) const {
  const ControlDesc& desc = Describe(id);
  if (desc.kind == ControlKind::DropDownList) {
    HWND list = Control(id);
    const auto selected = static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0));
    if (selected >= 0) return U(ListItem(list, selected));
    // The port list's shown text ("Поиск......" during a search).
    return desc.showsTextWhenNonePicked ? shownText_ : std::u16string();
  }
  if (desc.kind != ControlKind::EditField && desc.kind != ControlKind::DateField) {
    throw std::logic_error("TForm1: no text to read");
  }
  return U(WindowText(Control(id)));
}

void TForm1::SetText(ControlId id, std::u16string_view text) {
  const ControlDesc& desc = Describe(id);
  switch (desc.kind) {
    // A list gets no item by text. Its selection is cleared, and the text becomes shownText_ only
    // for the list that shows text when none is picked.
    case ControlKind::DropDownList: {
      HWND list = Control(id);
      SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
      if (desc.showsTextWhenNonePicked) {
        shownText_ = std::u16string(text);
        InvalidateRect(list, nullptr, TRUE);
        UpdateWindow(list);  // the search that follows keeps the loop busy
      }
      return;
    }
    case ControlKind::DateField:
      // The text is first fitted with FitDateFieldText before it is set.
      SetWindowTextW(Control(id), W(FitDateFieldText(text)).c_str());
      return;
    case ControlKind::EditField:
      // WM_SETTEXT is not held to the typing limit, nor to digits only.
      SetWindowTextW(Control(id), W(text).c_str());
      return;
    default:
      throw std::logic_error("TForm1: no text to set");
  }
}

int TForm1::SelectedIndex(ControlId id) const {
  // CB_ERR, which is -1, when nothing is selected.
  return static_cast<int>(SendMessageW(ListOf(id), CB_GETCURSEL, 0, 0));
}

void TForm1::SelectIndex(ControlId id, int index) {
  HWND list = ListOf(id);
  const int count = ItemCount(id);
  // An index outside 0..count-1 clears the selection: with 3 items, index 5 or -1 both send -1.
  // The repaint lets an owner-drawn box show shownText_ again.
  SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index >= 0 && index < count ? index : -1), 0);
  if (Describe(id).showsTextWhenNonePicked) InvalidateRect(list, nullptr, TRUE);
}

// The first exact match wins among duplicates; -1 when none matches.
int TForm1::FindItem(ControlId id, std::u16string_view text) const {
  // CB_FINDSTRINGEXACT ignores case; the comparison here does not.
  HWND list = ListOf(id);
  const std::wstring wanted = W(text);
  const int count = ItemCount(id);
  for (int i = 0; i < count; ++i) {
    if (ListItem(list, i) == wanted) return i;
  }
  return -1;
}

int TForm1::ItemCount(ControlId id) const {
  const LRESULT count = SendMessageW(ListOf(id), CB_GETCOUNT, 0, 0);
  // A CB_ERR count reads as 0, so callers can loop over it safely.
  return count == CB_ERR ? 0 : static_cast<int>(count);
}

std::u16string TForm1::ItemText(ControlId id, int index) const {
  // An index out of range gives an empty string and sends no message.
  if (index < 0 || index >= ItemCount(id)) return {};
  return U(ListItem(ListOf(id), index));
}

void TForm1::ClearItems(ControlId id) {
  HWND list = ListOf(id);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  // Clearing the shown text with the items makes the closed box draw blank.
  if (Describe(id).showsTextWhenNonePicked) {
    shownText_.clear();
    InvalidateRect(list, nullptr, TRUE);
  }
}

void TForm1::AddItem(ControlId id, std::u16string_view text) {
  // CB_ADDSTRING leaves the selection as it is.
  SendMessageW(ListOf(id), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W(text).c_str()));
}

void TForm1::SetDate(ControlId id, int year, int month, int day) {
  if (Describe(id).kind != ControlKind::DateField) throw std::logic_error("TForm1: not a date field");
  // The parts go to DateFieldTextOf as they are; no range check is made here.
  SetWindowTextW(Control(id), W(DateFieldTextOf({.year = year, .month = month, .day = day})).c_str());
}

void TForm1::SetEnabled(ControlId id, bool enabled) { EnableWindow(Control(id), enabled ? TRUE : FALSE); }

bool TForm1::IsEnabled(ControlId id) const { return IsWindowEnabled(Control(id)) != FALSE; }

void TForm1::SetButtonVisible(ControlId id, bool visible) {
  HWND button = Control(id);
  // The focus moves to the next tab stop before the button hides, so the focus is never left on a
  // hidden window.
  if (!visible && GetFocus() == button) SetFocus(GetNextDlgTabItem(window_, button, FALSE));
  // SW_SHOWNA shows the button without activating it.
  ShowWindow(button, visible ? SW_SHOWNA : SW_HIDE);
}

bool TForm1::IsButtonVisible(ControlId id) const {
  // This reads the button's own WS_VISIBLE style, so it stays true while the button's page is
  // hidden.
  return (GetWindowLongPtrW(Control(id), GWL_STYLE) & WS_VISIBLE) != 0;
}

int TForm1::ActivePage() const {
  // -1 when the tab control has no selected page.
  return static_cast<int>(SendMessageW(Control(kMainWindow.pageControl), TCM_GETCURSEL, 0, 0));
}

void TForm1::SetScreenCursor(ScreenCursor cursor) {
  // The flag makes WM_SETCURSOR keep the wait cursor over the window. SetCursor changes the cursor
  // at once, without waiting for the next mouse move.
  busyCursor_ = cursor == ScreenCursor::Busy;
  SetCursor(LoadCursorW(nullptr, busyCursor_ ? IDC_WAIT : IDC_ARROW));
}
}  // namespace tacho
