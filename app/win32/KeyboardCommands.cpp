// The window's keyboard commands over Win32: the described shortcuts
// (Shortcuts.h) taken from the event loop before the dialog keys, and the
// focus kept across a command.
#include "Unit1.h"

#include <commctrl.h>

#include <optional>

#include "ControlIds.h"
#include "ShellHandlers.h"
#include "Shortcuts.h"

namespace tacho {
namespace {

std::optional<ShortcutKey> KeyOf(WPARAM virtualKey) {
  switch (virtualKey) {
    case 'O':
      return ShortcutKey::O;
    case 'S':
      return ShortcutKey::S;
    case VK_F1:
      return ShortcutKey::F1;
    case VK_TAB:
      return ShortcutKey::Tab;
    case VK_NEXT:
      return ShortcutKey::PageDown;
    case VK_PRIOR:
      return ShortcutKey::PageUp;
    default:
      return std::nullopt;
  }
}

bool KeyDown(int virtualKey) { return GetKeyState(virtualKey) < 0; }

}  // namespace

bool TForm1::TranslateShortcut(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || !window_ || (msg.hwnd != window_ && !IsChild(window_, msg.hwnd))) return false;
  const std::optional<ShortcutKey> key = KeyOf(msg.wParam);
  if (!key) return false;
  const ShortcutDesc* shortcut = FindShortcut({*key, KeyDown(VK_CONTROL), KeyDown(VK_SHIFT)});
  if (!shortcut) return false;
  if (shortcut->action == ShortcutAction::PressButton) {
    // As a click: a disabled (locked) or hidden button takes none.
    HWND button = Control(shortcut->button);
    if (IsWindowVisible(button) && IsWindowEnabled(button)) {
      OnCommand(ControlIdNumber(shortcut->button), BN_CLICKED, button);
    }
    return true;
  }
  if (handlersRunning_ > 0) return true;  // no page switch while a command runs
  const int pages = static_cast<int>(TabOrder(kMainWindow.pageControl).size());
  if (const std::optional<int> page = PageAfterShortcut(shortcut->action, ActivePage(), pages)) {
    // As a click on the page's tab: the page switch and its handler follow.
    SendMessageW(Control(kMainWindow.pageControl), TCM_SETCURFOCUS, static_cast<WPARAM>(*page), 0);
  }
  return true;
}

void TForm1::RunControlHandler(Handler handler) {
  if (handler == Handler::None || closed_) return;
  // A running command's lock disables the focused button, and the focus leaves
  // it; it comes back when the command and its boxes are over.
  HWND focus = GetFocus();
  if (focus && !IsChild(window_, focus)) focus = nullptr;
  ++handlersRunning_;
  try {
    if (runner_) {
      runner_(handler);
    } else {
      RunWindowHandler(handler, *this);
    }
  } catch (...) {
    // Nothing may leave a window procedure; the runner has shown what the user must see.
  }
  --handlersRunning_;
  if (closed_) {
    if (handlersRunning_ == 0 && IsWindow(window_)) DestroyWindow(window_);
    return;
  }
  if (focus && IsWindow(focus) && IsWindowVisible(focus) && IsWindowEnabled(focus) && GetFocus() != focus) {
    SetFocus(focus);
  }
}

}  // namespace tacho
