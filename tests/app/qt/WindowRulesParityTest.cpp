// The Qt window and the Win32 window apply the same date field rules: the Qt
// date field against the toolkit-free rules the Win32 one uses.
#include <gtest/gtest.h>

#include <QTest>

#include "DateEdit.h"
#include "DateFieldText.h"
#include "QtPrint.h"

namespace tacho {
namespace {

// The name becomes the test's suffix through the instantiation's name lambda.
struct DateCase {
  const char* name;
  std::u16string_view text;
};

class DateRuleParity : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateRuleParity, TextSetByProgram) {
  DateEdit field(nullptr);
  field.SetFieldText(Q(GetParam().text));
  // A text set by program must end up as FitDateFieldText makes it.
  EXPECT_EQ(field.FieldText(), Q(FitDateFieldText(GetParam().text)));
}

TEST_P(DateRuleParity, TextTypedIntoTheBlankField) {
  DateEdit field(nullptr);
  field.SetFieldText(Q(kBlankDateField));
  field.setCursorPosition(0);
  QTest::keyClicks(&field, Q(GetParam().text));
  DateFieldEdit typed{std::u16string(kBlankDateField), 0};
  // Each typed character is replayed through the toolkit-free rule as an insert at the caret with
  // an empty selection, the caret carried on from the last result, as the keys are typed.
  for (char16_t c : GetParam().text) typed = InsertIntoDateField(typed.text, typed.caret, typed.caret, std::u16string(1, c));
  EXPECT_EQ(field.FieldText(), Q(typed.text));
}

// The lambda names each instantiation by its case name, so names must stay unique and valid in
// test names.
INSTANTIATE_TEST_SUITE_P(Texts, DateRuleParity,
                         ::testing::Values(DateCase{"FullDate", u"25.12.2014"}, DateCase{"Digits", u"25122014"},
                                           DateCase{"ShortParts", u"1.2.2024"}, DateCase{"Letters", u"ab12cd"},
                                           DateCase{"OtherSeparators", u"2024-01-05"},
                                           DateCase{"TooLong", u"25.12.20141999"},
                                           DateCase{"LeadingBlank", u" 5.1.2014"}, DateCase{"Empty", u""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tacho
