// The encoding a settings file is read in, case by case: UTF-8 as today's
// editors save it without a mark, Windows-1251 as this tool writes it, and the
// boundary where Windows-1251 text happens to be valid UTF-8.
#include "SettingsEncoding.h"

#include <gtest/gtest.h>

#include <ostream>

#include "SettingsText.h"
#include "TextCodec.h"

namespace tacho {
namespace {

using enum SettingsEncoding;

struct EncodingCase {
  const char* name;
  std::string bytes;
  SettingsEncoding encoding;
  std::u16string text;  // the decoded text
};

void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

std::string W1251(std::u16string_view text) { return ToAnsi(text); }
std::string U8(std::u16string_view text) { return ToUtf8(text); }

class SettingsEncodingCases : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(SettingsEncodingCases, JudgesTheBytesAndDecodesThemSo) {
  const EncodingCase& c = GetParam();
  EXPECT_EQ(JudgeSettingsEncoding(c.bytes), c.encoding);
  EXPECT_EQ(DecodeSettingsBytes(c.bytes), c.text);
}

const EncodingCase kEncodingCases[] = {
    // Files saved by Notepad or a Linux editor: UTF-8 without a mark.
    {"Utf8RegistrationNumber", U8(u"А123ВС77\r\n"), Utf8, u"А123ВС77\r\n"},
    {"Utf8RegistrationNumberOfCTX", U8(u"С123ТХ77"), Utf8, u"С123ТХ77"},
    {"Utf8WorkshopDefault", U8(u"\r\nРФ\r\n"), Utf8, u"\r\nРФ\r\n"},
    {"Utf8NumberSignOnly", U8(u"№ 5"), Utf8, u"№ 5"},
    {"Utf8QuotesAndDash", U8(u"«Тахо» — 1"), Utf8, u"«Тахо» — 1"},
    {"Utf8WordsWithLowercase", U8(u"Иванов и сын"), Utf8, u"Иванов и сын"},
    {"Utf8LettersOfEveryRow", U8(u"ЁАПРЯ ёапряіїєґ"), Utf8, u"ЁАПРЯ ёапряіїєґ"},
    {"Utf8WordStartPairsBesideAnotherLetter", U8(u"ги Ю"), Utf8, u"ги Ю"},
    {"Utf8TextBeforeANul", U8(u"РФ") + std::string("\0\xFF", 2), Utf8, u"РФ"},
    // Files this tool writes: Windows-1251. Adjacent Cyrillic letters are never valid UTF-8.
    {"W1251RegistrationNumber", W1251(u"А123ВС77\r\n"), Windows1251, u"А123ВС77\r\n"},
    {"W1251WorkshopDefault", "\xD0\xD4\r\n", Windows1251, u"РФ\r\n"},
    {"W1251WordsWithLowercase", W1251(u"Иванов и сын"), Windows1251, u"Иванов и сын"},
    {"W1251SingleCapitalBeforeDigits", W1251(u"В12"), Windows1251, u"В12"},
    {"W1251NumberSign", W1251(u"№ 5"), Windows1251, u"№ 5"},
    // Windows-1251 text that is also valid UTF-8: a capital with "ё", "і", "ї", "є" or "ґ" stays 1251.
    {"W1251CapitalAndYoIsUtf8I", "\xD0\xB8", Windows1251, u"Рё"},
    {"W1251CapitalAndUkrainianI", W1251(u"Рі 7"), Windows1251, u"Рі 7"},
    {"W1251EveryWordStartPair", W1251(u"Рё Рі Рї Рє Рґ"), Windows1251, u"Рё Рі Рї Рє Рґ"},
    // ... and so does one whose UTF-8 reading gives a character Windows-1251 lacks.
    {"W1251CapitalAndCyrillicYoIsSlavonic", W1251(u"Сё"), Windows1251, u"Сё"},
    {"W1251GivesLatin1Letter", W1251(u"Г©"), Windows1251, u"Г©"},
    {"W1251GivesControlCharacter", "\xC2\x98", Windows1251, u"В\u0098"},
    // The other side of the boundary: UTF-8 whose only letters read as such pairs stays 1251.
    {"Utf8OnlyLowercaseIReadAs1251", U8(u"и"), Windows1251, u"Рё"},
    {"Utf8OutsideWindows1251ReadAs1251", U8(u"é"), Windows1251, u"Г©"},
    {"Utf8EmojiReadAs1251", U8(u"\U0001F600"), Windows1251, u"рџ\u0098Ђ"},
    // Malformed UTF-8 is Windows-1251.
    {"TruncatedSequence", "\xD0", Windows1251, u"Р"},
    {"OverlongSlash", "\xC0\xAF", Windows1251, u"АЇ"},
    {"OverlongThreeBytes", "\xE0\x80\xAF", Windows1251, u"аЂЇ"},
    {"Surrogate", "\xED\xA0\x80", Windows1251, u"н\u00A0Ђ"},
    {"BeyondU10FFFF", "\xF4\x90\x80\x80", Windows1251, u"ф\u0452ЂЂ"},
    {"LoneContinuation", "\xBB", Windows1251, u"»"},
    {"ValidThenMalformed", U8(u"РФ") + "\xD0", Windows1251, u"Р\u00A0Р¤Р"},
    // Without any multi-byte sequence both readings agree.
    {"Ascii", "A123BC77\r\n43", Windows1251, u"A123BC77\r\n43"},
    {"Empty", "", Windows1251, u""},
    // Marks decide before anything else, and are dropped.
    {"Utf8Mark", "\xEF\xBB\xBF" + U8(u"и"), Utf8Mark, u"и"},
    {"Utf16LeMark", std::string("\xFF\xFE\x38\x04", 4), Utf16LeMark, u"и"},
    {"Utf16BeMark", std::string("\xFE\xFF\x04\x38", 4), Utf16BeMark, u"и"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SettingsEncodingCases, ::testing::ValuesIn(kEncodingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A whole file as Notepad saves it, with the default workshop and a registration
// number: every line comes back, and the next save writes Windows-1251.
TEST(SettingsEncodingFile, Utf8FileLoadsAsWrittenAndSavesAs1251) {
  const std::vector<std::u16string> lines = {u"XTA21099012345678", u"А123ВС77", u"43", u"РФ"};
  std::string utf8;
  for (const std::u16string& line : lines) utf8 += ToUtf8(line) + "\r\n";
  EXPECT_EQ(DecodeSettingsText(utf8), lines);
  EXPECT_EQ(EncodeSettingsFile(DecodeSettingsText(utf8)),
            "XTA21099012345678\r\n\xC0\x31\x32\x33\xC2\xD1\x37\x37\r\n43\r\n\xD0\xD4\r\n");
}

}  // namespace
}  // namespace tacho
