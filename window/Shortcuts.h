// The window's keyboard commands, described once for every front end: which key
// chord does what. A chord that presses a button acts as a click on it, so it
// does nothing while the button is disabled (a running command locks it) or
// hidden; the page chords do nothing while a command runs either.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "WindowTypes.h"

namespace tacho {

enum class ShortcutKey { O, S, F1, Tab, PageDown, PageUp };

struct KeyChord {
  ShortcutKey key{};
  bool ctrl = false;
  bool shift = false;
  friend constexpr bool operator==(const KeyChord&, const KeyChord&) = default;
};

enum class ShortcutAction {
  PressButton,   // as a click on `button`
  NextPage,      // the page after the one shown, the first after the last
  PreviousPage,  // the page before the one shown, the last before the first
};

struct ShortcutDesc {
  KeyChord chord;
  ShortcutAction action;
  ControlId button = ControlId::Form1;  // PressButton: the button pressed
  std::u16string_view keysText;         // the chord as the user reads it
};

inline constexpr std::array<ShortcutDesc, 7> kShortcuts = {{
    {{ShortcutKey::O, true, false}, ShortcutAction::PressButton, ControlId::Open_File_Button, u"Ctrl+O"},
    {{ShortcutKey::S, true, false}, ShortcutAction::PressButton, ControlId::Save_File_Button, u"Ctrl+S"},
    {{ShortcutKey::F1, false, false}, ShortcutAction::PressButton, ControlId::Help_Button, u"F1"},
    {{ShortcutKey::Tab, true, false}, ShortcutAction::NextPage, ControlId::Form1, u"Ctrl+Tab"},
    {{ShortcutKey::Tab, true, true}, ShortcutAction::PreviousPage, ControlId::Form1, u"Ctrl+Shift+Tab"},
    {{ShortcutKey::PageDown, true, false}, ShortcutAction::NextPage, ControlId::Form1, u"Ctrl+PgDn"},
    {{ShortcutKey::PageUp, true, false}, ShortcutAction::PreviousPage, ControlId::Form1, u"Ctrl+PgUp"},
}};

// The shortcut of a pressed chord; nullptr when the chord is none.
const ShortcutDesc* FindShortcut(KeyChord chord);

// The page a page shortcut shows, from `page` shown of `pageCount`, going round;
// nullopt for a shortcut that switches no page.
std::optional<int> PageAfterShortcut(ShortcutAction action, int page, int pageCount);

}  // namespace tacho
