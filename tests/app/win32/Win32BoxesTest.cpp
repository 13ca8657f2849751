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
  FileDialogAnswer answer(form.Handle(), L"C:\\settings.txt");
  const std::optional<std::u16string> chosen = form.ChooseOpenFile();
  EXPECT_TRUE(answer.answered);
  EXPECT_EQ(answer.fileTypes, L"Текстовые файлы");
  EXPECT_EQ(answer.proposedName, L"");
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, u"C:\\settings.txt");
}

TEST_F(Win32Window, SaveDialogProposesTheNameAndOffersItsOwnFileType) {
  FileDialogAnswer answer(form.Handle(), L"C:\\saved.txt");
  const std::optional<std::u16string> chosen = form.ChooseSaveFile(u"XYZ12345678901234.txt");
  EXPECT_TRUE(answer.answered);
  EXPECT_EQ(answer.fileTypes, L"Текстовые");
  EXPECT_EQ(answer.proposedName, L"XYZ12345678901234.txt");
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, u"C:\\saved.txt");
}

// ---- boxes ------------------------------------------------------------------

TEST_F(Win32Window, HelpBoxShowsTheHelpTextCaptionedAboutWithoutIcon) {
  BoxCatcher catcher(form.Handle());
  Click(ControlId::Help_Button);
  ASSERT_EQ(catcher.boxes.size(), 1u);
  EXPECT_EQ(catcher.boxes[0].caption, W(kHelpCaption));
  EXPECT_EQ(catcher.boxes[0].text, W(HelpText()));
  EXPECT_FALSE(catcher.boxes[0].hasIcon);
  EXPECT_TRUE(catcher.boxes[0].ownedByForm);
}

// What each box shows, and that the window owns it, is the window contract's.
TEST_F(Win32Window, ApplicationTitleComesFromTheProgramFile) {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
  EXPECT_EQ(form.ApplicationTitleText(), ApplicationTitle(U(path)));
  EXPECT_EQ(form.ApplicationTitleText(), u"windows_window_tests");
}

}  // namespace
}  // namespace tacho
