#include "FormModel.h"

#include <gtest/gtest.h>

#include <string>

#include "WindowDescription.h"

namespace tacho {
namespace {

// The start of every control is the window contract's (FormModelContractTest.cpp);
// the in-memory window can be given the day it starts on.
TEST(FormModel, DateFieldStartsAtTheDayGivenPlus730Days) {
  FormModel form(CivilDate{2023, 3, 1});
  EXPECT_EQ(form.ReadText(ControlId::sDateEdit2), u"28.02.2025");
}

TEST(FormModel, DefaultDateIsTodayPlus730Days) {
  EXPECT_EQ(DefaultNextCalibrationDate({2023, 3, 1}), (CivilDate{2025, 2, 28}));
  EXPECT_EQ(DefaultNextCalibrationDate({2024, 3, 1}), (CivilDate{2026, 3, 1}));
  EXPECT_EQ(DefaultNextCalibrationDate({2026, 12, 31}), (CivilDate{2028, 12, 30}));
}

}  // namespace
}  // namespace tacho
