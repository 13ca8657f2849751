#include "SettingsEncoding.h"

#include <array>

#include "TextCodec.h"

namespace tacho {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The Windows-1251 bytes of "ё", "і", "ї", "є", "ґ": the lowercase letters that
// lie among UTF-8's continuation bytes and can follow a capital letter in a word.
constexpr std::array<unsigned char, 5> kLettersAmongContinuations{0xB8, 0xB3, 0xBF, 0xBA, 0xB4};

// A two-byte sequence whose Windows-1251 reading is a capital letter (every
// lead byte C2..DF is one) followed by one of those letters.
bool ReadsAsWordStartIn1251(std::string_view sequence) {
  if (sequence.size() != 2) return false;
  const auto second = static_cast<unsigned char>(sequence[1]);
  for (unsigned char letter : kLettersAmongContinuations) {
    if (second == letter) return true;
  }
  return false;
}

bool ExistsInWindows1251(char32_t cp) {
  if (cp < 0xA0 || cp > 0xFFFF) return false;  // C1 controls and beyond the basic plane
  const char16_t unit = static_cast<char16_t>(cp);
  return !FirstCharacterOutsideAnsi(std::u16string_view(&unit, 1));
}

// The length of the valid UTF-8 sequence at the start of `bytes` (lead byte 0x80
// or above), 0 when it is malformed; its code point in `cp`.
std::size_t Utf8Sequence(std::string_view bytes, char32_t& cp) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  std::size_t length = 0;
  char32_t min = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (bytes.size() < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto byte = static_cast<unsigned char>(bytes[k]);
    if (!IsContinuation(byte)) return 0;
    cp = (cp << 6) | (byte & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

SettingsEncoding JudgeSettingsEncoding(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark)) return SettingsEncoding::Utf8Mark;
  if (bytes.starts_with(kUtf16LeMark)) return SettingsEncoding::Utf16LeMark;
  if (bytes.starts_with(kUtf16BeMark)) return SettingsEncoding::Utf16BeMark;

  // A NUL ends the text in either reading; what follows it is never read.
  bytes = bytes.substr(0, bytes.find('\0'));
  bool foreignTo1251 = false;
  for (std::size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    char32_t cp = 0;
    const std::size_t length = Utf8Sequence(bytes.substr(i), cp);
    if (length == 0 || !ExistsInWindows1251(cp)) return SettingsEncoding::Windows1251;
    if (!ReadsAsWordStartIn1251(bytes.substr(i, length))) foreignTo1251 = true;
    i += length;
  }
  return foreignTo1251 ? SettingsEncoding::Utf8 : SettingsEncoding::Windows1251;
}

}  // namespace tacho
