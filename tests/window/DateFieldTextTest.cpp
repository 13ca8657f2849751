// The masked date field's rules that both front ends apply: a date's text and
// the date a text names, fitting a text set by program, typing and erasing.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "DateFieldText.h"
#include "TextCodec.h"

namespace tacho {
namespace {

// One case of fitting a text set by program: `set` goes into FitDateFieldText and `held` is what
// the field must then hold; `name` becomes the suffix of the test's name through the lambda at the
// end of the instantiation.
struct DateFitCase {
  const char* name;
  std::u16string_view set;
  std::u16string_view held;
};

class DateFieldFit : public ::testing::TestWithParam<DateFitCase> {};

TEST_P(DateFieldFit, TextSetByProgram) {
  // The texts are compared as UTF-8 so that a failure prints them readably; the second check makes
  // every fitted text, whatever went in, keep the field's form.
  const std::u16string held = FitDateFieldText(GetParam().set);
  EXPECT_EQ(ToUtf8(held), ToUtf8(GetParam().held));
  EXPECT_TRUE(HasDateFieldForm(held));
}

// A text already of the field's form is kept as it is, blanks included; any other text keeps only
// its digits and dots and is refit. For "1.2.2024", the dot after "1" moves on to the dot's place
// and leaves a blank: "1 .2 .2024". For "2024-01-05", the dashes are dropped and the digits
// 20240105 fill the digit places in turn: "20.24.0105". For " 5.1.2014", the text lacks the form,
// so its leading space is dropped like any other.
INSTANTIATE_TEST_SUITE_P(
    Texts, DateFieldFit,
    ::testing::Values(DateFitCase{"FullDate", u"25.12.2014", u"25.12.2014"},
                      DateFitCase{"Blank", u"  .  .    ", u"  .  .    "},
                      DateFitCase{"BlanksBetweenDigitsKept", u"1 .0 .2 24", u"1 .0 .2 24"},
                      DateFitCase{"Empty", u"", u"  .  .    "},
                      DateFitCase{"ShortDayAndMonth", u"1.2.2024", u"1 .2 .2024"},
                      DateFitCase{"DigitsOnly", u"25122014", u"25.12.2014"},
                      DateFitCase{"OtherSeparatorsDropped", u"2024-01-05", u"20.24.0105"},
                      DateFitCase{"LettersDropped", u"ab12cd", u"12.  .    "},
                      DateFitCase{"TooLongCut", u"25.12.20141999", u"25.12.2014"},
                      DateFitCase{"LeadingBlankOfTheFormKept", u" 5.12.2014", u" 5.12.2014"},
                      DateFitCase{"SpacesOutsideTheFormDropped", u" 5.1.2014", u"5 .1 .2014"}),
    [](const auto& info) { return std::string(info.param.name); });

// One key on the field: the selection [selStart, selEnd) of `before`, the text typed or pasted,
// and the text and caret the key leaves.
struct EditCase {
  const char* name;
  std::u16string_view before;
  std::size_t selStart;
  std::size_t selEnd;
  std::u16string_view input;  // empty: Backspace
  std::u16string_view after;
  std::size_t caret;
};

class DateFieldTyping : public ::testing::TestWithParam<EditCase> {};

TEST_P(DateFieldTyping, LeavesTextAndCaret) {
  const EditCase& c = GetParam();
  // An empty `input` stands for Backspace, so it is routed to the backward erase instead of an
  // insertion.
  const DateFieldEdit got = c.input.empty() ? EraseInDateField(c.before, c.selStart, c.selEnd, /*backwards=*/true)
                                            : InsertIntoDateField(c.before, c.selStart, c.selEnd, c.input);
  EXPECT_EQ(ToUtf8(got.text), ToUtf8(c.after));
  EXPECT_EQ(got.caret, c.caret);
}

// For "SecondDigitSkipsTheDot", the 1 goes into place 1 and the caret jumps over the dot at 2 to
// 3. For "SelectionBlankedThenTyped", places 0 to 4 of "25.12.2014" are blanked with their dots
// kept, and then the 0 goes into place 0: "0 .  .2014", caret 1. For "BackspaceSkipsTheDot", the
// caret at 3 passes the dot and blanks place 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, DateFieldTyping,
    ::testing::Values(EditCase{"DigitIntoBlank", u"  .  .    ", 0, 0, u"3", u"3 .  .    ", 1},
                      EditCase{"SecondDigitSkipsTheDot", u"3 .  .    ", 1, 1, u"1", u"31.  .    ", 3},
                      EditCase{"DigitAtTheDotGoesBehindIt", u"31.  .    ", 2, 2, u"1", u"31.1 .    ", 4},
                      EditCase{"DigitOverwrites", u"25.12.2014", 0, 0, u"1", u"15.12.2014", 1},
                      EditCase{"LetterRefused", u"25.12.2014", 3, 3, u"x", u"25.12.2014", 3},
                      EditCase{"DotJumpsToTheMonth", u"3 .  .    ", 1, 1, u".", u"3 .  .    ", 3},
                      EditCase{"DotBehindADotDoesNothing", u"31.  .    ", 3, 3, u".", u"31.  .    ", 3},
                      EditCase{"NothingAfterTheEnd", u"25.12.2014", 10, 10, u"7", u"25.12.2014", 10},
                      EditCase{"SelectionBlankedThenTyped", u"25.12.2014", 0, 5, u"0", u"0 .  .2014", 1},
                      EditCase{"PasteFitsFromTheCaret", u"  .  .    ", 3, 3, u"12.2030", u"  .12.2030", 10},
                      EditCase{"BackspaceBlanks", u"25.12.2014", 2, 2, u"", u"2 .12.2014", 1},
                      EditCase{"BackspaceSkipsTheDot", u"25.12.2014", 3, 3, u"", u"2 .12.2014", 1},
                      EditCase{"BackspaceAtTheStart", u"25.12.2014", 0, 0, u"", u"25.12.2014", 0},
                      EditCase{"BackspaceOnSelection", u"25.12.2014", 1, 7, u"", u"2 .  . 014", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DateFieldDelete, BlanksForwardAndKeepsTheDots) {
  // Delete at the caret on the dot in place 2 passes it and blanks place 3, leaving the caret at
  // 4. At the end, place 10, there is nothing to delete, and text and caret stay.
  EXPECT_EQ(EraseInDateField(u"25.12.2014", 2, 2, /*backwards=*/false), (DateFieldEdit{u"25. 2.2014", 4}));
  EXPECT_EQ(EraseInDateField(u"25.12.2014", 10, 10, /*backwards=*/false), (DateFieldEdit{u"25.12.2014", 10}));
}

TEST(DateFieldText, OfADateIsDayMonthYearWithLeadingZeros) {
  // Day and month are padded to two digits and the year to four, so year 987 reads "0987".
  EXPECT_EQ(ToUtf8(DateFieldTextOf({.year = 2027, .month = 3, .day = 5})), "05.03.2027");
  EXPECT_EQ(ToUtf8(DateFieldTextOf({.year = 987, .month = 12, .day = 31})), "31.12.0987");
}

struct ParseCase {
  const char* name;
  std::u16string_view text;
  // nullopt where the text names no date.
  std::optional<CivilDate> date;
};

class DateInFieldText : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DateInFieldText, NamesADateOnlyWhenFullAndOnTheCalendar) {
  EXPECT_EQ(DateInField(GetParam().text), GetParam().date);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DateInFieldText,
    ::testing::Values(ParseCase{"FullDate", u"15.06.2027", CivilDate{2027, 6, 15}},
                      ParseCase{"LeapDay", u"29.02.2024", CivilDate{2024, 2, 29}},
                      ParseCase{"NoLeapDay", u"29.02.2023", std::nullopt},
                      ParseCase{"Blank", u"  .  .    ", std::nullopt},
                      ParseCase{"BlankInTheDay", u" 1.03.2024", std::nullopt},
                      ParseCase{"BlankInTheYear", u"01.03.202 ", std::nullopt},
                      ParseCase{"MonthThirteen", u"01.13.2024", std::nullopt},
                      ParseCase{"DayZero", u"00.03.2024", std::nullopt},
                      ParseCase{"YearZero", u"01.03.0000", std::nullopt},
                      ParseCase{"OtherSeparators", u"01-03-2024", std::nullopt},
                      ParseCase{"Longer", u"01.03.20245", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tacho
