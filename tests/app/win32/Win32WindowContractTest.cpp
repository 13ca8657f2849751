// The window contract run against the Win32 window, shown; the user's clicks,
// picks and tab clicks arrive as Windows delivers them.
#include "Win32WindowFixture.h"

#include "WindowContract.h"
#include "Win32Text.h"

namespace tacho {
namespace {

// Lets the shared window contract drive a real, shown TForm1. Clicks, picks and tab changes go
// through the same helpers as the Win32 tests.
class Win32WindowUnderTest : public contract::WindowUnderTest {
 public:
  // The runner is installed before the window is shown, so every handler the contract triggers
  // runs through it. The pump handles the messages that showing queued.
  explicit Win32WindowUnderTest(std::function<void(Handler)> runner) {
    form_.SetHandlerRunner(std::move(runner));
    form_.ShowCentred();
    Pump();
  }
  IForm& Form() override { return form_; }
  bool TakesUserInput() const override { return true; }
  void ClickTab(int page) override { UserShowPage(form_, page); }
  void Click(ControlId button) override { UserClick(form_, button); }
  void Pick(ControlId list, int index) override { UserPick(form_, list, index); }
  ~Win32WindowUnderTest() override {
    // The quit that closing the window posts belongs to no loop here.
    MSG quit;
    while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }
  // Posted, so the close is handled the next time the window handles messages, which is at a
  // command's wait.
  void CloseAtTheNextWait() override { PostMessageW(form_.Handle(), WM_CLOSE, 0, 0); }
  bool ShowsBusyCursor() override {
    // The busy cursor must show over an edit field, a button and a list alike. One control without
    // it is enough to fail.
    for (ControlId id : {ControlId::sEdit_VIN, ControlId::Write_Kalibr_Button, ControlId::sComboBox_port}) {
      if (!BusyCursorOver(form_.Control(id))) return false;
    }
    return true;
  }
  // Boxes shown during `show` are caught and answered Yes or No as asked. Each box must offer
  // Yes/No or only OK and be owned by the form. Boxes are returned in the order they were caught.
  std::vector<contract::ShownBox> Boxes(const std::function<void()>& show, bool yes) override {
    BoxCatcher catcher(form_.Handle());
    catcher.questionAnswer = yes ? IDYES : IDNO;
    show();
    std::vector<contract::ShownBox> shown;
    for (const CaughtBox& box : catcher.boxes) {
      const bool yesNo = box.buttons == std::set<int>{IDYES, IDNO};
      EXPECT_TRUE(yesNo || box.buttons == std::set<int>{IDOK});
      EXPECT_TRUE(box.ownedByForm) << "the box is no modal box of the window";
      shown.push_back({.text = U(box.text),
                       .caption = U(box.caption),
                       .icon = box.hasIcon,
                       .yesNo = yesNo,
                       .noIsDefault = box.defaultButton == IDNO});
    }
    return shown;
  }
  bool DrawsBoxes() const override { return true; }
  std::u16string ApplicationTitle() const override { return form_.ApplicationTitleText(); }

 private:
  TForm1 form_;
};

std::unique_ptr<contract::WindowUnderTest> MakeWin32Window(std::function<void(Handler)> runner) {
  return std::make_unique<Win32WindowUnderTest>(std::move(runner));
}

// Registers the Win32 window as one instantiation of the shared WindowContract suite.
INSTANTIATE_TEST_SUITE_P(Win32Window, WindowContract,
                         ::testing::Values(contract::WindowFactory{"Win32", &MakeWin32Window}));

}  // namespace
}  // namespace tacho
