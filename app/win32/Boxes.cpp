// The window's boxes (message, plain message, error, yes-or-no question) and
// its file dialogs, which start where FileDialogFolder says.
#include "Unit1.h"

#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>

#include "Win32Text.h"

namespace tacho {
namespace {

// The system's open or save dialog. comdlg32 (and the shell libraries it pulls
// in) is loaded when a dialog is first shown, not with the program: that load
// was a large part of the start-up. FALSE when the dialog cannot be had.
BOOL RunCommonFileDialog(bool save, OPENFILENAMEW& dialog) {
  using DialogFn = BOOL(WINAPI*)(LPOPENFILENAMEW);
  const HMODULE comdlg = LoadLibraryW(L"comdlg32.dll");  // kept loaded: the next dialog finds it
  if (!comdlg) return FALSE;
  const auto run = reinterpret_cast<DialogFn>(reinterpret_cast<void (*)()>(
      GetProcAddress(comdlg, save ? "GetSaveFileNameW" : "GetOpenFileNameW")));
  return run ? run(&dialog) : FALSE;
}

}  // namespace

int TForm1::ShowBox(std::u16string_view text, std::u16string_view caption, UINT type) {
  // Once the user has closed the window, nothing more is said.
  if (closed_) return 0;
  return MessageBoxW(IsWindowVisible(window_) ? window_ : nullptr, W(text).c_str(), W(caption).c_str(), type);
}

void TForm1::ShowMessageBox(std::u16string_view text, std::optional<std::u16string_view> caption) {
  ShowBox(text, caption ? *caption : kDefaultMessageCaption, MB_OK);
}

void TForm1::ShowPlainMessage(std::u16string_view text) { ShowBox(text, title_, MB_OK); }

void TForm1::ShowErrorBox(std::u16string_view text) { ShowBox(text, title_, MB_OK | MB_ICONERROR); }

bool TForm1::AskYesNo(std::u16string_view question) {
  return ShowBox(question, title_, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

std::u16string TForm1::DocumentsFolder() {
  // shell32 is loaded when a dialog first needs the folder, not with the program.
  using FolderFn = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPWSTR);
  const HMODULE shell = LoadLibraryW(L"shell32.dll");
  const auto folderPath =
      shell ? reinterpret_cast<FolderFn>(reinterpret_cast<void (*)()>(GetProcAddress(shell, "SHGetFolderPathW")))
            : nullptr;
  wchar_t folder[MAX_PATH] = {};
  if (!folderPath || FAILED(folderPath(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder))) return {};
  return U(std::wstring(folder));
}

std::optional<std::u16string> TForm1::RunFileDialog(bool save, std::u16string_view proposedName) {
  if (closed_) return std::nullopt;
  const FileDialogDesc& desc = save ? kSaveDialog : kOpenDialog;
  // Description and pattern, each ending in a zero, and a zero after the last pair.
  std::wstring filter = W(desc.filterDescription);
  filter += L'\0';
  filter += W(desc.filterPattern);
  filter += L'\0';
  // The start folder goes into the file name, not lpstrInitialDir: from Windows 7
  // on, an initial folder equal to the one given the first time this program
  // ever showed a dialog is replaced by the folder last used in any run.
  if (!dialogFolder_) dialogFolder_.emplace(DocumentsFolder());
  std::wstring start = W(dialogFolder_->StartFolder());
  if (!start.empty() && start.back() != L'\\' && start.back() != L'/') start += L'\\';
  std::wstring file(32768, L'\0');
  const std::wstring proposed = (start + W(proposedName)).substr(0, file.size() - 1);
  std::copy(proposed.begin(), proposed.end(), file.begin());

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = window_;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  // A typed name of a file that does not exist is passed on to the loading,
  // which tells the user so. No question before replacing a file: ".txt" may
  // still be added to the name, and the save asks about the name it writes.
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  const BOOL chosen = RunCommonFileDialog(save, dialog);
  if (!chosen) return std::nullopt;
  std::u16string name = U(std::wstring(file.c_str()));
  dialogFolder_->Chosen(name);
  return name;
}

std::optional<std::u16string> TForm1::ChooseOpenFile() { return RunFileDialog(/*save=*/false, {}); }

std::optional<std::u16string> TForm1::ChooseSaveFile(std::u16string_view proposedName) {
  return RunFileDialog(/*save=*/true, proposedName);
}

}  // namespace tacho
