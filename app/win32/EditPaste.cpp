#include "EditPaste.h"

#include <commctrl.h>

namespace tacho {

std::optional<std::wstring> ClipboardText(HWND owner) {
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner)) return std::nullopt;
  std::optional<std::wstring> text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = std::wstring(chars);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

std::wstring FirstLine(std::wstring text) {
  const std::size_t brk = text.find_first_of(L"\r\n");
  if (brk != std::wstring::npos) text.resize(brk);
  return text;
}

// Edit fields: a paste keeps the text before the first line break; a
// digits-only field refuses a paste with anything but digits, as it refuses
// typed letters. The maximum length cuts the paste to the room left.
LRESULT CALLBACK EditSubclass(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_PASTE) {
    if (GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY) return 0;
    const std::optional<std::wstring> pasted = ClipboardText(edit);
    if (!pasted) return 0;
    const std::wstring line = FirstLine(*pasted);
    if ((GetWindowLongPtrW(edit, GWL_STYLE) & ES_NUMBER) &&
        line.find_first_not_of(L"0123456789") != std::wstring::npos) {
      MessageBeep(MB_OK);
      return 0;
    }
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line.c_str()));
    return 0;
  }
  return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace tacho
