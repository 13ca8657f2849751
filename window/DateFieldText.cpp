/*
 * Converts between dates and fixed-length date field text, and edits that text as a mask. In form,
 * separator positions hold dots and every other position holds a digit or a blank. Insert and
 * erase first replace text not in form with the blank field, blank the selection, then place typed
 * digits and dots through MaskFit and return the new text with a caret. DateInField reads a date
 * back only when every digit position is filled and the date exists.
 */
#include "DateFieldText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace tacho {
namespace {

constexpr char16_t kSeparator = u'.';
constexpr char16_t kBlank = u' ';

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::u16string Normalised(std::u16string_view field) {
  return HasDateFieldForm(field) ? std::u16string(field) : std::u16string(kBlankDateField);
}

// The mask's fitting of `input` from position `pos`: the characters it places
// from `pos` on, taking untouched positions from `fill`.
std::u16string MaskFit(std::size_t pos, std::u16string_view input, std::u16string_view fill) {
  std::u16string placed;
  std::size_t i = pos;
  // Each pass places at most one character at position `i`; a separator position always gets a
  // dot, and a typed dot there is consumed with it.
  for (std::size_t k = 0; k < input.size() && i < kDateFieldLength;) {
    const char16_t c = input[k];
    if (IsDateSeparatorPosition(i)) {
      placed += kSeparator;
      if (c == kSeparator) ++k;
      ++i;
      continue;
    }
    if (IsDigit(c)) {
      placed += c;
      ++i;
    } else if (c == kSeparator) {
      // A dot moves on to the next dot, keeping what stands between; a lone dot
      // typed right behind a dot does nothing.
      std::size_t next = i;
      while (next < kDateFieldLength && !IsDateSeparatorPosition(next)) ++next;
      const bool behindDot = i > 0 && IsDateSeparatorPosition(i - 1);
      // A dot jumps to the next separator, copying `fill` up to and including it, so digits
      // already standing there are kept; characters other than digits and dots are dropped.
      if (next < kDateFieldLength && (input.size() != 1 || !behindDot)) {
        placed += fill.substr(i, next - i + 1);
        i = next + 1;
      }
    }
    ++k;
  }
  return placed;
}

std::u16string BlankRange(std::u16string text, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to && i < text.size(); ++i) {
    if (!IsDateSeparatorPosition(i)) text[i] = kBlank;
  }
  return text;
}

// The next position a digit can take, from `pos` on.
std::size_t NextDigitPosition(std::size_t pos) {
  while (pos < kDateFieldLength && IsDateSeparatorPosition(pos)) ++pos;
  return pos;
}

}  // namespace

std::u16string DateFieldTextOf(CivilDate date) {
  char text[32];
  // The remainders hold each part within its printed width for non-negative values; a year of
  // 12345 prints as 2345.
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.day % 100, date.month % 100, date.year % 10000);
  return std::u16string(text, text + std::strlen(text));
}

std::optional<CivilDate> DateInField(std::u16string_view text) {
  if (text.size() != kDateFieldLength) return std::nullopt;
  int parts[3] = {};
  std::size_t part = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsDateSeparatorPosition(i)) {
      if (text[i] != kSeparator) return std::nullopt;
      ++part;
    } else if (IsDigit(text[i])) {
      // Digits build up the part counted so far by separators; a blank fails the else branch, so a
      // partly typed field gives no date.
      parts[part] = parts[part] * 10 + (text[i] - u'0');
    } else {
      return std::nullopt;
    }
  }
  const CivilDate date{.year = parts[2], .month = parts[1], .day = parts[0]};
  // DaysInMonth rejects days that do not exist, such as a 31st in a 30-day month.
  if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > DaysInMonth(date.year, date.month)) {
    return std::nullopt;
  }
  return date;
}

bool HasDateFieldForm(std::u16string_view text) {
  if (text.size() != kDateFieldLength) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsDateSeparatorPosition(i) ? text[i] != kSeparator : text[i] != kBlank && !IsDigit(text[i])) return false;
  }
  return true;
}

std::u16string FitDateFieldText(std::u16string_view text) {
  if (HasDateFieldForm(text)) return std::u16string(text);
  // Text not in form is masked in from position 0 onto a blank field; positions past what MaskFit
  // places stay blank.
  std::u16string field(kBlankDateField);
  const std::u16string placed = MaskFit(0, text, kBlankDateField);
  field.replace(0, placed.size(), placed);
  return field;
}

DateFieldEdit InsertIntoDateField(std::u16string_view field, std::size_t selStart, std::size_t selEnd,
                                  std::u16string_view input) {
  std::u16string text = Normalised(field);
  selStart = std::min(selStart, kDateFieldLength);
  // Keeps the selection inside the field with selEnd never before selStart; a reversed selection
  // collapses to an empty one at selStart.
  selEnd = std::clamp(selEnd, selStart, kDateFieldLength);
  // The selection is blanked before placing, so digits it covered do not survive beyond the typed
  // ones.
  text = BlankRange(std::move(text), selStart, selEnd);
  const std::u16string placed = MaskFit(selStart, input, text);
  text.replace(selStart, placed.size(), placed);
  // The caret moves past the placed characters and over any separator that follows; if nothing was
  // placed it stays at selStart.
  const std::size_t caret = placed.empty() ? selStart : NextDigitPosition(selStart + placed.size());
  return {text, caret};
}

DateFieldEdit EraseInDateField(std::u16string_view field, std::size_t selStart, std::size_t selEnd, bool backwards) {
  std::u16string text = Normalised(field);
  selStart = std::min(selStart, kDateFieldLength);
  selEnd = std::clamp(selEnd, selStart, kDateFieldLength);
  if (selStart != selEnd) return {BlankRange(std::move(text), selStart, selEnd), selStart};
  if (backwards) {
    if (selStart == 0) return {text, 0};
    std::size_t at = selStart - 1;
    while (at > 0 && IsDateSeparatorPosition(at)) --at;
    return {BlankRange(std::move(text), at, at + 1), at};
  }
  const std::size_t at = NextDigitPosition(selStart);
  // A forward delete with no digit position left changes nothing and keeps the caret where it is.
  if (at >= kDateFieldLength) return {text, selStart};
  return {BlankRange(std::move(text), at, at + 1), at + 1};
}

}  // namespace tacho
