// The device exchange of the three record commands, against the emulator.
#include <gtest/gtest.h>

#include "AppError.h"
#include "Exchange.h"
#include "Frames.h"
#include "LinkFixture.h"

namespace tacho {
namespace {

using emu::Fault;
using test::Bytes;
using test::Cat;
using test::LinkBench;
using test::Repeat;
using test::WorkedGsmRecord;

// What the hooks saw: whether the open failed, and each judgement of a write reply.
struct Seen {
  // Counts the runs of the plan's portNotOpened hook; the failure reason passed to it is ignored.
  int portNotOpened = 0;
  // Holds one entry per judge call: what WriteAcknowledged made of the reply in the session.
  std::vector<bool> writeReplies;
};

// The hooks hold b and seen by reference, so the plan must run while both are alive, as
// CalibrationWrite does at once.
ExchangePlan WritePlan(LinkBench& b, Seen& seen) {
  return {.word = "write",
          .writeCount = kWriteFrameLength,
          .readCount = kWriteReplyLength,
          .portNotOpened = [&seen](OpenFailure) { ++seen.portNotOpened; },
          .judge = [&b, &seen](std::size_t arrived) { seen.writeReplies.push_back(WriteAcknowledged(b.session, arrived)); }};
}

// With no beforeFrame and no second wait, exactly one 200 ms delay is recorded.
void CalibrationWrite(LinkBench& b, Seen& seen) { RunDeviceExchange(b.form, b.session, b.port, WritePlan(b, seen)); }

void GsmRead(LinkBench& b) {
  // There is no judge and no hook, so the reply is left in session.FrameBuffer for the test to
  // read.
  RunDeviceExchange(b.form, b.session, b.port,
                    {.word = "GSM_read", .writeCount = kGsmReadFrameLength, .readCount = kGsmReadReplyLength});
}

void GsmWrite(LinkBench& b, const Bytes& record, Seen& seen) {
  RunDeviceExchange(b.form, b.session, b.port,
                    {.word = "GSM_write",
                     .writeCount = kGsmWriteFrameLength,
                     .readCount = kWriteReplyLength,
                     .beforeFrame =
                         [&] {
                           // The 0xFF fill first sets every payload byte past the record, then the
                           // record is copied over the start.
                           b.session.PayloadArea.fill(0xFF);
                           std::copy(record.begin(), record.end(), b.session.PayloadArea.begin());
                         },
                     .secondWait = true,
                     .judge = [&](std::size_t arrived) { seen.writeReplies.push_back(WriteAcknowledged(b.session, arrived)); }});
}

// A calibration record made by hand, every byte different from its neighbours.
Bytes HandMadeRecord() {
  Bytes r(184);
  // Byte i is 0xFF minus i, so all 184 bytes differ and a byte sent from the wrong place shows.
  for (std::size_t i = 0; i < r.size(); ++i) r[i] = static_cast<std::uint8_t>(0xFF - i);
  return r;
}

TEST(DeviceExchange, CalibrationWriteSendsTheTwoHundredBytesAndReportsSuccess) {
  LinkBench b;
  b.session.PortIndex = 2;
  auto device = b.Device(3);
  const Bytes record = HandMadeRecord();
  std::copy(record.begin(), record.end(), b.session.PayloadArea.begin());
  Seen seen;
  CalibrationWrite(b, seen);

  // The frame's head is the five header bytes followed by the record's first 169 bytes.
  const Bytes head = Cat({{0x02, 0x49, 0xAA, 0x38, 0x00}, Bytes(record.begin(), record.begin() + 169)});
  // The checksum covers the head only. Ten zero bytes and the last 15 record bytes follow it: 5 +
  // 169 + 1 + 10 + 15 = 200 bytes.
  const Bytes frame = Cat({head, {Checksum(head.data(), head.size())}, Repeat(0, 10), Bytes(record.begin() + 169, record.end())});
  ASSERT_EQ(device->ReceivedFrames().size(), 1u);
  EXPECT_EQ(device->ReceivedFrames()[0], frame);
  EXPECT_EQ(device->ReceivedBytes().size(), 200u);
  // The emulator joins both parts of the frame back into the 184-byte record.
  const auto kept = device->LastCalibrationRecord();
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(Bytes(kept->begin(), kept->end()), record);
  EXPECT_EQ(seen.writeReplies, std::vector<bool>{true});
  EXPECT_EQ(seen.portNotOpened, 0);
  EXPECT_EQ(b.form.delays, std::vector<int>{200});
  // Open and configure, write, read, close: each off the window's thread.
  EXPECT_EQ(b.form.blockingSteps, 4);
  EXPECT_TRUE(b.form.boxes.empty()) << "the link shows nothing";
  EXPECT_FALSE(b.port.IsOpen());
  // Another handle can open the same port only once the exchange has released it.
  SerialPort other = b.OtherPort();
  EXPECT_TRUE(other.SetupPort(2)) << "no port stays open after a command";
}

TEST(DeviceExchange, GsmReadSendsSixBytesAndGetsTheRecordFromReplyByteFive) {
  LinkBench b;
  // Port index 11 reaches device 12, because indices run one below the numbers, as index 6 does
  // with COM7.
  b.session.PortIndex = 11;
  auto device = b.Device(12);
  const Bytes record = WorkedGsmRecord();
  emu::GsmRecord held;
  std::copy(record.begin(), record.end(), held.begin());
  device->SetGsmRecord(held);
  GsmRead(b);
  EXPECT_EQ(device->ReceivedBytes(), (Bytes{0x02, 0x49, 0x00, 0xB9, 0x00, 0xFB}));
  const auto& f = b.session.FrameBuffer;
  EXPECT_EQ(Bytes(f.begin(), f.begin() + 5), (Bytes{0x02, 0x49, 0x68, 0xB9, 0x00}));
  // Buffer bytes 5 to 108 hold the device's 104-byte record exactly.
  EXPECT_EQ(Bytes(f.begin() + 5, f.begin() + 109), record);
  // Everything from byte 120 on is left zero.
  EXPECT_TRUE(std::all_of(f.begin() + 120, f.end(), [](std::uint8_t x) { return x == 0; }));
}

TEST(DeviceExchange, GsmWriteSendsTheWorkedFrameWaitsTwiceAndTheDeviceKeepsIt) {
  LinkBench b;
  auto device = b.Device(1);
  const Bytes record = WorkedGsmRecord();
  Seen seen;
  GsmWrite(b, record, seen);
  EXPECT_EQ(device->ReceivedFrames(),
            (std::vector<Bytes>{Cat({{0x02, 0x49, 0x68, 0x39, 0x00}, record, {0x92}})}));
  EXPECT_EQ(seen.writeReplies, std::vector<bool>{true});
  // secondWait adds a second 200 ms delay after the first.
  EXPECT_EQ(b.form.delays, (std::vector<int>{200, 200}));
  const auto kept = device->GetGsmRecord();
  EXPECT_EQ(Bytes(kept.begin(), kept.end()), record);

  // Reading back after the write shows that the device kept the record it was sent.
  GsmRead(b);
  EXPECT_EQ(Bytes(b.session.FrameBuffer.begin() + 5, b.session.FrameBuffer.begin() + 109), record);
}

TEST(DeviceExchange, WithThePortUnavailableTheExchangeReportsItAndGoesOnWithAnEmptyReply) {
  LinkBench b;
  b.session.PortIndex = 6;  // nothing linked as COM7
  // Filling the buffer as if an earlier reply were left there lets the false judgement show that
  // those bytes were not taken as this command's reply.
  b.session.FrameBuffer.fill(0x02);  // an earlier reply
  Seen seen;
  CalibrationWrite(b, seen);
  // The hook runs once, yet the wait and the judgement still follow.
  EXPECT_EQ(seen.portNotOpened, 1);
  EXPECT_EQ(seen.writeReplies, std::vector<bool>{false});
  EXPECT_EQ(b.form.delays, std::vector<int>{200});
  EXPECT_TRUE(b.form.boxes.empty()) << "the link shows nothing";
}

TEST(DeviceExchange, AnErrorBeforeTheFrameStillClosesThePort) {
  LinkBench b;
  auto device = b.Device(1);
  EXPECT_THROW(RunDeviceExchange(b.form, b.session, b.port,
                                 {.word = "GSM_write",
                                  .writeCount = 110,
                                  .readCount = 7,
                                  .beforeFrame = [] { throw ConvertError(u"'x' is not a valid integer value"); },
                                  .secondWait = true}),
               ConvertError);
  // The port is closed even though the exchange ended by an exception.
  EXPECT_FALSE(b.port.IsOpen());
  EXPECT_TRUE(device->ReceivedBytes().empty());
  SerialPort other = b.OtherPort();
  EXPECT_TRUE(other.SetupPort(0));
}

// The window closed during a wait: the exchange ends there, closes the port and
// judges nothing.
TEST(DeviceExchange, TheWindowClosedDuringTheWaitEndsItWithThePortClosed) {
  LinkBench b;
  auto device = b.Device(1);
  // The first delay marks the window closed, which ends the exchange at that wait.
  b.form.onDelay = [&](int) { b.form.closed = true; };
  Seen seen;
  EXPECT_THROW(CalibrationWrite(b, seen), WindowClosed);
  // No judge call follows once the window is closed.
  EXPECT_TRUE(seen.writeReplies.empty());
  EXPECT_EQ(b.form.delays, std::vector<int>{200});
  EXPECT_FALSE(b.port.IsOpen());
  SerialPort other = b.OtherPort();
  EXPECT_TRUE(other.SetupPort(0));
}

}  // namespace
}  // namespace tacho
