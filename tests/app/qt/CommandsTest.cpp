// Whole commands from the user's click to the outcome box, against the device
// emulator on a pseudo-terminal linked as COM3 in a port folder of the test's own.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QSignalSpy>
#include <QTimer>
#include <memory>
#include <utility>
#include <ostream>

#include "AppContext.h"
#include "BoxCatcher.h"
#include "CalibrationRecord.h"
#include "CommandLock.h"
#include "DeviceEmulator.h"
#include "GsmPresets.h"
#include "GsmRecord.h"
#include "HelpText.h"
#include "Handlers.h"
#include "QtPrint.h"
#include "SerialPort.h"
#include "Session.h"
#include "Unit1.h"

namespace tacho {
namespace {

using test::BoxCatcher;

// The fixture publishes the emulator as COM3 in the test's temporary folder, maps a SerialPort to
// that folder, and wires the real window to its handlers, shown and active. Members are destroyed
// in reverse order, so app_ goes first, before the form, session and port it was built from, and
// folder_ goes last.
class Commands : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    emu::EmulatorOptions options;
    options.portFolder = folder_.path().toStdString();
    options.comNumber = 3;
    emulator_ = std::make_unique<emu::DeviceEmulator>(options);
    // Given the emulator's folder, so COM numbers resolve to the emulator's pseudo-terminal.
    port_ = std::make_unique<SerialPort>(PortMap(options.portFolder, {}));
    form_ = std::make_unique<TForm1>();
    app_ = std::make_unique<AppContext>(AppContext{*form_, session_, *port_});
    ConnectHandlers(*form_, *app_);
    form_->ShowCentred();
    form_->activateWindow();
    // The keyboard tests send keys to the focused widget, so the window must be active before any
    // test begins.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  }

  // The tests read boxes and fields right after Click, so the command's handler and the boxes it
  // opens are handled before the click returns, with the BoxCatcher closing the boxes meanwhile.
  void Click(ControlId id) { QTest::mouseClick(form_->Button(id), Qt::LeftButton); }
  void Type(ControlId id, const QString& text) {
    auto* field = static_cast<QLineEdit*>(form_->Control(id));
    // The field is cleared first, so the typed text replaces its contents instead of being
    // appended.
    field->clear();
    QTest::keyClicks(field, text);
  }
  void ShowPage(int index) {
    QTabBar* bar = form_->Pages()->tabBar();
    // Clicks the tab's centre, so the page change goes through the tab bar as a user's would.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
  }
  void FindDeviceOnCom3(BoxCatcher& catcher) {
    Click(ControlId::Search_Button);
    // The search reports its find in exactly one box. Clearing the boxes afterwards lets each test
    // count only the boxes it causes.
    ASSERT_EQ(catcher.Texts(), std::vector<QString>{"Устройство обнаружено"});
    catcher.boxes.clear();
  }

  QTemporaryDir folder_;
  std::unique_ptr<emu::DeviceEmulator> emulator_;
  Session session_;
  std::unique_ptr<SerialPort> port_;
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<AppContext> app_;
};

// A probe every 50 ms records the override cursor only while no box has been caught, which is
// during the search itself. Afterwards the cursor must be restored, and the port list must show
// COM 3 first with the search item second.
TEST_F(Commands, SearchFindsTheDeviceWithTheBusyCursorAndTheListOffersItsPort) {
  BoxCatcher catcher;
  std::vector<Qt::CursorShape> duringSearch;
  QTimer probe;
  QObject::connect(&probe, &QTimer::timeout, [&] {
    if (catcher.boxes.empty() && QApplication::overrideCursor()) {
      duringSearch.push_back(QApplication::overrideCursor()->shape());
    }
  });
  probe.start(50);
  Click(ControlId::Search_Button);
  probe.stop();

  ASSERT_EQ(catcher.boxes.size(), 1u);
  EXPECT_EQ(catcher.boxes[0].text, "Устройство обнаружено");
  EXPECT_EQ(catcher.boxes[0].caption, "Внимание!");
  ASSERT_FALSE(duringSearch.empty());
  EXPECT_EQ(duringSearch.front(), Qt::WaitCursor);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(form_->ReadText(ControlId::sComboBox_port), u"COM 3");
  ASSERT_EQ(form_->ItemCount(ControlId::sComboBox_port), 2);
  EXPECT_EQ(form_->ItemText(ControlId::sComboBox_port, 1), u"Найти устр-во");
  // The session keeps index 2 for the found port. The close test opens the same folder with
  // SetupPort(2).
  EXPECT_EQ(session_.PortIndex, 2);
}

// The VIN that was typed must appear byte for byte in the record the emulator last stored.
TEST_F(Commands, CalibrationWriteFromTypedEntriesReachesTheDeviceAndReportsSuccess) {
  BoxCatcher catcher;
  FindDeviceOnCom3(catcher);
  Type(ControlId::sEdit_VIN, "WDB9634031L123456");
  Type(ControlId::sEdit_VRN, "A123BC77");
  Type(ControlId::sEdit_W, "8000");
  Type(ControlId::sEdit_L, "3000");
  Type(ControlId::sEdit_typeSize, "315/80R22.5");
  Type(ControlId::sEdit_speed, "90");
  Type(ControlId::sEdit_odometer, "1234");
  Click(ControlId::Write_Kalibr_Button);

  ASSERT_EQ(catcher.boxes.size(), 1u);
  EXPECT_EQ(catcher.boxes[0].text, "Данные успешно записаны");
  EXPECT_EQ(catcher.boxes[0].caption, "Внимание!");
  const auto record = emulator_->LastCalibrationRecord();
  ASSERT_TRUE(record.has_value());
  // Takes kVinWidth bytes from offset kVin of the stored record.
  const std::string vin(record->begin() + calib::kVin, record->begin() + calib::kVin + calib::kVinWidth);
  EXPECT_EQ(vin, "WDB9634031L123456");
}

TEST_F(Commands, CalibrationWriteWithEmptyEntriesShowsTheirMessagesAndSendsNothing) {
  BoxCatcher catcher;
  FindDeviceOnCom3(catcher);
  // Frames left from the search are dropped, so the empty check below concerns only the write.
  emulator_->ClearReceived();
  Click(ControlId::Write_Kalibr_Button);
  const std::vector<QString> expected = {"Введите VIN!", "Введите VRN!", "Введите W!", "Введите L!",
                                         "Введите обозначение размера шин!", "Введите разрешённую скорость!",
                                         "Введите показания счётчика пробега!"};
  // All seven messages appear in field order, one box per empty entry.
  EXPECT_EQ(catcher.Texts(), expected);
  for (const auto& box : catcher.boxes) EXPECT_EQ(box.caption, "Ошибка");
  EXPECT_TRUE(emulator_->ReceivedFrames().empty());
}

TEST_F(Commands, GsmReadFillsThePageAndDefaultsAreWrittenBack) {
  BoxCatcher catcher;
  FindDeviceOnCom3(catcher);
  ShowPage(1);
  ASSERT_TRUE(form_->IsButtonVisible(ControlId::Read_GSM_Button));

  Click(ControlId::Read_GSM_Button);
  // The streamed front() is evaluated only when the expectation fails, which is when boxes is not
  // empty.
  EXPECT_TRUE(catcher.boxes.empty()) << catcher.boxes.front().text.toStdString();
  EXPECT_EQ(form_->ReadText(ControlId::Edit_IP).rfind(u"192.168.0.1", 0), 0u);
  EXPECT_EQ(form_->ReadText(ControlId::Edit_int_send), u"60");
  EXPECT_EQ(form_->ReadText(ControlId::Edit_int_save), u"60");

  Click(ControlId::Default_Button);
  EXPECT_EQ(form_->ReadText(ControlId::sComboBox3), u"МТС");
  Click(ControlId::Write_GSM_Button);
  ASSERT_EQ(catcher.boxes.size(), 1u);
  EXPECT_EQ(catcher.boxes[0].text, "Данные успешно записаны");
  const emu::GsmRecord record = emulator_->GetGsmRecord();
  // The written record is checked at the gsm offsets: port text 21400, send-interval byte 4 and
  // save-interval byte 1.
  EXPECT_EQ(std::string(record.begin() + gsm::kPort, record.begin() + gsm::kPort + gsm::kPortWidth), "21400");
  EXPECT_EQ(record[gsm::kSendInterval], 4);
  EXPECT_EQ(record[gsm::kSaveInterval], 1);
}

// Setting the list from code leaves Edit_operator alone. Only a key press on the list, which Qt
// reports as the user's activation, copies kOperatorPresets[0] into it.
TEST_F(Commands, OnlyTheUsersPickOfAnOperatorFillsTheConnectionString) {
  ShowPage(1);
  form_->SetText(ControlId::Edit_operator, u"kept");
  form_->SelectIndex(ControlId::sComboBox3, 0);
  EXPECT_EQ(form_->ReadText(ControlId::Edit_operator), u"kept");

  // Index -1 clears the selection, so Key_Down moves to index 0.
  form_->SelectIndex(ControlId::sComboBox3, -1);
  QTest::keyClick(form_->List(ControlId::sComboBox3), Qt::Key_Down);  // the user picks "МТС"
  EXPECT_EQ(form_->SelectedIndex(ControlId::sComboBox3), 0);
  EXPECT_EQ(form_->ReadText(ControlId::Edit_operator), kOperatorPresets[0]);
}

// With only the search item listed, Key_Down picks it and a search runs. Afterwards COM 3 is at
// index 0, and Key_Up from index 1 picks it: PortIndex becomes 2 again and no frame is sent.
TEST_F(Commands, PickingThePortListsSearchItemSearchesAndAPortItemOnlySetsThePort) {
  BoxCatcher catcher;
  QComboBox* ports = form_->List(ControlId::sComboBox_port);
  QTest::keyClick(ports, Qt::Key_Down);  // "Найти устр-во", the only item
  EXPECT_EQ(catcher.Texts(), std::vector<QString>{"Устройство обнаружено"});
  EXPECT_EQ(session_.PortIndex, 2);

  // Reset to 0, so the check below shows that the pick sets PortIndex again.
  session_.PortIndex = 0;
  emulator_->ClearReceived();
  form_->SelectIndex(ControlId::sComboBox_port, 1);
  QTest::keyClick(ports, Qt::Key_Up);  // the user picks "COM 3"
  EXPECT_EQ(session_.PortIndex, 2);
  EXPECT_TRUE(emulator_->ReceivedFrames().empty());
}

// The save dialog must propose a name ending in the VRN. It is answered with a name that has no
// extension, the file appears with .txt added, and the open dialog is given that .txt path.
TEST_F(Commands, SettingsAreSavedThroughTheSaveDialogAndLoadedBack) {
  BoxCatcher catcher;
  const QString file = folder_.filePath(QStringLiteral("A123BC77"));
  QString proposed;
  catcher.answerDialog = [&](QFileDialog& dialog) {
    if (dialog.acceptMode() == QFileDialog::AcceptSave) {
      proposed = dialog.selectedFiles().value(0);
      dialog.selectFile(file);
    } else {
      dialog.selectFile(file + QStringLiteral(".txt"));
    }
    QMetaObject::invokeMethod(&dialog, "accept");
  };
  form_->SetText(ControlId::sEdit_VRN, u"A123BC77");
  form_->SetText(ControlId::Edit_port, u"21400");
  Click(ControlId::Save_File_Button);
  EXPECT_TRUE(proposed.endsWith(QStringLiteral("A123BC77"))) << proposed.toStdString();
  ASSERT_TRUE(QFile::exists(file + QStringLiteral(".txt")));

  // Both fields are changed before loading, so matching values afterwards prove the load restored
  // them.
  form_->SetText(ControlId::Edit_port, u"1");
  form_->SetText(ControlId::sEdit_VRN, u"");
  Click(ControlId::Open_File_Button);
  EXPECT_EQ(catcher.dialogNames, (std::vector<QString>{"sSaveDialog1", "sOpenDialog1"}));
  EXPECT_TRUE(catcher.boxes.empty());
  EXPECT_EQ(form_->ReadText(ControlId::Edit_port), u"21400");
  EXPECT_EQ(form_->ReadText(ControlId::sEdit_VRN), u"A123BC77");

  // Opening a missing file must end in one box captioned with the application title.
  catcher.answerDialog = [&](QFileDialog& dialog) {
    dialog.selectFile(folder_.filePath(QStringLiteral("missing.txt")));
    QMetaObject::invokeMethod(&dialog, "accept");
  };
  Click(ControlId::Open_File_Button);
  ASSERT_EQ(catcher.boxes.size(), 1u);
  EXPECT_EQ(catcher.boxes[0].text, "Файл не найден");
  EXPECT_EQ(catcher.boxes[0].caption, form_->ApplicationTitleText());
}

// The controls a running command owns, from the window description.
std::vector<ControlId> LockedControls() {
  std::vector<ControlId> ids;
  for (const ControlDesc& c : kControls) {
    if (c.lockedWhileBusy) ids.push_back(c.id);
  }
  return ids;
}

// A timer 100 ms into the GSM read samples the window from inside the command. Every locked
// control must be disabled, Edit_IP must stay enabled, the busy cursor must show and one repaint
// must complete. After the read each locked control is enabled again and the cursor is restored.
TEST_F(Commands, ARunningCommandOwnsTheLockedControlsAndTheWindowStillPaints) {
  BoxCatcher catcher;
  FindDeviceOnCom3(catcher);
  ShowPage(1);
  const std::vector<ControlId> locked = LockedControls();
  // Starts as the full list, so a timer that never fires fails the empty check.
  std::vector<ControlId> enabledDuringRead = locked;
  bool fieldEditable = false;
  bool busyCursor = false;
  int paints = 0;
  QTimer::singleShot(100, form_.get(), [&] {
    enabledDuringRead.clear();
    for (ControlId id : locked) {
      if (form_->Control(id)->isEnabled()) enabledDuringRead.push_back(id);
    }
    fieldEditable = form_->Control(ControlId::Edit_IP)->isEnabled();
    busyCursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    form_->repaint();
    ++paints;
  });
  Click(ControlId::Read_GSM_Button);
  // One paint also shows the timer fired before the click returned, meaning events were processed
  // while the read waited.
  EXPECT_EQ(paints, 1);
  EXPECT_TRUE(enabledDuringRead.empty());
  EXPECT_TRUE(fieldEditable);
  EXPECT_TRUE(busyCursor);
  for (ControlId id : locked) EXPECT_TRUE(form_->Control(id)->isEnabled()) << Describe(id).name;
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(catcher.boxes.empty());
}

// ---- the keyboard -------------------------------------------------------------

// The key goes to the control that has the focus, as the user's key would. The
// offscreen platform gives the window back its activation after a box only when
// asked, as a desktop's window manager does by itself.
void Press(TForm1& form, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  if (!form.isActiveWindow()) {
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr) << "nothing has the focus";
  QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

void TypeCalibrationEntries(TForm1& form) {
  const std::pair<ControlId, const char*> entries[] = {
      {ControlId::sEdit_VIN, "WDB9634031L123456"}, {ControlId::sEdit_VRN, "A123BC77"},
      {ControlId::sEdit_W, "8000"},                {ControlId::sEdit_L, "3000"},
      {ControlId::sEdit_typeSize, "315/80R22.5"},  {ControlId::sEdit_speed, "90"},
      {ControlId::sEdit_odometer, "1234"}};
  // The entries are ASCII, so fromLatin1 converts them exactly.
  for (const auto& [id, text] : entries) form.SetText(id, QString::fromLatin1(text).toStdU16String());
}

// Two rounds are run. The second Space runs the write only if the focus returned to the button
// after the first box closed.
TEST_F(Commands, AfterACommandAndItsBoxTheFocusIsBackOnItsButtonAndTheNextKeyRunsItAgain) {
  BoxCatcher catcher;
  FindDeviceOnCom3(catcher);
  TypeCalibrationEntries(*form_);
  QWidget* button = form_->Control(ControlId::Write_Kalibr_Button);
  button->setFocus();
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    Press(*form_, Qt::Key_Space);
    // The catcher is never cleared, so round n expects n boxes in all.
    ASSERT_EQ(catcher.boxes.size(), static_cast<std::size_t>(round));
    EXPECT_EQ(catcher.boxes.back().text, "Данные успешно записаны");
    EXPECT_EQ(form_->focusWidget(), button) << form_->focusWidget()->objectName().toStdString();
  }
}

TEST_F(Commands, AfterACommandWithoutABoxTheFocusIsBackOnItsButton) {
  BoxCatcher catcher;
  FindDeviceOnCom3(catcher);
  // Ctrl+Tab moves to page 1, where the GSM read button is shown.
  Press(*form_, Qt::Key_Tab, Qt::ControlModifier);
  ASSERT_EQ(form_->ActivePage(), 1);
  QWidget* button = form_->Control(ControlId::Read_GSM_Button);
  button->setFocus();
  emulator_->ClearReceived();
  Press(*form_, Qt::Key_Space);
  EXPECT_EQ(form_->ReadText(ControlId::Edit_int_send), u"60") << "the read did not run";
  EXPECT_EQ(form_->focusWidget(), button);
  Press(*form_, Qt::Key_Space);
  // Frames were cleared before the first Space, so two frames means one read frame for each Space.
  EXPECT_EQ(emulator_->ReceivedFrames().size(), 2u) << "the second key ran no read";
  EXPECT_TRUE(catcher.boxes.empty());
}

// Ctrl+O and Ctrl+S open the open and save dialogs in that order; the catcher rejects both by
// default. F1 shows the help box, and the VIN field keeps both the focus and its empty text.
TEST_F(Commands, ShortcutsPressTheirButtonsAndKeepTheFocusInTheField) {
  BoxCatcher catcher;
  QWidget* field = form_->Control(ControlId::sEdit_VIN);
  field->setFocus();
  Press(*form_, Qt::Key_O, Qt::ControlModifier);
  Press(*form_, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(catcher.dialogNames, (std::vector<QString>{"sOpenDialog1", "sSaveDialog1"}));
  Press(*form_, Qt::Key_F1);
  ASSERT_EQ(catcher.boxes.size(), 1u);
  EXPECT_EQ(catcher.boxes[0].caption, QString::fromStdU16String(std::u16string(kHelpCaption)));
  EXPECT_EQ(form_->focusWidget(), field);
  EXPECT_EQ(form_->ReadText(ControlId::sEdit_VIN), u"") << "a chord typed into the field";
}

TEST_F(Commands, PageChordsSwitchThePageRunItsHandlerAndGoRound) {
  struct Step {
    int key;
    Qt::KeyboardModifiers modifiers;
    int page;
  };
  // Ctrl+Tab and Ctrl+PgDown move forward, Ctrl+Shift+Tab (delivered as Backtab) and Ctrl+PgUp
  // move back. With two pages each one wraps, so the expected page alternates 1, 0, 1 and so on.
  const Step steps[] = {{Qt::Key_Tab, Qt::ControlModifier, 1},
                        {Qt::Key_Tab, Qt::ControlModifier, 0},
                        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1},
                        {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, 0},
                        {Qt::Key_PageDown, Qt::ControlModifier, 1},
                        {Qt::Key_PageDown, Qt::ControlModifier, 0},
                        {Qt::Key_PageUp, Qt::ControlModifier, 1}};
  // The focus starts on Help_Button and must not move with any chord.
  form_->Control(ControlId::Help_Button)->setFocus();
  for (const Step& step : steps) {
    // QKeySequence(key | modifiers) names the chord, for example Ctrl+Tab, in the failure trace.
    SCOPED_TRACE(QKeySequence(step.key | step.modifiers).toString().toStdString());
    Press(*form_, step.key, step.modifiers);
    EXPECT_EQ(form_->ActivePage(), step.page);
    EXPECT_EQ(form_->IsButtonVisible(ControlId::Write_Kalibr_Button), step.page == 0);
    EXPECT_EQ(form_->IsButtonVisible(ControlId::Read_GSM_Button), step.page == 1);
    EXPECT_EQ(form_->focusWidget(), form_->Control(ControlId::Help_Button)) << "the focus moved";
  }
}

// The focus starts on a page-0 field. Once that field is hidden by the switch, the tab bar must
// take the focus.
TEST_F(Commands, APageChordThatHidesTheFocusedFieldGivesTheFocusToTheTabs) {
  form_->Control(ControlId::sEdit_VIN)->setFocus();
  Press(*form_, Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(form_->ActivePage(), 1);
  EXPECT_EQ(form_->focusWidget(), form_->Pages()->tabBar());
}

// While a CommandLock is held inside RunUserCommand, every chord must do nothing. The short waits
// let any queued page switch happen before the check. Once the lock is released, Ctrl+Tab switches
// the page again.
TEST_F(Commands, ShortcutsDoNothingWhileACommandRuns) {
  BoxCatcher catcher;
  form_->Control(ControlId::sEdit_VIN)->setFocus();
  form_->RunUserCommand([&] {
    CommandLock lock(*form_, session_);
    // An ASSERT failing here returns only from the lambda, not from the test.
    ASSERT_TRUE(lock);
    Press(*form_, Qt::Key_O, Qt::ControlModifier);
    Press(*form_, Qt::Key_S, Qt::ControlModifier);
    Press(*form_, Qt::Key_F1);
    Press(*form_, Qt::Key_Tab, Qt::ControlModifier);
    QTest::qWait(50);
    EXPECT_EQ(form_->ActivePage(), 0) << "Ctrl+Tab switched the page";
    Press(*form_, Qt::Key_PageUp, Qt::ControlModifier);
    QTest::qWait(50);
    EXPECT_EQ(form_->ActivePage(), 0) << "Ctrl+PgUp switched the page";
  });
  EXPECT_TRUE(catcher.dialogNames.empty());
  EXPECT_TRUE(catcher.boxes.empty());
  EXPECT_EQ(form_->ActivePage(), 0);
  Press(*form_, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(form_->ActivePage(), 1) << "the chords stay locked after the command";
}

// Closing the window while a command or the search waits: the command ends at
// that wait with its port closed, no box follows, and the window signals the
// end once the handler has unwound.
struct CloseCase {
  const char* name;
  ControlId button;
  int page;
};

// Test names and failures show the row by its name.
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

// Runs each CloseCase row on the Commands fixture.
class CloseDuringACommand : public Commands, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseDuringACommand, LeavesNoBoxAndThePortClosed) {
  BoxCatcher catcher;
  // The search finds the device by itself; any other command needs the device found first.
  if (GetParam().button != ControlId::Search_Button) FindDeviceOnCom3(catcher);
  ShowPage(GetParam().page);
  QSignalSpy ended(form_.get(), &TForm1::closedDuringCommand);
  emulator_->ClearReceived();
  // Inside the 400 ms probe wait of COM3, or the 200 ms reply wait.
  QTimer::singleShot(100, form_.get(), [&] { form_->close(); });
  Click(GetParam().button);
  EXPECT_FALSE(form_->isVisible());
  // Exactly one frame is expected: the command's request went out before the close and nothing
  // followed it.
  EXPECT_EQ(emulator_->ReceivedFrames().size(), 1u) << "the frame went out before the close";
  EXPECT_FALSE(port_->IsOpen());
  SerialPort other(PortMap(folder_.path().toStdString(), {}));
  // Opening index 2 through a second SerialPort on the same folder checks that the close released
  // the port.
  EXPECT_TRUE(other.SetupPort(2)) << "the port is free again";
  QTest::qWait(600);  // a box would have come by now
  EXPECT_TRUE(catcher.boxes.empty()) << catcher.boxes.front().text.toStdString();
  // closedDuringCommand must be emitted exactly once.
  EXPECT_EQ(ended.count(), 1);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(session_.commandRunning);
}

// The last argument names each instance by its row, so a failure reads …/SearchWait or
// …/GsmReadWait.
INSTANTIATE_TEST_SUITE_P(Waits, CloseDuringACommand,
                         ::testing::Values(CloseCase{"SearchWait", ControlId::Search_Button, 0},
                                           CloseCase{"GsmReadWait", ControlId::Read_GSM_Button, 1}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tacho
