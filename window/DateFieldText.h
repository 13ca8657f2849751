// The text rules of the masked date field, "DD.MM.YYYY" with a space in every
// blank position: a date's text and the date a text names, how a text set by
// program is fitted, and how typing, pasting and erasing change it.
// Toolkit-free; each front end's date field and the in-memory model apply them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "CivilDate.h"

namespace tacho {

inline constexpr std::u16string_view kBlankDateField = u"  .  .    ";
inline constexpr std::size_t kDateFieldLength = kBlankDateField.size();

constexpr bool IsDateSeparatorPosition(std::size_t i) { return i == 2 || i == 5; }

// "DD.MM.YYYY" for `date`, each part cut to the digits its place holds.
std::u16string DateFieldTextOf(CivilDate date);
// The date a full field names: two digits, a dot, two digits, a dot, four
// digits, and a day of the calendar (year 1 on); nullopt for any other text.
std::optional<CivilDate> DateInField(std::u16string_view text);

// Ten characters, dots at 2 and 5, a digit or a space everywhere else.
bool HasDateFieldForm(std::u16string_view text);

// The field's text after a program sets `text`: a text of the field's form is
// kept as it is; any other text is fitted into the blank mask from the left, a
// digit into each digit position, a dot moving on to the next dot, every other
// character dropped.
std::u16string FitDateFieldText(std::u16string_view text);

struct DateFieldEdit {
  std::u16string text;
  std::size_t caret;
  friend bool operator==(const DateFieldEdit&, const DateFieldEdit&) = default;
};

// The user types or pastes `input` over the selection [selStart, selEnd) of
// `field` (a text of the field's form): the selection is blanked first, then
// `input` is fitted from selStart on as above, overwriting what stands there;
// the caret goes behind what was placed, past a dot.
DateFieldEdit InsertIntoDateField(std::u16string_view field, std::size_t selStart, std::size_t selEnd,
                                  std::u16string_view input);

// Backspace (backwards) or Delete over the selection, or next to the caret when
// nothing is selected: the digit positions become blanks; dots stay.
DateFieldEdit EraseInDateField(std::u16string_view field, std::size_t selStart, std::size_t selEnd, bool backwards);

}  // namespace tacho
