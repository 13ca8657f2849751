/*
 * Builds the Qt main window from the window description and carries out the page logic's IForm
 * operations on its widgets. The constructor sets the window flags, size and icon, builds and
 * registers each described control by id, sets the tab order, and connects the controls' signals
 * to runner_. User commands run inside RunUserCommand, which keeps a running count and returns the
 * focus afterwards. Drops anywhere on the window are collected and emitted later as filesDropped.
 * A close during a wait only hides the window and marks the wait state closed; the boxes and
 * dialogs then show nothing.
 */
#include "Unit1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QIcon>
#include <QMimeData>
#include <QScreen>
#include <QStandardPaths>
#include <QTabWidget>
#include <QUrl>
#include <stdexcept>

#include "Boxes.h"
#include "CivilDate.h"
#include "ControlBuilder.h"
#include "DateEdit.h"
#include "FieldEdit.h"
#include "KeyboardCommands.h"
#include "ShellHandlers.h"

namespace tacho {
namespace {

// Converts by length, so the view needs no terminating null.
QString Q(std::u16string_view text) { return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())); }

// The user's documents folder, or the home folder when there is none.
std::u16string DocumentsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // A documents path that is empty or does not exist falls back to the home folder.
  const QString folder = !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
  return QDir::toNativeSeparators(folder).toStdU16String();
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent), title_(ProgramTitle()), dialogFolder_(DocumentsFolder()) {
  setWindowTitle(Q(kMainWindow.caption));
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint;
  if (kMainWindow.minimizeButton) flags |= Qt::WindowMinimizeButtonHint;
  if (kMainWindow.maximizeButton) flags |= Qt::WindowMaximizeButtonHint;
  // A window that is not resizable also gets a fixed size below.
  if (!kMainWindow.resizable) flags |= Qt::MSWindowsFixedSizeDialogHint;
  setWindowFlags(flags);
  if (kMainWindow.resizable) {
    resize(kMainWindow.clientWidth, kMainWindow.clientHeight);
  } else {
    setFixedSize(kMainWindow.clientWidth, kMainWindow.clientHeight);
  }
  setFont(WindowFont(kMainWindow.font));
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64}) icon.addFile(QStringLiteral(":/icons/%1.png").arg(size));
  setWindowIcon(icon);

  // The window registers itself under Form1, so the loop skips its description; each control's
  // parent is looked up through Control, so a parent must come before its children in kControls or
  // the build throws.
  Register(ControlId::Form1, this);
  for (const ControlDesc& desc : kControls) {
    if (desc.id != ControlId::Form1) BuildControl(desc);
  }
  SetTabOrder();
  setAcceptDrops(true);

  // Set before the handlers are connected; the connected lambdas call runner_ when a signal fires,
  // not when they are connected.
  runner_ = [this](Handler handler) { RunWindowHandler(handler, *this); };
  for (const ControlDesc& desc : kControls) ConnectHandler(desc);
  InstallShortcuts(*this);
}

void TForm1::RunUserCommand(const std::function<void()>& handler) {
  // Constructed first and so destroyed last: the running count drops before the focus is restored,
  // even when the handler throws.
  const FocusReturn focus(this);
  struct Running {
    int& count;
    explicit Running(int& c) : count(c) { ++count; }
    ~Running() { --count; }
  } running(commandsRunning_);
  handler();
}

TForm1::~TForm1() {
  // A busy cursor left on at destruction is popped, keeping the application's override stack
  // balanced.
  if (busyCursor_) QApplication::restoreOverrideCursor();
}

void TForm1::BuildControl(const ControlDesc& desc) {
  QWidget* widget = BuildWidget(desc, Control(desc.parent));
  Register(desc.id, widget);
  if (desc.defaultDate == StartDate::NextCalibrationDate) {
    // The default date is taken from today when the field is built.
    const CivilDate next = DefaultNextCalibrationDate(TodayLocal());
    SetDate(desc.id, next.year, next.month, next.day);
  }
}

void TForm1::ConnectHandler(const ControlDesc& desc) {
  if (desc.handler == Handler::None) return;
  auto run = [this, handler = desc.handler] { runner_(handler); };
  // A click or pick is the user's command: the focus comes back after it.
  auto command = [this, run] { RunUserCommand(run); };
  switch (desc.kind) {
    case ControlKind::PageControl:
      // currentChanged also fires when the page is set by program, so page switches by shortcut
      // run the handler too; a page change is not wrapped as a user command.
      connect(Pages(), &QTabWidget::currentChanged, this, run);
      break;
    case ControlKind::DropDownList:
      // `activated`, not `currentIndexChanged`: selecting by program runs no handler.
      connect(List(desc.id), &QComboBox::activated, this, command);
      break;
    default:
      connect(Button(desc.id), &QAbstractButton::clicked, this, command);
  }
}

void TForm1::SetTabOrder() {
  // Hidden controls stay in the chain; Qt skips them.
  const std::vector<ControlId> chain = FocusChain();
  // Chains each control to the next; the first control then gets the focus.
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) setTabOrder(Control(chain[i]), Control(chain[i + 1]));
  if (!chain.empty()) Control(chain.front())->setFocus();
}

void TForm1::Register(ControlId id, QWidget* widget) {
  const std::string_view name = ControlName(id);
  // The object name is the described control name, which lets code find a widget by it.
  widget->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  // controls_ is indexed by the id's enum value.
  controls_[static_cast<std::size_t>(id)] = widget;
  // Children are filtered so a drag over any control reaches eventFilter; the window itself gets
  // drags through its own handlers.
  if (widget != this) widget->installEventFilter(this);
}

void TForm1::ShowCentred() {
  if (kMainWindow.centredAtStart) {
    // A window not yet on a screen is centred on the primary screen.
    const QRect area = (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  show();
}

QWidget* TForm1::Control(ControlId id) const {
  QWidget* w = controls_[static_cast<std::size_t>(id)];
  // An id never registered leaves a null slot, and asking for it throws.
  if (!w) throw std::logic_error("TForm1: no such control");
  return w;
}

QAbstractButton* TForm1::Button(ControlId id) const {
  auto* b = qobject_cast<QAbstractButton*>(Control(id));
  if (!b) throw std::logic_error("TForm1: not a button");
  return b;
}

QComboBox* TForm1::List(ControlId id) const {
  auto* c = qobject_cast<QComboBox*>(Control(id));
  if (!c) throw std::logic_error("TForm1: not a drop-down list");
  return c;
}

QTabWidget* TForm1::Pages() const { return static_cast<QTabWidget*>(Control(kMainWindow.pageControl)); }

QLineEdit* TForm1::Field(ControlId id) const {
  auto* e = qobject_cast<QLineEdit*>(Control(id));
  if (!e) throw std::logic_error("TForm1: not an edit field");
  return e;
}

std::u16string TForm1::ReadText(ControlId id) const {
  if (Describe(id).kind == ControlKind::DateField) {
    // Date fields return their own FieldText rather than the line edit's text.
    return dynamic_cast<DateEdit&>(*Field(id)).FieldText().toStdU16String();
  }
  if (auto* list = qobject_cast<QComboBox*>(Control(id))) {
    if (list->currentIndex() >= 0) return list->currentText().toStdU16String();
    // A list's shown text ("Поиск......" during a search) is its placeholder.
    return Describe(id).showsTextWhenNonePicked ? list->placeholderText().toStdU16String() : std::u16string();
  }
  return Field(id)->text().toStdU16String();
}

void TForm1::SetText(ControlId id, std::u16string_view text) {
  if (auto* list = qobject_cast<QComboBox*>(Control(id))) {
    list->setCurrentIndex(-1);
    // Setting a list's text drops the pick; the text is kept, as placeholder, only for lists
    // described as showing it.
    if (Describe(id).showsTextWhenNonePicked) {
      list->setPlaceholderText(Q(text));
      // Painted now, because the code that follows keeps the event loop from painting.
      list->repaint();  // the search that follows keeps the loop busy
    }
    return;
  }
  if (auto* date = dynamic_cast<DateEdit*>(Field(id))) {
    date->SetFieldText(Q(text));
    return;
  }
  Field(id)->setText(Q(text));
}

int TForm1::SelectedIndex(ControlId id) const { return List(id)->currentIndex(); }

void TForm1::SelectIndex(ControlId id, int index) {
  QComboBox* list = List(id);
  // An index outside the items clears the pick, as FormModel does.
  list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

int TForm1::FindItem(ControlId id, std::u16string_view text) const {
  const QComboBox* list = List(id);
  const QString wanted = Q(text);
  for (int i = 0; i < list->count(); ++i) {
    if (list->itemText(i) == wanted) return i;
  }
  return -1;
}

int TForm1::ItemCount(ControlId id) const { return List(id)->count(); }

std::u16string TForm1::ItemText(ControlId id, int index) const {
  const QComboBox* list = List(id);
  if (index < 0 || index >= list->count()) return {};
  return list->itemText(index).toStdU16String();
}

void TForm1::ClearItems(ControlId id) {
  QComboBox* list = List(id);
  list->clear();
  // The placeholder goes too, so ReadText on a cleared list gives an empty string.
  list->setPlaceholderText(QString());
}

void TForm1::AddItem(ControlId id, std::u16string_view text) {
  QComboBox* list = List(id);
  // Qt selects the first item added to an empty list; adding selects nothing here.
  const int selected = list->currentIndex();
  list->addItem(Q(text));
  if (list->currentIndex() != selected) list->setCurrentIndex(selected);
}

void TForm1::SetDate(ControlId id, int year, int month, int day) {
  auto* date = dynamic_cast<DateEdit*>(Field(id));
  if (!date) throw std::logic_error("TForm1: not a date field");
  date->SetDate(year, month, day);
}

void TForm1::SetEnabled(ControlId id, bool enabled) { Control(id)->setEnabled(enabled); }

bool TForm1::IsEnabled(ControlId id) const { return Control(id)->isEnabled(); }

void TForm1::SetButtonVisible(ControlId id, bool visible) { Button(id)->setVisible(visible); }

// Judged relative to the window, so the answer does not depend on the window itself being shown.
bool TForm1::IsButtonVisible(ControlId id) const { return Button(id)->isVisibleTo(this); }

int TForm1::ActivePage() const { return Pages()->currentIndex(); }

void TForm1::SetScreenCursor(ScreenCursor cursor) {
  const bool busy = cursor == ScreenCursor::Busy;
  // Only a change pushes or pops the override cursor, so repeated Busy calls leave one push that
  // one restore balances.
  if (busy == busyCursor_) return;
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
  busyCursor_ = busy;
}

void TForm1::ShowMessageBox(std::u16string_view text, std::optional<std::u16string_view> caption) {
  // After a close during a wait, boxes are skipped.
  if (waits_.Closed()) return;
  ShowModalBox(this, QMessageBox::NoIcon, caption ? Q(*caption) : Q(kDefaultMessageCaption),
               Q(text));
}

void TForm1::ShowPlainMessage(std::u16string_view text) {
  if (!waits_.Closed()) ShowModalBox(this, QMessageBox::NoIcon, title_, Q(text));
}

void TForm1::ShowErrorBox(std::u16string_view text) {
  if (!waits_.Closed()) ShowModalBox(this, QMessageBox::Critical, title_, Q(text));
}

bool TForm1::AskYesNo(std::u16string_view question) {
  if (waits_.Closed()) return false;
  QMessageBox box(QMessageBox::Question, title_, Q(question), QMessageBox::Yes | QMessageBox::No, this);
  // Plain text, so the question is never read as rich text; No is both default and escape, so
  // Enter or Esc answer No.
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

std::optional<std::u16string> TForm1::RunFileDialog(bool save, const QString& proposed) {
  // Both dialogs differ only in description, accept mode and proposed name.
  const FileDialogDesc& desc = save ? kSaveDialog : kOpenDialog;
  QFileDialog dialog(this);
  dialog.setObjectName(QString::fromLatin1(desc.name.data(), static_cast<qsizetype>(desc.name.size())));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Open: a typed name of a file that does not exist is passed on, and the
  // loading itself tells the user "Файл не найден".
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  // ".txt" may still be added to the name chosen: the save asks about the name it writes.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setNameFilter(Q(desc.filterDescription) + QStringLiteral(" (") + Q(desc.filterPattern) + u')');
  // Opens in the last folder the folder state reports, when it has one.
  if (!dialogFolder_.StartFolder().empty()) dialog.setDirectory(Q(dialogFolder_.StartFolder()));
  if (!proposed.isEmpty()) dialog.selectFile(proposed);
  // A cancelled dialog or one with no file gives nullopt.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  std::u16string chosen = QDir::toNativeSeparators(dialog.selectedFiles().first()).toStdU16String();
  // The chosen path is reported so the next dialog can start from its folder.
  dialogFolder_.Chosen(chosen);
  return chosen;
}

std::optional<std::u16string> TForm1::ChooseOpenFile() {
  if (waits_.Closed()) return std::nullopt;
  return RunFileDialog(/*save=*/false, QString());
}

std::optional<std::u16string> TForm1::ChooseSaveFile(std::u16string_view proposedName) {
  if (waits_.Closed()) return std::nullopt;
  return RunFileDialog(/*save=*/true, Q(proposedName));
}

void TForm1::ResponsiveDelay(int ms) { waits_.ResponsiveDelay(ms); }

void TForm1::RunBlocking(const std::function<void()>& step) { waits_.RunBlocking(step); }

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
      auto& drop = static_cast<QDropEvent&>(*event);
      // Drags without URLs go on to the normal filter.
      if (!drop.mimeData()->hasUrls()) break;
      if (event->type() == QEvent::Drop) {
        TakeDrop(drop);
      } else {
        drop.acceptProposedAction();
      }
      // Drag events with URLs are consumed here and go no further.
      return true;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::TakeDrop(QDropEvent& event) {
  QStringList names;
  for (const QUrl& url : event.mimeData()->urls()) {
    // A non-local URL becomes an empty name, so names keep the positions of the dropped items.
    names.push_back(url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : QString());
  }
  event.acceptProposedAction();
  // Queued, so the handler and any boxes it shows run from the event loop after this drop event
  // has been accepted and returned.
  QMetaObject::invokeMethod(this, [this, names] { emit filesDropped(names); }, Qt::QueuedConnection);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  if (event->mimeData()->hasUrls()) TakeDrop(*event);
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Outside a wait the window closes normally.
  if (!waits_.Waiting()) return QWidget::closeEvent(event);
  waits_.MarkClosed();
  hide();
  // During a wait the window hides but stays alive, and the close is refused so the waiting code
  // can finish.
  event->ignore();
}

}  // namespace tacho
