/*
 * Checks where a file dialog opens: in the folder given at construction until a file is chosen,
 * and then in the folder of the last file chosen. The folder is cut at the last slash or
 * backslash, whichever it is.
 */
#include "FileDialogFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace tacho {
namespace {

TEST(FileDialogFolder, FirstDialogStartsInTheDocumentsFolderLaterOnesWhereAFileWasLastChosen) {
  FileDialogFolder folder(u"C:\\Users\\master\\Documents");
  EXPECT_EQ(folder.StartFolder(), u"C:\\Users\\master\\Documents");
  // Both separators are taken, so a POSIX path after a Windows one still gives its folder.
  folder.Chosen(u"D:\\cars\\A123BC77.txt");
  EXPECT_EQ(folder.StartFolder(), u"D:\\cars");
  folder.Chosen(u"/home/master/presets/kamaz.txt");
  EXPECT_EQ(folder.StartFolder(), u"/home/master/presets");
}

TEST(FileDialogFolder, ChosenNamesGiveTheirFolder) {
  const struct {
    const char* name;
    std::u16string_view chosen;
    std::u16string_view folder;
  } cases[] = {
      {"WindowsFolder", u"C:\\work\\a.txt", u"C:\\work"},
      {"DriveRootKeepsItsBackslash", u"C:\\a.txt", u"C:\\"},
      {"PosixRootKeepsItsSlash", u"/a.txt", u"/"},
      {"NetworkShare", u"\\\\server\\share\\a.txt", u"\\\\server\\share"},
      {"MixedSeparators", u"C:/work\\sub/a.txt", u"C:/work\\sub"},
      {"NameWithoutFolderKeepsTheStart", u"a.txt", u"start"},
      {"EmptyKeepsTheStart", u"", u"start"},
  };
  // Each case starts from a fresh "start" folder, so a name without a folder, or an empty one,
  // must leave "start" as it was.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FileDialogFolder folder(u"start");
    folder.Chosen(c.chosen);
    EXPECT_EQ(folder.StartFolder(), c.folder);
  }
}

}  // namespace
}  // namespace tacho
