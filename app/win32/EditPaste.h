// The edit fields' paste rules: a paste keeps the text before the first line
// break, and a digits-only field refuses a paste with anything but digits.
#pragma once

#include "WindowsHeaders.h"

#include <optional>
#include <string>

namespace tacho {

// The clipboard's text; nullopt when it holds none or cannot be opened.
std::optional<std::wstring> ClipboardText(HWND owner);
// A single-line field takes a pasted text up to its first line break.
std::wstring FirstLine(std::wstring text);
// Subclass procedure of an edit field.
LRESULT CALLBACK EditSubclass(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR);

}  // namespace tacho
