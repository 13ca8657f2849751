/*
 * Checks how the window's entries are saved to and loaded from an 18-line settings file, using a
 * FormModel and a fresh temporary folder per test. Save and Open are given the dialog's answer,
 * with std::nullopt for a cancel. Each test then checks the folder's entries, the file's bytes and
 * the boxes recorded in form.boxes. StateOf snapshots every field and list, so "unchanged" means
 * the whole window. Drops and the open button run through RunHandler with a Session; holding a
 * CommandScope on it marks a running command, during which both are refused without a box.
 */
#include "SettingsFile.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "CommandScope.h"
#include "SettingsFileName.h"
#include "SettingsText.h"
#include "SettingsTestSupport.h"

namespace tacho {
namespace {

using test::kStartUpFile;
using test::kToday;
using test::Open;
using test::ReadBytes;
using test::Save;
using test::SaveReplacing;
using test::StateOf;
using test::TempDir;
using test::WriteBytes;
using BoxKind = FormModel::BoxKind;

// A fresh form, as at start-up, saves exactly kStartUpFile and shows no box.
TEST(SaveSettings, RightAfterStartWritesTheStartUpEntries) {
  TempDir dir;
  FormModel form(kToday);
  Save(form, dir.Name(u"start.txt"));
  EXPECT_EQ(ReadBytes(dir.path() / "start.txt"), kStartUpFile);
  EXPECT_TRUE(form.boxes.empty());
}

TEST(SaveSettings, ProposesTheRegistrationNumberAndAddsTxt) {
  TempDir dir;
  FormModel form(kToday);
  form.SetText(ControlId::sEdit_VRN, u"А123ВС77");
  // The dialog's answer lacks ".txt", which the save adds.
  Save(form, dir.Name(u"А123ВС77"));
  // proposedSaveNames records each name offered in the dialog, here the registration number.
  EXPECT_EQ(form.proposedSaveNames, std::vector<std::u16string>{u"А123ВС77"});
  EXPECT_EQ(dir.Entries(), std::vector<std::u16string>{u"А123ВС77.txt"});
}

TEST(SaveSettings, ChosenNameGetsTxtUnlessItEndsInLowerCaseTxt) {
  TempDir dir;
  FormModel form(kToday);
  Save(form, dir.Name(u"a.TXT"));
  Save(form, dir.Name(u"b."));
  Save(form, dir.Name(u"c.txt"));
  // Only an exact lower-case ".txt" suffix is kept as it is, so "a.TXT" and "b." each get ".txt"
  // added.
  EXPECT_EQ(dir.Entries(), (std::vector<std::u16string>{u"a.TXT.txt", u"b..txt", u"c.txt"}));
}

TEST(SaveSettings, CancelledDialogWritesNothing) {
  TempDir dir;
  FormModel form(kToday);
  Save(form, std::nullopt);
  EXPECT_TRUE(dir.Entries().empty());
  EXPECT_TRUE(form.boxes.empty());
  // At start the registration number is empty, so the name offered is empty too.
  EXPECT_EQ(form.proposedSaveNames, std::vector<std::u16string>{u""});
}

TEST(SaveSettings, ReplacesAnExistingFileAfterYesLeavingNoScratchFile) {
  TempDir dir;
  // Longer than kStartUpFile, so any old tail left after the write would show in the bytes.
  WriteBytes(dir.path() / "s.txt", "old contents, longer than the new ones will be, so that a short write shows");
  FormModel form(kToday);
  SaveReplacing(form, dir.Name(u"s.txt"));
  EXPECT_EQ(ReadBytes(dir.path() / "s.txt"), kStartUpFile);
  // No scratch file is left beside the replaced one.
  EXPECT_EQ(dir.Entries(), std::vector<std::u16string>{u"s.txt"});
  ASSERT_EQ(form.boxes.size(), 1u);
  EXPECT_EQ(form.boxes[0].kind, BoxKind::Question);
  EXPECT_EQ(form.boxes[0].text, u"Файл «s.txt» уже существует.\nЗаменить его?");
}

// The question is about the name written, ".txt" added, not the name typed.
TEST(SaveSettings, AsksAboutTheFileThatWillReallyBeWritten) {
  using Names = std::vector<std::u16string>;
  // Per case: the file already there, the name typed, the answer queued for a yes/no question, the
  // question expected, and the folder's entries afterwards with those of them that hold the save.
  const struct {
    const char* name;
    std::u16string_view existing;
    std::u16string_view typed;
    bool answer;
    std::u16string_view question;  // empty: none asked
    Names entries;                 // the folder afterwards
    Names written;                 // those that hold the saved entries
  } cases[] = {
      {"TypedWithoutTxtBesideTxtNo", u"keep.txt", u"keep", false, u"keep.txt", {u"keep.txt"}, {}},
      {"TypedWithoutTxtBesideTxtYes", u"keep.txt", u"keep", true, u"keep.txt", {u"keep.txt"}, {u"keep.txt"}},
      {"TypedWithTxtNo", u"keep.txt", u"keep.txt", false, u"keep.txt", {u"keep.txt"}, {}},
      {"ExistingNameAsTypedIsNotReplaced", u"keep", u"keep", false, u"", {u"keep", u"keep.txt"}, {u"keep.txt"}},
      {"CapitalTxtStillGetsTxt", u"a.TXT", u"a.TXT", false, u"", {u"a.TXT", u"a.TXT.txt"}, {u"a.TXT.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteBytes(dir.path() / c.existing, "old");
    FormModel form(kToday);
    // The answer is queued even where no question should come; the box check shows whether one
    // came.
    form.yesNoAnswers.push_back(c.answer);
    Save(form, dir.Name(c.typed));
    if (c.question.empty()) {
      EXPECT_TRUE(form.boxes.empty());
    } else {
      ASSERT_EQ(form.boxes.size(), 1u);
      // ReplaceQuestion builds the full question text for a name, as checked literally in the test
      // above.
      EXPECT_EQ(form.boxes[0].text, ReplaceQuestion(c.question));
    }
    ASSERT_EQ(dir.Entries(), c.entries);
    for (const std::u16string& name : c.entries) {
      // A written entry holds kStartUpFile; every other entry still holds "old".
      const bool written = std::find(c.written.begin(), c.written.end(), name) != c.written.end();
      EXPECT_EQ(ReadBytes(dir.path() / name), written ? kStartUpFile : "old") << ToUtf8(name);
    }
  }
}

// The reason is the system's own text, which differs between systems; the
// POSIX tests check the words.
TEST(SaveSettings, FileThatCannotBeCreatedIsNamedInTheErrorBox) {
  TempDir dir;
  // A folder with a ".txt" name, so the save's target exists but is no file.
  std::filesystem::create_directory(dir.path() / "folder.txt");
  for (const std::u16string& chosen : {dir.Name(u"missing/s"), dir.Name(u"folder.txt")}) {
    SCOPED_TRACE(ToUtf8(chosen));
    FormModel form(kToday);
    Save(form, chosen);
    ASSERT_EQ(form.boxes.size(), 1u);
    EXPECT_EQ(form.boxes[0].kind, BoxKind::Error);
    // The box names the name with ".txt" added: "missing/s" becomes "missing/s.txt", while
    // "folder.txt" stays as it is.
    const std::u16string prefix = u"Не удалось создать файл «" + WithTxtExtension(chosen) + u"»: ";
    EXPECT_TRUE(form.boxes[0].text.starts_with(prefix)) << ToUtf8(form.boxes[0].text);
    // Some reason text follows the prefix.
    EXPECT_GT(form.boxes[0].text.size(), prefix.size());
  }
  // The failed save leaves the folder it met in place.
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "folder.txt"));
  EXPECT_EQ(dir.Entries(), std::vector<std::u16string>{u"folder.txt"});
}

// Every field and list, with -0 against +0, no operator and an empty date.
void SetOtherEntries(FormModel& form) {
  form.SetText(ControlId::sEdit_VIN, u"XTA210930Y1234567890");
  form.SetText(ControlId::sEdit_VRN, u"А123ВС77");
  form.SelectIndex(ControlId::sComboBox_country, 0);
  form.SetText(ControlId::sEdit_W, u"8000");
  // Spaces kept around the number.
  form.SetText(ControlId::sEdit_L, u" 1950 ");
  form.SetText(ControlId::sEdit_typeSize, u"315/80R22.5");
  form.SetText(ControlId::sEdit_speed, u"90");
  form.SetText(ControlId::sEdit_odometer, u"123456");
  // A date field holding only its mask and no digits.
  form.SetText(ControlId::sDateEdit2, u"  .  .    ");
  // "-0" is picked by its text, as an item apart from "+0".
  form.SelectIndex(ControlId::sComboBox1, form.FindItem(ControlId::sComboBox1, u"-0"));
  form.SelectIndex(ControlId::sComboBox2, 59);
  // No item selected in this list.
  form.SelectIndex(ControlId::sComboBox3, -1);
  form.SetText(ControlId::Edit_operator, u"\"internet\",\"gdata\",\"gdata\"");
  form.SetText(ControlId::Edit_IP, u"10.0.0.1");
  // Not a number; it still loads back as the same text.
  form.SetText(ControlId::Edit_port, u"abc");
  form.SetText(ControlId::Edit_int_send, u"60");
  form.SetText(ControlId::Edit_int_save, u"30");
  form.SetText(ControlId::sEdit_master_N, u"Мастерская №5");
}

TEST(SettingsRoundTrip, ASavedFileLoadsBackToTheSameState) {
  TempDir dir;
  FormModel saved(kToday);
  SetOtherEntries(saved);
  Save(saved, dir.Name(u"r.txt"));

  FormModel loaded(kToday);
  Open(loaded, dir.Name(u"r.txt"));
  EXPECT_TRUE(loaded.boxes.empty());
  // StateOf compares every field and list between the two forms.
  EXPECT_EQ(StateOf(loaded), StateOf(saved));
  // The "-0" item is still the one selected, at index 22.
  EXPECT_EQ(loaded.SelectedIndex(ControlId::sComboBox1), 22);
}

// A text set by program, such as a device's reply, may hold line breaks.
TEST(SettingsRoundTrip, FieldTextsWithLineBreaksStillGiveEighteenLines) {
  TempDir dir;
  FormModel saved(kToday);
  SetOtherEntries(saved);
  saved.SetText(ControlId::Edit_IP, u"10.0.0.1\r\n\r\n");
  saved.SetText(ControlId::Edit_operator, u"\"internet\"\n,\"gdata\"");
  saved.SetText(ControlId::sEdit_VIN, u"\rXTA");
  Save(saved, dir.Name(u"r.txt"));

  const std::string bytes = ReadBytes(dir.path() / "r.txt");
  // Exactly 18 line ends of each kind: none of the fields' own breaks reach the file.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 18);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 18);
  EXPECT_EQ(DecodeSettingsText(bytes).size(), 18u);

  FormModel loaded(kToday);
  Open(loaded, dir.Name(u"r.txt"));
  EXPECT_TRUE(loaded.boxes.empty());
  // Each such field loads as the part before its first break, so "\rXTA" gives an empty VIN.
  EXPECT_EQ(loaded.ReadText(ControlId::Edit_IP), u"10.0.0.1");
  EXPECT_EQ(loaded.ReadText(ControlId::Edit_operator), u"\"internet\"");
  EXPECT_EQ(loaded.ReadText(ControlId::sEdit_VIN), u"");
  // Fields without breaks load unchanged.
  EXPECT_EQ(loaded.ReadText(ControlId::Edit_port), u"abc");
  EXPECT_EQ(loaded.ReadText(ControlId::sEdit_master_N), u"Мастерская №5");
}

TEST(SettingsRoundTrip, StartUpStateLoadsIntoAChangedWindow) {
  TempDir dir;
  const FormModel start(kToday);
  // kStartUpFile written as it is stands for a saved start-up state.
  WriteBytes(dir.path() / "start.txt", kStartUpFile);
  FormModel form(kToday);
  SetOtherEntries(form);
  Open(form, dir.Name(u"start.txt"));
  // Every field the changed window had goes back to its start-up value.
  EXPECT_EQ(StateOf(form), StateOf(start));
}

// Files written by other programs load like the tool's own.
std::string Utf16(const std::u16string& text, bool bigEndian) {
  // The byte-order mark comes first, then each UTF-16 unit as two bytes in the chosen order.
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t c : text) {
    const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

TEST(SettingsLoad, OtherEncodingsAndLineEndsGiveTheSameState) {
  FormModel saved(kToday);
  SetOtherEntries(saved);
  std::u16string crlf, lf;
  // ReadEntries gives the form's 18 lines, joined here once with CRLF and once with LF.
  for (const std::u16string& line : ReadEntries(saved)) {
    crlf += line + u"\r\n";
    lf += line + u"\n";
  }
  // The same entries seven ways: Windows-1251 with CRLF, with LF and with no final break; UTF-8
  // with a mark; UTF-16 in both byte orders; and two extra lines after the eighteenth, which are
  // ignored.
  const std::pair<const char*, std::string> files[] = {
      {"crlf.txt", ToAnsi(crlf)},
      {"lf.txt", ToAnsi(lf)},
      {"no-final-break.txt", ToAnsi(crlf.substr(0, crlf.size() - 2))},
      {"utf8.txt", "\xEF\xBB\xBF" + ToUtf8(lf)},
      {"utf16le.txt", Utf16(crlf, false)},
      {"utf16be.txt", Utf16(lf, true)},
      {"20-lines.txt", ToAnsi(crlf + u"19\r\nlast\r\n")},
  };
  TempDir dir;
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    WriteBytes(dir.path() / name, bytes);
    FormModel form(kToday);
    Open(form, dir.Name(FromUtf8(name)));
    EXPECT_TRUE(form.boxes.empty());
    EXPECT_EQ(StateOf(form), StateOf(saved));
  }
}

TEST(SettingsLoad, Utf8WithoutMarkLoadsAsWritten) {
  TempDir dir;
  std::u16string text;
  for (int i = 0; i < 17; ++i) text += i == 1 ? u"А123ВС77\n" : i == 2 || i == 11 ? u"1\n" : u"\n";
  // UTF-8 without a mark, as an editor would save it.
  WriteBytes(dir.path() / "u.txt", ToUtf8(text + u"РФ\n"));
  FormModel form(kToday);
  Open(form, dir.Name(u"u.txt"));
  EXPECT_TRUE(form.boxes.empty());
  EXPECT_EQ(form.ReadText(ControlId::sEdit_VRN), u"А123ВС77");
  EXPECT_EQ(form.ReadText(ControlId::sEdit_master_N), u"РФ");
}

// The whole file is checked before any field changes.
TEST(SettingsLoad, BadFileShowsTheErrorBoxAndChangesNoField) {
  TempDir dir;
  FormModel good(kToday);
  SetOtherEntries(good);
  std::string seventeen, letters;
  const auto lines = ReadEntries(good);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i < 17) seventeen += ToAnsi(lines[i]) + "\r\n";
    letters += (i == 2 ? std::string("RUS") : ToAnsi(lines[i])) + "\r\n";
  }
  const std::pair<const char*, std::string> files[] = {
      {"17.txt", seventeen}, {"letters.txt", letters}, {"empty.txt", ""}};
  // One message per file: the first missing line index for too few lines, the offending text for a
  // non-integer.
  const std::u16string messages[] = {u"List index out of bounds (17)", u"'RUS' is not a valid integer value",
                                     u"List index out of bounds (0)"};
  for (std::size_t i = 0; i < std::size(files); ++i) {
    SCOPED_TRACE(files[i].first);
    WriteBytes(dir.path() / files[i].first, files[i].second);
    FormModel form(kToday);
    const test::FormState before = StateOf(form);
    Open(form, dir.Name(FromUtf8(files[i].first)));
    ASSERT_EQ(form.boxes.size(), 1u);
    EXPECT_EQ(form.boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(form.boxes[0].text, messages[i]);
    // The form is unchanged, so the file was refused before any field was set.
    EXPECT_EQ(StateOf(form), before);
  }
}

// A file of exactly `size` bytes, all 18 lines, whose VIN line takes the room left.
std::string FileOfSize(std::size_t size) {
  FormModel form(kToday);
  SetOtherEntries(form);
  std::vector<std::u16string> lines = ReadEntries(form);
  lines[0].clear();
  // The size of the 18 encoded lines with the VIN line empty.
  const std::size_t rest = EncodeSettingsFile(lines).size();
  // The VIN line takes the room left, which needs size to be no less than rest.
  lines[0].assign(size - rest, u'V');
  return EncodeSettingsFile(lines);
}

TEST(SettingsLoad, FileUpToTheBoundLoadsWithItsLongLines) {
  TempDir dir;
  const std::string bytes = FileOfSize(kSettingsFileMaxBytes);
  // Confirms each 'V' took one byte, so the size came out exact.
  ASSERT_EQ(bytes.size(), kSettingsFileMaxBytes);
  WriteBytes(dir.path() / "full.txt", bytes);
  FormModel form(kToday);
  Open(form, dir.Name(u"full.txt"));
  EXPECT_TRUE(form.boxes.empty());
  const std::u16string vin = form.ReadText(ControlId::sEdit_VIN);
  // The VIN field holds the long line whole.
  EXPECT_GT(vin.size(), kSettingsFileMaxBytes - 1000);
  EXPECT_EQ(vin.find_first_not_of(u'V'), std::u16string::npos);
  // Lines after the long one still load.
  EXPECT_EQ(form.ReadText(ControlId::sEdit_master_N), u"Мастерская №5");
}

TEST(SettingsLoad, FileBeyondTheBoundIsRefusedByNameAndChangesNoField) {
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"one-byte-over.txt", FileOfSize(kSettingsFileMaxBytes + 1)},
      {"four-megabytes.txt", FileOfSize(4 * 1024 * 1024)},
  };
  TempDir dir;
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    WriteBytes(dir.path() / file.name, file.bytes);
    FormModel form(kToday);
    const test::FormState before = StateOf(form);
    Open(form, dir.Name(FromUtf8(file.name)));
    ASSERT_EQ(form.boxes.size(), 1u);
    EXPECT_EQ(form.boxes[0].kind, BoxKind::Error);
    // The box names the full path given to the dialog and the size limit.
    EXPECT_EQ(form.boxes[0].text, u"Не удалось прочитать файл «" + dir.Name(FromUtf8(file.name)) +
                                      u"»: файл больше 256 КБ, это не файл настроек");
    EXPECT_EQ(StateOf(form), before);
  }
}

TEST(SettingsLoad, MissingFileOrFolderIsAPlainMessage) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "folder.txt");
  // A missing name and a folder give the same plain box.
  for (const char16_t* name : {u"missing.txt", u"folder.txt"}) {
    SCOPED_TRACE(ToUtf8(name));
    FormModel form(kToday);
    SetOtherEntries(form);
    const test::FormState before = StateOf(form);
    Open(form, dir.Name(name));
    ASSERT_EQ(form.boxes.size(), 1u);
    EXPECT_EQ(form.boxes[0].kind, BoxKind::Plain);
    EXPECT_EQ(form.boxes[0].text, u"Файл не найден");
    EXPECT_EQ(StateOf(form), before);
  }
}

TEST(SettingsLoad, CancelledDialogChangesNothing) {
  FormModel form(kToday);
  const test::FormState before = StateOf(form);
  // std::nullopt stands for the dialog cancelled.
  Open(form, std::nullopt);
  EXPECT_TRUE(form.boxes.empty());
  EXPECT_EQ(StateOf(form), before);
}

TEST(SettingsLoad, RefusedQuietlyWhileACommandRuns) {
  TempDir dir;
  WriteBytes(dir.path() / "s.txt", kStartUpFile);
  FormModel form(kToday);
  SetOtherEntries(form);
  const test::FormState before = StateOf(form);
  Session session;
  // While this CommandScope lives, the session counts as running a command.
  const CommandScope running(session);
  form.openAnswers.push_back(dir.Name(u"s.txt"));
  RunHandler(form, [&] { Open_File_ButtonClick(form, session); });
  // The queued answer is still there, so no open dialog was shown.
  EXPECT_EQ(form.openAnswers.size(), 1u);  // no dialog shown
  EXPECT_TRUE(form.boxes.empty());
  EXPECT_EQ(StateOf(form), before);
  // The refused click leaves the command flag to the scope that set it.
  EXPECT_TRUE(session.commandRunning);
}

// A drop runs the load of "Открыть" on the dropped name.
TEST(SettingsDrop, OneDroppedFileLoadsAsIfOpened) {
  TempDir dir;
  WriteBytes(dir.path() / "s.txt", kStartUpFile);
  FormModel form(kToday);
  const test::FormState startUp = StateOf(form);
  SetOtherEntries(form);
  Session session;
  // Dropping one file replaces the changed entries with the file's start-up ones.
  RunHandler(form, [&] { Form1DropFiles(form, session, {dir.Name(u"s.txt")}); });
  EXPECT_TRUE(form.boxes.empty());
  EXPECT_EQ(StateOf(form), startUp);
  // The load gives the session back once done.
  EXPECT_FALSE(session.commandRunning);
}

TEST(SettingsDrop, BadOrMissingDroppedFileGivesTheBoxesOfOpenAndChangesNoField) {
  TempDir dir;
  // Only 3 lines, too few for a settings file.
  WriteBytes(dir.path() / "17.txt", "a\r\nb\r\n43\r\n");
  const struct {
    const char* name;
    std::u16string file;
    BoxKind kind;
  } cases[] = {
      {"Missing", dir.Name(u"gone.txt"), BoxKind::Plain},
      {"TooFewLines", dir.Name(u"17.txt"), BoxKind::Error},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FormModel form(kToday);
    SetOtherEntries(form);
    const test::FormState before = StateOf(form);
    Session session;
    RunHandler(form, [&] { Form1DropFiles(form, session, {c.file}); });
    ASSERT_EQ(form.boxes.size(), 1u);
    // A missing file gives the plain box and too few lines the error box, as the open button does.
    EXPECT_EQ(form.boxes[0].kind, c.kind);
    EXPECT_EQ(StateOf(form), before);
  }
}

TEST(SettingsDrop, SeveralFilesOrAFolderAreRefusedWithABox) {
  TempDir dir;
  WriteBytes(dir.path() / "a.txt", kStartUpFile);
  WriteBytes(dir.path() / "b.txt", kStartUpFile);
  std::filesystem::create_directory(dir.path() / "folder.txt");
  const struct {
    const char* name;
    std::vector<std::u16string> names;
  } cases[] = {
      {"TwoFiles", {dir.Name(u"a.txt"), dir.Name(u"b.txt")}},
      {"Folder", {dir.Name(u"folder.txt")}},
      {"Nothing", {}},
      {"NoLocalFile", {u""}},
  };
  // Two files, a folder, an empty list and an empty name each give the same plain box and load
  // nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FormModel form(kToday);
    SetOtherEntries(form);
    const test::FormState before = StateOf(form);
    Session session;
    RunHandler(form, [&] { Form1DropFiles(form, session, c.names); });
    ASSERT_EQ(form.boxes.size(), 1u);
    EXPECT_EQ(form.boxes[0].kind, BoxKind::Plain);
    EXPECT_EQ(form.boxes[0].text, u"Перетащите в окно один файл настроек.");
    EXPECT_EQ(StateOf(form), before);
  }
}

TEST(SettingsDrop, RefusedQuietlyWhileACommandRuns) {
  TempDir dir;
  WriteBytes(dir.path() / "s.txt", kStartUpFile);
  FormModel form(kToday);
  SetOtherEntries(form);
  const test::FormState before = StateOf(form);
  Session session;
  const CommandScope running(session);
  // A two-file drop, which would otherwise give a box, and a one-file drop are both refused
  // without one.
  RunHandler(form, [&] { Form1DropFiles(form, session, {dir.Name(u"s.txt"), dir.Name(u"t.txt")}); });
  RunHandler(form, [&] { Form1DropFiles(form, session, {dir.Name(u"s.txt")}); });
  EXPECT_TRUE(form.boxes.empty());
  EXPECT_EQ(StateOf(form), before);
}

TEST(SettingsLoad, LeavesTheSessionFreeAfterAnError) {
  TempDir dir;
  // An empty file, which the load refuses with an error box.
  WriteBytes(dir.path() / "bad.txt", "");
  FormModel form(kToday);
  Session session;
  form.openAnswers.push_back(dir.Name(u"bad.txt"));
  RunHandler(form, [&] { Open_File_ButtonClick(form, session); });
  EXPECT_EQ(form.boxes.size(), 1u);
  // The error still releases the session.
  EXPECT_FALSE(session.commandRunning);
}

}  // namespace
}  // namespace tacho
