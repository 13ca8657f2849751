/*
 * Turns the described keyboard shortcuts into QShortcuts of the window and keeps the focus across
 * a command. A chord becomes one or more key sequences, then either clicks a button or switches
 * the page. FocusReturn records the focused control on construction and gives the focus back on
 * destruction.
 */
#include "KeyboardCommands.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

#include "Shortcuts.h"
#include "Unit1.h"

namespace tacho {
namespace {

Qt::Key QtKey(ShortcutKey key) {
  switch (key) {
    case ShortcutKey::O:
      return Qt::Key_O;
    case ShortcutKey::S:
      return Qt::Key_S;
    case ShortcutKey::F1:
      return Qt::Key_F1;
    case ShortcutKey::Tab:
      return Qt::Key_Tab;
    case ShortcutKey::PageDown:
      return Qt::Key_PageDown;
    case ShortcutKey::PageUp:
      return Qt::Key_PageUp;
  }
  // Reached only for a key outside the cases above; such a chord matches nothing useful.
  return Qt::Key_unknown;
}

// Ctrl+Shift+Tab, for example, gives two sequences: Ctrl+Shift+Tab and Ctrl+Shift+Backtab, so
// either report triggers it.
QList<QKeySequence> Sequences(KeyChord chord) {
  Qt::KeyboardModifiers modifiers;
  if (chord.ctrl) modifiers |= Qt::ControlModifier;
  if (chord.shift) modifiers |= Qt::ShiftModifier;
  QList<QKeySequence> keys{QKeySequence(QKeyCombination(modifiers, QtKey(chord.key)))};
  // With Shift held, the system may report Tab as Backtab.
  if (chord.key == ShortcutKey::Tab && chord.shift) keys.append(QKeySequence(QKeyCombination(modifiers, Qt::Key_Backtab)));
  return keys;
}

void SwitchPage(TForm1& form, ShortcutAction action) {
  if (form.CommandRunning()) return;
  QTabWidget* pages = form.Pages();
  const std::optional<int> next = PageAfterShortcut(action, pages->currentIndex(), pages->count());
  if (!next) return;
  QWidget* focus = QApplication::focusWidget();
  // Judged before the switch, while the old page is still the current widget.
  const bool focusOnPage = focus && pages->currentWidget() && pages->currentWidget()->isAncestorOf(focus);
  pages->setCurrentIndex(*next);  // runs the page control's change handler
  if (focusOnPage) pages->tabBar()->setFocus(Qt::ShortcutFocusReason);
}

}  // namespace

void InstallShortcuts(TForm1& form) {
  for (const ShortcutDesc& desc : kShortcuts) {
    auto* shortcut = new QShortcut(&form);
    shortcut->setKeys(Sequences(desc.chord));
    shortcut->setContext(Qt::WindowShortcut);
    if (desc.action == ShortcutAction::PressButton) {
      QAbstractButton* button = form.Button(desc.button);
      // The button is the connection's context, so the connection goes away with the button; a
      // hidden or disabled button takes no click.
      QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isVisible() && button->isEnabled()) button->click();
      });
    } else {
      const ShortcutAction action = desc.action;
      QObject::connect(shortcut, &QShortcut::activated, &form, [&form, action] { SwitchPage(form, action); });
    }
  }
}

FocusReturn::FocusReturn(QWidget* window) : window_(window), focus_(QApplication::focusWidget()) {
  // Focus held in another window is not restored.
  if (focus_ && focus_->window() != window) focus_ = nullptr;
}

FocusReturn::~FocusReturn() {
  if (!window_ || !focus_ || !window_->isVisible()) return;
  // Focus is set only when it moved away, so an unchanged focus gets no extra focus event.
  if (focus_->isVisible() && focus_->isEnabled() && QApplication::focusWidget() != focus_) {
    focus_->setFocus(Qt::OtherFocusReason);
  }
}

}  // namespace tacho
