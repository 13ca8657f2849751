/*
 * Probes one port. A bare open and close tests whether the port opens at all; then a configured
 * reopen, the probe write, a wait and a read decide whether the device answers. ClosePortAtEnd
 * closes the port on the early returns too.
 */
#include "DeviceSearch.h"

#include <algorithm>
#include <array>

#include "Frames.h"
#include "PortSteps.h"

namespace tacho {

ProbeResult ProbePort(SerialPort& port, int index, IWaiter& waiter) {
  ClosePortAtEnd closer(waiter, port);
  bool opened = false;
  OpenFailure why = OpenFailure::None;
  waiter.RunBlocking([&] {
    port.OpenPort(index);
    opened = port.IsOpen();
    why = port.LastOpenFailure();
    // The first open is only a test and is closed at once, so SetupPort starts from a closed port.
    port.Close();
  });
  if (!opened) return {ProbeOutcome::NotOpened, why};
  bool reopened = false;
  waiter.RunBlocking([&] {
    reopened = port.SetupPort(index);
    why = port.LastOpenFailure();
  });
  if (!reopened) return {ProbeOutcome::ReopenFailed, why};
  // The whole buffer is cleared: the seventh byte written is 0x00.
  std::array<std::uint8_t, kProbeReplyLength> probe{};
  std::copy(kProbeFrame.begin(), kProbeFrame.end(), probe.begin());
  waiter.RunBlocking([&] { port.Write(probe.data(), kProbeWriteLength); });
  // Clearing before the read matters: the frame itself starts 02 49, so leftover frame bytes would
  // look like an answer.
  probe.fill(0);
  waiter.ResponsiveDelay(kProbeWaitMs);
  waiter.RunBlocking([&] { port.Read(probe.data(), probe.size()); });
  closer.Close();
  return {probe[0] == kFrameStart && probe[1] == kFrameMarker ? ProbeOutcome::Answered : ProbeOutcome::Silent};
}

}  // namespace tacho
