/*
 * Scales described rectangles from design dpi with rounding, finds the control a label stands
 * before by scanning kControls, and widens a label's rectangle to its measured text, pushing the
 * growth leftward when that control would be overlapped.
 */
#include "TextFit.h"

#include <algorithm>

#include "WindowDescription.h"

namespace tacho {
namespace {

// How far right of a label's end a control may begin and still be the one the
// label stands before ("Связь с устройством:" ends 2 px before the port list).
constexpr int kLabelGap = 3;

}  // namespace

int ScaleFromDesign(int value, int dpi) {
  const long long scaled = static_cast<long long>(value) * dpi;
  // Adding half the divisor before dividing rounds halves away from zero: 13 at 144 dpi gives
  // (1872 + 48) / 96 = 20, and -1 gives -((144 + 48) / 96) = -2.
  const long long half = kMainWindow.designDpi / 2;
  return static_cast<int>(scaled >= 0 ? (scaled + half) / kMainWindow.designDpi
                                      : -((-scaled + half) / kMainWindow.designDpi));
}

const ControlDesc* ControlAfterLabel(ControlId label) {
  const ControlDesc& desc = Describe(label);
  const Rect& r = desc.rect;
  for (const ControlDesc& other : kControls) {
    if (other.id == label || other.id == ControlId::Form1 || other.parent != desc.parent) continue;
    const Rect& o = other.rect;
    const int gap = o.left - (r.left + r.width);
    const bool sameRow = o.top < r.top + r.height && r.top < o.top + o.height;
    if (sameRow && gap >= 0 && gap <= kLabelGap) return &other;
  }
  return nullptr;
}

Rect FitStaticText(ControlId label, int dpi, TextExtent text) {
  const Rect& r = Describe(label).rect;
  const int left = ScaleFromDesign(r.left, dpi);
  const int right = left + ScaleFromDesign(r.width, dpi);
  const int width = std::max(right - left, text.width);
  const int height = std::max(ScaleFromDesign(r.height, dpi), text.height);
  const int top = ScaleFromDesign(r.top, dpi);
  if (const ControlDesc* after = ControlAfterLabel(label)) {
    // Growth goes right first, capped at the next control's scaled left edge; the rest moves the
    // left edge. For sLabel1 at 96 dpi with text 5 px wider: end = min(294, 291) = 291, left = 291
    // - 114 = 177.
    const int end = std::min(right + (width - (right - left)), ScaleFromDesign(after->rect.left, dpi));
    return {end - width, top, width, height};
  }
  return {left, top, width, height};
}

}  // namespace tacho
