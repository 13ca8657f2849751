// The window's boxes (message, plain message, error) and its file dialogs.
#include "Unit1.h"

#include <commdlg.h>

#include <algorithm>

#include "Win32Text.h"

namespace tacho {
namespace {

constexpr std::u16string_view kDefaultBoxCaption = u"Ошибка";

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

void TForm1::ShowBox(std::u16string_view text, std::u16string_view caption, UINT icon) {
  // Once the user has closed the window, nothing more is said.
  if (closed_) return;
  MessageBoxW(IsWindowVisible(window_) ? window_ : nullptr, W(text).c_str(), W(caption).c_str(), MB_OK | icon);
}

void TForm1::ShowMessageBox(std::u16string_view text, std::optional<std::u16string_view> caption) {
  ShowBox(text, caption ? *caption : kDefaultBoxCaption, 0);
}

void TForm1::ShowPlainMessage(std::u16string_view text) { ShowBox(text, title_, 0); }

void TForm1::ShowErrorBox(std::u16string_view text) { ShowBox(text, title_, MB_ICONERROR); }

std::optional<std::u16string> TForm1::RunFileDialog(bool save, std::u16string_view proposedName) {
  if (closed_) return std::nullopt;
  const FileDialogDesc& desc = save ? kSaveDialog : kOpenDialog;
  // Description and pattern, each ending in a zero, and a zero after the last pair.
  std::wstring filter = W(desc.filterDescription);
  filter += L'\0';
  filter += W(desc.filterPattern);
  filter += L'\0';
  std::wstring file(32768, L'\0');
  const std::wstring proposed = W(proposedName).substr(0, file.size() - 1);
  std::copy(proposed.begin(), proposed.end(), file.begin());

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = window_;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  // A typed name of a file that does not exist is passed on to the loading,
  // which tells the user so.
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | (save ? OFN_OVERWRITEPROMPT : 0);
  const BOOL chosen = RunCommonFileDialog(save, dialog);
  if (!chosen) return std::nullopt;
  return U(std::wstring(file.c_str()));
}

std::optional<std::u16string> TForm1::ChooseOpenFile() { return RunFileDialog(/*save=*/false, {}); }

std::optional<std::u16string> TForm1::ChooseSaveFile(std::u16string_view proposedName) {
  return RunFileDialog(/*save=*/true, proposedName);
}

}  // namespace tacho
