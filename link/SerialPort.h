// The serial port: opens one of COM1..COM42 for exclusive use with the device's
// line settings (9600 baud, 8 data bits, even parity, one stop bit) and 15 ms
// time-outs, and writes, reads and closes it. PortHandle lives here.
// Backends: SerialPort_posix.cpp (termios) and SerialPort_win32.cpp (Win32).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "PortMap.h"

namespace tacho {

inline constexpr int kPortCount = 42;

// Why a port did not open, as far as the system tells and the user can act on it.
enum class OpenFailure {
  None,        // the port opened
  Other,       // no such port, or a reason the user cannot act on
  Busy,        // another program holds it (Linux: its lock or EBUSY; Windows:
               // ERROR_ACCESS_DENIED or ERROR_SHARING_VIOLATION)
  NotAllowed,  // the user may not open it (Linux: EACCES)
};

// The reason behind a failed open's system error (errno on Linux, GetLastError
// on Windows).
OpenFailure OpenFailureOf(long systemError);

// What a read knows of the reply it waits for. A reply whose bytes so far begin
// 02 49 is still arriving until `wholeAt` bytes are in: until then a quiet gap
// does not end the read, only its total time-out does. 0: every gap ends it.
// With `lengthByteCounts`, a reply whose length byte (byte 2) declares more
// bytes (header, payload, checksum) is whole only once those are in too, as
// long as they fit the read; the length byte never makes a reply whole sooner.
struct ReplyExpected {
  std::size_t wholeAt = 0;
  bool lengthByteCounts = false;
};

// True while the `arrived` bytes of a reply begin 02 49 (one byte: begin 02)
// and are fewer than the reply needs (`expected`, at most `readCount`).
bool ReplyStillArriving(const std::uint8_t* reply, std::size_t arrived, std::size_t readCount,
                        ReplyExpected expected);

class SerialPort {
 public:
#ifdef _WIN32
  using NativeHandle = void*;  // HANDLE
#else
  using NativeHandle = int;  // file descriptor
#endif
  static const NativeHandle kInvalidHandle;

  // On Linux the port map says which device stands behind COM n; Windows opens
  // "COMn" / "\\.\COMn" and ignores it.
  explicit SerialPort(PortMap map = PortMap::ForCurrentUser());
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // Opens port `index` (0 = COM1) exclusively into PortHandle, or stores the
  // invalid handle when it cannot; a port still open is closed first. An index
  // outside 0..41 opens nothing and leaves PortHandle as it is.
  void OpenPort(int index);
  // Why the last OpenPort failed; None after one that opened.
  OpenFailure LastOpenFailure() const { return lastOpenFailure_; }
  // OpenPort, then the line settings, time-outs, flush, purge and event mask;
  // a setting the port refuses is not an error. Returns true when the port is
  // open and configured, false when the open failed; so does an index outside
  // 0..41, which also closes any port still open, so that the write and read
  // that follow go nowhere. Shows nothing: the caller reports a failure.
  bool SetupPort(int index);
  // Discards what waits in the input first, so that a late reply to an earlier
  // frame is never read as this one's. Then one write of n bytes; returns once
  // they have left the port (the driver's queue is empty and their wire time at
  // 9600 8E1 has passed), and gives up after 15 + 15·n ms. Returns the count
  // handed to the driver.
  std::size_t Write(const std::uint8_t* data, std::size_t n);
  // One read of at most m bytes into buffer[0..]: returns when m bytes arrived,
  // when more than 15 ms pass between two bytes, or 15 + 15·m ms after it began.
  // A reply still arriving (`expected`) is read on past gaps until that total
  // time-out. Returns the count read: m (complete), fewer (the line fell quiet,
  // or the total time-out passed, or the line hung up).
  std::size_t Read(std::uint8_t* buffer, std::size_t m, ReplyExpected expected = {});
  // Discards output not yet sent, closes PortHandle and leaves it invalid.
  // Nothing happens on the invalid handle.
  void Close();

  bool IsOpen() const { return PortHandle != kInvalidHandle; }

  // Fixes the COM numbers of the serial adapters present now (PortMap::Refresh);
  // the device search calls it before it probes. Nothing on Windows.
  void RefreshPortMap();

  // Test seam: runs at the start of every OpenPort of an index in 0..41, on the
  // thread that opens, before anything is opened. A benchmark sleeps here to
  // play a driver that holds the open for a while.
  std::function<void(int index)> beforeOpen;
  // Test seam: runs at the start of every Write on an open port, before the
  // input is discarded. A test lets a late reply arrive here.
  std::function<void()> beforeWrite;

 private:
  using Clock = std::chrono::steady_clock;
  enum class ReadStart { AsConfigured, Continuing };

  // The backend's part of SetupPort on an open port: line settings, time-outs,
  // flush, purge, event mask. Nothing it does is examined.
  void ConfigureOpenPort();
  // One read of at most m bytes: ends when m bytes arrived, when more than 15 ms
  // pass between two bytes, or at `deadline`. The first read of a Read runs on
  // the time-outs as configured; a continuing one on what is left of them.
  std::size_t ReadPiece(std::uint8_t* buffer, std::size_t m, Clock::time_point deadline, ReadStart start);
  // Called after the last piece of a Read that had continuing pieces.
  void EndContinuedRead();
  // Bytes the driver still holds to send; -1 when it cannot tell.
  long OutputQueued() const;
  // Waits until the driver's output queue is empty and the last of `n` bytes
  // handed over at `handedOver` can have crossed the wire, or until `deadline`.
  // A driver that cannot tell its queue still waits the wire time.
  void WaitForOutputToLeave(std::size_t n, Clock::time_point handedOver, Clock::time_point deadline) const;

  PortMap map_;
  NativeHandle PortHandle = kInvalidHandle;
  OpenFailure lastOpenFailure_ = OpenFailure::None;
};

}  // namespace tacho
