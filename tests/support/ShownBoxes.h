// The boxes a page logic showed on the in-memory window, as text and caption.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FormModel.h"

namespace tacho::test {

// A message box as text and caption (nullopt: the system's default caption).
using Shown = std::pair<std::u16string, std::optional<std::u16string>>;

// The boxes shown, each of which must be a message box.
inline std::vector<Shown> MessageBoxes(const FormModel& form) {
  std::vector<Shown> shown;
  for (const FormModel::Box& box : form.boxes) {
    EXPECT_EQ(box.kind, FormModel::BoxKind::Message);
    shown.emplace_back(box.text, box.caption);
  }
  return shown;
}

}  // namespace tacho::test
