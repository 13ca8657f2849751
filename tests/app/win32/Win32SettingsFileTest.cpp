// The settings file through the Win32 window: the real save and open dialogs
// (where they start, the question before a file is replaced, read from the real
// box) and files dropped onto the window, delivered as WM_DROPFILES.
#include "Win32WindowFixture.h"

#include <shlobj.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "CommandScope.h"
#include "SettingsFile.h"
#include "Win32Text.h"

namespace tacho {
namespace {

namespace fs = std::filesystem;

// A start-up file with "A123BC77" as registration number and "9999" as port.
const std::string kSettings =
    "\r\nA123BC77\r\n43\r\n\r\n\r\n\r\n\r\n\r\n01.01.2030\r\n+0\r\n00\r\n-1\r\n\r\n\r\n9999\r\n\r\n\r\n\xD0\xD4\r\n";

// Binary mode writes the bytes unchanged, so the "\r\n" line ends reach the file as given. The
// temporary stream closes at the end of the statement, so the file is complete before the window
// opens it.
void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Reads the whole file as raw bytes. Binary mode keeps the "\r\n" pairs, so a test can search for
// a whole line such as "\r\n21400\r\n".
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The current user's Documents folder as the shell reports it. A first file dialog of a run is
// expected to start here.
std::wstring DocumentsFolder() {
  wchar_t folder[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder);
  return folder;
}

// Posts the files to the window as the shell does when they are dropped on it.
void DropFiles(HWND window, const std::vector<std::wstring>& names) {
  // The shell's list format: each name ends with its own zero, and one more zero ends the list.
  // For example, {"a", "b"} becomes "a\0b\0\0", which is five wide characters.
  std::wstring list;
  for (const std::wstring& name : names) list += name + L'\0';
  list += L'\0';
  // The names follow the header directly, so the block is the header's size plus the list; pFiles
  // gives that same offset.
  const SIZE_T bytes = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
  // GHND allocates movable, zeroed memory. The header fields not set below keep zero, which means
  // a drop point of 0,0 in the client area.
  HGLOBAL memory = GlobalAlloc(GHND, bytes);
  auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  std::copy(list.begin(), list.end(), reinterpret_cast<wchar_t*>(header + 1));
  GlobalUnlock(memory);
  // Posted, not sent: the drop is handled only once the test pumps the thread's messages. That is
  // why every drop test waits with PumpUntil.
  PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
}

// Each test gets its own fresh temporary folder. Dialog answers and drop lists name files inside
// it.
class Win32SettingsFile : public Win32Window {
 protected:
  void SetUp() override {
    std::random_device random;
    // create_directory returns false when the folder already exists, so the loop draws new random
    // names until one is created. No two tests share a folder.
    do {
      folder_ = fs::temp_directory_path() / ("win32-settings-" + std::to_string(random()));
    } while (!fs::create_directory(folder_));
    Win32Window::SetUp();
  }
  void TearDown() override {
    // The error_code overload keeps a folder that can't be removed from throwing out of TearDown.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  std::wstring In(const wchar_t* name) const { return (folder_ / name).wstring(); }
  // Sorted, so the comparison does not depend on the order in which the directory lists its
  // entries.
  std::vector<std::wstring> Entries() const {
    std::vector<std::wstring> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().wstring());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
};

// The name "keep" is answered without an extension. The tool adds ".txt", finds keep.txt, and asks
// before replacing it with No as the default. The catcher answers No, which is its default, so the
// file keeps "old" and no other file appears.
TEST_F(Win32SettingsFile, SaveAsksAboutTheFileWithTxtAddedAndNoKeepsIt) {
  WriteFile(folder_ / "keep.txt", "old");
  {
    // The inner scope ends the catcher's and the answer's timers before the second part starts its
    // own.
    BoxCatcher catcher(form.Handle());
    FileDialogAnswer answer(form.Handle(), In(L"keep"));
    Click(ControlId::Save_File_Button);
    ASSERT_TRUE(answer.answered);
    ASSERT_EQ(catcher.boxes.size(), 1u);
    EXPECT_EQ(catcher.boxes[0].text, W(ReplaceQuestion(u"keep.txt")));
    EXPECT_EQ(catcher.boxes[0].caption, W(form.ApplicationTitleText()));
    EXPECT_TRUE(catcher.boxes[0].hasIcon);
    EXPECT_TRUE(catcher.boxes[0].ownedByForm);
    EXPECT_EQ(catcher.boxes[0].buttons, (std::set<int>{IDYES, IDNO}));
    EXPECT_EQ(catcher.boxes[0].defaultButton, IDNO);
  }
  EXPECT_EQ(ReadFile(folder_ / "keep.txt"), "old");
  EXPECT_EQ(Entries(), std::vector<std::wstring>{L"keep.txt"});

  // Typed with ".txt": the dialog itself asks nothing, the tool asks once.
  BoxCatcher catcher(form.Handle());
  // Yes this time, so the file is replaced. The port typed below must appear in the new content.
  catcher.questionAnswer = IDYES;
  FileDialogAnswer answer(form.Handle(), In(L"keep.txt"));
  form.SetText(ControlId::Edit_port, u"21400");
  Click(ControlId::Save_File_Button);
  EXPECT_EQ(catcher.boxes.size(), 1u);
  EXPECT_NE(ReadFile(folder_ / "keep.txt").find("\r\n21400\r\n"), std::string::npos);
}

TEST_F(Win32SettingsFile, FirstDialogStartsInDocumentsLaterOnesWhereAFileWasChosen) {
  // Neither the program's folder nor a shortcut's working folder.
  wchar_t working[MAX_PATH];
  // The working folder is switched to the test folder and restored at the end. This way a dialog
  // that started in the current folder is told apart from one that started in Documents.
  GetCurrentDirectoryW(MAX_PATH, working);
  SetCurrentDirectoryW(folder_.wstring().c_str());
  fs::create_directory(folder_ / "cars");
  BoxCatcher catcher(form.Handle());
  std::vector<std::wstring> startedIn;
  std::wstring proposed;
  {
    // The file is missing, so the open shows the not-found box. The folder the user went to still
    // counts as chosen for the next dialog.
    FileDialogAnswer answer(form.Handle(), In(L"cars\\missing.txt"));
    Click(ControlId::Open_File_Button);  // "Файл не найден"; the folder still counts as chosen
    startedIn.push_back(answer.startFolder);
  }
  {
    // The save dialog proposes the registration number as the file name, as the check of
    // `proposed` shows. The answer "cars\\new" is saved as new.txt.
    form.SetText(ControlId::sEdit_VRN, u"A123BC77");
    FileDialogAnswer answer(form.Handle(), In(L"cars\\new"));
    Click(ControlId::Save_File_Button);
    startedIn.push_back(answer.startFolder);
    proposed = answer.proposedName;
  }
  {
    // A second TForm1 has no earlier choice, so its dialog starts in Documents again. new.txt
    // exists from the save above, so the open yields a file.
    TForm1 nextRun;  // a new run remembers nothing
    nextRun.ShowCentred();
    FileDialogAnswer answer(nextRun.Handle(), In(L"cars\\new.txt"));
    EXPECT_TRUE(nextRun.ChooseOpenFile().has_value());
    startedIn.push_back(answer.startFolder);
  }
  SetCurrentDirectoryW(working);

  const std::wstring cars = In(L"cars");
  EXPECT_EQ(startedIn, (std::vector<std::wstring>{DocumentsFolder(), cars, DocumentsFolder()}));
  EXPECT_EQ(proposed, L"A123BC77");
  EXPECT_TRUE(fs::exists(folder_ / "cars" / "new.txt"));
  // Only the not-found box appears. Saving to a new file asks nothing.
  ASSERT_EQ(catcher.boxes.size(), 1u);
  EXPECT_EQ(catcher.boxes[0].text, L"Файл не найден");
}

TEST_F(Win32SettingsFile, AFileDroppedOnTheWindowLoadsAsIfOpened) {
  WriteFile(folder_ / "s.txt", kSettings);
  BoxCatcher catcher(form.Handle());
  DropFiles(form.Handle(), {In(L"s.txt")});
  ASSERT_TRUE(PumpUntil([&] { return form.ReadText(ControlId::Edit_port) == u"9999"; }));
  EXPECT_EQ(form.ReadText(ControlId::sEdit_VRN), u"A123BC77");
  // An extra pump after the load lets any box shown afterwards reach the catcher before the check.
  Pump();
  EXPECT_TRUE(catcher.boxes.empty());
}

TEST_F(Win32SettingsFile, ABadDroppedFileShowsTheErrorBoxAndChangesNoField) {
  // A file of only three lines must be refused as a whole. The VIN typed beforehand shows that no
  // field was filled in part.
  WriteFile(folder_ / "short.txt", "VIN\r\nA1\r\n43\r\n");
  form.SetText(ControlId::sEdit_VIN, u"kept");
  BoxCatcher catcher(form.Handle());
  DropFiles(form.Handle(), {In(L"short.txt")});
  ASSERT_TRUE(PumpUntil([&] { return !catcher.boxes.empty(); }));
  EXPECT_TRUE(catcher.boxes[0].hasIcon);
  EXPECT_EQ(form.ReadText(ControlId::sEdit_VIN), u"kept");
}

TEST_F(Win32SettingsFile, SeveralFilesOrAFolderAreRefusedWithABox) {
  WriteFile(folder_ / "a.txt", kSettings);
  WriteFile(folder_ / "b.txt", kSettings);
  fs::create_directory(folder_ / "folder");
  const struct {
    const char* name;
    std::vector<std::wstring> names;
  } cases[] = {
      {"TwoFiles", {In(L"a.txt"), In(L"b.txt")}},
      {"Folder", {In(L"folder")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new catcher for each case, so boxes[0] is that case's box. Its timer ends with the
    // iteration.
    BoxCatcher catcher(form.Handle());
    DropFiles(form.Handle(), c.names);
    ASSERT_TRUE(PumpUntil([&] { return !catcher.boxes.empty(); }));
    EXPECT_EQ(catcher.boxes[0].text, W(kDropOneFileMessage));
    EXPECT_EQ(catcher.boxes[0].caption, W(form.ApplicationTitleText()));
    // The port stays empty: neither list is loaded, even though each file holds valid settings.
    EXPECT_EQ(form.ReadText(ControlId::Edit_port), u"");
  }
}

TEST_F(Win32SettingsFile, ADropWhileACommandRunsDoesNothing) {
  WriteFile(folder_ / "s.txt", kSettings);
  BoxCatcher catcher(form.Handle());
  {
    // `running` is held on the session for this block. Both a good drop and a two-file drop that
    // would show a box are handled inside it, and neither may load anything or show a box.
    const CommandScope running(session);
    DropFiles(form.Handle(), {In(L"s.txt")});
    DropFiles(form.Handle(), {In(L"s.txt"), In(L"s.txt")});
    // The condition is never true, so the pump runs the full 300 ms. This handles both posted
    // drops before `running` ends.
    PumpUntil([] { return false; }, std::chrono::milliseconds(300));
  }
  EXPECT_TRUE(catcher.boxes.empty());
  EXPECT_EQ(form.ReadText(ControlId::Edit_port), u"");
}

}  // namespace
}  // namespace tacho
