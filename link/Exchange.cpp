/*
 * Runs a command's exchange in a fixed order and calls the plan's hooks at fixed points. A port
 * that did not open does not stop the sequence: the frame is still built and written, and the
 * judgement sees what arrived.
 */
#include "Exchange.h"

#include <algorithm>
#include <vector>

#include "Frames.h"
#include "PortSteps.h"

namespace tacho {

void RunDeviceExchange(IWaiter& waiter, Session& s, SerialPort& port, const ExchangePlan& plan) {
  ClosePortAtEnd closer(waiter, port);
  const int index = s.PortIndex;
  bool opened = false;
  OpenFailure why = OpenFailure::None;
  waiter.RunBlocking([&] {
    opened = port.SetupPort(index);
    why = port.LastOpenFailure();
  });
  // No return follows, so the judgement still runs and shows its own box.
  if (!opened && plan.portNotOpened) plan.portNotOpened(why);
  if (plan.beforeFrame) plan.beforeFrame();
  BuildFrame(s, plan.word);
  // The worker writes from its own copy and reads into its own buffer: the
  // session's areas are touched on the user-interface thread only.
  const std::size_t writeCount = std::min(plan.writeCount, s.FrameBuffer.size());
  const std::vector<std::uint8_t> frame(s.FrameBuffer.begin(), s.FrameBuffer.begin() + writeCount);
  waiter.RunBlocking([&] { port.Write(frame.data(), frame.size()); });
  // The buffer is zeroed, so frame bytes cannot pass for reply bytes beyond those that arrived.
  s.FrameBuffer.fill(0);
  waiter.ResponsiveDelay(kReplyWaitMs);
  const std::size_t readCount = std::min(plan.readCount, s.FrameBuffer.size());
  std::vector<std::uint8_t> reply(readCount, 0);
  std::size_t arrived = 0;
  waiter.RunBlocking([&] { arrived = port.Read(reply.data(), reply.size(), plan.reply); });
  // Only the bytes that arrived are copied; the rest stay zero from the fill.
  std::copy(reply.begin(), reply.begin() + static_cast<std::ptrdiff_t>(arrived), s.FrameBuffer.begin());
  if (plan.secondWait) waiter.ResponsiveDelay(kReplyWaitMs);
  if (plan.judge) plan.judge(arrived);
  closer.Close();
}

bool WriteAcknowledged(const Session& session, std::size_t arrived) {
  // "arrived > 5" means byte 5 really came, so a zero left by the fill does not count as kReplyOk.
  return arrived > kReplyStatusAt && session.FrameBuffer[0] == kFrameStart &&
         session.FrameBuffer[kReplyStatusAt] == kReplyOk;
}

}  // namespace tacho
