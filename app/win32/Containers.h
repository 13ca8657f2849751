// The window classes that hold controls: the container (the top panel and the
// two pages) and the group box, both passing their controls' notifications on
// to the main window, which handles every control.
#pragma once

#include "WindowsHeaders.h"

namespace tacho {

inline constexpr wchar_t kContainerClass[] = L"TachoContainer";

// The window procedure of kContainerClass.
LRESULT CALLBACK ContainerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Subclass procedure of the group box that holds the calibration fields.
LRESULT CALLBACK GroupBoxSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR);

}  // namespace tacho
