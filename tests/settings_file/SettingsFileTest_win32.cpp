// Saving on Windows while another program holds the old file for a moment, as a
// virus scanner does: the save waits for it, briefly.
#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

#include "SettingsTestSupport.h"

namespace tacho {
namespace {

using test::kStartUpFile;
using test::kToday;
using test::ReadBytes;
using test::SaveReplacing;
using test::TempDir;
using test::WriteBytes;

// Opens the file as a scanner does, sharing nothing, and closes it after `hold`.
class FileHolder {
 public:
  FileHolder(const std::filesystem::path& path, std::chrono::milliseconds hold)
      : handle_(::CreateFileW(path.wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr)),
        closer_([this, hold] {
          std::this_thread::sleep_for(hold);
          ::CloseHandle(handle_);
        }) {}
  ~FileHolder() { closer_.join(); }
  FileHolder(const FileHolder&) = delete;
  FileHolder& operator=(const FileHolder&) = delete;
  bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
  std::thread closer_;
};

TEST(SaveSettingsWin32, FileHeldForAMomentIsReplacedOnceReleased) {
  TempDir dir;
  WriteBytes(dir.path() / "s.txt", "old");
  FormModel form(kToday);
  {
    FileHolder scanner(dir.path() / "s.txt", std::chrono::milliseconds(300));
    ASSERT_TRUE(scanner.Held());
    SaveReplacing(form, dir.Name(u"s.txt"));
  }
  ASSERT_EQ(form.boxes.size(), 1u);  // the question to replace only
  EXPECT_EQ(ReadBytes(dir.path() / "s.txt"), kStartUpFile);
  EXPECT_EQ(dir.Entries(), std::vector<std::u16string>{u"s.txt"});
}

TEST(SaveSettingsWin32, FileHeldLongerFailsWithItsBoxAndKeepsTheOldFile) {
  TempDir dir;
  WriteBytes(dir.path() / "s.txt", "old");
  FormModel form(kToday);
  std::vector<std::u16string> entriesWhileHeld;
  {
    FileHolder scanner(dir.path() / "s.txt", std::chrono::milliseconds(2500));
    ASSERT_TRUE(scanner.Held());
    SaveReplacing(form, dir.Name(u"s.txt"));
    entriesWhileHeld = dir.Entries();
  }
  ASSERT_EQ(form.boxes.size(), 2u);
  EXPECT_EQ(form.boxes[1].kind, FormModel::BoxKind::Error);
  EXPECT_EQ(form.boxes[1].text.rfind(u"Не удалось записать файл «" + dir.Name(u"s.txt") + u"»: ", 0), 0u);
  EXPECT_EQ(entriesWhileHeld, std::vector<std::u16string>{u"s.txt"});  // the save gave up before the release
  EXPECT_EQ(ReadBytes(dir.path() / "s.txt"), "old");
}

}  // namespace
}  // namespace tacho
