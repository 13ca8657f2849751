// The window contract run against the in-memory window. It has no user: the
// contract's tests of clicks and picks skip here.
#include <gtest/gtest.h>

#include "FormModel.h"
#include "WindowContract.h"

namespace tacho {
namespace {

class FormModelUnderTest : public contract::WindowUnderTest {
 public:
  IForm& Form() override { return model_; }
  bool TakesUserInput() const override { return false; }
  void ClickTab(int) override { ADD_FAILURE() << "no user to click a tab"; }
  void Click(ControlId) override { ADD_FAILURE() << "no user to click"; }
  void Pick(ControlId, int) override { ADD_FAILURE() << "no user to pick"; }
  bool ShowsBusyCursor() override { return model_.cursor == ScreenCursor::Busy; }

 private:
  FormModel model_;
};

std::unique_ptr<contract::WindowUnderTest> MakeFormModel(std::function<void(Handler)>) {
  return std::make_unique<FormModelUnderTest>();
}

INSTANTIATE_TEST_SUITE_P(FormModel, WindowContract, ::testing::Values(contract::WindowFactory{"InMemory", &MakeFormModel}));

}  // namespace
}  // namespace tacho
