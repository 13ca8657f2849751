/*
 * Converts between the GSM page's five entries and the 104-byte settings record. FillGsm writes
 * the record into the session's PayloadArea before the frame is built. ShowGsm reads it from the
 * FrameBuffer of a "GSM_read" reply, where record byte k stands at 5 + k, and puts the texts back
 * into the page. Texts pass through the Windows-1251 conversions, and each interval is one byte in
 * units of 10 or 5 seconds.
 */
#include "GsmRecord.h"

#include <algorithm>

#include "IntText.h"
#include "TextCodec.h"

namespace tacho {
namespace {

// Blanks the field, then copies the text from its first byte. Returns the
// number of bytes copied.
std::size_t PutTextField(const RecordTextField& field, std::u16string_view text,
                         std::array<std::uint8_t, kPayloadSize>& PayloadArea) {
  // The width check repeats here, so a text that never went through CheckGsm throws instead of
  // running into the next field.
  if (auto fault = FieldWidthFault(field, text)) throw FieldWidthError(std::move(*fault));
  const std::string bytes = ToAnsi(text);
  auto begin = PayloadArea.begin() + static_cast<std::ptrdiff_t>(field.offset);
  // A shorter text is padded with blanks: port "8080" fills bytes 15..18, and byte 19 stays 0x20.
  std::fill_n(begin, field.width, std::uint8_t{0x20});
  std::copy(bytes.begin(), bytes.end(), begin);
  return bytes.size();
}

// Within CheckGsm's ranges the quotient is at most 250 (2500 / 10) or 240 (1200 / 5), so it fits
// the byte; 25 seconds stores 2 and reads back as 20.
std::uint8_t IntervalByte(std::u16string_view seconds, int unit) {
  // Signed division cuts toward zero; the quotient's low 8 bits are stored.
  return static_cast<std::uint8_t>(StrToInt(seconds) / unit);
}

std::u16string TextFromReply(const std::array<std::uint8_t, kFrameBufferSize>& FrameBuffer,
                             const RecordTextField& field) {
  std::u16string text;
  // The address field, offset 0 and width 15, is read from reply bytes 5..19.
  const std::size_t start = gsm::kReplyRecordStart + field.offset;
  for (std::size_t i = start; i < start + field.width; ++i) {
    // Zero bytes are skipped rather than ending the text, so bytes after a zero terminator are
    // still taken, blanks included.
    if (FrameBuffer[i] != 0) text.push_back(AnsiCharToWide(FrameBuffer[i]));
  }
  return text;
}

// The byte is widened before multiplying: a stored 250 gives "2500".
std::u16string SecondsFromReply(std::uint8_t byte, int unit) { return IntToStr(std::int64_t{byte} * unit); }

}  // namespace

GsmEntries ReadGsmEntries(const IForm& form) {
  // The brace order follows GsmEntries' members: address, port, connection, sending interval,
  // saving interval.
  return {form.ReadText(ControlId::Edit_IP), form.ReadText(ControlId::Edit_port),
          form.ReadText(ControlId::Edit_operator), form.ReadText(ControlId::Edit_int_send),
          form.ReadText(ControlId::Edit_int_save)};
}

void PutGsmEntries(IForm& form, const GsmEntries& entries) {
  form.SetText(ControlId::Edit_IP, entries.address);
  form.SetText(ControlId::Edit_port, entries.port);
  form.SetText(ControlId::Edit_operator, entries.connection);
  form.SetText(ControlId::Edit_int_send, entries.sendInterval);
  form.SetText(ControlId::Edit_int_save, entries.saveInterval);
}

void FillGsm(const GsmEntries& entries, std::array<std::uint8_t, kPayloadSize>& PayloadArea) {
  // The 0xFF fill runs past the record's end, so bytes 72..103 and everything after them keep
  // 0xFF.
  std::fill_n(PayloadArea.begin(), kPayloadFillEnd, std::uint8_t{0xFF});
  PutTextField(kGsmTextFields[0], entries.address, PayloadArea);
  PutTextField(kGsmTextFields[1], entries.port, PayloadArea);
  const std::size_t length = PutTextField(kGsmTextFields[2], entries.connection, PayloadArea);
  // A connection string as wide as its field has no room for the zero byte.
  if (length < gsm::kConnectionWidth) PayloadArea[gsm::kConnection + length] = 0x00;
  PayloadArea[gsm::kSendInterval] = IntervalByte(entries.sendInterval, gsm::kSendIntervalUnit);
  PayloadArea[gsm::kSaveInterval] = IntervalByte(entries.saveInterval, gsm::kSaveIntervalUnit);
}

GsmEntries ShowGsm(const std::array<std::uint8_t, kFrameBufferSize>& FrameBuffer) {
  constexpr std::size_t r = gsm::kReplyRecordStart;
  return {TextFromReply(FrameBuffer, kGsmTextFields[0]), TextFromReply(FrameBuffer, kGsmTextFields[1]),
          TextFromReply(FrameBuffer, kGsmTextFields[2]),
          SecondsFromReply(FrameBuffer[r + gsm::kSendInterval], gsm::kSendIntervalUnit),
          SecondsFromReply(FrameBuffer[r + gsm::kSaveInterval], gsm::kSaveIntervalUnit)};
}

void ShowGsm(const Session& session, IForm& form) { PutGsmEntries(form, ShowGsm(session.FrameBuffer)); }

}  // namespace tacho
