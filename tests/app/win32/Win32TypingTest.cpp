// Typing and pasting into the Win32 window's fields: limits, digits only, the
// first line of a paste, and the date field's mask.
#include "Win32WindowFixture.h"

#include <algorithm>
#include <string>

#include "Win32Text.h"

namespace tacho {
namespace {

// One case: the field, the keys sent to it one WM_CHAR each, and the text it must hold afterwards.
// `name` becomes the test's suffix.
struct TypingCase {
  const char* name;
  ControlId field;
  std::wstring_view keys;
  std::u16string_view expected;
};

// Parameterized over the window fixture, so each case gets a freshly shown window.
class Win32Typing : public Win32Window, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(Win32Typing, LeavesTheText) {
  const TypingCase& c = GetParam();
  // The field is cleared first, so the expected text is only what the typing left.
  form.SetText(c.field, u"");
  Type(c.field, c.keys);
  EXPECT_EQ(form.ReadText(c.field), c.expected);
}

// Worked cases: 21 letters into the VIN keep the first 17. In "1.3.2024" each dot leaves a blank
// in its part and jumps to the next one, which gives "1 .3 .2024". In "0103\b\b" the two
// backspaces blank the month again, leaving "01.  .    ".
INSTANTIATE_TEST_SUITE_P(
    Fields, Win32Typing,
    ::testing::Values(
        TypingCase{"VinStopsAtSeventeen", ControlId::sEdit_VIN, L"ABCDEFGHIJKLMNOPQRSTU", u"ABCDEFGHIJKLMNOPQ"},
        TypingCase{"PortRefusesLetters", ControlId::Edit_port, L"8a0b8", u"808"},
        TypingCase{"IntervalStopsAtFour", ControlId::Edit_int_send, L"123456", u"1234"},
        TypingCase{"NoLimitOnW", ControlId::sEdit_W, L"12345678901234567890", u"12345678901234567890"},
        TypingCase{"DateDigitsGoIntoTheMask", ControlId::sDateEdit2, L"01032024", u"01.03.2024"},
        TypingCase{"DateRefusesLetters", ControlId::sDateEdit2, L"0x1", u"01.  .    "},
        TypingCase{"DateDotMovesToTheMonth", ControlId::sDateEdit2, L"1.3.2024", u"1 .3 .2024"},
        TypingCase{"DateBackspaceBlanks", ControlId::sDateEdit2, L"0103\b\b", u"01.  .    "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Win32Window, PasteKeepsTheFirstLineAndRefusesLettersInDigitsOnlyFields) {
  // Puts `text` on the clipboard as CF_UNICODETEXT, clears the field, and sends WM_PASTE. After
  // SetClipboardData the clipboard owns the memory, so it is not freed here.
  auto paste = [this](ControlId id, const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(form.Handle()));
    EmptyClipboard();
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    // Copies size + 1 characters so the terminating zero goes along, as CF_UNICODETEXT requires.
    std::copy(text.c_str(), text.c_str() + text.size() + 1, static_cast<wchar_t*>(GlobalLock(data)));
    GlobalUnlock(data);
    SetClipboardData(CF_UNICODETEXT, data);
    CloseClipboard();
    form.SetText(id, u"");
    SendMessageW(Of(id), WM_PASTE, 0, 0);
  };
  paste(ControlId::sEdit_VRN, L"А123ВС77\r\nsecond line");
  EXPECT_EQ(form.ReadText(ControlId::sEdit_VRN), u"А123ВС77");
  paste(ControlId::sEdit_VIN, L"ABCDEFGHIJKLMNOPQRSTU");
  EXPECT_EQ(form.ReadText(ControlId::sEdit_VIN), u"ABCDEFGHIJKLMNOPQ");
  // "80a" holds a letter, so the whole paste is refused and the field stays empty. It is not cut
  // down to "80". "8080\n9" keeps only its first line.
  paste(ControlId::Edit_port, L"80a");
  EXPECT_EQ(form.ReadText(ControlId::Edit_port), u"");
  paste(ControlId::Edit_port, L"8080\n9");
  EXPECT_EQ(form.ReadText(ControlId::Edit_port), u"8080");
  paste(ControlId::sDateEdit2, L"1.2.2030");
  EXPECT_EQ(form.ReadText(ControlId::sDateEdit2), u"1 .2 .2030");
}

}  // namespace
}  // namespace tacho
