// The window's keyboard commands over Qt: the described shortcuts (Shortcuts.h)
// as shortcuts of the window, and the focus kept across a command.
#pragma once

#include <QPointer>
#include <QWidget>

namespace tacho {

class TForm1;

// Makes every described shortcut a shortcut of `form`: a button chord clicks its
// button (a disabled one takes no click), a page chord switches the page unless
// a command runs, and gives the focus to the row of tabs when it hid the focused
// control.
void InstallShortcuts(TForm1& form);

// Held while a command and its boxes run: the control that had the focus when it
// started has it again at the end, if it can still take it (a command's lock
// disables the focused button, and Qt then moves the focus on).
class FocusReturn {
 public:
  explicit FocusReturn(QWidget* window);
  ~FocusReturn();
  FocusReturn(const FocusReturn&) = delete;
  FocusReturn& operator=(const FocusReturn&) = delete;

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> focus_;
};

}  // namespace tacho
