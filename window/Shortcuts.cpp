/*
 * Looks up a pressed chord in kShortcuts by linear search and computes which page a page shortcut
 * shows, going round at both ends.
 */
#include "Shortcuts.h"

namespace tacho {

const ShortcutDesc* FindShortcut(KeyChord chord) {
  for (const ShortcutDesc& shortcut : kShortcuts) {
    if (shortcut.chord == chord) return &shortcut;
  }
  return nullptr;
}

std::optional<int> PageAfterShortcut(ShortcutAction action, int page, int pageCount) {
  if (pageCount <= 0) return std::nullopt;
  switch (action) {
    case ShortcutAction::NextPage:
      return (page + 1) % pageCount;
    case ShortcutAction::PreviousPage:
      // Adding pageCount before subtracting keeps the left operand non-negative, so page 0 of 2
      // gives (0 + 2 - 1) % 2 = 1.
      return (page + pageCount - 1) % pageCount;
    case ShortcutAction::PressButton:
      break;
  }
  return std::nullopt;
}

}  // namespace tacho
