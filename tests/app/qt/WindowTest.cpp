// The window as a user meets it: start state, limits, lists, pages, help, boxes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QSignalSpy>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

#include "AppError.h"
#include "BoxCatcher.h"
#include "FieldEdit.h"
#include "HandlerRunner.h"
#include "QtPrint.h"
#include "HelpText.h"
#include "Unit1.h"

namespace tacho {
namespace {

using test::BoxCatcher;

QString Name(ControlId id) {
  const std::string_view n = ControlName(id);
  return QString::fromLatin1(n.data(), static_cast<qsizetype>(n.size()));
}

void ShowActive(TForm1& form) {
  form.ShowCentred();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

void ClickTab(TForm1& form, int index) {
  QTabBar* bar = form.Pages()->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// The label bound to `field`: the one whose buddy it is.
const QLabel* BoundLabelOf(QWidget* field) {
  for (const QLabel* label : field->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    if (label->buddy() == field) return label;
  }
  return nullptr;
}

void ExpectFont(const QFont& font, FontStyle style) {
  const FontStyle expected = style.pixelHeight > 0 ? style : kMainWindow.font;
  const QFontInfo info(font);
  EXPECT_TRUE(info.family() == "Tahoma" || info.family() == "DejaVu Sans") << info.family().toStdString();
  EXPECT_EQ(info.pixelSize(), expected.pixelHeight);
  EXPECT_EQ(font.bold(), expected.bold);
}

// The text a control shows of its own: a button's or a label's caption, a page's tab.
QString ShownCaption(TForm1& form, const ControlDesc& d, QWidget* w) {
  if (d.kind == ControlKind::Page) return form.Pages()->tabText(form.Pages()->indexOf(w));
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (w == &form) return form.windowTitle();
  return {};
}

// Each widget is read back and compared with its control's description.
TEST(Window, RendersEveryControlAsTheDescriptionGivesIt) {
  TForm1 form;
  EXPECT_EQ(form.size(), QSize(kMainWindow.clientWidth, kMainWindow.clientHeight));
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
  ExpectFont(form.font(), kMainWindow.font);
  EXPECT_EQ(form.ActivePage(), 0);

  for (const ControlDesc& d : kControls) {
    SCOPED_TRACE(std::string(d.name));
    QWidget* w = form.Control(d.id);
    EXPECT_EQ(form.findChild<QWidget*>(Name(d.id)) == w || w == &form, true) << "found by its name";
    EXPECT_EQ(ShownCaption(form, d, w), Q(d.caption));
    if (d.id == ControlId::Form1) continue;
    if (d.kind == ControlKind::Page) {
      EXPECT_EQ(form.Pages()->widget(d.tab), w);
      continue;
    }
    EXPECT_EQ(w->parentWidget(), form.Control(d.parent));
    EXPECT_EQ(w->isVisibleTo(w->parentWidget()), d.visibleAtStart);
    EXPECT_EQ(w->geometry(), QRect(d.rect.left, d.rect.top, d.rect.width, d.rect.height));
    ExpectFont(w->font(), d.font);
    EXPECT_EQ(w->toolTip(), Q(d.hint));

    // The start texts, items and picks are the window contract's.
    if (auto* field = dynamic_cast<FieldEdit*>(w)) {
      EXPECT_EQ(field->Limits().maxLength, d.maxLength);
      EXPECT_EQ(field->Limits().digitsOnly, d.digitsOnly);
    }
    if (d.kind == ControlKind::DateField) {
      EXPECT_EQ(static_cast<QLineEdit*>(w)->maxLength(), d.maxLength);
    }
    if (auto* list = qobject_cast<QComboBox*>(w)) {
      EXPECT_FALSE(list->isEditable()) << "the user could type";
    }

    const QLabel* bound = BoundLabelOf(w);
    EXPECT_EQ(bound != nullptr, !d.label.text.empty());
    if (bound) {
      EXPECT_EQ(bound->text(), Q(d.label.text));
      ExpectFont(bound->font(), d.label.font);
      EXPECT_EQ(bound->geometry().right() + 1, w->x()) << "right-aligned against the field, no gap";
      EXPECT_TRUE(bound->alignment() & Qt::AlignRight);
    }
    // Screen readers find a field by its label: the label relation, and the name.
    if (bound || d.namedBy != ControlId::Form1) {
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
      ASSERT_NE(accessible, nullptr);
      const QString name = bound ? bound->text() : Q(Describe(d.namedBy).caption);
      // A drop-down list reads out its item; its own name is given to it.
      EXPECT_EQ(qobject_cast<QComboBox*>(w) ? w->accessibleName() : accessible->text(QAccessible::Name), name);
      if (bound) {
        const auto labels = accessible->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels[0].first->object(), bound);
      }
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
      ASSERT_NE(accessible, nullptr);
      EXPECT_EQ(accessible->text(QAccessible::Name), Q(d.caption));
      EXPECT_EQ(button->focusPolicy() == Qt::NoFocus, d.kind == ControlKind::ToolButton);
    }
  }
}

TEST(Window, CalendarButtonIsNamedForScreenReaders) {
  TForm1 form;
  const auto buttons = form.Control(ControlId::sDateEdit2)->findChildren<QAbstractButton*>();
  ASSERT_EQ(buttons.size(), 1);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(buttons[0]);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->text(QAccessible::Name), Q(kCalendarButtonName));
}

// Qt's focus chain, from the first control of the description's chain, keeps
// the description's order (other widgets, such as labels, may stand between).
TEST(Window, FocusChainIsTheDescribedTabOrder) {
  TForm1 form;
  const std::vector<ControlId> described = FocusChain();
  std::vector<ControlId> found;
  QWidget* start = form.Control(described.front());
  QWidget* w = start;
  do {
    for (const ControlDesc& d : kControls) {
      if (d.id != ControlId::Form1 && form.Control(d.id) == w &&
          std::find(described.begin(), described.end(), d.id) != described.end()) {
        found.push_back(d.id);
      }
    }
    w = w->nextInFocusChain();
  } while (w != start && found.size() <= described.size());
  std::vector<std::string> expectedNames, foundNames;
  for (ControlId id : described) expectedNames.emplace_back(ControlName(id));
  for (ControlId id : found) foundNames.emplace_back(ControlName(id));
  EXPECT_EQ(foundNames, expectedNames);
}

// The tab key visits the shown controls of the chain in order, wrapping round;
// controls of the page not shown and hidden buttons are skipped.
TEST(Window, TabKeyFollowsTheFocusChainSkippingWhatIsNotShown) {
  TForm1 form;
  ShowActive(form);
  for (int page : {0, 1}) {
    SCOPED_TRACE(page);
    if (page == 1) ClickTab(form, 1);
    ASSERT_EQ(form.ActivePage(), page);
    std::vector<QString> expected;
    for (ControlId id : FocusChain()) {
      if (form.Control(id)->isVisible()) expected.push_back(Name(id));
    }
    ASSERT_GE(expected.size(), 10u);
    // From the first control shown, one round of the tab key comes back to it.
    form.findChild<QWidget*>(expected.front())->setFocus(Qt::TabFocusReason);
    std::rotate(expected.begin(), expected.begin() + 1, expected.end());
    std::vector<QString> seen;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* focused = QApplication::focusWidget();
      seen.push_back(focused == form.Pages()->tabBar() ? Name(ControlId::sPageControl1) : focused->objectName());
    }
    EXPECT_EQ(seen, expected);
  }
}

TEST(Window, HelpButtonShowsTheHelpTextWithoutIcon) {
  TForm1 form;
  ShowActive(form);
  BoxCatcher catcher;
  QTest::mouseClick(form.Button(ControlId::Help_Button), Qt::LeftButton);
  ASSERT_EQ(catcher.boxes.size(), 1u);
  EXPECT_EQ(catcher.boxes[0].caption, "О программе");
  EXPECT_EQ(catcher.boxes[0].text.toStdU16String(), HelpText());
  EXPECT_EQ(catcher.boxes[0].icon, QMessageBox::NoIcon);
  EXPECT_EQ(catcher.boxes[0].buttons, 1);
}

// What each box shows is the window contract's.
TEST(Window, ApplicationTitleComesFromTheProgramFile) {
  TForm1 form;
  EXPECT_EQ(form.ApplicationTitleText(), "qt_tests");  // the program file's own first letter is kept
}

TEST(Window, AnErrorEscapingAHandlerShowsTheErrorBoxAndTheWindowGoesOn) {
  TForm1 form;
  ShowActive(form);
  BoxCatcher catcher;
  RunHandler(form, [&form] {
    form.SetText(ControlId::sEdit_W, u"12");
    throw ConvertError(u"'abc' is not a valid integer value");
  });
  ASSERT_EQ(catcher.boxes.size(), 1u);
  EXPECT_EQ(catcher.boxes[0].icon, QMessageBox::Critical);
  EXPECT_EQ(catcher.boxes[0].text, "'abc' is not a valid integer value");
  EXPECT_EQ(form.ReadText(ControlId::sEdit_W), u"12");
  QTest::mouseClick(form.Button(ControlId::Help_Button), Qt::LeftButton);
  EXPECT_EQ(catcher.boxes.size(), 2u);
}

// A text set by program is kept whole (the window contract); typing is limited.
TEST(Window, TypingStopsAtTheLimitAndDigitsOnlyFieldsRefuseLetters) {
  TForm1 form;
  ShowActive(form);
  const std::u16string twenty = u"ABCDEFGHIJ0123456789";
  form.SetText(ControlId::sEdit_VIN, twenty);
  EXPECT_EQ(form.ReadText(ControlId::sEdit_VIN), twenty);
  auto* vin = static_cast<QLineEdit*>(form.Control(ControlId::sEdit_VIN));
  QTest::keyClick(vin, Qt::Key_Z);
  EXPECT_EQ(form.ReadText(ControlId::sEdit_VIN), twenty);

  form.SetText(ControlId::sEdit_VIN, u"");
  QTest::keyClicks(vin, "WDB9634031L123456789");
  EXPECT_EQ(form.ReadText(ControlId::sEdit_VIN), u"WDB9634031L123456");

  for (ControlId id : {ControlId::Edit_port, ControlId::Edit_int_send, ControlId::Edit_int_save}) {
    auto* field = static_cast<QLineEdit*>(form.Control(id));
    QTest::keyClicks(field, "1a2b");
    EXPECT_EQ(form.ReadText(id), u"12") << Name(id).toStdString();
  }
  auto* odometer = static_cast<QLineEdit*>(form.Control(ControlId::sEdit_odometer));
  QTest::keyClicks(odometer, "12345678");
  EXPECT_EQ(form.ReadText(ControlId::sEdit_odometer), u"123456");
}

TEST(Window, DateFieldCalendarOpensAtTheFieldsDateAndPicks) {
  TForm1 form;
  ShowActive(form);
  form.SetDate(ControlId::sDateEdit2, 2025, 2, 28);

  auto* date = form.Control(ControlId::sDateEdit2);
  QTest::keyClick(date, Qt::Key_Down, Qt::AltModifier);
  auto* calendar = date->findChild<QCalendarWidget*>();
  ASSERT_NE(calendar, nullptr);
  ASSERT_TRUE(calendar->isVisible());
  EXPECT_EQ(calendar->selectedDate(), QDate(2025, 2, 28));
  calendar->setSelectedDate(QDate(2025, 3, 1));
  emit calendar->activated(calendar->selectedDate());
  EXPECT_FALSE(calendar->isVisible());
  EXPECT_EQ(form.ReadText(ControlId::sDateEdit2), u"01.03.2025");
}

// How long it lasts is the window contract's.
TEST(Window, ResponsiveDelayHandlesEventsMeanwhile) {
  TForm1 form;
  bool ranDuringWait = false;
  QTimer::singleShot(10, &form, [&] { ranDuringWait = true; });
  form.ResponsiveDelay(60);
  EXPECT_TRUE(ranDuringWait);
}

TEST(Window, ABlockingStepRunsOffTheWindowThreadWhileTheWindowHandlesEvents) {
  TForm1 form;
  bool ranDuringStep = false;
  QTimer::singleShot(10, &form, [&] { ranDuringStep = true; });
  std::thread::id stepThread;
  form.RunBlocking([&] {
    stepThread = std::this_thread::get_id();
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
  });
  EXPECT_NE(stepThread, std::this_thread::get_id());
  EXPECT_TRUE(ranDuringStep);
}

// The user closes the window while a command waits: the window is hidden, and
// once the command has unwound the window says so (start-up ends the program
// there). That the waits end and nothing more is shown is the window contract's.
TEST(Window, ClosedDuringADelayTheWindowHidesAndSaysSoOnceTheCommandUnwound) {
  TForm1 form;
  form.show();
  QSignalSpy ended(&form, &TForm1::closedDuringCommand);
  QTimer::singleShot(20, &form, [&] { form.close(); });
  EXPECT_THROW(form.ResponsiveDelay(2000), WindowClosed);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(ended.count(), 0) << "not before the command has unwound";
  QTest::qWait(30);
  EXPECT_EQ(ended.count(), 1);
}

TEST(Window, ClosedDuringABlockingStepTheStepEndsFirst) {
  TForm1 form;
  form.show();
  QTimer::singleShot(20, &form, [&] { form.close(); });
  std::atomic<bool> stepDone{false};
  bool doneWhenThrown = false;
  try {
    form.RunBlocking([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(120));
      stepDone = true;
    });
  } catch (const WindowClosed&) {
    doneWhenThrown = stepDone;
  }
  EXPECT_TRUE(doneWhenThrown);
}

TEST(Window, ClosedWithNoCommandRunningTheWindowClosesAsUsual) {
  TForm1 form;
  form.show();
  QSignalSpy ended(&form, &TForm1::closedDuringCommand);
  EXPECT_TRUE(form.close());
  QTest::qWait(10);
  EXPECT_EQ(ended.count(), 0);
  form.ResponsiveDelay(1);  // no command was running: nothing is marked closed
}

}  // namespace
}  // namespace tacho
