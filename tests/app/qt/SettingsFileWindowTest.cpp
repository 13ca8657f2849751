// The settings file through the Qt window as a user meets it: the real save and
// open dialogs (where they start, the question before a file is replaced) and
// files dropped onto the window.
#include <gtest/gtest.h>

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>

#include "AppContext.h"
#include "BoxCatcher.h"
#include "CommandScope.h"
#include "Handlers.h"
#include "QtPrint.h"
#include "SerialPort.h"
#include "Session.h"
#include "SettingsFile.h"
#include "Unit1.h"

namespace tacho {
namespace {

using test::BoxCatcher;

// A start-up file with "A123BC77" as registration number and "9999" as port.
QByteArray SettingsBytes() {
  return QByteArray("\r\nA123BC77\r\n43\r\n\r\n\r\n\r\n\r\n\r\n01.01.2030\r\n+0\r\n00\r\n-1\r\n\r\n\r\n9999\r\n\r\n\r\n"
                    "\xD0\xD4\r\n");
}

// ASSERT_TRUE in a void helper ends only this helper when the open fails; the calling test goes
// on, but gtest still marks it failed.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// A file that cannot be opened reads as "<missing>", so a comparison fails with a readable value
// instead of matching an empty file.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class SettingsFileWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    ASSERT_TRUE(files_.isValid());
    // A home of the test's own, whose documents folder is "Documents".
    savedHome_ = qgetenv("HOME");
    // HOME and XDG_CONFIG_HOME are saved before they change, so TearDown can put back what the
    // process had.
    savedConfig_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home_.path().toUtf8());
    // With XDG_CONFIG_HOME unset, the config folder falls under the new HOME, so settings from the
    // real user's home cannot move the documents folder.
    qunsetenv("XDG_CONFIG_HOME");
    ASSERT_TRUE(QDir(home_.path()).mkdir(QStringLiteral("Documents")));
    // The port and session_ are made once per test and shared by every window MakeWindow builds,
    // so only what the window and context hold starts afresh.
    port_ = std::make_unique<SerialPort>(PortMap(files_.path().toStdString(), {}));
    MakeWindow();
  }
  void TearDown() override {
    // The context is dropped before the form because it holds a reference to *form_.
    app_.reset();
    form_.reset();
    qputenv("HOME", savedHome_);
    // qgetenv gives an empty array for an unset variable, so an empty saved value is put back as
    // unset.
    if (savedConfig_.isEmpty()) {
      qunsetenv("XDG_CONFIG_HOME");
    } else {
      qputenv("XDG_CONFIG_HOME", savedConfig_);
    }
  }

  // A fresh window: a new run of the tool.
  void MakeWindow() {
    // The old context refers to the old form, which the next assignment destroys, so the context
    // goes first.
    app_.reset();
    form_ = std::make_unique<TForm1>();
    app_ = std::make_unique<AppContext>(AppContext{*form_, session_, *port_});
    ConnectHandlers(*form_, *app_);
    form_->ShowCentred();
    form_->activateWindow();
    // Clicks and key events are sent only after the window is active, so they reach it as a user's
    // would.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  }

  void Click(ControlId id) { QTest::mouseClick(form_->Button(id), Qt::LeftButton); }

  // Drags the URLs onto the widget and drops them there, as the window system delivers a drop.
  void Drop(QWidget* target, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // Qt delivers a drop only to a widget that accepted the drag enter, so the enter is checked
    // before the drop is sent.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    ASSERT_TRUE(drop.isAccepted());
    QTest::qWait(100);  // the load runs once the drop is over
  }
  // Gives a local file URL whether or not the name exists; the folder case uses it for a
  // directory.
  QUrl File(const QString& name) const { return QUrl::fromLocalFile(files_.filePath(name)); }

  QString Documents() const { return home_.filePath(QStringLiteral("Documents")); }

  // The test's own HOME, holding "Documents" unless a test removes it.
  QTemporaryDir home_;
  // Where the tests write settings files; the port map is built over this folder too.
  QTemporaryDir files_;
  QByteArray savedHome_;
  QByteArray savedConfig_;
  Session session_;
  std::unique_ptr<SerialPort> port_;
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<AppContext> app_;
};

TEST_F(SettingsFileWindow, SaveAsksAboutTheFileWithTxtAddedAndNoKeepsIt) {
  WriteFile(files_.filePath(QStringLiteral("keep.txt")), "old");
  BoxCatcher catcher;
  catcher.answerDialog = [&](QFileDialog& dialog) {
    dialog.selectFile(files_.filePath(QStringLiteral("keep")));
    QMetaObject::invokeMethod(&dialog, "accept");
  };
  Click(ControlId::Save_File_Button);
  // "keep" itself does not exist, so the dialog has nothing to replace; the only box is the tool's
  // own question about keep.txt.
  ASSERT_EQ(catcher.boxes.size(), 1u);  // the question, and no second one from the dialog
  EXPECT_EQ(catcher.boxes[0].text, QString::fromStdU16String(ReplaceQuestion(u"keep.txt")));
  EXPECT_EQ(catcher.boxes[0].caption, form_->ApplicationTitleText());
  EXPECT_EQ(catcher.boxes[0].icon, QMessageBox::Question);
  EXPECT_EQ(catcher.boxes[0].buttons, 2);
  // The question defaults to No, and the catcher's answer is left unset here, so the file is kept:
  // it still reads "old" and no file named "keep" is made.
  EXPECT_EQ(catcher.questionDefaults, std::vector<QMessageBox::StandardButton>{QMessageBox::No});
  EXPECT_EQ(ReadFile(files_.filePath(QStringLiteral("keep.txt"))), "old");
  EXPECT_EQ(QDir(files_.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.txt")});

  // Typed with ".txt": the dialog itself asks nothing, the tool asks once. (A
  // dialog still open after its answer, held by a question of its own, is cancelled.)
  int answers = 0;
  catcher.answerDialog = [&](QFileDialog& dialog) {
    // A dialog opened a second time is rejected, so the test ends instead of waiting on it.
    if (++answers > 1) return dialog.reject();
    dialog.selectFile(files_.filePath(QStringLiteral("keep.txt")));
    QMetaObject::invokeMethod(&dialog, "accept");
  };
  catcher.questionAnswer = QMessageBox::Yes;
  // The new port makes the rewritten file recognisable: "21400" appears only if the save replaced
  // "old".
  form_->SetText(ControlId::Edit_port, u"21400");
  Click(ControlId::Save_File_Button);
  // One box from the first part plus exactly one new question: the dialog adds no overwrite
  // question of its own.
  EXPECT_EQ(catcher.boxes.size(), 2u);
  EXPECT_TRUE(ReadFile(files_.filePath(QStringLiteral("keep.txt"))).contains("\r\n21400\r\n"));
}

// The ".txt" check goes by case here: "a.TXT" gets ".txt" added, so the target a.TXT.txt is new,
// nothing is asked and a.TXT keeps "old".
TEST_F(SettingsFileWindow, SaveOfANewNameAsksNothingAndAddsTxt) {
  WriteFile(files_.filePath(QStringLiteral("a.TXT")), "old");
  BoxCatcher catcher;
  catcher.answerDialog = [&](QFileDialog& dialog) {
    dialog.selectFile(files_.filePath(QStringLiteral("a.TXT")));
    QMetaObject::invokeMethod(&dialog, "accept");
  };
  Click(ControlId::Save_File_Button);
  EXPECT_TRUE(catcher.boxes.empty());
  EXPECT_EQ(ReadFile(files_.filePath(QStringLiteral("a.TXT"))), "old");
  EXPECT_TRUE(QFile::exists(files_.filePath(QStringLiteral("a.TXT.txt"))));
}

TEST_F(SettingsFileWindow, FirstDialogStartsInDocumentsLaterOnesWhereAFileWasChosen) {
  // A shortcut's working folder is not where the dialog starts.
  const QString working = QDir::currentPath();
  // The working folder is moved into files_, so a dialog starting there instead of in Documents
  // would be caught.
  QDir::setCurrent(files_.path());
  BoxCatcher catcher;
  QStringList startedIn;
  QString proposed;
  QDir(files_.path()).mkdir(QStringLiteral("cars"));
  const QString chosen = files_.filePath(QStringLiteral("cars/missing.txt"));
  // Each dialog records where it started; a save dialog only records its proposed file name and is
  // rejected.
  catcher.answerDialog = [&](QFileDialog& dialog) {
    startedIn.push_back(dialog.directory().absolutePath());
    if (dialog.acceptMode() == QFileDialog::AcceptSave) {
      proposed = dialog.selectedFiles().value(0);
      dialog.reject();
      return;
    }
    dialog.selectFile(chosen);
    QMetaObject::invokeMethod(&dialog, "accept");
  };
  // The save dialog proposes the registration number as the file name.
  form_->SetText(ControlId::sEdit_VRN, u"A123BC77");
  Click(ControlId::Open_File_Button);  // "Файл не найден"; the folder still counts as chosen
  Click(ControlId::Save_File_Button);
  Click(ControlId::Open_File_Button);
  MakeWindow();  // the next run remembers nothing
  Click(ControlId::Open_File_Button);
  QDir::setCurrent(working);

  const QString cars = files_.filePath(QStringLiteral("cars"));
  // Expected order: the first open starts in Documents; the save and the second open start in
  // cars, where the missing file was chosen; the new window starts in Documents again.
  EXPECT_EQ(startedIn, (QStringList{Documents(), cars, cars, Documents()}));
  // The proposed name is the registration number in the last chosen folder, with no ".txt" added.
  EXPECT_EQ(proposed, cars + QStringLiteral("/A123BC77"));
}

TEST_F(SettingsFileWindow, WithoutADocumentsFolderTheFirstDialogStartsAtHome) {
  ASSERT_TRUE(QDir(home_.path()).rmdir(QStringLiteral("Documents")));
  // The window is made afresh after the folder is gone, so its first dialog has no Documents
  // folder to start in.
  MakeWindow();
  BoxCatcher catcher;
  QString startedIn;
  catcher.answerDialog = [&](QFileDialog& dialog) {
    startedIn = dialog.directory().absolutePath();
    dialog.reject();
  };
  Click(ControlId::Open_File_Button);
  EXPECT_EQ(startedIn, QDir(home_.path()).absolutePath());
}

TEST_F(SettingsFileWindow, AFileDroppedOnTheWindowOrAFieldLoadsAsIfOpened) {
  WriteFile(files_.filePath(QStringLiteral("s.txt")), SettingsBytes());
  BoxCatcher catcher;
  Drop(form_.get(), {File(QStringLiteral("s.txt"))});
  EXPECT_TRUE(catcher.boxes.empty());
  EXPECT_EQ(form_->ReadText(ControlId::Edit_port), u"9999");
  EXPECT_EQ(form_->ReadText(ControlId::sEdit_VRN), u"A123BC77");

  // Onto an edit field: loaded, not pasted into it as text.
  form_->SetText(ControlId::Edit_port, u"1");
  form_->SetText(ControlId::sEdit_VIN, u"VIN");
  Drop(form_->Control(ControlId::sEdit_VIN), {File(QStringLiteral("s.txt"))});
  EXPECT_TRUE(catcher.boxes.empty());
  EXPECT_EQ(form_->ReadText(ControlId::Edit_port), u"9999");
  // The field takes the file's empty VIN line instead of the dropped URL as pasted text.
  EXPECT_EQ(form_->ReadText(ControlId::sEdit_VIN), u"");
}

TEST_F(SettingsFileWindow, ABadDroppedFileShowsTheErrorBoxAndChangesNoField) {
  // Only three lines, too short for a settings file, so the load fails.
  WriteFile(files_.filePath(QStringLiteral("short.txt")), "VIN\r\nA1\r\n43\r\n");
  BoxCatcher catcher;
  form_->SetText(ControlId::sEdit_VIN, u"kept");
  Drop(form_.get(), {File(QStringLiteral("short.txt"))});
  ASSERT_EQ(catcher.boxes.size(), 1u);
  EXPECT_EQ(catcher.boxes[0].icon, QMessageBox::Critical);
  EXPECT_EQ(form_->ReadText(ControlId::sEdit_VIN), u"kept");
}

TEST_F(SettingsFileWindow, SeveralFilesAFolderOrAWebAddressAreRefusedWithABox) {
  WriteFile(files_.filePath(QStringLiteral("a.txt")), SettingsBytes());
  WriteFile(files_.filePath(QStringLiteral("b.txt")), SettingsBytes());
  QDir(files_.path()).mkdir(QStringLiteral("folder"));
  const struct {
    const char* name;
    QList<QUrl> urls;
  } cases[] = {
      {"TwoFiles", {File(QStringLiteral("a.txt")), File(QStringLiteral("b.txt"))}},
      {"Folder", {File(QStringLiteral("folder"))}},
      {"WebAddress", {QUrl(QStringLiteral("https://example.org/a.txt"))}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own catcher, so it counts one box per drop.
    BoxCatcher catcher;
    Drop(form_.get(), c.urls);
    ASSERT_EQ(catcher.boxes.size(), 1u);
    EXPECT_EQ(catcher.boxes[0].text, QString::fromStdU16String(std::u16string(kDropOneFileMessage)));
    EXPECT_EQ(catcher.boxes[0].caption, form_->ApplicationTitleText());
    // The port stays at its start value: nothing was loaded.
    EXPECT_EQ(form_->ReadText(ControlId::Edit_port), u"");
  }
}

TEST_F(SettingsFileWindow, ADropWhileACommandRunsDoesNothing) {
  WriteFile(files_.filePath(QStringLiteral("s.txt")), SettingsBytes());
  BoxCatcher catcher;
  {
    // While this scope lives, the session counts as running a command; both drops, even the
    // two-file one that would otherwise be refused, show no box and load nothing.
    const CommandScope running(session_);
    Drop(form_.get(), {File(QStringLiteral("s.txt"))});
    Drop(form_.get(), {File(QStringLiteral("s.txt")), File(QStringLiteral("s.txt"))});
  }
  EXPECT_TRUE(catcher.boxes.empty());
  EXPECT_EQ(form_->ReadText(ControlId::Edit_port), u"");
}

}  // namespace
}  // namespace tacho
