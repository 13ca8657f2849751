// The window's keyboard commands: each chord finds its one shortcut, a button
// shortcut presses a button that a running command locks, and the page chords
// go round both pages.
#include "Shortcuts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "WindowDescription.h"

namespace tacho {
namespace {

// For the page chords, the expected button is Form1, the value the table gives those entries. Only
// PressButton entries name a real button.
struct ChordCase {
  const char* name;
  KeyChord chord;
  ShortcutAction action;
  ControlId button;
};

class ShortcutChords : public ::testing::TestWithParam<ChordCase> {};

TEST_P(ShortcutChords, FindTheirShortcut) {
  const ChordCase& c = GetParam();
  const ShortcutDesc* found = FindShortcut(c.chord);
  // The assertion stops the test before a missing chord's null is dereferenced.
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->action, c.action);
  EXPECT_EQ(found->button, c.button);
}

INSTANTIATE_TEST_SUITE_P(
    Window, ShortcutChords,
    ::testing::Values(
        ChordCase{"CtrlOOpens", {ShortcutKey::O, true, false}, ShortcutAction::PressButton, ControlId::Open_File_Button},
        ChordCase{"CtrlSSaves", {ShortcutKey::S, true, false}, ShortcutAction::PressButton, ControlId::Save_File_Button},
        ChordCase{"F1Helps", {ShortcutKey::F1, false, false}, ShortcutAction::PressButton, ControlId::Help_Button},
        ChordCase{"CtrlTabNext", {ShortcutKey::Tab, true, false}, ShortcutAction::NextPage, ControlId::Form1},
        ChordCase{"CtrlShiftTabPrevious", {ShortcutKey::Tab, true, true}, ShortcutAction::PreviousPage,
                  ControlId::Form1},
        ChordCase{"CtrlPgDnNext", {ShortcutKey::PageDown, true, false}, ShortcutAction::NextPage, ControlId::Form1},
        ChordCase{"CtrlPgUpPrevious", {ShortcutKey::PageUp, true, false}, ShortcutAction::PreviousPage,
                  ControlId::Form1}),
    [](const auto& info) { return std::string(info.param.name); });

// A chord matches only with exactly its modifiers: an added Shift on Ctrl+S, or Ctrl on F1, finds
// nothing. Bare Tab and Shift+Tab must stay free for focus.
TEST(Shortcuts, ChordsWithoutTheirModifiersAreNone) {
  EXPECT_EQ(FindShortcut({ShortcutKey::O, false, false}), nullptr) << "a typed letter o";
  EXPECT_EQ(FindShortcut({ShortcutKey::S, true, true}), nullptr);
  EXPECT_EQ(FindShortcut({ShortcutKey::Tab, false, false}), nullptr) << "Tab walks the focus";
  EXPECT_EQ(FindShortcut({ShortcutKey::Tab, false, true}), nullptr) << "Shift+Tab walks the focus back";
  EXPECT_EQ(FindShortcut({ShortcutKey::PageDown, false, false}), nullptr);
  EXPECT_EQ(FindShortcut({ShortcutKey::F1, true, false}), nullptr);
}

TEST(Shortcuts, EachChordOnceAndEachPressedButtonLockedWhileACommandRuns) {
  std::set<std::u16string_view> texts;
  for (const ShortcutDesc& shortcut : kShortcuts) {
    SCOPED_TRACE(std::string(shortcut.keysText.begin(), shortcut.keysText.end()));
    // FindShortcut returns one entry per chord, so a chord listed twice makes the later entry
    // differ from the pointer found. The set of keysText catches two entries showing the same keys
    // text.
    EXPECT_EQ(FindShortcut(shortcut.chord), &shortcut) << "a chord described twice";
    EXPECT_TRUE(texts.insert(shortcut.keysText).second);
    if (shortcut.action == ShortcutAction::PressButton) {
      // Every button a shortcut presses must be a push or tool button that is locked while busy,
      // so that a chord cannot start a second command during one.
      const ControlDesc& button = Describe(shortcut.button);
      EXPECT_TRUE(button.kind == ControlKind::PushButton || button.kind == ControlKind::ToolButton);
      EXPECT_TRUE(button.lockedWhileBusy);
    }
  }
}

TEST(Shortcuts, PageChordsGoRoundBothPages) {
  // PageAfterShortcut(action, current, count) wraps around: next from the last page goes to 0,
  // previous from 0 goes to count − 1, previous from 2 of 3 gives 1. A non-page action, or zero
  // pages, gives nullopt.
  EXPECT_EQ(PageAfterShortcut(ShortcutAction::NextPage, 0, 2), 1);
  EXPECT_EQ(PageAfterShortcut(ShortcutAction::NextPage, 1, 2), 0);
  EXPECT_EQ(PageAfterShortcut(ShortcutAction::PreviousPage, 0, 2), 1);
  EXPECT_EQ(PageAfterShortcut(ShortcutAction::PreviousPage, 1, 2), 0);
  EXPECT_EQ(PageAfterShortcut(ShortcutAction::PreviousPage, 2, 3), 1);
  EXPECT_EQ(PageAfterShortcut(ShortcutAction::PressButton, 0, 2), std::nullopt);
  EXPECT_EQ(PageAfterShortcut(ShortcutAction::NextPage, 0, 0), std::nullopt);
}

}  // namespace
}  // namespace tacho
