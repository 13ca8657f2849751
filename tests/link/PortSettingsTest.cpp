// The port's settings as behaviour: the port names, the mode text, the read and
// write deadlines, and the termios settings the POSIX backend makes from what a
// port reports.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>

#include "PortSettings.h"
#include "PortSettings_posix.h"

namespace tacho {
namespace {

TEST(PortName, ComOneToNineAndDeviceNamespaceFromTen) {
  const std::pair<int, std::u16string> cases[] = {
      {0, u"COM1"}, {8, u"COM9"}, {9, u"\\\\.\\COM10"}, {41, u"\\\\.\\COM42"}, {-1, u""}, {42, u""},
  };
  for (const auto& [index, name] : cases) EXPECT_EQ(PortName(index), name) << index;
  EXPECT_EQ(PortName(9).size(), 9u);  // two backslashes, a full stop, a backslash, COM10
}

// The mode text is parsed by the platform into a block of its own; it must name
// the speed, parity and frame the block fields give. Read as key=value words.
TEST(ModeText, NamesTheSameSpeedParityAndFrameAsTheBlock) {
  std::map<std::u16string, std::uint32_t> words;
  const std::u16string text = ModeText();
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t equals = text.find(u'=', at);
    ASSERT_NE(equals, std::u16string::npos) << "a word without a value";
    std::u16string key = text.substr(at, equals - at);
    while (!key.empty() && key.back() == u' ') key.pop_back();
    std::size_t end = equals + 1;
    std::uint32_t value = 0;
    for (; end < text.size() && text[end] >= u'0' && text[end] <= u'9'; ++end) value = value * 10 + (text[end] - u'0');
    ASSERT_GT(end, equals + 1) << "no number after =";
    words[key] = value;
    at = end;
    while (at < text.size() && text[at] == u' ') ++at;
  }
  EXPECT_EQ(words.size(), 4u);
  EXPECT_EQ(words[u"baud"], kDcbFields.BaudRate);
  EXPECT_EQ(words[u"parity"], kDcbFields.Parity);
  EXPECT_EQ(words[u"data"], kDcbFields.ByteSize);
  EXPECT_EQ(words[u"stop"], kDcbFields.StopBits + 1u);  // ONESTOPBIT (0) is written "stop=1"
}

// What the deadlines must allow for each frame the tool exchanges: the bytes'
// time on the wire, and a reply that trickles in with every gap just inside the
// interval limit; a write gives up no sooner than a read of the same length.
TEST(Deadlines, LeaveEachFrameItsWireTimeAndATrickleWithinTheIntervalLimit) {
  const std::pair<const char*, std::size_t> frames[] = {
      {"write acknowledgement", 7}, {"probe reply", 9}, {"GSM settings reply", 120}, {"calibration frame", 200},
  };
  std::uint32_t previous = 0;
  for (const auto& [name, bytes] : frames) {
    SCOPED_TRACE(name);
    const auto readMs = std::chrono::milliseconds(ReadTotalTimeoutMs(bytes));
    EXPECT_GT(readMs, kByteWireTime * bytes);
    EXPECT_GT(ReadTotalTimeoutMs(bytes), kCommTimeouts.ReadIntervalTimeout * bytes);
    EXPECT_GT(ReadTotalTimeoutMs(bytes), previous);  // a longer frame is given longer
    EXPECT_GE(WriteTotalTimeoutMs(bytes), ReadTotalTimeoutMs(bytes));
    previous = ReadTotalTimeoutMs(bytes);
  }
}

termios Reported(tcflag_t iflag, tcflag_t oflag, tcflag_t cflag, tcflag_t lflag, speed_t speed, cc_t vmin,
                 cc_t vtime) {
  termios t{};
  t.c_iflag = iflag;
  t.c_oflag = oflag;
  t.c_cflag = cflag;
  t.c_lflag = lflag;
  t.c_cc[VMIN] = vmin;
  t.c_cc[VTIME] = vtime;
  cfsetispeed(&t, speed);
  cfsetospeed(&t, speed);
  return t;
}

TEST(DeviceTermios, GivesRaw9600EightEvenOneWithoutFlowControlFromAnyPort) {
  struct Case {
    const char* name;
    termios reported;
  };
  const Case cases[] = {
      {"cooked 7O2 at 115200 with handshakes",
       Reported(ICRNL | IXON | IXOFF | INPCK | ISTRIP | BRKINT, OPOST | ONLCR, CS7 | PARODD | CSTOPB | CRTSCTS,
                ICANON | ECHO | ECHOE | ISIG | IEXTEN, B115200, 1, 5)},
      {"already raw 8N1 at 9600", Reported(0, 0, CS8 | CREAD | CLOCAL, 0, B9600, 0, 0)},
      {"a blank block", Reported(0, 0, 0, 0, B0, 0, 0)},
      {"5 bits, mark-like parity flags, 300 baud",
       Reported(IGNBRK | PARMRK | INLCR | IGNCR | IXANY, OPOST, CS5 | PARENB | PARODD, ECHONL, B300, 255, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const termios t = DeviceTermios(c.reported);
    EXPECT_EQ(cfgetispeed(&t), static_cast<speed_t>(B9600));
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_TRUE(t.c_cflag & PARENB);
    EXPECT_FALSE(t.c_cflag & PARODD);
    EXPECT_FALSE(t.c_cflag & CSTOPB);
    EXPECT_FALSE(t.c_cflag & CRTSCTS);
    EXPECT_TRUE(t.c_cflag & CREAD);
    EXPECT_TRUE(t.c_cflag & CLOCAL);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP | INPCK | BRKINT | PARMRK | IGNBRK),
              0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ECHONL | ISIG | IEXTEN), 0u);
    EXPECT_EQ(t.c_cc[VMIN], 0);
    EXPECT_EQ(t.c_cc[VTIME], 0);

    // A line that refuses parity keeps everything else.
    const termios plain = WithoutParity(t);
    EXPECT_FALSE(plain.c_cflag & PARENB);
    EXPECT_EQ(plain.c_cflag | PARENB, t.c_cflag);
    EXPECT_EQ(plain.c_iflag, t.c_iflag);
    EXPECT_EQ(plain.c_lflag, t.c_lflag);
    EXPECT_EQ(cfgetospeed(&plain), static_cast<speed_t>(B9600));
  }
}

}  // namespace
}  // namespace tacho
