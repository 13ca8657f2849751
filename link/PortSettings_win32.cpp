/*
 * Copies the reported block and overwrites only the line fields, so handshaking stays as reported.
 */
#include "PortSettings_win32.h"

#include "PortSettings.h"

namespace tacho {

// Ties the shared plain values to the platform's constants.
static_assert(kDcbFields.Parity == EVENPARITY && kDcbFields.StopBits == ONESTOPBIT);

DCB DeviceDcb(const DCB& reported) {
  DCB dcb = reported;
  dcb.BaudRate = kDcbFields.BaudRate;
  dcb.ByteSize = kDcbFields.ByteSize;
  dcb.Parity = kDcbFields.Parity;
  dcb.StopBits = kDcbFields.StopBits;
  dcb.DCBlength = sizeof(DCB);
  dcb.fNull = FALSE;
  return dcb;
}

}  // namespace tacho
