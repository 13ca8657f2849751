/*
 * Checks the GSM page's entries before a write and shows one box per failed test. Empty entries
 * are tested first, then the interval ranges, then each text field's width and code page. The
 * tests do not stop at the first fault, so the user sees every fault in one pass. The result is 1
 * only when nothing failed, and a ConvertError from an interval ends the run partway.
 */
#include "GsmCheck.h"

#include <string_view>

#include "CommandTexts.h"
#include "GsmRecord.h"
#include "IntText.h"

namespace tacho {
namespace {

// Range faults use this caption without the exclamation mark; the text-field faults use
// kAttentionCaption.
constexpr std::u16string_view kRangeCaption = u"Внимание";

struct EmptyTest {
  std::u16string GsmEntries::*entry;
  std::u16string_view message;
};

// These five tests and the two range tests are the seven entry tests, and their order here is the
// order of the boxes.
constexpr EmptyTest kEmptyTests[] = {
    {&GsmEntries::connection, u"Введите строку подключения!"},
    {&GsmEntries::address, u"Введите IP!"},
    {&GsmEntries::port, u"Введите номер порта!"},
    {&GsmEntries::saveInterval, u"Введите интервал сохранения данных!"},
    {&GsmEntries::sendInterval, u"Введите интервал передачи данных!"},
};

struct RangeTest {
  std::u16string GsmEntries::*entry;
  std::int32_t low;
  std::int32_t high;
  std::u16string_view message;
};

constexpr RangeTest kRangeTests[] = {
    {&GsmEntries::sendInterval, 10, 2500,
     u"Некорректно введен интервал передачи данных!\n Значение должно быть в пределах от 10 до 2500 секунд."},
    {&GsmEntries::saveInterval, 5, 1200,
     u"Некорректно введен интервал сохранения данных!\n Значение должно быть в пределах от 5 до 1200 секунд."},
};

}  // namespace

std::int32_t CheckGsm(const GsmEntries& entries, IForm& form) {
  std::int32_t result = 1;
  for (const EmptyTest& test : kEmptyTests) {
    if ((entries.*test.entry).empty()) {
      form.ShowMessageBox(test.message);
      result = 0;
    }
  }
  for (const RangeTest& test : kRangeTests) {
    // An empty field gets here too: the conversion refuses it and ends the command.
    const std::int32_t value = StrToInt(entries.*test.entry);
    // Both bounds pass: a sending interval of 10 or 2500 is accepted, 9 or 2501 is refused.
    if (value < test.low || value > test.high) {
      form.ShowMessageBox(test.message, kRangeCaption);
      result = 0;
    }
  }
  // The record has no room for more, and its code page has no byte for some
  // characters: refuse rather than cut or send '?'.
  auto refuse = [&](const std::optional<std::u16string>& fault) {
    if (!fault) return;
    form.ShowMessageBox(*fault, kAttentionCaption);
    result = 0;
  };
  const std::array<std::u16string_view, 3> texts = GsmTexts(entries);
  // Index i pairs each field with its text, both in record order (address, port, connection
  // string), so one field can show a width box and a character box.
  for (std::size_t i = 0; i < kGsmTextFields.size(); ++i) {
    refuse(FieldWidthFault(kGsmTextFields[i], texts[i]));
    refuse(FieldCharacterFault(kGsmTextFields[i], texts[i]));
  }
  return result;
}

}  // namespace tacho
