#include "HandlerRunner.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AppError.h"
#include "FormModel.h"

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
