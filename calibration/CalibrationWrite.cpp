#include "CalibrationWrite.h"

#include "CalibrationCheck.h"
#include "CalibrationRecord.h"
#include "DateFields.h"
#include "CommandExchange.h"
#include "Frames.h"

namespace tacho {

void Write_Kalibr_ButtonClick(AppContext& app) {
  CommandLock lock(app.form, app.session);
  if (!lock) return;
  // The entries are read once: the record holds what was checked.
  const CalibrationEntries entries = ReadCalibrationEntries(app.form);
  if (CheckCalibration(entries, app.form) != 0) return;
  // The record is assembled before any port is opened, so a refused entry sends nothing.
  try {
    FillCalibration(entries, app.session.PayloadArea);
  } catch (const DateRangeError& e) {
    app.form.ShowMessageBox(e.message(), kAttentionCaption);
    return;
  }
  RunCommandExchange(app, lock,
                     {.word = "write",
                      .writeCount = kWriteFrameLength,
                      .readCount = kWriteReplyLength,
                      .reply = kAcknowledgementReply,
                      .judge = [&app](std::size_t arrived) { ShowWriteResult(app.session, app.form, arrived); }});
}

}  // namespace tacho
