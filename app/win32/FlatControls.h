// The owner-drawn flat controls: the button that never takes the focus (the
// tool buttons, the date field's calendar button) with its frame under the
// pointer, and the heading with its soft shadow (none in high contrast).
#pragma once

#include "WindowsHeaders.h"

#include <string>

namespace tacho {

// Subclass procedure of a button that never takes the focus.
LRESULT CALLBACK NoFocusButtonSubclass(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR);
// Draws a tool button: flat, a frame only under the pointer, sunk while pressed.
// The button's font is selected into the item's device context.
void DrawFlatToolButton(const DRAWITEMSTRUCT& item);
struct HeadingLook {
  int shadowOffset = 1;       // pixels down and right
  bool highContrast = false;  // the system's text colour, no shadow
};
// Draws `text` as a heading in `r`.
void DrawHeading(HDC dc, const RECT& r, const std::wstring& text, const HeadingLook& look);

}  // namespace tacho
