#include "SettingsFile.h"

#include "CommandScope.h"
#include "FileStore.h"
#include "SettingsFileName.h"
#include "SettingsLines.h"
#include "SettingsText.h"

namespace tacho {

void WriteSettingsFile(std::u16string_view fileName, const std::vector<std::u16string>& lines) {
  ReplaceFileAtomically(fileName, EncodeSettingsFile(lines));
}

std::optional<std::vector<std::u16string>> ReadSettingsFile(std::u16string_view fileName) {
  if (!FileExists(fileName)) return std::nullopt;
  return DecodeSettingsText(ReadWholeFile(fileName, kSettingsFileMaxBytes));
}

void LoadSettingsBytes(IForm& form, std::string_view bytes) { LoadEntries(form, DecodeSettingsText(bytes)); }

std::u16string ReplaceQuestion(std::u16string_view fileName) {
  return u"Файл «" + std::u16string(FileNamePart(fileName)) + u"» уже существует.\nЗаменить его?";
}

void Save_File_ButtonClick(IForm& form, Session& /*session*/) {
  // The file holds the fields as they were when the button was pressed.
  const std::vector<std::u16string> lines = ReadEntries(form);
  const std::optional<std::u16string> chosen = form.ChooseSaveFile(form.ReadText(ControlId::sEdit_VRN));
  if (!chosen) return;
  // The dialog saw the name as typed; the question is about the one written.
  const std::u16string name = WithTxtExtension(*chosen);
  if (FileExists(name) && !form.AskYesNo(ReplaceQuestion(name))) return;
  WriteSettingsFile(name, lines);
}

namespace {

// Loads a file the user chose, or "Файл не найден"; runs under the command lock.
void LoadChosenFile(IForm& form, std::u16string_view fileName) {
  const std::optional<std::vector<std::u16string>> lines = ReadSettingsFile(fileName);
  if (!lines) {
    form.ShowPlainMessage(kFileNotFoundMessage);
    return;
  }
  LoadEntries(form, *lines);
}

}  // namespace

void Open_File_ButtonClick(IForm& form, Session& session) {
  const CommandScope scope(session);
  if (!scope) return;
  const std::optional<std::u16string> chosen = form.ChooseOpenFile();
  if (!chosen) return;
  LoadChosenFile(form, *chosen);
}

void Form1DropFiles(IForm& form, Session& session, const std::vector<std::u16string>& names) {
  const CommandScope scope(session);
  if (!scope) return;
  if (names.size() != 1 || names.front().empty() || FolderExists(names.front())) {
    form.ShowPlainMessage(kDropOneFileMessage);
    return;
  }
  LoadChosenFile(form, names.front());
}

}  // namespace tacho
