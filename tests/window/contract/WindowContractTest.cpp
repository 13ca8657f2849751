// What every window behind IForm does with the controls of the window
// description: start-up state, texts set by program, the date field's mask,
// lists and their own text, enabled and visible states, the busy cursor, the
// waits, and, where the window has a user, the page switch, picks and clicks.
#include "WindowContract.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AppError.h"
#include "CivilDate.h"
#include "DateFieldText.h"
#include "ShellHandlers.h"
#include "WindowDescription.h"

namespace tacho {

void WindowContract::SetUp() {
  // The runner gets every handler the window starts, during Click, ClickTab or Pick, and records
  // it in order, so tests clear handlersRun before the action they check.
  window_ = GetParam().make([this](Handler handler) {
    handlersRun.push_back(handler);
    // The page switch is the window's own; the others are only counted here,
    // but for a command a test runs as the user's.
    if (handler == Handler::sPageControl1Change) sPageControl1Change(form());
    // command_ is set only inside AsUsersCommand, so a click on this button in any other test is
    // only recorded.
    if (handler == Handler::Write_Kalibr_ButtonClick && command_) command_();
  });
}

// On a window with a user, the command runs from inside the click as the toolkit delivers it, not
// from the test body. A failed assertion here returns without running the command at all.
void WindowContract::AsUsersCommand(const std::function<void()>& command) {
  if (NoUser()) return command();
  ASSERT_EQ(form().ActivePage(), 0) << "the command's button is on the first page";
  command_ = command;
  user().Click(ControlId::Write_Kalibr_Button);
  // Cleared after the click so that later clicks on the button run nothing.
  command_ = nullptr;
}

namespace {

constexpr const char* kNoUser = "this window has no user to click or pick";

// Descriptions are collected in kControls order, so traces follow the description.
std::vector<const ControlDesc*> OfKind(std::initializer_list<ControlKind> kinds) {
  std::vector<const ControlDesc*> found;
  for (const ControlDesc& d : kControls) {
    for (ControlKind kind : kinds) {
      if (d.kind == kind) found.push_back(&d);
    }
  }
  return found;
}

// The date field's start text is computed from today's local date when the test runs, so it is
// never a fixed string. A list starts with its default item's text, or with empty text when
// defaultIndex is negative.
std::u16string StartText(const ControlDesc& d) {
  if (d.kind == ControlKind::DateField) {
    EXPECT_EQ(d.defaultDate, StartDate::NextCalibrationDate);
    return DateFieldTextOf(DefaultNextCalibrationDate(TodayLocal()));
  }
  if (d.kind == ControlKind::DropDownList) {
    return d.defaultIndex >= 0 ? std::u16string(d.items[static_cast<std::size_t>(d.defaultIndex)]) : u"";
  }
  return std::u16string(d.defaultText);
}

// Whether a button counts as visible while its page is not shown is each
// window's own; the contract speaks of the buttons outside the pages.
bool OnAPage(const ControlDesc& d) { return Describe(d.parent).kind == ControlKind::Page; }

// Whether a button stands on the page shown: on its own page, as the page's
// command buttons are given, or on both.
bool ShownOnPage(const ControlDesc& d, int page) {
  // A button placed on a page is shown only while its page's tab is the page asked for.
  if (OnAPage(d)) return Describe(d.parent).tab == page;
  // `page` indexes the table directly, so it must be a page the table has. A button outside the
  // pages that the table does not list keeps its start visibility on every page.
  for (const PageButtonState& state : kCommandButtonsByPage[static_cast<std::size_t>(page)]) {
    if (state.button == d.id) return state.visible;
  }
  return d.visibleAtStart;
}

TEST_P(WindowContract, StartsAsTheDescriptionGivesEachControl) {
  EXPECT_EQ(form().ActivePage(), 0);
  const auto operable = OfKind({ControlKind::EditField, ControlKind::DateField, ControlKind::DropDownList,
                                ControlKind::PushButton, ControlKind::ToolButton});
  // A change in the number of operable controls in the description fails here first, before any
  // per-control check.
  ASSERT_EQ(operable.size(), 27u);  // 13 edit fields, the date field, 5 lists, 8 buttons
  for (const ControlDesc* d : operable) {
    SCOPED_TRACE(std::string(d->name));
    EXPECT_TRUE(form().IsEnabled(d->id));
    if (d->kind == ControlKind::PushButton || d->kind == ControlKind::ToolButton) {
      if (!OnAPage(*d)) {
        EXPECT_EQ(form().IsButtonVisible(d->id), d->visibleAtStart);
      }
      continue;
    }
    // Buttons have skipped this check through the continue above. Every other operable control
    // must read its start text.
    EXPECT_EQ(form().ReadText(d->id), StartText(*d));
    if (d->kind != ControlKind::DropDownList) continue;
    EXPECT_EQ(form().SelectedIndex(d->id), d->defaultIndex);
    // An assertion, so ItemText is never checked against a wrong item count.
    ASSERT_EQ(form().ItemCount(d->id), static_cast<int>(d->items.size()));
    for (std::size_t i = 0; i < d->items.size(); ++i) {
      EXPECT_EQ(form().ItemText(d->id, static_cast<int>(i)), d->items[i]) << i;
    }
  }
}

// Limits and digits-only rules bind the user's typing, not the program.
TEST_P(WindowContract, EditFieldsKeepEveryTextSetByProgramWhole) {
  for (const ControlDesc* d : OfKind({ControlKind::EditField})) {
    SCOPED_TRACE(std::string(d->name));
    std::u16string longer = u"Ab 1-Я";
    while (longer.size() <= static_cast<std::size_t>(d->maxLength)) longer += longer;
    for (const std::u16string& text : {longer, std::u16string(u"x"), std::u16string()}) {
      form().SetText(d->id, text);
      EXPECT_EQ(form().ReadText(d->id), text);
    }
  }
}

// A text of the field's form is kept even when it is no date, as "99.99.0000" shows. Any other
// text is fitted as FitDateFieldText does.
TEST_P(WindowContract, DateFieldKeepsTextsOfItsFormAndFitsOthersIntoTheMask) {
  const struct {
    const char* name;
    std::u16string_view set;
    std::u16string_view read;
  } cases[] = {
      {"a date", u"28.02.2025", u"28.02.2025"},
      {"the blank mask", u"  .  .    ", u"  .  .    "},
      {"blanks between digits", u"1 .  .20 4", u"1 .  .20 4"},
      {"an impossible date of the form", u"99.99.0000", u"99.99.0000"},
      {"dots moving on", u"1.3.2024", u"1 .3 .2024"},
      {"other separators dropped", u"2024-01-05", u"20.24.0105"},
      {"too long", u"31.12.199999", u"31.12.1999"},
      {"letters only", u"abc", u"  .  .    "},
      {"nothing", u"", u"  .  .    "},
  };
  for (const ControlDesc* d : OfKind({ControlKind::DateField})) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(d->name) + ", " + c.name);
      form().SetText(d->id, c.set);
      EXPECT_EQ(form().ReadText(d->id), c.read);
    }
    for (const CivilDate date : {CivilDate{2025, 2, 28}, CivilDate{1999, 12, 31}, CivilDate{2100, 1, 1}}) {
      form().SetDate(d->id, date.year, date.month, date.day);
      // The read text parsed back must name the same date, so SetDate writes dd.mm.yyyy, checked
      // here for years 1999 to 2100.
      EXPECT_EQ(DateInField(form().ReadText(d->id)), date) << date.year;
    }
    form().SetDate(d->id, 2024, 3, 5);
    EXPECT_EQ(form().ReadText(d->id), u"05.03.2024");
  }
}

// Lookups compare whole strings exactly: "0" matches neither "-0" nor "+0", "05" does not match
// "5", the country code alone does not match the padded entry, and "мтс" does not match an item
// with other letter case.
TEST_P(WindowContract, FindItemTakesOnlyTheExactItem) {
  const struct {
    ControlId list;
    std::u16string_view text;
    int index;
  } cases[] = {
      {ControlId::sComboBox1, u"+0", 23},  {ControlId::sComboBox1, u"-0", 22},  {ControlId::sComboBox1, u"0", -1},
      {ControlId::sComboBox1, u"-11", -1}, {ControlId::sComboBox1, u"-23", 0},  {ControlId::sComboBox1, u"+23", 46},
      {ControlId::sComboBox2, u"00", 0},   {ControlId::sComboBox2, u"5", 5},    {ControlId::sComboBox2, u"05", -1},
      {ControlId::sComboBox2, u"", -1},
      {ControlId::sComboBox_country, u"RUS   Росс.федерац.", 43},
      {ControlId::sComboBox_country, u"RUS Росс.федерац.", -1},
      {ControlId::sComboBox_country, u"RUS", -1},
      {ControlId::sComboBox3, u"мтс", -1},  // no case folding
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The cases have no names, so the index identifies a failure.
    EXPECT_EQ(form().FindItem(cases[i].list, cases[i].text), cases[i].index) << "case " << i;
  }
}

// -1 or an index outside the list leaves nothing selected; a list then reads
// as its own shown text where the description gives it one, else as empty.
TEST_P(WindowContract, SelectingOutsideTheListLeavesNothingSelected) {
  for (const ControlDesc* d : OfKind({ControlKind::DropDownList})) {
    const int count = form().ItemCount(d->id);
    for (int index : {-1, count, count + 100, -2}) {
      SCOPED_TRACE(std::string(d->name) + ", index " + std::to_string(index));
      // Each case first selects item 0, so the -1 read afterwards comes from the out-of-range
      // select and not from an earlier state.
      form().SelectIndex(d->id, 0);
      ASSERT_EQ(form().SelectedIndex(d->id), 0);
      form().SelectIndex(d->id, index);
      EXPECT_EQ(form().SelectedIndex(d->id), -1);
      // No own text has been set yet in this test, so even a list that can show one reads empty
      // here.
      EXPECT_EQ(form().ReadText(d->id), u"");
      // An index outside the list reads as empty text rather than failing.
      EXPECT_EQ(form().ItemText(d->id, index), u"");
    }
  }
}

// SetText on a list drops its pick, and only a list described with showsTextWhenNonePicked keeps
// the text, even if it is all spaces. A pick shows its item, taking the pick away brings the own
// text back, and ClearItems empties both items and text.
TEST_P(WindowContract, AListShowsATextOfItsOwnOnlyWhereDescribed) {
  for (const ControlDesc* d : OfKind({ControlKind::DropDownList})) {
    SCOPED_TRACE(std::string(d->name));
    const std::u16string own = d->showsTextWhenNonePicked ? u"Поиск......" : u"";
    form().SelectIndex(d->id, 0);
    form().SetText(d->id, u"Поиск......");
    EXPECT_EQ(form().SelectedIndex(d->id), -1) << "setting the text takes the pick away";
    EXPECT_EQ(form().ReadText(d->id), own);
    form().SelectIndex(d->id, 0);
    EXPECT_EQ(form().ReadText(d->id), d->items[0]) << "a pick shows its item";
    form().SelectIndex(d->id, -1);
    EXPECT_EQ(form().ReadText(d->id), own) << "taking the pick away shows the list's own text again";
    form().SetText(d->id, u"       ");
    EXPECT_EQ(form().ReadText(d->id), d->showsTextWhenNonePicked ? u"       " : u"");
    form().ClearItems(d->id);
    EXPECT_EQ(form().ReadText(d->id), u"") << "emptying the list empties its own text";
    EXPECT_EQ(form().ItemCount(d->id), 0);
  }
}

// ClearItems drops the selection, and adding items never selects one. A pick made before an item
// is added keeps its index, here 1 with "COM 12". "COM 1" finds nothing although it starts "COM
// 12", because FindItem matches whole texts.
TEST_P(WindowContract, ItemsAddedToAListSelectNothingAndKeepThePick) {
  for (const ControlDesc* d : OfKind({ControlKind::DropDownList})) {
    SCOPED_TRACE(std::string(d->name));
    form().SelectIndex(d->id, 0);
    form().ClearItems(d->id);
    EXPECT_EQ(form().SelectedIndex(d->id), -1);
    EXPECT_EQ(form().ItemCount(d->id), 0);
    EXPECT_EQ(form().ItemText(d->id, 0), u"");
    form().AddItem(d->id, u"COM 3");
    EXPECT_EQ(form().SelectedIndex(d->id), -1) << "the first item added was selected";
    form().AddItem(d->id, u"COM 12");
    form().SelectIndex(d->id, 1);
    form().AddItem(d->id, u"Найти устр-во");
    EXPECT_EQ(form().SelectedIndex(d->id), 1);
    EXPECT_EQ(form().ReadText(d->id), u"COM 12");
    EXPECT_EQ(form().ItemCount(d->id), 3);
    EXPECT_EQ(form().ItemText(d->id, 2), u"Найти устр-во");
    EXPECT_EQ(form().FindItem(d->id, u"COM 3"), 0);
    EXPECT_EQ(form().FindItem(d->id, u"COM 1"), -1);
  }
}

// A disabled control stays disabled whatever the program sets in it, and
// takes what is set.
TEST_P(WindowContract, DisabledStateSurvivesWhatTheProgramSets) {
  // Each operable kind gets a setting that suits it: selection, items and text for lists, a date
  // for the date field, text for edit fields, and visibility for buttons. Every one of them must
  // leave the control disabled.
  for (const ControlDesc* d : OfKind({ControlKind::EditField, ControlKind::DateField, ControlKind::DropDownList,
                                      ControlKind::PushButton, ControlKind::ToolButton})) {
    SCOPED_TRACE(std::string(d->name));
    form().SetEnabled(d->id, false);
    EXPECT_FALSE(form().IsEnabled(d->id));
    switch (d->kind) {
      case ControlKind::DropDownList:
        form().SelectIndex(d->id, 0);
        // Selecting by program works while the list is disabled.
        EXPECT_EQ(form().SelectedIndex(d->id), 0);
        form().AddItem(d->id, u"COM 3");
        form().SetText(d->id, u"Поиск......");
        break;
      case ControlKind::DateField:
        form().SetDate(d->id, 2024, 3, 5);
        EXPECT_EQ(form().ReadText(d->id), u"05.03.2024");
        break;
      case ControlKind::EditField:
        form().SetText(d->id, u"12");
        EXPECT_EQ(form().ReadText(d->id), u"12");
        break;
      default:
        form().SetButtonVisible(d->id, false);
        form().SetButtonVisible(d->id, true);
    }
    EXPECT_FALSE(form().IsEnabled(d->id));
    // Enabling again must undo the disable, so the disabled state is not stuck after the program's
    // settings.
    form().SetEnabled(d->id, true);
    EXPECT_TRUE(form().IsEnabled(d->id));
  }
}

// The buttons outside the pages, the command buttons among them.
TEST_P(WindowContract, ButtonsShowAndHideAsSet) {
  for (const ControlDesc* d : OfKind({ControlKind::PushButton, ControlKind::ToolButton})) {
    if (OnAPage(*d)) continue;
    SCOPED_TRACE(std::string(d->name));
    // Setting true twice, and then false, checks that repeating a value changes nothing.
    for (bool visible : {false, true, true, false}) {
      form().SetButtonVisible(d->id, visible);
      EXPECT_EQ(form().IsButtonVisible(d->id), visible);
    }
    // The start visibility is restored, so later buttons in the loop see the window as it began.
    form().SetButtonVisible(d->id, d->visibleAtStart);
  }
}

// The cursor is no counter: one Normal ends any number of Busy. Each case ends by setting Normal
// and asserting the cursor is normal, so the next case starts from it.
TEST_P(WindowContract, BusyCursorStaysUntilSetBackAndSettingItAgainChangesNothing) {
  const struct {
    const char* name;
    std::vector<ScreenCursor> set;
    bool busy;
  } cases[] = {
      {"busy", {ScreenCursor::Busy}, true},
      {"busy twice", {ScreenCursor::Busy, ScreenCursor::Busy}, true},
      {"busy twice, then normal once", {ScreenCursor::Busy, ScreenCursor::Busy, ScreenCursor::Normal}, false},
      {"normal twice, then busy", {ScreenCursor::Normal, ScreenCursor::Normal, ScreenCursor::Busy}, true},
      {"busy, normal, busy, normal", {ScreenCursor::Busy, ScreenCursor::Normal, ScreenCursor::Busy, ScreenCursor::Normal}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (ScreenCursor cursor : c.set) form().SetScreenCursor(cursor);
    EXPECT_EQ(user().ShowsBusyCursor(), c.busy);
    form().SetScreenCursor(ScreenCursor::Normal);
    ASSERT_FALSE(user().ShowsBusyCursor());
  }
}

TEST_P(WindowContract, ResponsiveDelayLastsAtLeastItsTime) {
  const auto start = std::chrono::steady_clock::now();
  form().ResponsiveDelay(60);
  // Only a lower bound is checked; a longer wait passes.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));
}

// RunBlocking runs its step exactly once and lets the step's exception out with its own type, here
// ConvertError. The window must keep working after it.
TEST_P(WindowContract, ABlockingStepRunsOnceAndItsErrorComesOut) {
  int runs = 0;
  form().RunBlocking([&] { ++runs; });
  EXPECT_EQ(runs, 1);
  EXPECT_THROW(form().RunBlocking([&] {
    ++runs;
    throw ConvertError(u"'x' is not a valid integer value");
  }),
               ConvertError);
  EXPECT_EQ(runs, 2);
  form().SetText(ControlId::sEdit_W, u"12");
  EXPECT_EQ(form().ReadText(ControlId::sEdit_W), u"12") << "the window goes on after the error";
}

TEST_P(WindowContract, BoxesShowTheirTextsAndAQuestionIsAnsweredYesOnlyByYes) {
  const std::u16string twoLines = u"Не удалось открыть COM 3. Порт занят другой программой\nНе удалось открыть COM 4.";
  std::vector<bool> answers;
  // With `yes` true, the question is answered "Yes". The five boxes must come back in the order
  // shown, the two-line message whole with its line break.
  const std::vector<contract::ShownBox> shown = user().Boxes(
      [&] {
        form().ShowMessageBox(u"Введите VIN!", std::nullopt);
        form().ShowMessageBox(twoLines, u"Внимание!");
        form().ShowPlainMessage(u"Файл не найден");
        form().ShowErrorBox(u"'x' is not a valid integer value");
        answers.push_back(form().AskYesNo(u"Файл существует. Заменить?"));
      },
      true);
  std::vector<std::u16string> texts;
  for (const contract::ShownBox& box : shown) texts.push_back(box.text);
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"Введите VIN!", twoLines, u"Файл не найден",
                                                  u"'x' is not a valid integer value", u"Файл существует. Заменить?"}));
  // Answered with `false`, the same kind of question returns false, so answers ends as {true,
  // false}.
  user().Boxes([&] { answers.push_back(form().AskYesNo(u"Заменить?")); }, false);
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_P(WindowContract, BoxesCarryTheirCaptionsIconsAndButtons) {
  // Windows that only keep texts skip this test. The rest must give a message box without a
  // caption kDefaultMessageCaption, and give the plain message, the error box and the question the
  // application title.
  if (!user().DrawsBoxes()) GTEST_SKIP() << "this window draws no boxes; it keeps their texts";
  const std::u16string title = user().ApplicationTitle();
  ASSERT_FALSE(title.empty());
  const struct {
    const char* name;
    std::function<void(IForm&)> show;
    std::u16string caption;
    bool icon;
    bool yesNo;
  } cases[] = {
      {"message with a caption", [](IForm& f) { f.ShowMessageBox(u"Данные успешно записаны", u"Внимание!"); },
       u"Внимание!", false, false},
      {"message without one", [](IForm& f) { f.ShowMessageBox(u"Введите VIN!", std::nullopt); },
       std::u16string(kDefaultMessageCaption), false, false},
      {"plain message", [](IForm& f) { f.ShowPlainMessage(u"Файл не найден"); }, title, false, false},
      {"error box", [](IForm& f) { f.ShowErrorBox(u"'x' is not a valid integer value"); }, title, true, false},
      {"question", [](IForm& f) { f.AskYesNo(u"Заменить?"); }, title, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case shows exactly one box and answers "No". Only the error box and the question carry
    // an icon, and only the question has "Yes" and "No", with "No" as its default.
    const std::vector<contract::ShownBox> shown = user().Boxes([&] { c.show(form()); }, false);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, c.caption);
    EXPECT_EQ(shown[0].icon, c.icon);
    EXPECT_EQ(shown[0].yesNo, c.yesNo);
    EXPECT_EQ(shown[0].noIsDefault, c.yesNo);
  }
}

// The user closes the window while a command waits: the wait ends at once,
// every later wait ends the command, a step still runs to its end (the port is
// closed on the way out), and nothing more is shown or asked.
TEST_P(WindowContract, ClosedDuringACommandTheWaitsEndAndNothingMoreIsShown) {
  bool ran = false;
  // Run as the user's command, so the close is delivered while a real command waits.
  AsUsersCommand([&] {
    ran = true;
    user().CloseAtTheNextWait();
    const auto start = std::chrono::steady_clock::now();
    // The long wait must end with WindowClosed well before its minute. Every later wait, even one
    // of 0 ms, throws too.
    EXPECT_THROW(form().ResponsiveDelay(60000), WindowClosed);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << "the wait went on";
    EXPECT_THROW(form().ResponsiveDelay(0), WindowClosed);
    bool stepRan = false;
    // The blocking step still runs to its end, and only then does WindowClosed come out.
    EXPECT_THROW(form().RunBlocking([&] { stepRan = true; }), WindowClosed);
    EXPECT_TRUE(stepRan);
    bool answer = true;
    const std::vector<contract::ShownBox> shown = user().Boxes(
        [&] {
          form().ShowMessageBox(u"Данные успешно записаны", u"Внимание!");
          form().ShowPlainMessage(u"Файл не найден");
          form().ShowErrorBox(u"'x' is not a valid integer value");
          answer = form().AskYesNo(u"Заменить?");
        },
        true);
    // Nothing is shown after the close: the question answers false although the user would say
    // "Yes", and both file dialogs return nullopt.
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(answer) << "a closed window answers \"No\"";
    EXPECT_EQ(form().ChooseOpenFile(), std::nullopt);
    EXPECT_EQ(form().ChooseSaveFile(u"XTA21099043456789.txt"), std::nullopt);
  });
  // This fails if AsUsersCommand never ran the command, as when its page assertion failed.
  EXPECT_TRUE(ran);
}

// The user's side.

TEST_P(WindowContract, SwitchingPagesShowsThatPagesCommandButtonsAndKeepsEveryEntry) {
  if (NoUser()) GTEST_SKIP() << kNoUser;
  // Entries on both pages are set before switching. The window starts on page 0, so each click in
  // 1, 0, 1 changes the page.
  form().SetText(ControlId::sEdit_VIN, u"XTA21099043456789");
  form().SetText(ControlId::Edit_IP, u"10.0.0.1");
  form().SelectIndex(ControlId::sComboBox3, 2);
  form().SetDate(ControlId::sDateEdit2, 2026, 3, 1);
  for (int page : {1, 0, 1}) {
    SCOPED_TRACE(page);
    handlersRun.clear();
    user().ClickTab(page);
    EXPECT_EQ(form().ActivePage(), page);
    // Each tab click starts exactly one handler, the page switch, which SetUp runs for real so
    // that the command buttons change.
    EXPECT_EQ(handlersRun, std::vector<Handler>{Handler::sPageControl1Change});
    for (const PageButtonState& state : kCommandButtonsByPage[static_cast<std::size_t>(page)]) {
      EXPECT_EQ(form().IsButtonVisible(state.button), state.visible) << ControlName(state.button);
    }
    EXPECT_TRUE(form().IsButtonVisible(ControlId::Help_Button));
    EXPECT_EQ(form().ReadText(ControlId::sEdit_VIN), u"XTA21099043456789");
    EXPECT_EQ(form().ReadText(ControlId::Edit_IP), u"10.0.0.1");
    EXPECT_EQ(form().SelectedIndex(ControlId::sComboBox3), 2);
    EXPECT_EQ(form().ReadText(ControlId::sDateEdit2), u"01.03.2026");
  }
}

// Selecting by program runs no handler; the user's pick runs the list's.
TEST_P(WindowContract, OnlyTheUsersPickRunsTheListsHandler) {
  if (NoUser()) GTEST_SKIP() << kNoUser;
  for (const ControlDesc* d : OfKind({ControlKind::DropDownList})) {
    if (d->handler == Handler::None) continue;
    SCOPED_TRACE(std::string(d->name));
    // There are two pages, so 1 − active is the other one. A list not shown on the current page is
    // brought into view before the user picks it.
    if (!ShownOnPage(*d, form().ActivePage())) user().ClickTab(1 - form().ActivePage());
    handlersRun.clear();
    // A selection by program of the same item 0 runs nothing, and the user's pick of item 0 then
    // runs the list's handler exactly once.
    form().SelectIndex(d->id, 0);
    EXPECT_TRUE(handlersRun.empty());
    user().Pick(d->id, 0);
    EXPECT_EQ(handlersRun, std::vector<Handler>{d->handler});
    EXPECT_EQ(form().SelectedIndex(d->id), 0);
  }
}

TEST_P(WindowContract, AButtonRunsItsHandlerOnlyWhileEnabled) {
  if (NoUser()) GTEST_SKIP() << kNoUser;
  int clicked = 0;
  for (int page : {0, 1}) {
    // Page 0, then page 1. Only buttons with a handler that are shown on the page are clicked
    // there.
    if (form().ActivePage() != page) user().ClickTab(page);
    for (const ControlDesc* d : OfKind({ControlKind::PushButton, ControlKind::ToolButton})) {
      if (d->handler == Handler::None || !ShownOnPage(*d, page)) continue;
      SCOPED_TRACE(std::string(d->name) + " on page " + std::to_string(page));
      ++clicked;
      handlersRun.clear();
      form().SetEnabled(d->id, false);
      user().Click(d->id);
      // A click on a disabled button must run no handler, and the same click once it is enabled
      // runs exactly one.
      EXPECT_TRUE(handlersRun.empty()) << "a disabled button took the click";
      form().SetEnabled(d->id, true);
      user().Click(d->id);
      EXPECT_EQ(handlersRun, std::vector<Handler>{d->handler});
    }
  }
  // Buttons shown on both pages are clicked once on each: 4 × 2 + 1 + 3 = 12.
  EXPECT_EQ(clicked, 12);  // 4 buttons on both pages, the calibration write, 3 on the GSM page
}

}  // namespace
}  // namespace tacho
