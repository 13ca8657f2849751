// The main window TForm1: both pages with every control, each control's
// described handler run through one runner, and the control operations and
// modal boxes through which the page logic reaches the window.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>

#include "FileDialogFolder.h"
#include "Form.h"
#include "QtWaits.h"

class QAbstractButton;
class QCloseEvent;
class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QLineEdit;
class QTabWidget;

namespace tacho {

class TForm1 : public QWidget, public IForm {
  Q_OBJECT

 public:
  // Builds the window from its description (WindowDescription.h), control by
  // control, with the start-up entries, and connects every control that has a
  // described handler to the handler runner.
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The control's described handler runs through this; until it is set, only
  // the window's own handlers (page switch, help) run (RunWindowHandler).
  void SetHandlerRunner(std::function<void(Handler)> runner) { runner_ = std::move(runner); }

  // Shows the window, centred on the screen when the description asks so.
  void ShowCentred();

  // Runs a handler the user started (a click, a pick, a shortcut): the control
  // that had the focus has it again when the handler and its boxes are over,
  // and the page shortcuts do nothing meanwhile.
  void RunUserCommand(const std::function<void()>& handler);
  bool CommandRunning() const { return commandsRunning_ > 0; }

  // The controls by name, for connecting handlers and for tests.
  QWidget* Control(ControlId id) const;
  QAbstractButton* Button(ControlId id) const;
  QComboBox* List(ControlId id) const;
  QTabWidget* Pages() const;
  // The caption of the plain message and the error box.
  const QString& ApplicationTitleText() const { return title_; }

  // IForm
  std::u16string ReadText(ControlId id) const override;
  void SetText(ControlId id, std::u16string_view text) override;
  int SelectedIndex(ControlId id) const override;
  void SelectIndex(ControlId id, int index) override;
  int FindItem(ControlId id, std::u16string_view text) const override;
  int ItemCount(ControlId id) const override;
  std::u16string ItemText(ControlId id, int index) const override;
  void ClearItems(ControlId id) override;
  void AddItem(ControlId id, std::u16string_view text) override;
  void SetDate(ControlId id, int year, int month, int day) override;
  void SetEnabled(ControlId id, bool enabled) override;
  bool IsEnabled(ControlId id) const override;
  void SetButtonVisible(ControlId id, bool visible) override;
  bool IsButtonVisible(ControlId id) const override;
  int ActivePage() const override;
  void SetScreenCursor(ScreenCursor cursor) override;
  void ShowMessageBox(std::u16string_view text, std::optional<std::u16string_view> caption) override;
  void ShowPlainMessage(std::u16string_view text) override;
  void ShowErrorBox(std::u16string_view text) override;
  bool AskYesNo(std::u16string_view question) override;
  std::optional<std::u16string> ChooseOpenFile() override;
  std::optional<std::u16string> ChooseSaveFile(std::u16string_view proposedName) override;
  void ResponsiveDelay(int ms) override;
  void RunBlocking(const std::function<void()>& step) override;

 signals:
  // The window was closed during a command, and that command has now ended:
  // start-up ends the program here.
  void closedDuringCommand();
  // Files were dropped onto the window or any of its controls: their full names
  // (an item that is no local file gives an empty name). Sent once the drop is
  // over, so that a box shown for it does not hold up the program dragged from.
  void filesDropped(const QStringList& names);

 protected:
  // During a command the window is only hidden and marked closed: the command
  // ends at its next wait, and closedDuringCommand follows.
  void closeEvent(QCloseEvent* event) override;
  // A drag that carries files is taken by the window wherever it is dropped,
  // an edit field included (which would otherwise paste the names as text).
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Makes the widget of one control under its container, as the description gives it.
  void BuildControl(const ControlDesc& desc);
  // The focus chain of the description.
  void SetTabOrder();
  // Connects the control's user event (click, pick, page change) to its handler.
  void ConnectHandler(const ControlDesc& desc);
  void Register(ControlId id, QWidget* widget);
  QLineEdit* Field(ControlId id) const;
  // Shows a file dialog of the description, starting in dialogFolder_.
  std::optional<std::u16string> RunFileDialog(bool save, const QString& proposed);
  void TakeDrop(QDropEvent& event);

  std::array<QWidget*, kControlCount> controls_{};
  QString title_;
  bool busyCursor_ = false;
  int commandsRunning_ = 0;
  std::function<void(Handler)> runner_;
  FileDialogFolder dialogFolder_;
  QtWaits waits_{this, [this] { emit closedDuringCommand(); }};
};

}  // namespace tacho
