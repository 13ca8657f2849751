// Every fault the emulated device can play, run through the whole commands
// (calibration write, GSM read, GSM write) on a window model and the real serial
// code: what the user sees, what reached the device, and what the GSM page keeps.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "AppContext.h"
#include "CalibrationWrite.h"
#include "GsmCommands.h"
#include "GsmRecord.h"
#include "LinkFixture.h"
#include "MoscowTime.h"
#include "WorkedCalibrationEntries.h"

namespace tacho {
namespace {

using emu::Fault;
using test::Bytes;

const std::u16string kSuccess = u"Данные успешно записаны";
const std::u16string kRetry = u"Произошла ошибка, повторите попытку.";

enum class Command { CalibrationWrite, GsmRead, GsmWrite };

struct Step {
  Command command;
  std::vector<std::u16string> boxes;  // shown by this command, in order
};

// What the GSM page holds after the commands.
enum class Page { Typed, FromDevice };

// The frames the device can receive, written out by hand.
enum class Frame { Calibration, GsmRead, GsmWriteTyped, GsmWriteFromDevice };

// The settings the device holds (test::FullGsmRecord()): each reads back as it
// is and is written back as the same record.
const GsmEntries kDeviceEntries{u"192.168.100.200", u"12345", u"internet.tachograph-service.mts.ru,workshop,secret",
                                u"120", u"60"};
// The page as the technician typed it: the worked GSM example.
const GsmEntries kTypedEntries{u"10.1.2.3", u"21400", u"\" \",\" \",\" \"", u"40", u"5"};

Bytes FrameBytes(Frame frame) {
  switch (frame) {
    case Frame::Calibration: return test::WorkedCalibrationFrame();
    case Frame::GsmRead: return test::kGsmReadFrame;
    case Frame::GsmWriteTyped: return test::WorkedGsmWriteFrame();
    case Frame::GsmWriteFromDevice: return test::FullGsmWriteFrame();
  }
  return {};
}

struct FaultCase {
  const char* name;
  Fault fault;
  std::vector<Step> steps;
  std::vector<Frame> received;  // the whole frames the device took, in order
  Page page;
  bool pacing = false;          // 9600-baud wire time both ways
  int gsmCutAfterByte = 40;
  // Bytes still on the line that the device never took. A pseudo-terminal
  // hands written bytes straight to the other side, so no flush takes them back.
  std::size_t neverTaken = 0;
  // The device's replies through a USB serial adapter (latency timer 0: none).
  int latencyMs = 0;
  int packetBytes = 62;
  int thinkMs = 250;  // Slow: thought after a frame's last byte
  // From the second command on, the late reply to the command before arrives
  // after the port has opened, right before the frame is written.
  bool lateReplyBeforeNextFrame = false;
  int lateReplyMs = 2500;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

const Step kCalibrationSucceeds{Command::CalibrationWrite, {kSuccess}};
const Step kCalibrationFails{Command::CalibrationWrite, {kRetry}};
const Step kReadFills{Command::GsmRead, {}};
const Step kReadFails{Command::GsmRead, {kRetry}};
const Step kGsmWriteSucceeds{Command::GsmWrite, {kSuccess}};
const Step kGsmWriteFails{Command::GsmWrite, {kRetry}};

const std::vector<Frame> kAllThreeTyped{Frame::Calibration, Frame::GsmRead, Frame::GsmWriteTyped};
const std::vector<Frame> kAllThreeFromDevice{Frame::Calibration, Frame::GsmRead, Frame::GsmWriteFromDevice};

const FaultCase kCases[] = {
    {"None", Fault::None, {kCalibrationSucceeds, kReadFills, kGsmWriteSucceeds}, kAllThreeFromDevice,
     Page::FromDevice},
    {"Silent", Fault::Silent, {kCalibrationFails, kReadFails, kGsmWriteFails}, kAllThreeTyped, Page::Typed},
    {"Garbage", Fault::Garbage, {kCalibrationFails, kReadFails, kGsmWriteFails}, kAllThreeTyped, Page::Typed},
    // Half a reply: three bytes of an acknowledgement, 55 of the settings.
    {"ShortReply", Fault::ShortReply, {kCalibrationFails, kReadFails, kGsmWriteFails}, kAllThreeTyped, Page::Typed},
    {"LateReply", Fault::LateReply, {kCalibrationFails}, {Frame::Calibration}, Page::Typed},
    // Byte 1 is still 0x49: the settings reply passes its test and fills the page.
    {"BadFirstByte", Fault::BadFirstByte, {kCalibrationFails, kReadFills, kGsmWriteFails}, kAllThreeFromDevice,
     Page::FromDevice},
    {"HangUpMidFrame", Fault::HangUp, {kCalibrationFails, kReadFails, kGsmWriteFails}, {}, Page::Typed},
    // A reply in bursts 40 ms apart is read on past each gap until it is whole.
    {"BurstsCalibrationWrite", Fault::Bursts, {kCalibrationSucceeds}, {Frame::Calibration}, Page::Typed},
    {"BurstsGsmRead", Fault::Bursts, {kReadFills}, {Frame::GsmRead}, Page::FromDevice},
    {"JunkBeforeTheReply", Fault::JunkFirst, {kCalibrationFails, kReadFails, kGsmWriteFails}, kAllThreeTyped,
     Page::Typed},
    // The write's acknowledgement lands in the read, the read's settings in the next write.
    {"LateReplyLandsInTheNextCommand", Fault::LateIntoNext, {kCalibrationFails, kReadFails, kGsmWriteFails},
     kAllThreeTyped, Page::Typed},
    {"GsmReplyCutAfterByte40", Fault::CutGsm, {kReadFails}, {Frame::GsmRead}, Page::Typed, false, 40},
    {"GsmReplyCutAfterByte75", Fault::CutGsm, {kReadFails}, {Frame::GsmRead}, Page::Typed, false, 75},
    {"GsmReplyCutAfterByte76", Fault::CutGsm, {kReadFills}, {Frame::GsmRead}, Page::FromDevice, false, 76},
    // 250 ms of thought after the last byte at 9600 baud: the reply comes only
    // because the wait starts once the frame has left.
    {"ThinkTimeAt9600Baud", Fault::Slow, {kCalibrationSucceeds, kReadFills, kGsmWriteSucceeds}, kAllThreeFromDevice,
     Page::FromDevice, true},
    // Every command ends at its time-outs; nothing waits on the device.
    {"StopsTakingBytes", Fault::StopsReading, {kCalibrationFails, kReadFails, kGsmWriteFails}, {}, Page::Typed,
     false, 40, 200 + 6 + 110},
    {"HangUpMidReply", Fault::HangUpMidReply, {kCalibrationFails, kReadFails}, {Frame::Calibration, Frame::GsmRead},
     Page::Typed},
    // A reply to the command before that arrives between the open and the frame
    // is discarded: it is no reply to this command, whichever command it answers.
    {"LateReplyToTheSameCommandBeforeTheFrame", Fault::LateReply, {kCalibrationFails, kCalibrationFails},
     {Frame::Calibration, Frame::Calibration}, Page::Typed, false, 40, 0, 0, 62, 250, true, 600},
    {"LateReplyToAnotherCommandBeforeTheFrame", Fault::LateReply, {kCalibrationFails, kGsmWriteFails},
     {Frame::Calibration, Frame::GsmWriteTyped}, Page::Typed, false, 40, 0, 0, 62, 250, true, 600},
};

// A healthy device at 9600 baud behind a USB serial adapter: its replies reach
// the tool in packets, the latency timer apart, and its thought before a reply
// puts the reply across the start of the read (100 ms: the settings; 190 ms: an
// acknowledgement) or well into it (250 ms). Every command succeeds.
FaultCase Adapter(const char* name, int packetBytes, int latencyMs, int thinkMs) {
  return {name,        Fault::Slow, {kCalibrationSucceeds, kReadFills, kGsmWriteSucceeds},
          kAllThreeFromDevice, Page::FromDevice, true, 40, 0, latencyMs, packetBytes, thinkMs};
}

const FaultCase kAdapterCases[] = {
    Adapter("Packets62Latency16Think0", 62, 16, 0),      Adapter("Packets62Latency16Think100", 62, 16, 100),
    Adapter("Packets62Latency16Think190", 62, 16, 190),  Adapter("Packets62Latency17Think250", 62, 17, 250),
    Adapter("Packets62Latency1Think100", 62, 1, 100),    Adapter("Packets14Latency16Think190", 14, 16, 190),
    Adapter("Packets14Latency17Think100", 14, 17, 100),  Adapter("Packets1Latency16Think190", 1, 16, 190),
    Adapter("Packets1Latency1Think250", 1, 1, 250),
};

class FaultMatrix : public MoscowTime, public ::testing::WithParamInterface<FaultCase> {};

void RunCase(const FaultCase& c);

TEST_P(FaultMatrix, TheUserSeesTheOutcomeNothingWrongIsSentAndNoEntryIsLost) { RunCase(GetParam()); }

class ThroughAUsbAdapter : public MoscowTime, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ThroughAUsbAdapter, AHealthyDeviceSucceedsWithTheExactRecordShown) { RunCase(GetParam()); }

void RunCase(const FaultCase& c) {
  test::LinkBench b;
  AppContext app{b.form, b.session, b.port};
  emu::EmulatorOptions options;
  options.portFolder = b.folder.path();
  options.comNumber = 4;
  options.fault = c.fault;
  options.realisticPacing = c.pacing;
  options.gsmCutAfterByte = c.gsmCutAfterByte;
  options.adapterLatencyMs = c.latencyMs;
  options.adapterPacketBytes = c.packetBytes;
  options.thinkMs = c.thinkMs;
  options.lateReplyMs = c.lateReplyMs;
  emu::DeviceEmulator device(options);
  std::size_t writes = 0;
  if (c.lateReplyBeforeNextFrame) {
    b.port.beforeWrite = [&] {
      // The reply to the frame before is out, and in the tool's input.
      if (writes > 0) {
        ASSERT_TRUE(device.WaitForRepliesSent(writes, std::chrono::seconds(5)));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      ++writes;
    };
  }
  const Bytes held = test::FullGsmRecord();
  emu::GsmRecord record;
  std::copy(held.begin(), held.end(), record.begin());
  device.SetGsmRecord(record);

  b.session.PortIndex = 3;
  test::TypeWorkedCalibrationEntries(b.form);
  PutGsmEntries(b.form, kTypedEntries);
  for (const Step& step : c.steps) {
    b.form.boxes.clear();
    switch (step.command) {
      case Command::CalibrationWrite: Write_Kalibr_ButtonClick(app); break;
      case Command::GsmRead: Read_GSM_ButtonClick(app); break;
      case Command::GsmWrite: Write_GSM_ButtonClick(app); break;
    }
    EXPECT_EQ(b.form.BoxTexts(), step.boxes) << "step " << (&step - c.steps.data());
    for (const auto& box : b.form.boxes) EXPECT_EQ(box.caption, std::u16string(u"Внимание!"));
    EXPECT_FALSE(b.port.IsOpen());
  }

  EXPECT_EQ(ReadGsmEntries(b.form), c.page == Page::Typed ? kTypedEntries : kDeviceEntries);
  // What the device took: whole frames only, each exactly as written out.
  std::vector<Bytes> expected;
  for (Frame f : c.received) expected.push_back(FrameBytes(f));
  device.WaitForFrames(expected.size(), std::chrono::seconds(5));
  EXPECT_EQ(device.ReceivedFrames(), expected);
  EXPECT_EQ(device.PendingFromTool(), c.neverTaken);
}

std::string CaseName(const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(EveryFault, FaultMatrix, ::testing::ValuesIn(kCases), CaseName);
INSTANTIATE_TEST_SUITE_P(HealthyDevice, ThroughAUsbAdapter, ::testing::ValuesIn(kAdapterCases), CaseName);

TEST(FaultMatrixRows, EveryFaultOfTheEmulatorHasARow) {
  for (Fault f : emu::kAllFaults) {
    bool found = false;
    for (const FaultCase& c : kCases) found = found || c.fault == f;
    EXPECT_TRUE(found) << emu::FaultName(f);
  }
}

}  // namespace
}  // namespace tacho
