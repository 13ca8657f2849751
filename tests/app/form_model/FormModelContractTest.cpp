// The window contract run against the in-memory window. It has no user: the
// contract's tests of clicks and picks skip here.
#include <gtest/gtest.h>

#include "FormModel.h"
#include "WindowContract.h"

namespace tacho {
namespace {

// Adapts the in-memory FormModel to the contract. TakesUserInput is false, so the click, tab and
// pick hooks only record a failure if they are ever called.
class FormModelUnderTest : public contract::WindowUnderTest {
 public:
  IForm& Form() override { return model_; }
  bool TakesUserInput() const override { return false; }
  void ClickTab(int) override { ADD_FAILURE() << "no user to click a tab"; }
  void Click(ControlId) override { ADD_FAILURE() << "no user to click"; }
  void Pick(ControlId, int) override { ADD_FAILURE() << "no user to pick"; }
  void CloseAtTheNextWait() override {
    // Each later call of the model's onDelay sets closed, so the close lands at whatever wait the
    // running command reaches next.
    model_.onDelay = [this](int) { model_.closed = true; };
  }
  bool ShowsBusyCursor() override { return model_.cursor == ScreenCursor::Busy; }
  std::vector<contract::ShownBox> Boxes(const std::function<void()>& show, bool yes) override {
    // Only boxes appended from this index on are reported, so earlier boxes in the model are left
    // out.
    const std::size_t before = model_.boxes.size();
    // Eight answers, all equal to `yes`, are queued for the questions show() may ask. They are
    // cleared afterwards so later boxes find none left.
    model_.yesNoAnswers.assign(8, yes);
    show();
    model_.yesNoAnswers.clear();
    std::vector<contract::ShownBox> shown;
    for (std::size_t i = before; i < model_.boxes.size(); ++i) shown.push_back({.text = model_.boxes[i].text});
    return shown;
  }
  bool DrawsBoxes() const override { return false; }
  std::u16string ApplicationTitle() const override { return {}; }

 private:
  FormModel model_;
};

// The handler runner is unnamed and goes unused; the model is built without one.
std::unique_ptr<contract::WindowUnderTest> MakeFormModel(std::function<void(Handler)>) {
  return std::make_unique<FormModelUnderTest>();
}

INSTANTIATE_TEST_SUITE_P(FormModel, WindowContract, ::testing::Values(contract::WindowFactory{"InMemory", &MakeFormModel}));

}  // namespace
}  // namespace tacho
