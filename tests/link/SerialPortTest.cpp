// The POSIX serial port, through the real code, on the emulator's pseudo-terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "Frames.h"
#include "LinkFixture.h"

namespace tacho {
namespace {

using emu::Fault;
using test::Bytes;
using test::LinkBench;
using Clock = std::chrono::steady_clock;

// Reads a whole file into a string, so a test can show that no port write reached that file.
std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Whole milliseconds elapsed since t on the steady clock, which wall-clock changes cannot move.
long long MsSince(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

// Device(3) is the emulator linked as COM3, and SetupPort takes the zero-based index, so 2 opens
// COM3; the same pairing holds throughout.
TEST(SerialPort, SetupGivesARawEightBitLineWithBothBuffersEmpty) {
  LinkBench b;
  auto device = b.Device(3);
  device->SendUnsolicited({0x55, 0x66, 0x77});  // left on the line before the open
  ASSERT_TRUE(b.port.SetupPort(2));
  // The settings are read back from the emulator's side of the pseudo-terminal, so they show what
  // SetupPort really applied.
  const termios t = device->LineSettings();
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_FALSE(t.c_cflag & CSTOPB);
  // Canonical mode, echo and signal characters are all off, so bytes pass unchanged and without
  // waiting for a line end.
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));
  std::uint8_t buf[9] = {};
  EXPECT_EQ(b.port.Read(buf, 9), 0u);  // the purge discarded the leftovers
}

TEST(SerialPort, WritesAndReadsThroughTheEmulator) {
  LinkBench b;
  auto device = b.Device(3);
  ASSERT_TRUE(b.port.SetupPort(2));
  // Write returns the count of bytes written, all six of the probe frame.
  EXPECT_EQ(b.port.Write(kProbeFrame.data(), kProbeFrame.size()), 6u);
  std::uint8_t reply[9] = {};
  EXPECT_EQ(b.port.Read(reply, 7), 7u);  // ends as soon as 7 bytes are in
  // A reply opens with the start byte 0x02 and the marker 0x49.
  EXPECT_EQ(Bytes(reply, reply + 2), (Bytes{0x02, 0x49}));
  // The emulator saw exactly one frame, the probe, byte for byte.
  EXPECT_EQ(device->ReceivedFrames(), (std::vector<Bytes>{Bytes(kProbeFrame.begin(), kProbeFrame.end())}));
}

TEST(SerialPort, AReadEndsWhenTheLineFallsQuietOrAtItsDeadline) {
  LinkBench b;
  auto device = b.Device(3);
  ASSERT_TRUE(b.port.SetupPort(2));
  // A settings read, which the emulator answers with a 110-byte reply.
  const std::uint8_t gsmRead[] = {0x02, 0x49, 0x00, 0xB9, 0x00, 0xFB};
  b.port.Write(gsmRead, 6);
  std::uint8_t reply[120] = {};
  // 110 bytes come; then the line is quiet for more than 15 ms.
  EXPECT_EQ(b.port.Read(reply, 120), 110u);

  // A Silent device answers nothing, so the read can only end at its total time-out.
  device->SetFault(Fault::Silent);
  b.port.Write(gsmRead, 6);
  const auto start = Clock::now();
  EXPECT_EQ(b.port.Read(reply, 7), 0u);
  const long long took = MsSince(start);
  EXPECT_GE(took, 120);   // 15 + 15 * 7 ms
  EXPECT_LT(took, 1000);  // and then it does end
}

TEST(SerialPort, AReplyIsStillArrivingWhileItBeginsTwoFortyNineAndIsShort) {
  struct Case {
    const char* name;
    Bytes arrived;
    ReplyExpected expected;
    bool stillArriving;
  };
  // An acknowledgement is whole at 7 bytes; the settings reply is whole at 77 unless its counted
  // length byte declares more.
  const ReplyExpected ack{.wholeAt = 7};
  const ReplyExpected settings{.wholeAt = 77, .lengthByteCounts = true};
  const Bytes settingsHeader{0x02, 0x49, 104, 0xB9, 0x00};  // 110 bytes declared
  // The declared total is the length byte plus 6, so 104 gives 110: 76 or 77 bytes are still
  // arriving, 110 are not; 0xFF gives 261, past the capacity of 120, so 77 bytes suffice; 0 gives
  // 6, which never ends a reply before 77 bytes are in.
  const Case cases[] = {
      {"nothing yet", {}, ack, false},
      {"the start byte", {0x02}, ack, true},
      {"start and marker", {0x02, 0x49}, ack, true},
      {"six of seven", {0x02, 0x49, 0x01, 0x38, 0x00, 0x00}, ack, true},
      {"whole", {0x02, 0x49, 0x01, 0x38, 0x00, 0x00, 0xC5}, ack, false},
      {"no start byte", {0x03, 0x49, 0x01}, ack, false},
      {"no marker", {0x02, 0x48, 0x01}, ack, false},
      {"noise first", {0xFF, 0x00, 0x7E, 0x02, 0x49}, ack, false},
      {"nothing expected", {0x02, 0x49}, {}, false},
      {"settings through byte 75", test::Cat({settingsHeader, test::Repeat(0x20, 71)}), settings, true},
      {"settings through byte 76, 110 declared", test::Cat({settingsHeader, test::Repeat(0x20, 72)}), settings, true},
      {"settings, 110 of 110", test::Cat({settingsHeader, test::Repeat(0x20, 105)}), settings, false},
      {"the length byte ignored", test::Cat({settingsHeader, test::Repeat(0x20, 72)}), {.wholeAt = 77}, false},
      {"declared past the read: byte 76 is enough", test::Cat({{0x02, 0x49, 0xFF, 0xB9, 0x00}, test::Repeat(0x20, 72)}),
       settings, false},
      {"declared short: never whole sooner", test::Cat({{0x02, 0x49, 0x00, 0xB9, 0x00}, test::Repeat(0x20, 10)}),
       settings, true},
  };
  // 120 is the capacity of the buffer the reply is read into, against which a declared total is
  // weighed.
  for (const Case& c : cases) {
    EXPECT_EQ(ReplyStillArriving(c.arrived.data(), c.arrived.size(), 120, c.expected), c.stillArriving) << c.name;
  }
}

TEST(SerialPort, AReplyInUsbPacketsIsReadOnPastTheGapsUntilWhole) {
  LinkBench b;
  emu::EmulatorOptions o;
  o.portFolder = b.folder.path();
  o.comNumber = 3;
  o.realisticPacing = true;
  // Packets of 27 bytes, 30 ms apart: every gap is well over 15 ms.
  o.adapterLatencyMs = 30;
  o.adapterPacketBytes = 62;
  // Built by hand rather than through Device so its adapter pacing can be set; it links COM3 in
  // the bench's port folder.
  emu::DeviceEmulator device(o);
  ASSERT_TRUE(b.port.SetupPort(2));
  const std::uint8_t gsmRead[] = {0x02, 0x49, 0x00, 0xB9, 0x00, 0xFB};
  std::uint8_t reply[120] = {};
  // A gap ends a read that expects nothing, inside the reply.
  b.port.Write(gsmRead, 6);
  // The first gap between packets ends the read before 77 bytes of the 110-byte reply are in.
  EXPECT_LT(b.port.Read(reply, 120), 77u);
  // Lets the rest of the reply come in; the next Write discards it from the input before sending.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // Expecting the settings through byte 76, the read goes on past the gaps.
  b.port.Write(gsmRead, 6);
  // At least 77 bytes: gaps stop ending the read only until that many are in, and more may follow.
  EXPECT_GE(b.port.Read(reply, 120, {.wholeAt = 77}), 77u);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // Counting the length byte, the read goes on to the reply's last byte.
  b.port.Write(gsmRead, 6);
  EXPECT_EQ(b.port.Read(reply, 120, {.wholeAt = 77, .lengthByteCounts = true}), 110u);
  EXPECT_EQ(Bytes(reply, reply + 5), (Bytes{0x02, 0x49, 104, 0xB9, 0x00}));
}

TEST(SerialPort, AReplyCutShortEndsAtTheReadsTotalTimeOut) {
  LinkBench b;
  auto device = b.Device(3, Fault::ShortReply);
  ASSERT_TRUE(b.port.SetupPort(2));
  b.port.Write(kProbeFrame.data(), kProbeFrame.size());
  // The 3 short-reply bytes are in before the read starts, so it waits for the missing 4 until its
  // total time-out instead of ending on the quiet line.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::uint8_t reply[7] = {};
  const auto start = Clock::now();
  EXPECT_EQ(b.port.Read(reply, 7, {.wholeAt = 7}), 3u);
  EXPECT_GE(MsSince(start), 120);  // 15 + 15 * 7 ms
}

TEST(SerialPort, AWriteDiscardsWhatWaitsInTheInputFirst) {
  LinkBench b;
  auto device = b.Device(3);
  ASSERT_TRUE(b.port.SetupPort(2));
  // A late acknowledgement, arrived after the open.
  device->SendUnsolicited({0x02, 0x49, 0x01, 0x38, 0x00, 0x00, 0xC5});
  // Gives the acknowledgement time to reach the input before the Write.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const std::uint8_t gsmRead[] = {0x02, 0x49, 0x00, 0xB9, 0x00, 0xFB};
  b.port.Write(gsmRead, 6);
  std::uint8_t reply[120] = {};
  // All 110 bytes are the settings reply, with no acknowledgement bytes before them, as its header
  // shows.
  EXPECT_EQ(b.port.Read(reply, 120), 110u);
  EXPECT_EQ(Bytes(reply, reply + 5), (Bytes{0x02, 0x49, 104, 0xB9, 0x00}));
}

// Two port objects on COM4 in one program: the second open fails while the first holds it, then
// succeeds once the first closes.
TEST(SerialPort, ASecondOpenOfAPortInUseFails) {
  LinkBench b;
  auto device = b.Device(4);
  ASSERT_TRUE(b.port.SetupPort(3));
  SerialPort other = b.OtherPort();
  EXPECT_FALSE(other.SetupPort(3));
  EXPECT_FALSE(other.IsOpen());
  b.port.Close();
  EXPECT_TRUE(other.SetupPort(3));
}

TEST(SerialPort, APortAnotherProgramHoldsCannotBeOpened) {
  LinkBench b;
  auto device = b.Device(5);
  // A descriptor on the same link, locked with a non-blocking exclusive flock so the test cannot
  // hang.
  const int fd = ::open(device->LinkPath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  // SetupPort(4) is COM5, the locked line.
  EXPECT_FALSE(b.port.SetupPort(4));
  ::close(fd);
}

// OpenFailureOf sorts errno values into Busy, NotAllowed and Other; the live part checks what
// LastOpenFailure records after a missing link, a held port and a success.
TEST(SerialPort, AFailedOpenTellsWhyWhenTheUserCanActOnIt) {
  struct Case {
    const char* name;
    long error;
    OpenFailure why;
  };
  const Case cases[] = {
      {"locked by another program", EWOULDBLOCK, OpenFailure::Busy},
      {"in exclusive use", EBUSY, OpenFailure::Busy},
      {"not in the group dialout", EACCES, OpenFailure::NotAllowed},
      {"no such device", ENOENT, OpenFailure::Other},
      {"unplugged", ENODEV, OpenFailure::Other},
      {"input/output error", EIO, OpenFailure::Other},
  };
  for (const Case& c : cases) EXPECT_EQ(OpenFailureOf(c.error), c.why) << c.name;

  LinkBench b;
  auto device = b.Device(4);
  EXPECT_FALSE(b.port.SetupPort(0));
  EXPECT_EQ(b.port.LastOpenFailure(), OpenFailure::Other) << "nothing linked as COM1";
  SerialPort holder = b.OtherPort();
  ASSERT_TRUE(holder.SetupPort(3));
  EXPECT_FALSE(b.port.SetupPort(3));
  EXPECT_EQ(b.port.LastOpenFailure(), OpenFailure::Busy);
  holder.Close();
  EXPECT_TRUE(b.port.SetupPort(3));
  // A successful open resets the recorded failure to None.
  EXPECT_EQ(b.port.LastOpenFailure(), OpenFailure::None);
}

TEST(SerialPort, MissingPortOrAPathThatIsNoTerminalFailsToOpen) {
  LinkBench b;
  // COM6 links to a regular file, so the path exists but is no terminal.
  const std::string file = b.folder.path() + "/plain-file";
  std::ofstream(file) << "keep";
  ASSERT_EQ(::symlink(file.c_str(), (b.folder.path() + "/COM6").c_str()), 0);
  EXPECT_FALSE(b.port.SetupPort(5));  // a regular file
  EXPECT_FALSE(b.port.SetupPort(0));  // nothing linked
  const std::uint8_t data[] = {1, 2, 3};
  // After two failed opens Write sends nothing, and the file keeps its own text.
  EXPECT_EQ(b.port.Write(data, 3), 0u);
  EXPECT_EQ(FileText(file), "keep");
}

TEST(SerialPort, AfterACloseTheHandleIsInvalidAndTouchesNoOtherFile) {
  LinkBench b;
  auto device = b.Device(3);
  ASSERT_TRUE(b.port.SetupPort(2));
  b.port.Close();
  EXPECT_FALSE(b.port.IsOpen());
  // The descriptor number just freed goes to the next file opened.
  const std::string file = b.folder.path() + "/other-file";
  // Opened right after the Close, this file may get the descriptor number the port had.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  const std::uint8_t data[] = {0x02, 0x49, 0x00};
  std::uint8_t buf[4] = {};
  // The closed port writes and reads nothing, so nothing lands in the file that may now own that
  // number.
  EXPECT_EQ(b.port.Write(data, 3), 0u);
  EXPECT_EQ(b.port.Read(buf, 4), 0u);
  // A second Close of an already closed port.
  b.port.Close();
  EXPECT_EQ(::write(fd, "ok", 2), 2);  // still open: the port's close left it alone
  ::close(fd);
  EXPECT_EQ(FileText(file), "ok");
}

TEST(SerialPort, AnIndexOutsideTheFortyTwoPortsIsAnOpenError) {
  // Valid indices run from 0 to 41; these lie outside on both sides.
  for (int index : {-1, 42, 1000}) {
    SCOPED_TRACE(index);
    LinkBench b;
    auto device = b.Device(1);
    b.port.OpenPort(index);
    EXPECT_FALSE(b.port.IsOpen());
    // Opens COM1 first, so the next check shows a failed setup also closes the port it had.
    ASSERT_TRUE(b.port.SetupPort(0));
    EXPECT_FALSE(b.port.SetupPort(index));
    EXPECT_FALSE(b.port.IsOpen()) << "never goes on with the port opened before";
    }
}

TEST(SerialPort, AHungUpLineEndsReadsAndWritesAtOnce) {
  LinkBench b;
  auto device = b.Device(3, Fault::HangUp);
  ASSERT_TRUE(b.port.SetupPort(2));
  const std::uint8_t gsmRead[] = {0x02, 0x49, 0x00, 0xB9, 0x00, 0xFB};
  b.port.Write(gsmRead, 6);
  std::uint8_t reply[120] = {};
  // Under the HangUp fault the read returns no bytes.
  EXPECT_EQ(b.port.Read(reply, 120), 0u);
  b.port.Write(gsmRead, 6);
  b.port.Close();
  // The device came back on a new pseudo-terminal under the same link.
  device->SetFault(Fault::None);
  // Reopening through the same index reaches the new pseudo-terminal, which answers the settings
  // read in full.
  ASSERT_TRUE(b.port.SetupPort(2));
  b.port.Write(gsmRead, 6);
  EXPECT_EQ(b.port.Read(reply, 120), 110u);
}

// Each bad frame differs from the good one as its name says; the emulator still answers all four
// with 7 bytes.
TEST(SerialPort, TheEmulatorJudgesBadFramesWithANonZeroStatus) {
  struct Case {
    const char* what;
    Bytes frame;
  };
  const Case cases[] = {
      {"good", {0x02, 0x49, 0x00, 0xD1, 0x00, 0xE3}},
      {"bad checksum", {0x02, 0x49, 0x00, 0xD1, 0x00, 0xE4}},
      {"bad length byte", {0x02, 0x49, 0x01, 0xB9, 0x00, 0xFA}},
      {"unknown command", {0x02, 0x49, 0x00, 0x77, 0x00, 0x3D}},
  };
  LinkBench b;
  auto device = b.Device(3);
  ASSERT_TRUE(b.port.SetupPort(2));
  for (const Case& c : cases) {
    b.port.Write(c.frame.data(), c.frame.size());
    std::uint8_t reply[7] = {};
    ASSERT_EQ(b.port.Read(reply, 7), 7u) << c.what;
    EXPECT_EQ(reply[0], 0x02) << c.what;
    // The status at reply[5] is zero for the good frame only.
    EXPECT_EQ(reply[5] == 0x00, std::string(c.what) == "good") << c.what;
  }
}

}  // namespace
}  // namespace tacho
