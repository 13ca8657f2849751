// The Win32 window from the keyboard: the described shortcuts press their
// buttons or switch the page, and do nothing while a command runs; after a
// command and its box, the focus is back on the control that had it, so the
// next Enter runs the command again. Keys are pressed as the fixture's Press does.
#include <algorithm>
#include <ostream>
#include <vector>

#include "CommandLock.h"
#include "Win32WindowFixture.h"

namespace tacho {
namespace {

class Win32Keyboard : public Win32Window {
 protected:
  void TearDown() override { HoldModifiers(false, false); }

  std::vector<Handler> ran;
  void RecordHandlers() {
    form.SetHandlerRunner([this](Handler handler) {
      ran.push_back(handler);
      if (handler == Handler::sPageControl1Change) RunNamedHandler(handler, app);
    });
  }
};

TEST_F(Win32Keyboard, ButtonChordsPressTheirButtonsAndLeaveTheFocusInTheField) {
  RecordHandlers();
  SetFocus(Of(ControlId::sEdit_VIN));
  Press('O', /*ctrl=*/true);
  Press('S', /*ctrl=*/true);
  Press(VK_F1);
  EXPECT_EQ(ran, (std::vector<Handler>{Handler::Open_File_ButtonClick, Handler::Save_File_ButtonClick,
                                       Handler::Help_ButtonClick}));
  EXPECT_EQ(GetFocus(), Of(ControlId::sEdit_VIN));
  EXPECT_EQ(form.ReadText(ControlId::sEdit_VIN), u"") << "a chord typed into the field";
  ran.clear();
  Press('O');
  Press('S', /*ctrl=*/true, /*shift=*/true);
  EXPECT_TRUE(ran.empty()) << "a chord without its modifiers pressed a button";
}

TEST_F(Win32Keyboard, PageChordsSwitchThePageRunItsHandlerAndGoRound) {
  struct Step {
    WPARAM key;
    bool ctrl;
    bool shift;
    int page;
  };
  const Step steps[] = {{VK_TAB, true, false, 1},   {VK_TAB, true, false, 0},  {VK_TAB, true, true, 1},
                        {VK_TAB, true, true, 0},    {VK_NEXT, true, false, 1}, {VK_NEXT, true, false, 0},
                        {VK_PRIOR, true, false, 1}, {VK_PRIOR, true, false, 0}};
  SetFocus(Of(ControlId::Help_Button));
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "key " << step.key << (step.shift ? " with Shift" : "") << " to page "
                                    << step.page);
    Press(step.key, step.ctrl, step.shift);
    EXPECT_EQ(form.ActivePage(), step.page);
    EXPECT_EQ(IsWindowVisible(Of(ControlId::sTabSheet2)) != FALSE, step.page == 1);
    EXPECT_EQ(form.IsButtonVisible(ControlId::Write_Kalibr_Button), step.page == 0);
    EXPECT_EQ(form.IsButtonVisible(ControlId::Read_GSM_Button), step.page == 1);
    EXPECT_EQ(GetFocus(), Of(ControlId::Help_Button)) << "the focus moved";
  }
}

TEST_F(Win32Keyboard, APageChordThatHidesTheFocusedFieldGivesTheFocusToTheTabs) {
  SetFocus(Of(ControlId::sEdit_VIN));
  Press(VK_NEXT, /*ctrl=*/true);
  EXPECT_EQ(form.ActivePage(), 1);
  EXPECT_EQ(GetFocus(), Of(ControlId::sPageControl1));
}

TEST_F(Win32Keyboard, ChordsDoNothingWhileACommandRuns) {
  SetFocus(Of(ControlId::sEdit_VIN));
  std::vector<Handler> duringCommand;
  int pageDuringCommand = -1;
  form.SetHandlerRunner([&](Handler handler) {
    if (handler != Handler::Write_Kalibr_ButtonClick) {
      duringCommand.push_back(handler);
      return;
    }
    CommandLock lock(form, session);
    Press('O', /*ctrl=*/true);
    Press(VK_F1);
    Press(VK_TAB, /*ctrl=*/true);
    Press(VK_NEXT, /*ctrl=*/true);
    pageDuringCommand = form.ActivePage();
  });
  Click(ControlId::Write_Kalibr_Button);
  EXPECT_TRUE(duringCommand.empty());
  EXPECT_EQ(pageDuringCommand, 0);
  Press(VK_TAB, /*ctrl=*/true);
  EXPECT_EQ(form.ActivePage(), 1) << "the chords stay locked after the command";
}

// A command that holds the lock while its box shows, as a device command does.
struct FocusCase {
  const char* name;
  ControlId button;
  int page;
  WPARAM key;  // what presses the focused button
};

// Test names and failures show the row by its name.
void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

class Win32FocusAfterCommand : public Win32Keyboard, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(Win32FocusAfterCommand, ReturnsToTheButtonAndTheNextKeyRunsItAgain) {
  const FocusCase& c = GetParam();
  int runs = 0;
  form.SetHandlerRunner([&](Handler handler) {
    if (handler == Handler::sPageControl1Change) return RunNamedHandler(handler, app);
    CommandLock lock(form, session);
    ++runs;
    form.ShowMessageBox(u"Данные успешно записаны", u"Внимание!");
  });
  ShowPage(c.page);
  BoxCatcher catcher(form.Handle());
  SetFocus(Of(c.button));
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    Press(c.key);
    PumpUntil([&] { return catcher.boxes.size() == static_cast<std::size_t>(round); });
    EXPECT_EQ(runs, round);
    EXPECT_EQ(GetFocus(), Of(c.button));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, Win32FocusAfterCommand,
    ::testing::Values(FocusCase{"WriteCalibrationByEnter", ControlId::Write_Kalibr_Button, 0, VK_RETURN},
                      FocusCase{"ReadGsmByEnter", ControlId::Read_GSM_Button, 1, VK_RETURN},
                      FocusCase{"WriteGsmBySpace", ControlId::Write_GSM_Button, 1, VK_SPACE}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tacho
