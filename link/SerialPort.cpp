// The platform-neutral part of the serial port: what SetupPort does before and
// after the backend configures the line, a read that waits for a reply still
// arriving, and the wait for a written frame to leave.
#include "SerialPort.h"

#include <algorithm>
#include <thread>

#include "Frames.h"
#include "PortSettings.h"

namespace tacho {

bool ReplyStillArriving(const std::uint8_t* reply, std::size_t arrived, std::size_t readCount,
                        ReplyExpected expected) {
  if (arrived == 0) return false;
  if (reply[0] != kFrameStart || (arrived >= 2 && reply[1] != kFrameMarker)) return false;
  std::size_t wholeAt = expected.wholeAt;
  if (expected.lengthByteCounts && arrived > kFrameLengthAt) {
    const std::size_t declared = kFrameHeaderSize + reply[kFrameLengthAt] + 1;
    if (declared > wholeAt && declared <= readCount) wholeAt = declared;
  }
  return arrived < wholeAt;
}

bool SerialPort::SetupPort(int index) {
  if (index < 0 || index >= kPortCount) {
    // Never go on with a port opened before: the write and read that follow go nowhere.
    Close();
    lastOpenFailure_ = OpenFailure::Other;
  } else {
    OpenPort(index);
  }
  if (!IsOpen()) return false;
  ConfigureOpenPort();
  return true;
}

std::size_t SerialPort::Read(std::uint8_t* buffer, std::size_t m, ReplyExpected expected) {
  if (!IsOpen() || m == 0) return 0;
  const Clock::time_point total = Clock::now() + std::chrono::milliseconds(ReadTotalTimeoutMs(m));
  std::size_t got = ReadPiece(buffer, m, total, ReadStart::AsConfigured);
  // A USB adapter hands a reply over in packets, a latency timer apart: a gap
  // inside a reply that has begun is no end of it.
  bool continued = false;
  while (got < m && ReplyStillArriving(buffer, got, m, expected) && Clock::now() < total) {
    continued = true;
    const std::size_t more = ReadPiece(buffer + got, m - got, total, ReadStart::Continuing);
    if (more == 0) break;  // the total time-out passed, or the line hung up
    got += more;
  }
  if (continued) EndContinuedRead();
  return got;
}

void SerialPort::WaitForOutputToLeave(std::size_t n, Clock::time_point handedOver, Clock::time_point deadline) const {
  const Clock::time_point onWire =
      handedOver + std::chrono::duration_cast<Clock::duration>(kByteWireTime * static_cast<long long>(n));
  for (;;) {
    const long pending = OutputQueued();
    const auto now = Clock::now();
    if (pending <= 0 && now >= onWire) return;
    if (now >= deadline) return;
    // No event tells when the queue empties: look again shortly.
    const auto wakeAt = pending > 0 ? now + std::chrono::milliseconds(2) : onWire;
    std::this_thread::sleep_until(std::min(wakeAt, deadline));
  }
}

}  // namespace tacho
