// The date field: an edit field held to the date mask by its subclass, with a
// calendar button inside it that opens the calendar popup (TForm1::OpenCalendar,
// in DateField.cpp with the rest of the calendar).
#pragma once

#include "WindowsHeaders.h"

namespace tacho {

// The calendar button's id inside its field.
inline constexpr int kDateButtonId = 999;
inline constexpr int kDateButtonWidth = 14;  // at 96 dpi

// Subclass procedure of the date field.
LRESULT CALLBACK DateSubclass(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR);

}  // namespace tacho
