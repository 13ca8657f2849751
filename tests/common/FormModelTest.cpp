#include "FormModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AppError.h"
#include "HandlerRunner.h"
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

namespace tacho {
namespace {

// What escapes a handler: an error is shown in the error box, the window closed
// during a command is not.
TEST(HandlerRunner, ShowsAnEscapedErrorButNotTheWindowClosed) {
  struct Case {
    const char* name;
    std::function<void()> handler;
    std::vector<std::u16string> boxes;
  };
  const Case cases[] = {
      {"conversion error", [] { throw ConvertError(u"'x' is not a valid integer value"); },
       {u"'x' is not a valid integer value"}},
      {"window closed", [] { throw WindowClosed{}; }, {}},
      {"nothing thrown", [] {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormModel form;
    RunHandler(form, c.handler);
    EXPECT_EQ(form.BoxTexts(), c.boxes);
  }
}

}  // namespace
}  // namespace tacho
