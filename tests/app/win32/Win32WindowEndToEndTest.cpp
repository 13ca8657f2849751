// Commands through the Win32 window against the device emulator that the
// Linux driver (WineExchangeDriverTest) links as COM40; skipped when started
// without it.
#include "Win32WindowFixture.h"

#include <cstdlib>
#include <string>

#include "CommandExchange.h"
#include "Exchange.h"
#include "GsmCommands.h"
#include "GsmPresets.h"
#include "TextCodec.h"
#include "Win32Text.h"
#include "WineExchangeCases.h"

namespace tacho {
namespace {

// Runs commands against the emulator on a real port. Each test is skipped unless
// TACHO_EMULATOR_PORT is set.
class WindowEndToEnd : public Win32Window {
 protected:
  void SetUp() override {
    if (std::getenv("TACHO_EMULATOR_PORT") == nullptr)
      GTEST_SKIP() << "started without the emulator (run by wine_exchange_driver_tests)";
    // The time zone is set before the window is built, and _tzset makes the C runtime reread TZ.
    // Local dates then follow wine::kTimeZone.
    _putenv_s("TZ", wine::kTimeZone);
    _tzset();
    Win32Window::SetUp();
    // Set after the base SetUp, so the window and the session start as usual and only then point
    // at the emulator's port.
    session.PortIndex = wine::kEmulatorPortIndex;
  }
  // Exactly one box, with the given text and the caption "Внимание!".
  void ExpectOnlyBox(const BoxCatcher& catcher, std::u16string_view text) {
    ASSERT_EQ(catcher.boxes.size(), 1u);
    EXPECT_EQ(catcher.boxes[0].text, W(text));
    EXPECT_EQ(catcher.boxes[0].caption, L"Внимание!");
  }
  // Clicks and handles the window's events until the command has ended.
  void RunCommand(ControlId button) {
    // BM_CLICK is sent, so the handler starts at once. PumpUntil then keeps the window answering
    // until the session no longer runs a command, or gives up after its default ten seconds.
    SendMessageW(Of(button), BM_CLICK, 0, 0);
    EXPECT_TRUE(PumpUntil([this] { return !session.commandRunning; }));
    Pump();
  }
};

TEST_F(WindowEndToEnd, SearchFindsTheDeviceOnItsPort) {
  // Search starts from index 0, so finding the device must move the session to the emulator's
  // index.
  session.PortIndex = 0;
  BoxCatcher catcher(form.Handle());
  RunCommand(ControlId::Search_Button);
  ExpectOnlyBox(catcher, u"Устройство обнаружено");
  // The list holds the found port and the search item, "Найти устр-во", after it.
  ASSERT_EQ(form.ItemCount(ControlId::sComboBox_port), 2);
  EXPECT_EQ(form.ReadText(ControlId::sComboBox_port), u"COM 40");
  EXPECT_EQ(form.ItemText(ControlId::sComboBox_port, 1), u"Найти устр-во");
  EXPECT_EQ(session.PortIndex, wine::kEmulatorPortIndex);
}

TEST_F(WindowEndToEnd, CalibrationWrite) {
  wine::TypeCalibrationEntries(form);
  BoxCatcher catcher(form.Handle());
  RunCommand(ControlId::Write_Kalibr_Button);
  ExpectOnlyBox(catcher, u"Данные успешно записаны");
}

TEST_F(WindowEndToEnd, GsmRead) {
  // The GSM fields and buttons sit on page 1, which is shown first.
  ShowPage(1);
  BoxCatcher catcher(form.Handle());
  RunCommand(ControlId::Read_GSM_Button);
  EXPECT_TRUE(catcher.boxes.empty());
  // The fields must show exactly what the emulator holds, and no box may appear.
  const GsmEntries held = wine::DeviceGsmEntries();
  EXPECT_EQ(U(TextOf(Of(ControlId::Edit_IP))), held.address);
  EXPECT_EQ(U(TextOf(Of(ControlId::Edit_port))), held.port);
  EXPECT_EQ(U(TextOf(Of(ControlId::Edit_operator))), held.connection);
  EXPECT_EQ(U(TextOf(Of(ControlId::Edit_int_send))), held.sendInterval);
  EXPECT_EQ(U(TextOf(Of(ControlId::Edit_int_save))), held.saveInterval);
}

TEST_F(WindowEndToEnd, GsmWrite) {
  ShowPage(1);
  PutGsmEntries(form, wine::TypedGsmEntries());
  BoxCatcher catcher(form.Handle());
  RunCommand(ControlId::Write_GSM_Button);
  ExpectOnlyBox(catcher, u"Данные успешно записаны");
}

TEST_F(WindowEndToEnd, SilentDeviceGetsTheRetryMessage) {
  wine::TypeCalibrationEntries(form);
  BoxCatcher catcher(form.Handle());
  RunCommand(ControlId::Write_Kalibr_Button);
  ExpectOnlyBox(catcher, kRetryMessage);
}

TEST_F(WindowEndToEnd, ClosingTheWindowDuringACommandStillClosesThePort) {
  wine::TypeCalibrationEntries(form);
  BoxCatcher catcher(form.Handle());
  // Handled during the command's first wait, the open: the command ends there,
  // and its port's close still runs.
  PostMessageW(form.Handle(), WM_CLOSE, 0, 0);
  // WM_CLOSE is already queued when the click is sent, so the command's first wait handles it and
  // the command ends there.
  SendMessageW(Of(ControlId::Write_Kalibr_Button), BM_CLICK, 0, 0);
  EXPECT_TRUE(form.Closed());
  EXPECT_FALSE(session.commandRunning);
  // The port must be closed even though the command ended early through the close.
  EXPECT_FALSE(port.IsOpen()) << "the port stays open until the program ends";
  Pump();
  EXPECT_TRUE(catcher.boxes.empty());
  // Drains the WM_QUIT that closing the window posted; no loop here takes it.
  MSG quit;
  while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

}  // namespace
}  // namespace tacho
