// Where a label or heading lies once its text is measured: the described
// rectangle scaled where the text fits it, grown to the text where it does not,
// away from the control the label stands before.
#include "TextFit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "WindowDescription.h"

namespace tacho {
namespace {

TEST(TextFit, ScalingRoundsAsWindowsDoes) {
  EXPECT_EQ(ScaleFromDesign(109, 96), 109);
  EXPECT_EQ(ScaleFromDesign(289, 144), 434);  // 433.5
  EXPECT_EQ(ScaleFromDesign(291, 120), 364);  // 363.75
  EXPECT_EQ(ScaleFromDesign(-9, 144), -14);   // -13.5, away from zero
  EXPECT_EQ(ScaleFromDesign(7, 168), 12);     // 12.25
}

TEST(TextFit, OnlyTheConnectionLabelStandsBeforeAControl) {
  const ControlDesc* after = ControlAfterLabel(ControlId::sLabel1);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->id, ControlId::sComboBox_port);
  for (ControlId id : {ControlId::sLabel2, ControlId::sLabel3, ControlId::sLabelFX1, ControlId::sLabelFX2,
                       ControlId::sLabelFX3, ControlId::sLabelFX4}) {
    EXPECT_EQ(ControlAfterLabel(id), nullptr) << ControlName(id);
  }
}

struct FitCase {
  const char* name;
  ControlId label;
  int dpi;
  TextExtent text;
  Rect expected;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class StaticTextFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(StaticTextFit, LiesWhereItsTextFits) {
  const FitCase& c = GetParam();
  EXPECT_EQ(FitStaticText(c.label, c.dpi, c.text), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Window, StaticTextFit,
    ::testing::Values(
        FitCase{"FittingTextKeepsTheDescribedPlace", ControlId::sLabel1, 96, {100, 13}, {180, 8, 109, 13}},
        FitCase{"FittingTextKeepsTheScaledPlace", ControlId::sLabel3, 144, {30, 20}, {569, 443, 33, 24}},
        FitCase{"WideTextGrowsToTheRight", ControlId::sLabel3, 144, {40, 20}, {569, 443, 40, 24}},
        FitCase{"TallTextGrowsDown", ControlId::sLabelFX2, 96, {200, 25}, {20, 16, 249, 25}},
        FitCase{"HeadingWiderThanDescribedAt96", ControlId::sLabelFX2, 96, {255, 20}, {20, 16, 255, 22}},
        // 270..434 scaled, the port list at 437: 3 px of gap, then to the left.
        FitCase{"LabelBeforeTheListTakesTheGapFirst", ControlId::sLabel1, 144, {166, 17}, {270, 12, 166, 20}},
        FitCase{"LabelBeforeTheListThenGrowsLeft", ControlId::sLabel1, 144, {176, 17}, {261, 12, 176, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tacho
