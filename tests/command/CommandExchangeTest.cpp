// The exchange as a command runs it: the boxes the user sees, and the lock that
// owns the window while the command runs, against the emulator.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "AppError.h"
#include "CommandBench.h"
#include "CommandExchange.h"
#include "CommandLock.h"
#include "Frames.h"
#include "PortChoice.h"

namespace tacho {
namespace {

using emu::Fault;
using CommandBench = test::CommandBench;
using test::Enabled;
using test::LockedControls;

// Box text after an acknowledged write.
const std::u16string kSuccess = u"Данные успешно записаны";
// Failure box, shown after a failed open and after a missing or short reply.
const std::u16string kFailure = u"Произошла ошибка, повторите попытку.";
// First line of every open-failure box.
const std::u16string kOpenError = u"Ошибка открытия порта";

// The judge captures the bench by reference, so the plan must not outlive `b`. It receives the
// number of reply bytes that arrived.
ExchangePlan WritePlan(CommandBench& b) {
  return {.word = "write",
          .writeCount = kWriteFrameLength,
          .readCount = kWriteReplyLength,
          .judge = [&b](std::size_t arrived) { ShowWriteResult(b.session, b.form, arrived); }};
}

void CalibrationWrite(CommandBench& b, ExchangePlan plan) {
  // The lock is false when it cannot be taken, for example while another command runs; the write
  // then returns without a box.
  CommandLock lock(b.form, b.session);
  if (!lock) return;
  RunCommandExchange(b.app, lock, std::move(plan));
}

void CalibrationWrite(CommandBench& b) { CalibrationWrite(b, WritePlan(b)); }

TEST(CommandExchange, WithThePortUnavailableTheUserSeesTwoBoxesWithTheNormalCursor) {
  CommandBench b;
  // The open fails, so the user sees the open error and then the failure box.
  b.session.PortIndex = 6;  // nothing linked as COM7
  CalibrationWrite(b);
  EXPECT_EQ(b.form.BoxTexts(), (std::vector<std::u16string>{kOpenError, kFailure}));
  EXPECT_EQ(b.form.boxes[0].caption, std::u16string(u"Внимание!"));
  EXPECT_EQ(b.form.boxes[1].caption, std::u16string(u"Внимание!"));
  // Busy while the port works, normal for each box.
  using enum ScreenCursor;
  // The cursor goes back to normal before each box and busy again in between, so no box is shown
  // under the busy cursor.
  EXPECT_EQ(b.form.cursorHistory, (std::vector<ScreenCursor>{Busy, Normal, Busy, Normal}));
}

TEST(CommandExchange, APortAnotherProgramHoldsSaysSoOnTheOpenErrorsSecondLine) {
  CommandBench b;
  // The emulated device and the holding port both have to live until the end of the test.
  auto device = b.Device(3);
  SerialPort holder = b.OtherPort();
  ASSERT_TRUE(holder.SetupPort(2));
  b.session.PortIndex = 2;
  CalibrationWrite(b);
  EXPECT_EQ(b.form.BoxTexts(),
            (std::vector<std::u16string>{
                kOpenError + u"\nПорт занят другой программой: закройте её и повторите попытку.", kFailure}));
  // The device received nothing, so no byte was sent.
  EXPECT_TRUE(device->ReceivedBytes().empty());
}

TEST(CommandExchange, TheOpenErrorKeepsItsFirstLineAndAddsOnlyAReasonTheUserCanActOn) {
  struct Case {
    const char* name;
    OpenFailure why;
    std::u16string text;
  };
  // Other adds no second line; Busy and NotAllowed each add a line with a step the user can take.
  const Case cases[] = {
      {"no such port", OpenFailure::Other, kOpenError},
      {"held by another program", OpenFailure::Busy,
       kOpenError + u"\nПорт занят другой программой: закройте её и повторите попытку."},
      {"no permission", OpenFailure::NotAllowed,
       kOpenError + u"\nНет прав на открытие порта: пользователь должен состоять в группе dialout "
                    u"(после добавления в группу войдите в систему заново)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PortOpenErrorText(c.why), c.text);
  }
}

TEST(CommandExchange, AnAnsweringDeviceGivesOneSuccessBox) {
  CommandBench b;
  auto device = b.Device(1);
  CalibrationWrite(b);
  EXPECT_EQ(b.form.BoxTexts(), std::vector<std::u16string>{kSuccess});
  // Exactly one frame is sent for one write.
  EXPECT_EQ(device->ReceivedFrames().size(), 1u);
}

TEST(CommandExchange, TheWriteResultIsShownInItsBox) {
  struct Case {
    const char* name;
    std::uint8_t firstByte;
    std::size_t arrived;
    std::u16string text;
  };
  // A start byte of 0x02 with seven bytes arrived succeeds. The same start byte with one byte
  // arrived fails, and so does no reply.
  for (const Case& c : {Case{"acknowledged", 0x02, 7, kSuccess}, Case{"cut after the start byte", 0x02, 1, kFailure},
                        Case{"no reply", 0x00, 0, kFailure}}) {
    SCOPED_TRACE(c.name);
    Session session;
    // ShowWriteResult reads the reply from the session's FrameBuffer, so the test plants the first
    // byte there.
    session.FrameBuffer[0] = c.firstByte;
    FormModel form;
    ShowWriteResult(session, form, c.arrived);
    EXPECT_EQ(form.BoxTexts(), std::vector<std::u16string>{c.text});
    EXPECT_EQ(form.boxes[0].caption, std::u16string(u"Внимание!"));
  }
}

TEST(CommandLock, TheLockedControlsAreDisabledDuringTheWaitAndComeBackAfter) {
  CommandBench b;
  auto device = b.Device(1);
  const std::vector<ControlId> locked = LockedControls();
  // The ten controls the lock disables; without this check an empty list would pass the tests
  // below.
  ASSERT_EQ(locked.size(), 10u);
  std::vector<ControlId> enabledDuringWait = locked;
  bool fieldsEditable = false;
  ScreenCursor cursorDuringWait = ScreenCursor::Normal;
  // onDelay runs inside the command's wait, so it sees the form as it is while the lock is held.
  b.form.onDelay = [&](int) {
    enabledDuringWait = Enabled(b.form, locked);
    // Edit fields such as the VIN and IP stay enabled while the lock holds the buttons.
    fieldsEditable = b.form.IsEnabled(ControlId::sEdit_VIN) && b.form.IsEnabled(ControlId::Edit_IP);
    cursorDuringWait = b.form.cursor;
  };
  CalibrationWrite(b);
  EXPECT_TRUE(enabledDuringWait.empty());
  EXPECT_TRUE(fieldsEditable);
  EXPECT_EQ(cursorDuringWait, ScreenCursor::Busy);
  EXPECT_EQ(Enabled(b.form, locked), locked);
  EXPECT_EQ(b.form.cursor, ScreenCursor::Normal);
}

// However the command ends, the window is given back.
struct EndCase {
  const char* name;
  // Changes the bench or the plan before the run, so the command ends in that way.
  void (*end)(CommandBench& b, ExchangePlan& plan);
};

// Test names and failures show the row by its name.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class CommandEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(CommandEnd, GivesTheLockedControlsBack) {
  CommandBench b;
  auto device = b.Device(1);
  // The lock restores each control's earlier state rather than enabling all of them, so this
  // button must stay disabled.
  b.form.SetEnabled(ControlId::Help_Button, false);  // disabled before: stays so
  ExchangePlan plan = WritePlan(b);
  GetParam().end(b, plan);
  // Both exceptions are caught so the checks below still run after an abnormal end.
  try {
    CalibrationWrite(b, std::move(plan));
  } catch (const ConvertError&) {
  } catch (const WindowClosed&) {
  }
  std::vector<ControlId> expected = LockedControls();
  std::erase(expected, ControlId::Help_Button);
  EXPECT_EQ(Enabled(b.form, LockedControls()), expected);
  EXPECT_EQ(b.form.cursor, ScreenCursor::Normal);
  // After every end the command flag is cleared and the port is closed.
  EXPECT_FALSE(b.session.commandRunning);
  EXPECT_FALSE(b.port.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, CommandEnd,
    ::testing::Values(EndCase{"WithItsBox", [](CommandBench&, ExchangePlan&) {}},
                      EndCase{"WithAConversionError",
                              [](CommandBench&, ExchangePlan& plan) {
                                // Throws before the frame is built, so the command ends with a
                                // conversion error.
                                plan.beforeFrame = [] { throw ConvertError(u"'x' is not a valid integer value"); };
                              }},
                      EndCase{"WithTheWindowClosed",
                              [](CommandBench& b, ExchangePlan&) {
                                // Closing the window during the wait makes the exchange throw
                                // WindowClosed.
                                b.form.onDelay = [&b](int) { b.form.closed = true; };
                              }}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST(CommandExchange, TheWindowClosedDuringTheWaitShowsNoBox) {
  CommandBench b;
  auto device = b.Device(1);
  b.form.onDelay = [&](int) { b.form.closed = true; };
  EXPECT_THROW(CalibrationWrite(b), WindowClosed);
  // Reopened here; after the closing, the boxes list stays empty, failure box included.
  b.form.closed = false;
  EXPECT_TRUE(b.form.boxes.empty());
}

// Clicks arriving while the first write waits must not start a second command.
TEST(CommandExchange, ClicksDuringTheWaitAreRefusedQuietly) {
  CommandBench b;
  auto device = b.Device(1);
  b.form.SelectIndex(ControlId::sComboBox_port, 0);  // the search item
  int clicks = 0;
  b.form.onDelay = [&](int) {
    // Only the first wait triggers the nested clicks; without this guard, the nested write would
    // set them off again.
    if (clicks++ > 0) return;
    CalibrationWrite(b);          // a second write
    Search_ButtonClick(b.app);    // a search
    sComboBox_portChange(b.app);  // picking the search item
  };
  CalibrationWrite(b);
  EXPECT_EQ(clicks, 1);
  // Only the first write's box and frame exist. The port list still has its one item and the port
  // index is unchanged, so the search and the port change were refused.
  EXPECT_EQ(b.form.BoxTexts(), std::vector<std::u16string>{kSuccess});
  EXPECT_EQ(device->ReceivedFrames().size(), 1u);
  EXPECT_EQ(b.form.ItemCount(ControlId::sComboBox_port), 1);
  EXPECT_EQ(b.session.PortIndex, 0);
  EXPECT_FALSE(b.session.commandRunning);
  EXPECT_EQ(Enabled(b.form, LockedControls()), LockedControls()) << "the refused clicks took no lock of their own";
}

}  // namespace
}  // namespace tacho
