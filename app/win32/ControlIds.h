// How the controls of the window description are numbered as Win32 child
// windows, and the way back from a number to the description.
#pragma once

#include <cstddef>

#include "WindowDescription.h"

namespace tacho {

// Control ids: kIdBase + the control's index in the description; ids 1 and 2
// stay free for the dialog keys (Enter, Esc).
constexpr int kIdBase = 1000;

inline std::size_t Index(ControlId id) { return static_cast<std::size_t>(id); }
inline int ControlIdNumber(ControlId id) { return kIdBase + static_cast<int>(id); }

inline const ControlDesc* DescByNumber(int number) {
  const int index = number - kIdBase;
  if (index < 0 || index >= static_cast<int>(kControlCount)) return nullptr;
  return &kControls[static_cast<std::size_t>(index)];
}

}  // namespace tacho
