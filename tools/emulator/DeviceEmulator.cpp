/*
 * Plays the device on a pseudo-terminal. A background thread reads the master side, gathers the
 * bytes into frames, judges and records each frame, and writes replies back. Those replies can be
 * paced like a 9600-baud line behind a USB adapter, and spoiled by the chosen fault. The test
 * thread reads what came in through the public methods, which take the shared mutex. Only the
 * thread touches rx, heldReply and the timing fields. A pipe wakes the thread at shutdown. When
 * asked, a COMn link in the port folder points at the slave path, and it moves to the new line
 * after a hang-up.
 */
#include "DeviceEmulator.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "DeviceProtocol.h"
#include "FrameText.h"

namespace tacho::emu {
namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

using namespace protocol;

// A frame whose bytes stop coming for this long is dropped.
constexpr auto kIncompleteFrameGap = std::chrono::milliseconds(100);
// Line noise put before a reply by the JunkFirst fault.
constexpr std::uint8_t kJunk[] = {0xFF, 0x00, 0x7E};

Bytes Framed(std::uint8_t command, const Bytes& payload) {
  // Reserved up front: GCC 12 at -O2 warns (array-bounds) on an insert that
  // grows a vector made from a braced list.
  Bytes out;
  // Header of 5 bytes, then the payload, then 1 checksum byte.
  out.reserve(5 + payload.size() + 1);
  // Start, marker, payload length, command, zero. A one-byte status reply comes out as 7 bytes in
  // all.
  out.assign({kStart, kMarker, static_cast<std::uint8_t>(payload.size()), command, 0x00});
  out.insert(out.end(), payload.begin(), payload.end());
  // The checksum covers every byte before it and goes last.
  out.push_back(Sum(out.data(), out.size()));
  return out;
}

// Length of the frame that starts with this header, from its command byte.
std::size_t FrameLength(const std::uint8_t* header) {
  // Fixed-length commands take their length from the protocol, whatever the length byte says. Any
  // other command uses the length byte: an unknown command with length 3 spans kHeader + 4 bytes.
  // A wrong length byte on a write therefore still takes a whole write frame, which Judge then
  // rejects.
  switch (header[3]) {
    case kCmdWrite: return kWriteFrame;
    case kCmdGsmWrite: return kGsmWriteFrame;
    case kCmdGsmRead:
    case kCmdProbe: return kShortFrame;
    default: return kHeader + header[2] + 1;
  }
}

// Checks run in order: length byte, then checksum, then layout. A calibration write carries its
// checksum at kWriteChecksumAt rather than at the end, needs zeros from kWriteFillerFrom to
// kWriteTailFrom, and returns before the last-byte check. An unknown command is rejected before
// any checksum is looked at.
std::uint8_t Judge(const Bytes& f) {
  switch (f[3]) {
    case kCmdWrite:
      if (f[2] != kWriteLengthByte) return kStatusBadLength;
      if (Sum(f.data(), kWriteChecksumAt) != f[kWriteChecksumAt]) return kStatusBadChecksum;
      for (std::size_t i = kWriteFillerFrom; i < kWriteTailFrom; ++i) {
        if (f[i] != 0) return kStatusBadLayout;
      }
      return kStatusOk;
    case kCmdGsmWrite:
      if (f[2] != kGsmRecordSize) return kStatusBadLength;
      break;
    case kCmdGsmRead:
    case kCmdProbe:
      if (f[2] != 0) return kStatusBadLength;
      break;
    default:
      return kStatusUnknownCommand;
  }
  return Sum(f.data(), f.size() - 1) == f.back() ? kStatusOk : kStatusBadChecksum;
}

struct Pty {
  int master = -1;
  int slave = -1;  // held open so the line keeps its settings and never reads as hung up
  std::string path;

  void Close() {
    if (slave >= 0) ::close(slave);
    if (master >= 0) ::close(master);
    slave = master = -1;
  }
};

Pty OpenPty() {
  Pty p;
  p.master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (p.master < 0) throw std::runtime_error("posix_openpt failed");
  // The slave side cannot be opened until the master has been granted and unlocked.
  if (::grantpt(p.master) != 0 || ::unlockpt(p.master) != 0) {
    p.Close();
    throw std::runtime_error("grantpt/unlockpt failed");
  }
  char name[128];
  // The reentrant form writes the slave path into the caller's buffer.
  if (::ptsname_r(p.master, name, sizeof name) != 0) {
    p.Close();
    throw std::runtime_error("ptsname failed");
  }
  p.path = name;
  // Opened non-blocking so that holding it never stalls the emulator.
  p.slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (p.slave < 0) {
    p.Close();
    throw std::runtime_error("cannot open " + p.path);
  }
  // Raw from the start: a cooked line would echo the replies back.
  termios t{};
  ::tcgetattr(p.slave, &t);
  ::cfmakeraw(&t);
  ::cfsetispeed(&t, B9600);
  ::cfsetospeed(&t, B9600);
  ::tcsetattr(p.slave, TCSANOW, &t);
  ::fcntl(p.master, F_SETFL, ::fcntl(p.master, F_GETFL) | O_NONBLOCK);
  return p;
}

// Creates each leading part of the path in turn, letting mkdir fail on parts that already exist,
// then checks that the whole path ended up a folder. For "/tmp/a/b" the search starts at 1, so it
// makes "/tmp", then "/tmp/a", then "/tmp/a/b".
void MakeFolder(const std::string& folder) {
  std::string path;
  std::size_t pos = 0;
  while (pos != std::string::npos) {
    pos = folder.find('/', pos + 1);
    path = folder.substr(0, pos);
    if (!path.empty()) ::mkdir(path.c_str(), 0700);
  }
  struct stat st{};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    throw std::runtime_error("cannot make the port folder " + folder);
  }
}

// Points `link` at `target`, replacing whatever stood there, in one rename.
void PlaceLink(const std::string& target, const std::string& link) {
  // The pid and the address of the target string keep the temporary name apart between processes
  // and between targets.
  const std::string temp = link + ".new" + std::to_string(::getpid()) + "-" +
                           std::to_string(reinterpret_cast<std::uintptr_t>(&target));
  ::unlink(temp.c_str());
  // The rename replaces an existing link in one step, so a reader of the link finds either the old
  // line or the new one, never no link at all.
  if (::symlink(target.c_str(), temp.c_str()) != 0 || ::rename(temp.c_str(), link.c_str()) != 0) {
    ::unlink(temp.c_str());
    throw std::runtime_error("cannot link " + link + " to " + target);
  }
}

std::string ReadLink(const std::string& link) {
  char buf[512];
  const ssize_t n = ::readlink(link.c_str(), buf, sizeof buf);
  // readlink adds no terminator, so its count is used. An error gives an empty string, and a
  // longer target comes back cut to 512 bytes.
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace

// ParseFault relies on these names, so each one must stay distinct. A value not listed falls back
// to "none".
std::string_view FaultName(Fault fault) {
  switch (fault) {
    case Fault::None: return "none";
    case Fault::Silent: return "silent";
    case Fault::Garbage: return "garbage";
    case Fault::ShortReply: return "short";
    case Fault::LateReply: return "late";
    case Fault::BadFirstByte: return "bad-first-byte";
    case Fault::HangUp: return "hangup";
    case Fault::Bursts: return "bursts";
    case Fault::JunkFirst: return "junk-first";
    case Fault::LateIntoNext: return "late-into-next";
    case Fault::CutGsm: return "cut-gsm";
    case Fault::Slow: return "slow";
    case Fault::StopsReading: return "stops-reading";
    case Fault::HangUpMidReply: return "hangup-mid-reply";
  }
  return "none";
}

// Compares the whole name exactly, case included, against each fault in kAllFaults. An unknown
// name gives nullopt.
std::optional<Fault> ParseFault(std::string_view name) {
  for (Fault f : kAllFaults) {
    if (FaultName(f) == name) return f;
  }
  return std::nullopt;
}

// Filled with spaces first. Then the IP goes at 0, the port at 15 and the APN text at 20, with a
// zero after the APN. Bytes 70 and 71 are set, and bytes 72 to the end are 0xFF.
GsmRecord DeviceEmulator::DefaultGsmRecord() {
  GsmRecord r;
  r.fill(0x20);
  const std::string_view ip = "192.168.0.1";
  const std::string_view port = "5000";
  const std::string_view apn = "\"internet\",\"\",\"\"";
  std::copy(ip.begin(), ip.end(), r.begin());
  std::copy(port.begin(), port.end(), r.begin() + 15);
  std::copy(apn.begin(), apn.end(), r.begin() + 20);
  // The APN text is 16 characters, so the zero lands at byte 36.
  r[20 + apn.size()] = 0x00;
  r[70] = 6;   // 60 s
  r[71] = 12;  // 60 s
  std::fill(r.begin() + 72, r.end(), 0xFF);
  return r;
}

struct DeviceEmulator::Impl {
  EmulatorOptions options;
  std::string linkPath;
  // The read end is polled next to the line. The destructor writes one byte to it to break any
  // wait.
  int wake[2] = {-1, -1};
  std::thread thread;
  std::atomic<bool> stopping{false};
  // Atomic because SetFault runs on the test thread while the thread reads the fault for each
  // frame.
  std::atomic<Fault> fault{Fault::None};

  // Guards pty, frames, repliesSent, bytes, gsm and calibration. The public methods take it, and
  // so does the thread when it changes these fields.
  mutable std::mutex mutex;
  mutable std::condition_variable received;
  Pty pty;  // replaced under the mutex after a hang-up
  std::vector<Bytes> frames;
  // Counts only replies written in full; WaitForRepliesSent waits on it.
  std::size_t repliesSent = 0;
  Bytes bytes;
  GsmRecord gsm = DefaultGsmRecord();
  std::optional<CalibrationRecord> calibration;

  // Bytes read but not yet part of a frame, with their arrival on the wire.
  std::deque<std::uint8_t> rx;
  Bytes heldReply;  // LateIntoNext: the reply to the frame before
  // When the last byte read counts as arrived. Under pacing this may lie ahead of now. It sets the
  // reply time and the incomplete-frame timeout.
  Clock::time_point lastArrival{};
  // When the simulated wire has finished carrying the byte before.
  Clock::time_point wireFreeAt{};

  void Log(const std::string& text) const {
    if (options.log) options.log(text);
  }

  // Sleeps until `until`, or less when the emulator stops. False when stopping.
  bool SleepUntil(Clock::time_point until) const {
    // Loops because ppoll may return early. The wake byte is written only at shutdown, with
    // stopping already set, so the loop then ends.
    while (!stopping) {
      const auto now = Clock::now();
      if (now >= until) return true;
      const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(until - now);
      // The wait is split into whole seconds and the remaining nanoseconds, so 1.25 s becomes {1,
      // 250000000}.
      timespec ts{static_cast<time_t>(left.count() / 1'000'000'000),
                  static_cast<long>(left.count() % 1'000'000'000)};
      pollfd p{wake[0], POLLIN, 0};
      ::ppoll(&p, 1, &ts, nullptr);
    }
    return false;
  }

  // One piece of a reply as it reaches the tool: `count` bytes at `at`.
  struct Delivery {
    Clock::time_point at;
    std::size_t count;
  };

  // When the bytes of a reply that starts out at `start` reach the tool: all at
  // once; with pacing each one byte time after the one before; through a USB
  // adapter in its packets.
  std::vector<Delivery> Deliveries(std::size_t size, Clock::time_point start) const {
    // Without pacing every byte crosses at start.
    std::vector<Clock::time_point> crossed(size, start);
    if (options.realisticPacing) {
      // Byte i crosses i + 1 byte times after start, so the first arrives one byte time in.
      for (std::size_t i = 0; i < size; ++i) crossed[i] = start + kByteTime * static_cast<long long>(i + 1);
    }
    std::vector<Delivery> out;
    // Without an adapter each byte is delivered by itself, at its crossing time.
    if (options.adapterLatencyMs <= 0) {
      for (std::size_t i = 0; i < size; ++i) out.push_back({crossed[i], 1});
      return out;
    }
    const std::size_t packet = static_cast<std::size_t>(std::max(1, options.adapterPacketBytes));
    const auto latency = std::chrono::milliseconds(options.adapterLatencyMs);
    // A packet starts at the first unsent byte and takes the bytes after it that crossed within
    // the latency window, up to the packet size. With 62-byte packets and 16 ms latency, a 7-byte
    // reply that crosses within 16 ms of its first byte goes as one delivery of 7 at that first
    // crossing + 16 ms. A run of 62 bytes goes the moment its 62nd byte crosses.
    for (std::size_t first = 0; first < size;) {
      const auto timerEnds = crossed[first] + latency;
      std::size_t end = first;
      while (end < size && end - first < packet && crossed[end] <= timerEnds) ++end;
      // A full packet goes at once; otherwise the latency timer sends what is in.
      out.push_back({end - first == packet ? crossed[end - 1] : timerEnds, end - first});
      first = end;
    }
    return out;
  }

  // Waits until at, then lays the deliveries out from the actual start. Partial writes are
  // retried. A failed write or shutdown drops the rest and counts no reply. An empty reply sends
  // and counts nothing.
  void Send(const Bytes& reply, Clock::time_point at) {
    if (reply.empty() || !SleepUntil(at)) return;
    const int fd = pty.master;
    std::size_t done = 0;
    for (const Delivery& d : Deliveries(reply.size(), Clock::now())) {
      if (!SleepUntil(d.at)) return;
      for (std::size_t end = done + d.count; done < end;) {
        const ssize_t n = ::write(fd, reply.data() + done, end - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
      }
    }
    {
      std::lock_guard lock(mutex);
      // Counted only once the last byte has been written.
      ++repliesSent;
    }
    received.notify_all();
  }

  // Waits until the tool has read every byte sent to it, or until `deadline`.
  void WaitUntilTaken(Clock::time_point deadline) {
    for (;;) {
      int waiting = 0;
      if (::ioctl(pty.slave, FIONREAD, &waiting) != 0 || waiting <= 0) return;
      if (Clock::now() >= deadline || !SleepUntil(Clock::now() + std::chrono::milliseconds(1))) return;
    }
  }

  // Bursts of burstBytes, the first at `at`, then one every burstGapMs.
  void SendInBursts(const Bytes& reply, Clock::time_point at) {
    // At least one byte per burst, so the loop always advances.
    const std::size_t size = static_cast<std::size_t>(std::max(1, options.burstBytes));
    for (std::size_t from = 0; from < reply.size(); from += size) {
      const auto to = reply.begin() + static_cast<std::ptrdiff_t>(std::min(reply.size(), from + size));
      Send(Bytes(reply.begin() + static_cast<std::ptrdiff_t>(from), to), at);
      // The gap is measured from the end of the previous burst's writes, not from its start.
      at = Clock::now() + std::chrono::milliseconds(options.burstGapMs);
    }
  }

  // A GSM read that passed gets the whole record. Everything else gets a one-byte status frame
  // that echoes the command. gsm is copied under the mutex because SetGsmRecord may change it at
  // the same time.
  Bytes Reply(const Bytes& frame, std::uint8_t status) {
    if (frame[3] == kCmdGsmRead && status == kStatusOk) {
      std::lock_guard lock(mutex);
      return Framed(kCmdGsmRead, Bytes(gsm.begin(), gsm.end()));
    }
    return Framed(frame[3], Bytes{status});
  }

  Bytes Spoil(Bytes reply, Fault f, std::uint8_t command) const {
    switch (f) {
      case Fault::Silent:
      case Fault::HangUp: return {};
      case Fault::Garbage: {
        // A fixed seed makes the garbage the same on every run; each byte takes the top 8 bits of
        // a linear congruential step. The first two bytes are then set to fixed values.
        std::uint32_t x = 0x9E3779B9u;
        for (auto& b : reply) {
          x = x * 1664525u + 1013904223u;
          b = static_cast<std::uint8_t>(x >> 24);
        }
        reply[0] = 0xA5;
        if (reply.size() > 1) reply[1] = 0x5A;
        return reply;
      }
      case Fault::ShortReply:
      // Half the reply, but at least one byte: 7 bytes become 3.
      case Fault::HangUpMidReply: reply.resize(std::max<std::size_t>(1, reply.size() / 2)); return reply;
      case Fault::BadFirstByte: reply[0] = 0x03; return reply;
      case Fault::JunkFirst: {
        Bytes noisy;
        // kJunk repeats in a cycle, so junkBytes 5 gives FF 00 7E FF 00 before the reply.
        for (int i = 0; i < options.junkBytes; ++i) noisy.push_back(kJunk[static_cast<std::size_t>(i) % sizeof kJunk]);
        noisy.insert(noisy.end(), reply.begin(), reply.end());
        return noisy;
      }
      case Fault::CutGsm: {
        // Keeps gsmCutAfterByte + 1 bytes, where a negative setting counts as 0 and keeps 1 byte.
        // Only GSM read replies longer than that are cut.
        const auto keep = static_cast<std::size_t>(std::max(0, options.gsmCutAfterByte)) + 1;
        if (command == kCmdGsmRead && keep < reply.size()) reply.resize(keep);
        return reply;
      }
      case Fault::None:
      case Fault::LateReply:
      case Fault::Bursts:
      case Fault::LateIntoNext:
      case Fault::Slow:
      case Fault::StopsReading: return reply;
    }
    return reply;
  }

  // Only frames that passed change state. A GSM write copies the record from just after the
  // header. A calibration write joins its two pieces around the zero filler.
  void Apply(const Bytes& frame, std::uint8_t status) {
    if (status != kStatusOk) return;
    std::lock_guard lock(mutex);
    if (frame[3] == kCmdGsmWrite) {
      std::copy(frame.begin() + kHeader, frame.begin() + kHeader + kGsmRecordSize, gsm.begin());
    } else if (frame[3] == kCmdWrite) {
      CalibrationRecord r;
      std::copy(frame.begin() + kHeader, frame.begin() + kHeader + kWriteFirstPiece, r.begin());
      std::copy(frame.begin() + kWriteTailFrom, frame.begin() + kWriteTailFrom + kWriteTailPiece,
                r.begin() + kWriteFirstPiece);
      calibration = r;
    }
  }

  // Closing the old line makes the tool see a hang-up. If the new line cannot be opened, fresh
  // keeps master at -1, and Run then idles in 50 ms steps. rx is cleared, so no half frame from
  // the old line carries over.
  void HangUpAndReturn() {
    Log("hanging up mid-frame");
    Pty fresh;
    try {
      fresh = OpenPty();
    } catch (const std::exception&) {
    }
    // The link moves first, so that whoever sees the hang-up finds the new line.
    if (!fresh.path.empty() && options.createLink) {
      try {
        PlaceLink(fresh.path, linkPath);
      } catch (const std::exception&) {
      }
    }
    {
      std::lock_guard lock(mutex);
      // Swapped under the mutex, so public readers see either the old line or the new one.
      pty.Close();
      pty = fresh;
    }
    rx.clear();
    Log("back on " + fresh.path);
  }

  // Takes whole frames off the front of rx and answers them.
  void Parse() {
    for (;;) {
      // Resynchronises by dropping every byte up to the next start byte.
      while (!rx.empty() && rx.front() != kStart) {
        Log("stray byte " + HexDump({rx.front()}));
        rx.pop_front();
      }
      // A start byte not followed by the marker was stray, so it is dropped and the search goes
      // on.
      if (rx.size() >= 2 && rx[1] != kMarker) {
        Log("stray byte " + HexDump({rx.front()}));
        rx.pop_front();
        continue;
      }
      const Fault f = fault.load();
      if (rx.size() < kHeader) return;
      // The hang-up comes once a header is in, before the frame is taken, so no frame is recorded.
      if (f == Fault::HangUp) {
        HangUpAndReturn();
        return;
      }
      std::uint8_t header[kHeader];
      std::copy(rx.begin(), rx.begin() + kHeader, header);
      const std::size_t length = FrameLength(header);
      // Waits for the rest of the frame; Run drops it if the rest never comes within
      // kIncompleteFrameGap.
      if (rx.size() < length) return;
      Bytes frame(rx.begin(), rx.begin() + static_cast<std::ptrdiff_t>(length));
      rx.erase(rx.begin(), rx.begin() + static_cast<std::ptrdiff_t>(length));
      const std::uint8_t status = Judge(frame);
      Apply(frame, status);
      {
        std::lock_guard lock(mutex);
        frames.push_back(frame);
      }
      received.notify_all();
      Log(DescribeFrame(frame, status));
      // The reply time counts from when the frame's last byte arrived on the wire, not from now.
      const auto end = lastArrival;
      // A silent device still records and applies the frame; it only sends no reply.
      if (f == Fault::Silent) continue;
      int delay = options.replyDelayMs;
      if (f == Fault::LateReply) delay = options.lateReplyMs;
      if (f == Fault::Slow) delay = options.thinkMs;
      const auto at = end + std::chrono::milliseconds(delay);
      Bytes reply = Spoil(Reply(frame, status), f, frame[3]);
      // The first frame sends nothing, because heldReply starts empty and Send skips empty
      // replies. Each later frame sends the reply held for the one before.
      if (f == Fault::LateIntoNext) {
        // This frame's reply waits for the next frame; the one held goes now.
        std::swap(reply, heldReply);
        Send(reply, at);
      } else if (f == Fault::Bursts) {
        SendInBursts(reply, at);
      } else if (f == Fault::HangUpMidReply) {
        // The hang-up comes while the tool reads: once it has taken the half sent.
        Send(reply, at);
        // The 3 s bound keeps a tool that never reads from holding the thread forever.
        WaitUntilTaken(Clock::now() + std::chrono::seconds(3));
        HangUpAndReturn();
        return;
      } else {
        Send(reply, at);
      }
    }
  }

  void Run() {
    std::uint8_t buf[512];
    while (!stopping) {
      // With bytes waiting, the poll ends when the incomplete-frame gap runs out, plus 1 ms so the
      // check below finds it expired. If the last arrival was 30 ms ago, the timeout is 71 ms.
      int timeout = -1;
      if (!rx.empty()) {
        const auto left = lastArrival + kIncompleteFrameGap - Clock::now();
        timeout = static_cast<int>(std::max<long long>(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(left).count() + 1));
      }
      // The fault is looked at again every 20 ms, so clearing it takes effect without a wake.
      if (fault.load() == Fault::StopsReading) {
        // Takes nothing off the line; looks again now and then for the fault to end.
        pollfd w{wake[0], POLLIN, 0};
        ::poll(&w, 1, 20);
        continue;
      }
      pollfd p[2] = {{wake[0], POLLIN, 0}, {pty.master, POLLIN, 0}};
      // With no line, because reopening failed, only the wake pipe is polled.
      const int r = ::poll(p, pty.master >= 0 ? 2 : 1, timeout);
      if (stopping) break;
      // EINTR just goes round the loop again.
      if (r < 0 && errno != EINTR) break;
      if (pty.master < 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        continue;
      }
      if (p[1].revents & POLLIN) {
        const ssize_t n = ::read(pty.master, buf, sizeof buf);
        if (n > 0) {
          const auto now = Clock::now();
          for (ssize_t i = 0; i < n; ++i) {
            // With pacing a byte is in once its eleven bits have crossed the
            // wire, after the byte before it.
            auto at = now;
            // Each byte arrives one byte time after the later of now and the end of the byte
            // before. Seven bytes read together thus arrive 1 to 7 byte times after now.
            if (options.realisticPacing) {
              at = std::max(now, wireFreeAt) + kByteTime;
              wireFreeAt = at;
            }
            lastArrival = at;
            rx.push_back(buf[i]);
          }
          {
            std::lock_guard lock(mutex);
            bytes.insert(bytes.end(), buf, buf + n);
          }
          // Parsing waits for the paced arrival of the last byte, so no reply can come sooner than
          // a real line allows.
          if (options.realisticPacing && !SleepUntil(lastArrival)) break;
          Parse();
          continue;
        }
      }
      // Bytes silent for 100 ms that never made a whole frame are thrown away.
      if (!rx.empty() && Clock::now() >= lastArrival + kIncompleteFrameGap) {
        Log("incomplete frame dropped: " + HexDump(Bytes(rx.begin(), rx.end())));
        rx.clear();
      }
    }
  }
};

// The COM number is checked before anything is opened. A failure after the pipe exists closes the
// line and the pipe, then rethrows. The thread starts last, once Impl is fully set up.
DeviceEmulator::DeviceEmulator(EmulatorOptions options) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.options = std::move(options);
  m.fault = m.options.fault;
  if (m.options.comNumber < 1 || m.options.comNumber > 42) throw std::runtime_error("COM number outside 1..42");
  if (::pipe2(m.wake, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("pipe failed");
  try {
    m.pty = OpenPty();
    if (m.options.createLink) {
      MakeFolder(m.options.portFolder);
      m.linkPath = m.options.portFolder + "/COM" + std::to_string(m.options.comNumber);
      PlaceLink(m.pty.path, m.linkPath);
    }
  } catch (...) {
    m.pty.Close();
    ::close(m.wake[0]);
    ::close(m.wake[1]);
    throw;
  }
  m.thread = std::thread([&m] { m.Run(); });
}

DeviceEmulator::~DeviceEmulator() {
  Impl& m = *impl_;
  // stopping is set before the wake byte, so the woken thread sees it and leaves its loop.
  m.stopping = true;
  const char c = 1;
  [[maybe_unused]] const ssize_t n = ::write(m.wake[1], &c, 1);
  m.thread.join();
  // The link is removed only while it still points to this emulator's current line.
  if (!m.linkPath.empty() && ReadLink(m.linkPath) == m.pty.path) ::unlink(m.linkPath.c_str());
  m.pty.Close();
  ::close(m.wake[0]);
  ::close(m.wake[1]);
}

std::string DeviceEmulator::DevicePath() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->pty.path;
}

std::string DeviceEmulator::LinkPath() const { return impl_->linkPath; }

std::vector<std::vector<std::uint8_t>> DeviceEmulator::ReceivedFrames() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->frames;
}

std::vector<std::uint8_t> DeviceEmulator::ReceivedBytes() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->bytes;
}

// Counts every frame since the last ClearReceived. It returns false if the count is not reached
// within the timeout.
bool DeviceEmulator::WaitForFrames(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(impl_->mutex);
  return impl_->received.wait_for(lock, timeout, [&] { return impl_->frames.size() >= count; });
}

// ClearReceived does not reset this count, so it runs from construction.
bool DeviceEmulator::WaitForRepliesSent(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(impl_->mutex);
  return impl_->received.wait_for(lock, timeout, [&] { return impl_->repliesSent >= count; });
}

// Replies sent, the GSM record and the calibration record are kept.
void DeviceEmulator::ClearReceived() {
  std::lock_guard lock(impl_->mutex);
  impl_->frames.clear();
  impl_->bytes.clear();
}

GsmRecord DeviceEmulator::GetGsmRecord() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->gsm;
}

void DeviceEmulator::SetGsmRecord(const GsmRecord& record) {
  std::lock_guard lock(impl_->mutex);
  impl_->gsm = record;
}

std::optional<CalibrationRecord> DeviceEmulator::LastCalibrationRecord() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->calibration;
}

// Returns the settings the tool gave the line. The mutex is held because the line may be swapped
// after a hang-up.
termios DeviceEmulator::LineSettings() const {
  std::lock_guard lock(impl_->mutex);
  termios t{};
  ::tcgetattr(impl_->pty.slave, &t);
  return t;
}

// Written at once, with no pacing and no fault applied. A partial write is not retried.
void DeviceEmulator::SendUnsolicited(const std::vector<std::uint8_t>& bytes) {
  std::lock_guard lock(impl_->mutex);
  if (impl_->pty.master < 0 || bytes.empty()) return;
  [[maybe_unused]] const ssize_t n = ::write(impl_->pty.master, bytes.data(), bytes.size());
}

// Bytes the tool has written that the emulator has not read yet; these pile up under StopsReading.
// It gives 0 when there is no line or the ioctl fails.
std::size_t DeviceEmulator::PendingFromTool() const {
  std::lock_guard lock(impl_->mutex);
  int pending = 0;
  if (impl_->pty.master < 0 || ::ioctl(impl_->pty.master, FIONREAD, &pending) != 0) return 0;
  return static_cast<std::size_t>(std::max(0, pending));
}

// The thread picks up the new fault on its next frame or loop pass.
void DeviceEmulator::SetFault(Fault fault) { impl_->fault = fault; }

Fault DeviceEmulator::GetFault() const { return impl_->fault.load(); }

}  // namespace tacho::emu
