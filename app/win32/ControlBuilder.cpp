// The controls made from the window description: creation order, tooltips,
// placement and fonts for the window's dpi, list heights, the page control's
// display area.
#include "Unit1.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

#include "Containers.h"
#include "ControlIds.h"
#include "DateField.h"
#include "DateFieldText.h"
#include "Dpi.h"
#include "TextFit.h"
#include "EditPaste.h"
#include "FlatControls.h"
#include "Win32Text.h"

namespace tacho {
namespace {

// The dropped part of a list shows this many items before it scrolls.
constexpr int kVisibleListItems = 15;
// A bound label is made no smaller than this (pixels at 96 dpi) to fit its room.
constexpr int kSmallestLabelFont = 9;

// The children of `container` in the order they are created, which is their
// order on the screen and in the tab walk: the described order, with the
// controls that take a tab stop put in tab order among themselves.
std::vector<const ControlDesc*> CreationOrder(ControlId container) {
  std::vector<const ControlDesc*> children;
  for (const ControlDesc& c : kControls) {
    if (c.id != ControlId::Form1 && c.parent == container) children.push_back(&c);
  }
  std::vector<const ControlDesc*> stops;
  for (const ControlDesc* c : children) {
    if (c->tab >= 0) stops.push_back(c);
  }
  std::stable_sort(stops.begin(), stops.end(), [](const ControlDesc* a, const ControlDesc* b) { return a->tab < b->tab; });
  auto next = stops.begin();
  for (const ControlDesc*& c : children) {
    if (c->tab >= 0) c = *next++;
  }
  // A label that names a control comes just before it, as a bound label does:
  // screen readers name a control by the label before it. A label takes no tab
  // stop, so the tab walk stays as it is.
  for (const ControlDesc& named : kControls) {
    if (named.namedBy == ControlId::Form1 || named.parent != container) continue;
    const auto label = std::find(children.begin(), children.end(), &Describe(named.namedBy));
    if (label == children.end()) continue;
    children.erase(label);
    children.insert(std::find(children.begin(), children.end(), &named), &Describe(named.namedBy));
  }
  return children;
}

// The page a control lies on, directly or inside a container of it; nullopt
// for one outside every page, and for a page itself.
std::optional<ControlId> PageHolding(ControlId id) {
  for (ControlId c = Describe(id).parent; c != ControlId::Form1; c = Describe(c).parent) {
    if (Describe(c).kind == ControlKind::Page) return c;
  }
  return std::nullopt;
}

}  // namespace

HWND TForm1::CreateControl(const ControlDesc& desc, HWND parent) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  const auto menu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlIdNumber(desc.id)));
  constexpr DWORD child = WS_CHILD | WS_CLIPSIBLINGS;
  const DWORD visible = desc.visibleAtStart ? WS_VISIBLE : 0;
  const DWORD tabStop = desc.tab >= 0 ? WS_TABSTOP : 0;
  const std::wstring caption = W(desc.caption);
  // Made in its place at once: every move of a window costs a round trip to the system.
  const RECT place = Placement(desc);
  auto make = [&](DWORD exStyle, const wchar_t* cls, const wchar_t* text, DWORD style) {
    HWND hwnd = CreateWindowExW(exStyle, cls, text, child | visible | style, place.left, place.top,
                                place.right - place.left, place.bottom - place.top, parent, menu, instance, nullptr);
    if (!hwnd) throw std::runtime_error("a control of the window cannot be created");
    return hwnd;
  };
  // A bound label comes just before its field, which screen readers then name by it.
  if (!desc.label.text.empty()) {
    const BoundLabelLook look = LookOfBoundLabel(desc);
    HWND label = CreateWindowExW(0, WC_STATICW, W(desc.label.text).c_str(),
                                 child | visible | SS_NOPREFIX | SS_RIGHT | SS_CENTERIMAGE, look.place.left,
                                 look.place.top, look.place.right - look.place.left, look.place.bottom - look.place.top,
                                 parent, nullptr, instance, nullptr);
    if (!label) throw std::runtime_error("a label of the window cannot be created");
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(look.font), FALSE);
    labels_[Index(desc.id)] = label;
  }

  switch (desc.kind) {
    case ControlKind::Window:
    case ControlKind::Page:
      return nullptr;  // the window itself; pages are made with their page control
    case ControlKind::Panel: {
      HWND panel = make(WS_EX_CONTROLPARENT, kContainerClass, L"", WS_CLIPCHILDREN | tabStop);
      SetWindowLongPtrW(panel, GWLP_USERDATA, 1);  // draws its raised frame
      return panel;
    }
    case ControlKind::PageControl:
      return make(0, WC_TABCONTROLW, L"", WS_CLIPSIBLINGS | tabStop);
    case ControlKind::GroupBox: {
      HWND group = make(WS_EX_CONTROLPARENT, WC_BUTTONW, caption.c_str(), BS_GROUPBOX | WS_CLIPCHILDREN);
      SetWindowSubclass(group, GroupBoxSubclass, 0, 0);
      return group;
    }
    case ControlKind::EditField: {
      DWORD style = WS_BORDER | ES_AUTOHSCROLL | tabStop;
      if (desc.digitsOnly) style |= ES_NUMBER;
      HWND edit = make(0, WC_EDITW, W(desc.defaultText).c_str(), style);
      // Limits typing only; a text set by program is kept whole.
      SendMessageW(edit, EM_LIMITTEXT, desc.maxLength > 0 ? static_cast<WPARAM>(desc.maxLength) : 0, 0);
      SetWindowSubclass(edit, EditSubclass, 0, 0);
      return edit;
    }
    case ControlKind::DateField: {
      HWND edit = make(0, WC_EDITW, W(kBlankDateField).c_str(), WS_BORDER | WS_CLIPCHILDREN | tabStop);
      SendMessageW(edit, EM_LIMITTEXT, static_cast<WPARAM>(kDateFieldLength), 0);
      // Owner-drawn: its text is only the name screen readers give it.
      const RECT buttonPlace = DateButtonPlace(edit);
      HWND button = CreateWindowExW(0, WC_BUTTONW, W(kCalendarButtonName).c_str(), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                                    buttonPlace.left, buttonPlace.top, buttonPlace.right - buttonPlace.left,
                                    buttonPlace.bottom - buttonPlace.top, edit,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kDateButtonId)), instance, nullptr);
      if (!button) throw std::runtime_error("the calendar button cannot be created");
      SetWindowSubclass(button, NoFocusButtonSubclass, 0, 0);
      SetWindowSubclass(edit, DateSubclass, 0, 0);
      return edit;
    }
    case ControlKind::DropDownList: {
      DWORD style = CBS_DROPDOWNLIST | WS_VSCROLL | tabStop;
      // A list that shows a text of its own draws it itself when no item is selected.
      if (desc.showsTextWhenNonePicked) style |= CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
      HWND list = make(0, WC_COMBOBOXW, L"", style);
      for (std::u16string_view item : desc.items) {
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W(item).c_str()));
      }
      SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(desc.defaultIndex), 0);
      SendMessageW(list, CB_SETMINVISIBLE, kVisibleListItems, 0);
      return list;
    }
    case ControlKind::PushButton:
      return make(0, WC_BUTTONW, caption.c_str(), BS_PUSHBUTTON | tabStop);
    case ControlKind::ToolButton: {
      HWND button = make(0, WC_BUTTONW, caption.c_str(), BS_OWNERDRAW);
      SetWindowSubclass(button, NoFocusButtonSubclass, 0, 0);
      return button;
    }
    case ControlKind::Label:
      return make(0, WC_STATICW, caption.c_str(), SS_LEFT | SS_NOPREFIX);
    case ControlKind::HeadingLabel:
      return make(0, WC_STATICW, caption.c_str(), SS_OWNERDRAW | SS_NOPREFIX);
  }
  return nullptr;
}

void TForm1::CreateChildren(ControlId container, HWND parent) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  for (const ControlDesc* desc : CreationOrder(container)) {
    if (desc->kind == ControlKind::PageControl) {
      HWND tabs = CreateControl(*desc, parent);
      controls_[Index(desc->id)] = tabs;
      // The pages lie over the page control's display area as its siblings
      // right behind it: the page control keeps its own tab stop, and the
      // shown page's fields follow it in the tab walk.
      int tabIndex = 0;
      for (const ControlDesc* page : CreationOrder(desc->id)) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        std::wstring caption = W(page->caption);
        item.pszText = caption.data();
        SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(tabIndex), reinterpret_cast<LPARAM>(&item));
        const DWORD shown = tabIndex == 0 ? WS_VISIBLE : 0;
        HWND pageWindow = CreateWindowExW(WS_EX_CONTROLPARENT, kContainerClass, caption.c_str(),
                                          WS_CHILD | WS_CLIPCHILDREN | shown, 0, 0, 0, 0, parent,
                                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlIdNumber(page->id))),
                                          instance, nullptr);
        if (!pageWindow) throw std::runtime_error("a page of the window cannot be created");
        controls_[Index(page->id)] = pageWindow;
        // The first page shows at start; every window made costs a round trip
        // to the system, so the others wait until they are needed.
        if (tabIndex == 0) {
          CreateChildren(page->id, pageWindow);
          pageMade_[Index(page->id)] = true;
        }
        ++tabIndex;
      }
      continue;
    }
    HWND control = CreateControl(*desc, parent);
    controls_[Index(desc->id)] = control;
    if (desc->kind == ControlKind::Panel || desc->kind == ControlKind::GroupBox) CreateChildren(desc->id, control);
  }
}

void TForm1::CreateControls() {
  const MeasuringDc measuring(measuring_);
  // Depth first, so that a container's children follow it in the tab walk.
  CreateChildren(ControlId::Form1, window_);
}

void TForm1::MakePage(ControlId page) {
  if (pageMade_[Index(page)] || !window_) return;
  // Marked first: a failure leaves what was made, and nothing is made twice.
  pageMade_[Index(page)] = true;
  const MeasuringDc measuring(measuring_);
  CreateChildren(page, controls_[Index(page)]);
  // As the start pass gives the controls made at start: fonts, list heights,
  // and their hints once the hint window is there.
  for (const ControlDesc& desc : kControls) {
    if (PageHolding(desc.id) != page) continue;
    PlaceControl(desc, false);
    if (tooltip_) AddHint(desc);
  }
}

void TForm1::MakePageHolding(ControlId id) {
  if (const std::optional<ControlId> page = PageHolding(id)) MakePage(*page);
}

HWND TForm1::MadeControl(ControlId id) const { return controls_[Index(id)]; }

void TForm1::CreateTooltips() {
  if (tooltip_ || !window_) return;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance,
                             nullptr);
  if (!tooltip_) return;
  SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, 600);
  // The controls of a page not made yet get theirs when it is made.
  for (const ControlDesc& desc : kControls) AddHint(desc);
}

void TForm1::AddHint(const ControlDesc& desc) {
  HWND control = MadeControl(desc.id);
  if (desc.hint.empty() || !control) return;
  std::wstring hint = W(desc.hint);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = window_;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = hint.data();
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

int TForm1::Scale(int value) const { return ScaleToDpi(value, dpi_); }

int TForm1::SystemMetric(int index) const {
  return api_.GetSystemMetricsForDpi ? api_.GetSystemMetricsForDpi(index, dpi_) : GetSystemMetrics(index);
}

HFONT TForm1::Font(FontStyle style) {
  if (style.pixelHeight == 0) style = kMainWindow.font;
  const std::size_t slot = static_cast<std::size_t>(style.pixelHeight) * 2 + (style.bold ? 1 : 0);
  if (slot >= fonts_.size()) throw std::logic_error("TForm1: a font larger than the window uses");
  if (!fonts_[slot]) {
    fonts_[slot] = CreateFontW(-Scale(style.pixelHeight), 0, 0, 0, style.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                               DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH | FF_DONTCARE, W(kFontFace).c_str());
  }
  return fonts_[slot];
}

RECT TForm1::Placement(const ControlDesc& desc) {
  if (desc.kind == ControlKind::Label || desc.kind == ControlKind::HeadingLabel) {
    // Sized from its text in this dpi's font (TextFit.h).
    TextExtent text = MeasureText(Font(desc.font), desc.caption);
    if (desc.kind == ControlKind::HeadingLabel) {
      // The shadow lies beside and below the text.
      text.width += HeadingShadowOffset();
      text.height += HeadingShadowOffset();
    }
    const Rect place = FitStaticText(desc.id, static_cast<int>(dpi_), text);
    return {place.left, place.top, place.left + place.width, place.top + place.height};
  }
  const Rect& r = desc.rect;
  int height = Scale(r.height);
  if (desc.kind == ControlKind::DropDownList) {
    // A list's window height includes its dropped part; the closed list is fitted below.
    const auto shown = static_cast<int>(std::min<std::size_t>(desc.items.size() + 1, kVisibleListItems));
    height += Scale(16) * std::max(shown, 4);
  }
  return {Scale(r.left), Scale(r.top), Scale(r.left) + Scale(r.width), Scale(r.top) + height};
}

void TForm1::PlaceControl(const ControlDesc& desc, bool move) {
  // A page not made yet is made later at the dpi of then.
  HWND control = MadeControl(desc.id);
  if (!control || desc.kind == ControlKind::Page) return;
  const Rect& r = desc.rect;
  if (move) {
    const RECT place = Placement(desc);
    SetWindowPos(control, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(Font(desc.font)), FALSE);
  if (desc.kind == ControlKind::DropDownList) FitListHeight(control, Scale(r.height));
  if (desc.kind == ControlKind::DateField) {
    SendMessageW(control, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                 MAKELPARAM(Scale(1), Scale(kDateButtonWidth) + Scale(1)));
    if (move) {
      const RECT button = DateButtonPlace(control);
      SetWindowPos(GetDlgItem(control, kDateButtonId), nullptr, button.left, button.top, button.right - button.left,
                   button.bottom - button.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  if (move) PlaceBoundLabel(desc);
}

RECT TForm1::DateButtonPlace(HWND field) const {
  // A field with a plain border draws it inside its own client area: the
  // button lies within that border.
  RECT client;
  GetClientRect(field, &client);
  const int border = SystemMetric(SM_CXBORDER);
  const int width = Scale(kDateButtonWidth);
  return {client.right - border - width, border, client.right - border, client.bottom - border};
}

TextExtent TForm1::MeasureText(HFONT font, std::u16string_view text) const {
  const std::wstring wide = W(text);
  SIZE extent{};
  HGDIOBJ old = SelectObject(measuring_, font);
  GetTextExtentPoint32W(measuring_, wide.c_str(), static_cast<int>(wide.size()), &extent);
  SelectObject(measuring_, old);
  return {static_cast<int>(extent.cx), static_cast<int>(extent.cy)};
}

TForm1::BoundLabelLook TForm1::LookOfBoundLabel(const ControlDesc& desc) {
  // As wide as its text, ending where its field begins. A text wider than the
  // room left of its field takes the largest smaller size that fits: wine's
  // Tahoma draws the L label 282 px wide at 96 dpi, where its field leaves 272.
  const int fieldLeft = Scale(desc.rect.left);
  FontStyle style = desc.label.font;
  HFONT font = Font(style);
  TextExtent text = MeasureText(font, desc.label.text);
  while (text.width > fieldLeft && style.pixelHeight > kSmallestLabelFont) {
    --style.pixelHeight;
    font = Font(style);
    text = MeasureText(font, desc.label.text);
  }
  const int width = std::min(text.width, fieldLeft);
  const int top = Scale(desc.rect.top);
  return {font, {fieldLeft - width, top, fieldLeft, top + std::max(Scale(desc.rect.height), text.height)}};
}

void TForm1::PlaceBoundLabel(const ControlDesc& desc) {
  HWND label = labels_[Index(desc.id)];
  if (!label) return;
  const BoundLabelLook look = LookOfBoundLabel(desc);
  SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(look.font), FALSE);
  SetWindowPos(label, nullptr, look.place.left, look.place.top, look.place.right - look.place.left,
               look.place.bottom - look.place.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm1::FitListHeight(HWND list, int height) {
  // The closed list's height follows the height set for its selection field;
  // the frame around the field differs between systems (and what the list
  // reports back for that height may too), so the setting is corrected from the
  // window's height until it fits.
  int setting = static_cast<int>(SendMessageW(list, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  for (int round = 0; round < 3; ++round) {
    RECT rect;
    GetWindowRect(list, &rect);
    const int now = rect.bottom - rect.top;
    if (now == height) return;
    setting = std::max(1, setting + height - now);
    SendMessageW(list, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), setting);
  }
}

void TForm1::ClipPageControl() {
  HWND tabs = Control(kMainWindow.pageControl);
  RECT client;
  GetClientRect(tabs, &client);
  RECT display = client;
  SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
  // The page control keeps its tabs and frame; its display area belongs to the
  // page shown, which lies there as its sibling, so the page control gives
  // that area up for painting and for the mouse.
  HRGN whole = CreateRectRgnIndirect(&client);
  HRGN hole = CreateRectRgnIndirect(&display);
  CombineRgn(whole, whole, hole, RGN_DIFF);
  DeleteObject(hole);
  SetWindowRgn(tabs, whole, TRUE);  // the system owns the region now

  POINT origin{display.left, display.top};
  MapWindowPoints(tabs, window_, &origin, 1);
  for (ControlId page : TabOrder(kMainWindow.pageControl)) {
    SetWindowPos(Control(page), nullptr, origin.x, origin.y, display.right - display.left,
                 display.bottom - display.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void TForm1::ApplyDpi(UINT dpi, bool moveControls) {
  // The controls made at start have this dpi's fonts already, which stay.
  std::array<HFONT, 64> oldFonts{};
  if (moveControls) std::swap(oldFonts, fonts_);
  dpi_ = dpi;

  const DWORD style = WindowStyle();
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE));
  const RECT frame =
      WindowRectForClient(Scale(kMainWindow.clientWidth), Scale(kMainWindow.clientHeight), style, exStyle, dpi, api_);
  SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(Font(kMainWindow.font)), FALSE);

  {
    const MeasuringDc measuring(measuring_);
    for (const ControlDesc& desc : kControls) {
      if (desc.id != ControlId::Form1) PlaceControl(desc, moveControls);
    }
  }
  ClipPageControl();
  for (HFONT font : oldFonts) {
    if (font) DeleteObject(font);
  }
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace tacho
