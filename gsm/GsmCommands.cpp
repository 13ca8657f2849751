/*
 * The GSM page's two commands. Each takes the CommandLock and returns quietly when another command
 * is running, then describes its exchange as an ExchangePlan for RunCommandExchange. The read
 * judges the reply and fills the page from it. The write checks the entries, fills PayloadArea in
 * the beforeFrame hook and reports the acknowledgement.
 */
#include "GsmCommands.h"

#include "CommandExchange.h"
#include "Frames.h"
#include "GsmCheck.h"
#include "GsmRecord.h"

namespace tacho {

bool GsmReplyPasses(const std::array<std::uint8_t, kFrameBufferSize>& FrameBuffer) {
  return FrameBuffer[0] == kFrameStart || FrameBuffer[1] == kFrameMarker;
}

// A count above 76 means at least 77 bytes arrived, so index 76, the saving interval, is real data
// and not the zero fill.
bool GsmReplyWhole(std::size_t arrived) { return arrived > gsm::kReplyLastByte; }

void Read_GSM_ButtonClick(AppContext& app) {
  CommandLock lock(app.form, app.session);
  if (!lock) return;
  RunCommandExchange(app, lock,
                     {.word = "GSM_read",
                      .writeCount = kGsmReadFrameLength,
                      .readCount = kGsmReadReplyLength,
                      .reply = kGsmSettingsReply,
                      .judge = [&app](std::size_t arrived) {
                        // A failed or cut reply holds no settings: the technician's entries stay.
                        if (!GsmReplyPasses(app.session.FrameBuffer) || !GsmReplyWhole(arrived)) {
                          app.form.ShowMessageBox(kRetryMessage, kAttentionCaption);
                          return;
                        }
                        ShowGsm(app.session, app.form);
                      }});
}

void Write_GSM_ButtonClick(AppContext& app) {
  CommandLock lock(app.form, app.session);
  if (!lock) return;
  // The entries are read once: the record holds what was checked, whatever is
  // typed while the port opens.
  const GsmEntries entries = ReadGsmEntries(app.form);
  // A refusal returns before the port is touched; the boxes are already shown. A ConvertError from
  // CheckGsm leaves the click handler.
  if (CheckGsm(entries, app.form) != 1) return;
  RunCommandExchange(app, lock,
                     {.word = "GSM_write",
                      .writeCount = kGsmWriteFrameLength,
                      .readCount = kWriteReplyLength,
                      .reply = kAcknowledgementReply,
                      .beforeFrame = [&app, &entries] { FillGsm(entries, app.session.PayloadArea); },
                      .secondWait = true,
                      .judge = [&app](std::size_t arrived) { ShowWriteResult(app.session, app.form, arrived); }});
}

}  // namespace tacho
