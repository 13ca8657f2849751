// The Win32 window's control operations: texts and lists set by program, the
// user's pick, the page switch with its command buttons, disabled controls and
// the busy cursor.
#include "Win32WindowFixture.h"

#include <string>

#include "DateFieldText.h"
#include "GsmPresets.h"

namespace tacho {
namespace {

TEST_F(Win32Window, TextsSetByProgramAreKeptWhole) {
  form.SetText(ControlId::sEdit_VIN, u"ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(form.ReadText(ControlId::sEdit_VIN), u"ABCDEFGHIJKLMNOPQRST");
  form.SetText(ControlId::Edit_port, u"80a0");
  EXPECT_EQ(form.ReadText(ControlId::Edit_port), u"80a0");
  // Dates already laid out like the field's mask, spaces included, come back exactly as set.
  for (std::u16string_view date : {u"1 .0 .2 24", u"  .  .    ", u"31.12.1999"}) {
    form.SetText(ControlId::sDateEdit2, date);
    EXPECT_EQ(form.ReadText(ControlId::sDateEdit2), date);
  }
  // A date in another layout is not kept whole; the expectation is whatever FitDateFieldText makes
  // of it.
  form.SetText(ControlId::sDateEdit2, u"2024-01-05");
  EXPECT_EQ(form.ReadText(ControlId::sDateEdit2), FitDateFieldText(u"2024-01-05"));
}

TEST_F(Win32Window, PortListShowsItsTextWhenNothingIsSelected) {
  // With the list cleared, nothing is selected and the box can show free text.
  form.ClearItems(ControlId::sComboBox_port);
  form.SetText(ControlId::sComboBox_port, u"Поиск......");
  EXPECT_EQ(form.ReadText(ControlId::sComboBox_port), u"Поиск......");
  EXPECT_EQ(form.SelectedIndex(ControlId::sComboBox_port), -1);
  form.AddItem(ControlId::sComboBox_port, u"COM 7");
  EXPECT_EQ(form.SelectedIndex(ControlId::sComboBox_port), -1) << "adding an item selected it";
  form.SelectIndex(ControlId::sComboBox_port, 0);
  EXPECT_EQ(form.ReadText(ControlId::sComboBox_port), u"COM 7");
  // Index 5 lies past the single item, so no item stays selected; index 0 from the line before is
  // not kept.
  form.SelectIndex(ControlId::sComboBox_port, 5);
  EXPECT_EQ(form.SelectedIndex(ControlId::sComboBox_port), -1);
}

// FindItem matches whole item texts exactly. "+0" and "-0" are separate items, 23 and 22, and a
// text that differs only in case is not found.
TEST_F(Win32Window, FindItemIsExact) {
  EXPECT_EQ(form.FindItem(ControlId::sComboBox1, u"+0"), 23);
  EXPECT_EQ(form.FindItem(ControlId::sComboBox1, u"-0"), 22);
  EXPECT_EQ(form.FindItem(ControlId::sComboBox1, u"-11"), -1);
  EXPECT_EQ(form.FindItem(ControlId::sComboBox2, u"05"), -1);
  EXPECT_EQ(form.FindItem(ControlId::sComboBox3, u"мтс"), -1) << "the search ignored case";
}

// A selection made by the program fires no change handler, so the operator field stays empty. Pick
// acts as the user would, and fills the field from kOperatorPresets at the same index.
TEST_F(Win32Window, SelectingByProgramRunsNoHandlerButTheUsersPickDoes) {
  form.SelectIndex(ControlId::sComboBox3, 0);
  // Messages are pumped first, so a handler queued by the selection would already have run before
  // the check.
  Pump();
  EXPECT_EQ(form.ReadText(ControlId::Edit_operator), u"");
  Pick(ControlId::sComboBox3, 0);
  EXPECT_EQ(form.ReadText(ControlId::Edit_operator), kOperatorPresets[0]);
  Pick(ControlId::sComboBox3, 2);
  EXPECT_EQ(form.ReadText(ControlId::Edit_operator), kOperatorPresets[2]);
}

// Write_Kalibr_Button belongs to page 0 and the GSM buttons to page 1. Help_Button stays visible
// on both pages.
TEST_F(Win32Window, PageSwitchShowsTheCommandButtonsOfThePage) {
  ShowPage(1);
  EXPECT_EQ(form.ActivePage(), 1);
  EXPECT_TRUE(IsWindowVisible(Of(ControlId::sTabSheet2)));
  EXPECT_FALSE(IsWindowVisible(Of(ControlId::sTabSheet1)));
  EXPECT_FALSE(IsWindowVisible(Of(ControlId::Write_Kalibr_Button)));
  EXPECT_TRUE(IsWindowVisible(Of(ControlId::Read_GSM_Button)));
  EXPECT_TRUE(IsWindowVisible(Of(ControlId::Write_GSM_Button)));
  EXPECT_TRUE(IsWindowVisible(Of(ControlId::Help_Button)));
  ShowPage(0);
  EXPECT_TRUE(IsWindowVisible(Of(ControlId::sTabSheet1)));
  EXPECT_TRUE(IsWindowVisible(Of(ControlId::Write_Kalibr_Button)));
  EXPECT_FALSE(IsWindowVisible(Of(ControlId::Read_GSM_Button)));
  EXPECT_FALSE(IsWindowVisible(Of(ControlId::Write_GSM_Button)));
}

TEST_F(Win32Window, DisabledControlTakesNoClick) {
  // The check covers both the form's own enabled state and the state Windows holds for the
  // control.
  form.SetEnabled(ControlId::Default_Button, false);
  EXPECT_FALSE(form.IsEnabled(ControlId::Default_Button));
  EXPECT_FALSE(IsWindowEnabled(Of(ControlId::Default_Button)));
  ShowPage(1);
  Click(ControlId::Default_Button);
  // The click on the disabled button changed nothing, so the IP field is still empty. Once the
  // button is enabled, the same click fills in kDefaultServerAddress.
  EXPECT_EQ(form.ReadText(ControlId::Edit_IP), u"");
  form.SetEnabled(ControlId::Default_Button, true);
  Click(ControlId::Default_Button);
  EXPECT_EQ(form.ReadText(ControlId::Edit_IP), kDefaultServerAddress);
}

TEST_F(Win32Window, BusyCursorShowsOverEveryControl) {
  // With a null instance this returns the shared system wait cursor, so the handles compare equal.
  const HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
  form.SetScreenCursor(ScreenCursor::Busy);
  for (ControlId id : {ControlId::sEdit_VIN, ControlId::Write_Kalibr_Button, ControlId::sComboBox_port}) {
    SCOPED_TRACE(Name(id));
    // The cursor is cleared before each message, so a wait cursor left by the control before
    // cannot make the check pass.
    SetCursor(nullptr);
    // This sends the message a mouse move over the client area would produce, so the control's own
    // cursor handling runs.
    SendMessageW(Of(id), WM_SETCURSOR, reinterpret_cast<WPARAM>(Of(id)), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), wait);
  }
  form.SetScreenCursor(ScreenCursor::Normal);
  SetCursor(nullptr);
  SendMessageW(Of(ControlId::sEdit_VIN), WM_SETCURSOR, reinterpret_cast<WPARAM>(Of(ControlId::sEdit_VIN)),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  // After Normal, the same message must leave some cursor other than the wait cursor.
  EXPECT_NE(GetCursor(), wait);
}

}  // namespace
}  // namespace tacho
