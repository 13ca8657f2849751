// Where a static text of the window (a label, a heading) lies at a given dpi:
// its described rectangle scaled from 96 dpi, grown to hold its text as measured
// in that dpi's font, as an auto-sized label grows. A label that stands just
// before a control on its row grows into the gap before that control and then to
// the left; any other keeps its left edge and grows to the right. Where the text fits the
// scaled rectangle, that rectangle is kept, so at 96 dpi every text whose font
// holds it keeps its described place. Toolkit-free: a front end measures.
#pragma once

#include "WindowTypes.h"

namespace tacho {

// A text's extent in pixels, as its font draws it at the dpi in question.
struct TextExtent {
  int width = 0;
  int height = 0;
};

// `value` at 96 dpi scaled to `dpi`, rounded to the nearest pixel (halves away
// from zero), as Windows' MulDiv rounds.
int ScaleFromDesign(int value, int dpi);

// The control a label stands before: one of the same container that begins at
// most a few pixels right of the label's right edge, on the label's row;
// nullptr when there is none.
const ControlDesc* ControlAfterLabel(ControlId label);

// The place of label or heading `label` at `dpi`, in its container's client
// area, for its text of extent `text`.
Rect FitStaticText(ControlId label, int dpi, TextExtent text);

}  // namespace tacho
