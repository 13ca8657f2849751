// The window contract run against the Qt window, shown offscreen; the user's
// clicks and picks arrive as Qt delivers them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "BoxCatcher.h"
#include "Unit1.h"
#include "WindowContract.h"

namespace tacho {
namespace {

// Adapts TForm1 to the window contract. Clicks and tab changes go through QTest on the real
// widgets, and boxes are answered by a BoxCatcher.
class QtWindowUnderTest : public contract::WindowUnderTest {
 public:
  explicit QtWindowUnderTest(std::function<void(Handler)> runner) {
    // The runner is set before the window is shown and activated.
    form_.SetHandlerRunner(std::move(runner));
    form_.ShowCentred();
    form_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form_));
  }
  IForm& Form() override { return form_; }
  bool TakesUserInput() const override { return true; }
  void ClickTab(int page) override {
    QTabBar* bar = form_.Pages()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
  }
  void Click(ControlId button) override { QTest::mouseClick(form_.Button(button), Qt::LeftButton); }
  // What the list's popup does when the user picks there.
  void Pick(ControlId list, int index) override {
    QComboBox* box = form_.List(list);
    box->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which Qt emits only for a user's choice, so
    // it is emitted here by hand.
    emit box->activated(index);
  }
  void CloseAtTheNextWait() override {
    // A zero-delay timer fires the next time events are processed, which is inside the command's
    // next wait.
    QTimer::singleShot(0, &form_, [this] { form_.close(); });
  }
  bool ShowsBusyCursor() override {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
  }
  std::vector<contract::ShownBox> Boxes(const std::function<void()>& show, bool yes) override {
    test::BoxCatcher catcher;
    // The catcher exists for this call only, so it reports just the boxes that show() opens.
    catcher.questionAnswer = yes ? QMessageBox::Yes : QMessageBox::No;
    show();
    std::vector<contract::ShownBox> shown;
    for (const test::SeenBox& box : catcher.boxes) {
      const bool yesNo = box.kinds == (QMessageBox::Yes | QMessageBox::No);
      // Only OK boxes and Yes/No questions are expected; any other button set fails here.
      EXPECT_TRUE(yesNo || box.kinds == QMessageBox::Ok) << box.kinds.toInt();
      shown.push_back({.text = box.text.toStdU16String(),
                       .caption = box.caption.toStdU16String(),
                       .icon = box.icon != QMessageBox::NoIcon,
                       .yesNo = yesNo,
                       .noIsDefault = box.defaultButton == QMessageBox::No});
    }
    return shown;
  }
  bool DrawsBoxes() const override { return true; }
  std::u16string ApplicationTitle() const override { return form_.ApplicationTitleText().toStdU16String(); }

 private:
  TForm1 form_;
};

std::unique_ptr<contract::WindowUnderTest> MakeQtWindow(std::function<void(Handler)> runner) {
  return std::make_unique<QtWindowUnderTest>(std::move(runner));
}

INSTANTIATE_TEST_SUITE_P(QtWindow, WindowContract, ::testing::Values(contract::WindowFactory{"Qt", &MakeQtWindow}));

}  // namespace
}  // namespace tacho
