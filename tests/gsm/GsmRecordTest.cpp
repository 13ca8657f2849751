// The GSM settings record: assembly from the entries and display from a reply.
#include "GsmRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "AppError.h"
#include "FormModel.h"
#include "TextCodec.h"
#include "WorkedFrames.h"
#include "WorkedGsmEntries.h"

namespace tacho {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Payload = std::array<std::uint8_t, kPayloadSize>;
using Frame = std::array<std::uint8_t, kFrameBufferSize>;

using test::kOtherPreset;
using test::WorkedGsmEntries;
using test::WorkedGsmRecord;

Bytes Repeat(std::uint8_t byte, std::size_t count) { return Bytes(count, byte); }

// Keeps only the first gsm::kRecordSize bytes of a payload, the record FillGsm assembles; the
// bytes after it are checked by the fill-end test.
Bytes RecordOf(const Payload& payload) { return Bytes(payload.begin(), payload.begin() + gsm::kRecordSize); }

Payload Filled(const GsmEntries& entries) {
  Payload payload{};
  FillGsm(entries, payload);
  return payload;
}

// A reply to "GSM_read" with the record bytes from byte 5.
Frame Reply(const Bytes& record, std::uint8_t b0 = 0x02, std::uint8_t b1 = 0x49) {
  Frame frame{};
  // The first two bytes default to 0x02 and 0x49 but can be set, so a test can show that ShowGsm
  // ignores them; bytes 2 to 4 stay zero.
  frame[0] = b0;
  frame[1] = b1;
  std::copy(record.begin(), record.end(), frame.begin() + gsm::kReplyRecordStart);
  return frame;
}

TEST(FillGsm, WorkedExampleGivesItsRecord) {
  ASSERT_EQ(WorkedGsmRecord().size(), gsm::kRecordSize);
  EXPECT_EQ(RecordOf(Filled(WorkedGsmEntries())), WorkedGsmRecord());
}

TEST(FillGsm, FillsUpToByte169AndLeavesTheRestOfThePayloadArea) {
  Payload payload;
  // Every byte starts as 0x5A, so a byte FillGsm never touches can be told apart from one it sets
  // to 0xFF.
  payload.fill(0x5A);
  FillGsm(WorkedGsmEntries(), payload);
  // Past the record and up to kPayloadFillEnd, FillGsm writes 0xFF. From there to the payload's
  // end it writes nothing.
  for (std::size_t i = gsm::kRecordSize; i < kPayloadFillEnd; ++i) EXPECT_EQ(payload[i], 0xFF) << i;
  for (std::size_t i = kPayloadFillEnd; i < kPayloadSize; ++i) EXPECT_EQ(payload[i], 0x5A) << i;
}

TEST(FillGsm, ReadsTheFiveFieldsOfThePage) {
  FormModel form;
  form.SetText(ControlId::Edit_IP, u"10.1.2.3");
  form.SetText(ControlId::Edit_port, u"21400");
  form.SetText(ControlId::Edit_operator, kOtherPreset);
  form.SetText(ControlId::Edit_int_send, u"40");
  form.SetText(ControlId::Edit_int_save, u"5");
  Session session;
  FillGsm(ReadGsmEntries(form), session.PayloadArea);
  // The typed address has no trailing blanks and the intervals are in seconds, yet reading the
  // page and filling give the worked record byte for byte.
  EXPECT_EQ(RecordOf(session.PayloadArea), WorkedGsmRecord());
}

TEST(FillGsm, ConnectionStringEndsWithAZeroByteOnlyWhenShorterThanItsField) {
  struct Case {
    std::size_t length;
    std::size_t zeroAt;  // 0: no zero byte in the field
  };
  // The connection field starts at byte 20. A length of 0 puts the zero byte at 20, 1 puts it at
  // 21, and 49 puts it at 69, the field's last byte. A length of 50 fills the field, so no zero
  // byte follows. A zeroAt of 0 can mean no zero byte because the field never starts at byte 0.
  for (const Case c : {Case{0, 20}, Case{1, 21}, Case{49, 69}, Case{50, 0}}) {
    SCOPED_TRACE(c.length);
    GsmEntries entries = WorkedGsmEntries();
    entries.connection = std::u16string(c.length, u'a');
    const Payload p = Filled(entries);
    for (std::size_t i = gsm::kConnection; i < gsm::kConnection + gsm::kConnectionWidth; ++i) {
      // Text bytes come first, then the single zero byte, then 0x20 blanks to the field's end.
      const std::uint8_t expected = i == c.zeroAt && c.zeroAt != 0 ? 0x00
                                    : i < gsm::kConnection + c.length ? 'a'
                                                                      : 0x20;
      EXPECT_EQ(p[i], expected) << i;
    }
    // The send byte after the field keeps the worked 4 (40 s / 10) at every length, so the text
    // never runs past its field.
    EXPECT_EQ(p[gsm::kSendInterval], 4);
  }
}

TEST(FillGsm, TextsTakeOneWindows1251ByteACharacter) {
  GsmEntries entries = WorkedGsmEntries();
  entries.connection = u"\"интернет\",\"я\",\"\"";
  const Payload p = Filled(entries);
  const std::string ansi = ToAnsi(entries.connection);
  const Bytes expected(ansi.begin(), ansi.end());
  ASSERT_EQ(expected.size(), entries.connection.size());
  EXPECT_EQ(Bytes(p.begin() + gsm::kConnection, p.begin() + gsm::kConnection + expected.size()), expected);
  EXPECT_EQ(p[gsm::kConnection + 1], 0xE8);  // и
  // The text is shorter than its field, so the zero byte follows right after its last byte.
  EXPECT_EQ(p[gsm::kConnection + expected.size()], 0x00);
}

TEST(FillGsm, IntervalBytesAreTheSecondsDividedCutTowardZero) {
  struct Case {
    const char16_t* send;
    const char16_t* save;
    std::uint8_t sendByte;
    std::uint8_t saveByte;
  };
  // The send byte is the seconds divided by 10 and the save byte the seconds divided by 5, cut
  // toward zero and kept to the low eight bits. For example, 2499/10 = 249.9 gives 249, -15/10 =
  // -1.5 gives -1 stored as 0xFF, and 2560/10 = 256 wraps to 0.
  for (const Case c : {Case{u"2500", u"1200", 0xFA, 0xF0}, Case{u"2499", u"1199", 249, 239},
                       Case{u"45", u"7", 4, 1}, Case{u"10", u"5", 1, 1}, Case{u"9", u"4", 0, 0},
                       Case{u"-15", u"-9", 0xFF, 0xFF}, Case{u"2560", u"1280", 0, 0}}) {
    SCOPED_TRACE(std::string(ToAnsi(c.send)) + " " + ToAnsi(c.save));
    GsmEntries entries = WorkedGsmEntries();
    entries.sendInterval = c.send;
    entries.saveInterval = c.save;
    const Payload p = Filled(entries);
    EXPECT_EQ(p[gsm::kSendInterval], c.sendByte);
    EXPECT_EQ(p[gsm::kSaveInterval], c.saveByte);
  }
}

TEST(FillGsm, IntervalThatIsNoNumberRaisesTheConversionError) {
  GsmEntries entries = WorkedGsmEntries();
  // A trailing blank is not trimmed, so the text is no integer and FillGsm throws ConvertError.
  entries.saveInterval = u"5 ";
  Payload p{};
  EXPECT_THROW(FillGsm(entries, p), ConvertError);
}

TEST(FillGsm, TextWiderThanItsFieldIsRefusedNotCut) {
  struct Case {
    std::u16string GsmEntries::*member;
    std::size_t width;
  };
  for (const Case c : {Case{&GsmEntries::address, 15}, Case{&GsmEntries::port, 5},
                       Case{&GsmEntries::connection, 50}}) {
    SCOPED_TRACE(c.width);
    GsmEntries entries = WorkedGsmEntries();
    // Writing through the member pointer lets one loop cover the three texts: exactly the width is
    // accepted, and one character more throws FieldWidthError.
    entries.*c.member = std::u16string(c.width, u'7');
    EXPECT_NO_THROW(Filled(entries));
    entries.*c.member = std::u16string(c.width + 1, u'7');
    Payload p{};
    EXPECT_THROW(FillGsm(entries, p), FieldWidthError);
  }
}

TEST(ShowGsm, WorkedExampleReadsBackWithBlanksKeptAndTheZeroByteSkipped) {
  const GsmEntries shown = ShowGsm(Reply(WorkedGsmRecord()));
  EXPECT_EQ(shown.address, u"10.1.2.3       ");
  EXPECT_EQ(shown.port, u"21400");
  // The worked connection has a zero byte right after its text. ShowGsm drops that byte and keeps
  // the 38 blanks after it, so 49 of the field's 50 bytes come back.
  EXPECT_EQ(shown.connection, kOtherPreset + std::u16string(38, u' '));
  EXPECT_EQ(shown.connection.size(), 49u);
  // Interval bytes are shown back in seconds: send byte 4 times 10 gives 40, and save byte 1 times
  // 5 gives 5.
  EXPECT_EQ(shown.sendInterval, u"40");
  EXPECT_EQ(shown.saveInterval, u"5");
}

TEST(ShowGsm, WritingTheReadEntriesBackMovesOnlyTheZeroByte) {
  const Bytes rewritten = RecordOf(Filled(ShowGsm(Reply(WorkedGsmRecord()))));
  Bytes expected = WorkedGsmRecord();
  // The 49 characters read back include the blanks, so a refill puts a blank where the zero byte
  // was (byte 31) and the zero byte into byte 69.
  expected[31] = 0x20;
  expected[69] = 0x00;
  EXPECT_EQ(rewritten, expected);
}

TEST(ShowGsm, ConnectionStringsOf49And50BytesSurviveARoundTrip) {
  // At 49 the zero byte sits in byte 69 and is skipped on reading, and at 50 there is none. Either
  // way a second fill gives the same record.
  for (std::size_t length : {49u, 50u}) {
    GsmEntries entries = WorkedGsmEntries();
    entries.connection = std::u16string(length, u'q');
    const Payload once = Filled(entries);
    const Payload twice = Filled(ShowGsm(Reply(RecordOf(once))));
    EXPECT_EQ(RecordOf(twice), RecordOf(once)) << length;
  }
}

TEST(ShowGsm, AllZeroReplyGivesEmptyTextsAndZeroIntervals) {
  // Frame{} is zero throughout, header included: every zero byte is skipped, leaving empty texts,
  // and the zero interval bytes show as 0.
  const GsmEntries shown = ShowGsm(Frame{});
  EXPECT_EQ(shown, (GsmEntries{u"", u"", u"", u"0", u"0"}));
}

TEST(ShowGsm, AllFfReplyGivesLettersYaAndIntervalsOutOfRange) {
  // Each 0xFF byte reads as я, and the interval bytes of 255 give 255*10 = 2550 and 255*5 = 1275
  // seconds.
  const GsmEntries shown = ShowGsm(Reply(Repeat(0xFF, gsm::kRecordSize)));
  EXPECT_EQ(shown.address, std::u16string(15, u'я'));
  EXPECT_EQ(shown.port, std::u16string(5, u'я'));
  EXPECT_EQ(shown.connection, std::u16string(50, u'я'));
  EXPECT_EQ(shown.sendInterval, u"2550");
  EXPECT_EQ(shown.saveInterval, u"1275");
}

TEST(ShowGsm, ZeroBytesInsideAFieldAreSkippedAndTheRestKept) {
  Bytes record = WorkedGsmRecord();
  // The three zero bytes are dropped and every blank is kept, so these 15 bytes give 12
  // characters.
  const Bytes address = {0x31, 0x30, 0x00, 0x2E, 0x31, 0x20, 0x00, 0x00, 0x32, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};
  std::copy(address.begin(), address.end(), record.begin());
  // Byte 16 is the port's second byte, the 1 of 21400, so the port reads 2400.
  record[16] = 0x00;
  EXPECT_EQ(ShowGsm(Reply(record)).address, u"10.1 2      ");
  EXPECT_EQ(ShowGsm(Reply(record)).port, u"2400");
}

TEST(ShowGsm, ReadsOnlyReplyBytes5To76) {
  Frame frame = Reply(WorkedGsmRecord(), 0xAA, 0xBB);
  // Bytes 0 to 4 and everything from 77 on are changed, yet the entries match, so ShowGsm reads
  // only the 72 bytes from 5 to 76.
  frame[2] = frame[3] = frame[4] = 0x33;
  for (std::size_t i = 77; i < kFrameBufferSize; ++i) frame[i] = 0x41;
  EXPECT_EQ(ShowGsm(frame), ShowGsm(Reply(WorkedGsmRecord())));
}

TEST(ShowGsm, IntervalsAtTheLimitsReadBackAsSeconds) {
  Bytes record = WorkedGsmRecord();
  record[gsm::kSendInterval] = 249;
  record[gsm::kSaveInterval] = 240;
  const GsmEntries shown = ShowGsm(Reply(record));
  EXPECT_EQ(shown.sendInterval, u"2490");
  EXPECT_EQ(shown.saveInterval, u"1200");
}

TEST(ShowGsm, PutsTheFiveTextsIntoThePage) {
  FormModel form;
  // A selection is set first so the test can show that ShowGsm leaves the combo box as it was.
  form.SelectIndex(ControlId::sComboBox3, 3);
  Session session;
  session.FrameBuffer = Reply(WorkedGsmRecord());
  // This overload takes the reply from session.FrameBuffer and puts the five texts into their edit
  // boxes.
  ShowGsm(session, form);
  EXPECT_EQ(form.ReadText(ControlId::Edit_IP), u"10.1.2.3       ");
  EXPECT_EQ(form.ReadText(ControlId::Edit_port), u"21400");
  EXPECT_EQ(form.ReadText(ControlId::Edit_operator).size(), 49u);
  EXPECT_EQ(form.ReadText(ControlId::Edit_int_send), u"40");
  EXPECT_EQ(form.ReadText(ControlId::Edit_int_save), u"5");
  EXPECT_EQ(form.SelectedIndex(ControlId::sComboBox3), 3);
}

}  // namespace
}  // namespace tacho
