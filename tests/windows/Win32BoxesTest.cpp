// The Win32 window's boxes and file dialogs, each read from the real box or
// dialog window and answered there; the application title of the boxes.
#include "Win32WindowFixture.h"

#include <optional>
#include <string>

#include "AppTitle.h"
#include "HelpText.h"
#include "Win32Text.h"

namespace tacho {
namespace {

// ---- file dialogs -------------------------------------------------------------

TEST_F(Win32Window, OpenDialogOffersTextFilesAndGivesTheChosenName) {
  // Set up before the call, because the dialog is answered from its own window while
  // ChooseOpenFile waits on it. The answer also records what the dialog showed.
  FileDialogAnswer answer(form.Handle(), L"C:\\settings.txt");
  const std::optional<std::u16string> chosen = form.ChooseOpenFile();
  EXPECT_TRUE(answer.answered);
  EXPECT_EQ(answer.fileTypes, L"Текстовые файлы");
  // An open dialog is given no name to propose, so the name field read back from it is empty.
  EXPECT_EQ(answer.proposedName, L"");
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, u"C:\\settings.txt");
}

TEST_F(Win32Window, SaveDialogProposesTheNameAndOffersItsOwnFileType) {
  FileDialogAnswer answer(form.Handle(), L"C:\\saved.txt");
  const std::optional<std::u16string> chosen = form.ChooseSaveFile(u"XYZ12345678901234.txt");
  EXPECT_TRUE(answer.answered);
  // The save dialog carries a filter text of its own, different from the open dialog's.
  EXPECT_EQ(answer.fileTypes, L"Текстовые");
  EXPECT_EQ(answer.proposedName, L"XYZ12345678901234.txt");
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, u"C:\\saved.txt");
}

// ---- boxes ------------------------------------------------------------------

TEST_F(Win32Window, HelpBoxShowsTheHelpTextCaptionedAboutWithoutIcon) {
  // The catcher is bound to the form's window before the click, so the box that the click raises
  // is recorded with its caption, text, icon and owner.
  BoxCatcher catcher(form.Handle());
  Click(ControlId::Help_Button);
  ASSERT_EQ(catcher.boxes.size(), 1u);
  EXPECT_EQ(catcher.boxes[0].caption, W(kHelpCaption));
  EXPECT_EQ(catcher.boxes[0].text, W(HelpText()));
  EXPECT_FALSE(catcher.boxes[0].hasIcon);
  EXPECT_TRUE(catcher.boxes[0].ownedByForm);
}

// One row per kind of box: the call that shows it, and what the box must then show.
struct BoxCase {
  const char* name;
  void (*show)(IForm&);
  std::wstring_view caption;  // empty: the application title
  std::wstring_view text;
  bool icon;
};

class Win32Boxes : public Win32Window, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(Win32Boxes, ShowTextCaptionAndIcon) {
  const BoxCase& c = GetParam();
  BoxCatcher catcher(form.Handle());
  c.show(form);
  Pump();
  ASSERT_EQ(catcher.boxes.size(), 1u);
  // An empty caption in a row stands for the application title, which is read from the form at run
  // time. MessageWithoutCaption still expects a fixed caption, so a missing caption is not the
  // same as a plain message.
  const std::wstring caption = c.caption.empty() ? W(form.ApplicationTitleText()) : std::wstring(c.caption);
  EXPECT_EQ(catcher.boxes[0].caption, caption);
  EXPECT_EQ(catcher.boxes[0].text, c.text);
  EXPECT_EQ(catcher.boxes[0].hasIcon, c.icon);
  EXPECT_TRUE(catcher.boxes[0].ownedByForm);
}

// The last argument names each instance after its row, so a failure reads as
// Kinds/Win32Boxes.ShowTextCaptionAndIcon/ErrorBox.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Win32Boxes,
    ::testing::Values(
        BoxCase{"MessageWithCaption", [](IForm& f) { f.ShowMessageBox(u"Данные успешно записаны", u"Внимание!"); },
                L"Внимание!", L"Данные успешно записаны", false},
        BoxCase{"MessageWithoutCaption", [](IForm& f) { f.ShowMessageBox(u"Заполните поле", std::nullopt); },
                L"Ошибка", L"Заполните поле", false},
        BoxCase{"PlainMessage", [](IForm& f) { f.ShowPlainMessage(u"Файл не найден"); }, L"", L"Файл не найден", false},
        BoxCase{"ErrorBox", [](IForm& f) { f.ShowErrorBox(u"'x' is not a valid integer value"); }, L"",
                L"'x' is not a valid integer value", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Win32Window, ApplicationTitleComesFromTheProgramFile) {
  // GetModuleFileNameW returns the count of characters copied, without the terminator, so the
  // resize trims the unused nulls. A path of MAX_PATH or more comes back cut.
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
  EXPECT_EQ(form.ApplicationTitleText(), ApplicationTitle(U(path)));
  // Pinning the title to this test program's own name catches a title that agrees with
  // ApplicationTitle but was not built from the program file.
  EXPECT_EQ(form.ApplicationTitleText(), u"windows_window_tests");
}

}  // namespace
}  // namespace tacho
