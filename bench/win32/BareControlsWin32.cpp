// The floor under the tool's start-up: the window with the native controls the
// tool shows at start (the first page and everything outside the pages), of the
// same classes, styles, places and fonts, with the same common controls 6
// manifest, made bare: no subclassing, no owner drawing, no hints, no logic.
// What the tool takes beyond this is its own code; what this takes beyond the
// plain window is the cost of the native controls themselves. Timed as the tool
// is; prints "<start to main> <start to shown>" in milliseconds and the number
// of child windows made.
#include "WindowsHeaders.h"

#include <commctrl.h>

#include <cstdio>
#include <string>

#include "StartTime.h"
#include "Win32Text.h"
#include "WindowDescription.h"

namespace {

using tacho::ControlDesc;
using tacho::ControlId;
using tacho::ControlKind;
using tacho::W;

// Builds the tool's start-time window from the control table with bare native controls, then times
// it from process creation to main and to its first paint. A top-level window is made with the
// client size from the main window description, and Maker walks the table recursively, making a
// child for each description whose parent is the container being filled. Panels, group boxes and
// the first page recurse into the windows just made for them; other pages are made empty and
// hidden. After painting is forced and flushed, the child windows are counted and the window
// destroyed. Panels and pages use this plainly registered class.
constexpr wchar_t kContainer[] = L"BareContainer";

struct Maker {
  HINSTANCE instance;
  HFONT font;

  // Every child gets WS_CHILD and WS_CLIPSIBLINGS; shown is WS_VISIBLE unless a caller passes 0
  // for a hidden page.
  HWND Make(const wchar_t* cls, std::u16string_view text, DWORD style, DWORD exStyle, const tacho::Rect& r,
            HWND parent, DWORD shown = WS_VISIBLE) const {
    HWND hwnd = CreateWindowExW(exStyle, cls, W(text).c_str(), WS_CHILD | shown | WS_CLIPSIBLINGS | style, r.left,
                                r.top, r.width, r.height, parent, nullptr, instance, nullptr);
    // FALSE asks for no redraw now; the first paint comes later in main.
    if (hwnd) SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return hwnd;
  }

  void Children(ControlId container, HWND parent) const {
    for (const ControlDesc& d : tacho::kControls) {
      // Form1 is the top-level window made in main, so it is skipped even though it is in the
      // table.
      if (d.id == ControlId::Form1 || d.parent != container) continue;
      if (!d.label.text.empty()) {
        // The label spans from x 0 to the control's left edge at the control's top and height:
        // right-aligned and centred vertically just before its control.
        const tacho::Rect place{0, d.rect.top, d.rect.left, d.rect.height};
        Make(WC_STATICW, d.label.text, SS_RIGHT | SS_CENTERIMAGE | SS_NOPREFIX, 0, place, parent);
      }
      switch (d.kind) {
        // These kinds make no window here; each page is made by its page control below.
        case ControlKind::Window:
        case ControlKind::Page:
          break;
        case ControlKind::Panel:
          Children(d.id, Make(kContainer, u"", WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, d.rect, parent));
          break;
        case ControlKind::PageControl: {
          HWND tabs = Make(WC_TABCONTROLW, u"", 0, 0, d.rect, parent);
          int index = 0;
          // Pages are the table entries whose parent is this page control, in table order, which
          // gives each its tab index.
          for (const ControlDesc& page : tacho::kControls) {
            if (page.parent != d.id) continue;
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            std::wstring caption = W(page.caption);
            item.pszText = caption.data();
            SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
            RECT display{0, 0, d.rect.width, d.rect.height};
            // After the tab is inserted, TCM_ADJUSTRECT with FALSE shrinks the whole control
            // rectangle to its display area below the tabs, in the control's own coordinates;
            // adding d.rect.left and top places the page, a sibling of the tab control, over that
            // area.
            SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
            const tacho::Rect place{d.rect.left + display.left, d.rect.top + display.top, display.right - display.left,
                                    display.bottom - display.top};
            HWND pageWindow = Make(kContainer, u"", WS_CLIPCHILDREN, 0, place, parent, index == 0 ? WS_VISIBLE : 0);
            // Only the first page is filled, as only it is shown at start.
            if (index == 0) Children(page.id, pageWindow);
            ++index;
          }
          break;
        }
        case ControlKind::GroupBox:
          // The group box's children are made inside the button window itself; WS_EX_CONTROLPARENT
          // lets dialog navigation enter it.
          Children(d.id, Make(WC_BUTTONW, d.caption, BS_GROUPBOX | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, d.rect, parent));
          break;
        case ControlKind::EditField:
          Make(WC_EDITW, d.defaultText, WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 0, d.rect, parent);
          break;
        case ControlKind::DateField: {
          HWND edit = Make(WC_EDITW, u"__.__.____", WS_BORDER | WS_TABSTOP | WS_CLIPCHILDREN, 0, d.rect, parent);
          // The small button sits inside the edit at its right end: 20 pixels in from the right,
          // 17 wide, 4 shorter than the field.
          Make(WC_BUTTONW, u"", BS_PUSHBUTTON, 0, {d.rect.width - 20, 1, 17, d.rect.height - 4}, edit);
          break;
        }
        case ControlKind::DropDownList: {
          HWND list = Make(WC_COMBOBOXW, u"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, d.rect, parent);
          for (std::u16string_view item : d.items) {
            SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W(item).c_str()));
          }
          // The list shows the item at defaultIndex as chosen.
          SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(d.defaultIndex), 0);
          break;
        }
        case ControlKind::PushButton:
        case ControlKind::ToolButton:
          Make(WC_BUTTONW, d.caption, BS_PUSHBUTTON | WS_TABSTOP, 0, d.rect, parent);
          break;
        case ControlKind::Label:
        case ControlKind::HeadingLabel:
          Make(WC_STATICW, d.caption, SS_LEFT | SS_NOPREFIX, 0, d.rect, parent);
          break;
      }
    }
  }
};

}  // namespace

int main() {
  const FILETIME created = tacho::bench::ProcessCreated();
  const double mainMs = tacho::bench::MsSince(created);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  // The standard and tab control classes must be registered before any of them is created.
  INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
  InitCommonControlsEx(&classes);
  tacho::bench::RegisterPlainClass(instance, L"BareWindow");
  tacho::bench::RegisterPlainClass(instance, kContainer);

  constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  RECT frame{0, 0, tacho::kMainWindow.clientWidth, tacho::kMainWindow.clientHeight};
  // The client size is grown to the outer frame for this style, so the client area matches the
  // description exactly.
  AdjustWindowRectEx(&frame, style, FALSE, WS_EX_CONTROLPARENT);
  HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, L"BareWindow", W(tacho::kWindowCaption).c_str(), style, CW_USEDEFAULT,
                                CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                instance, nullptr);
  if (!window) return 1;
  // A negative height asks for the character height, without internal leading, in pixels.
  const HFONT font = CreateFontW(-tacho::kMainWindow.font.pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                 DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH | FF_DONTCARE, W(tacho::kFontFace).c_str());
  const Maker maker{instance, font};
  maker.Children(ControlId::Form1, window);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  // UpdateWindow paints only the top window; RDW_UPDATENOW with RDW_ALLCHILDREN paints every child
  // now, and GdiFlush sends any batched drawing before the shown time is taken.
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  GdiFlush();
  const double shownMs = tacho::bench::MsSince(created);
  // The count is taken before the window and its children are destroyed.
  const int windows = tacho::bench::ChildWindows(window);
  DestroyWindow(window);
  DeleteObject(font);
  std::printf("%.2f %.2f %d\n", mainMs, shownMs, windows);
  return 0;
}
