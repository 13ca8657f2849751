// Which encoding a settings file's bytes are read in: a byte-order mark names
// it; without one, UTF-8 as today's editors save it, or Windows-1251 as this
// tool writes it, judged from the bytes themselves.
#pragma once

#include <string_view>

namespace tacho {

enum class SettingsEncoding { Utf8Mark, Utf16LeMark, Utf16BeMark, Utf8, Windows1251 };

// Without a mark, Utf8 only when all of these hold for the bytes before the
// first NUL byte:
//  - they are valid UTF-8 (no overlong form, surrogate or code point above
//    U+10FFFF) and hold at least one multi-byte sequence;
//  - every character they give exists in Windows-1251 (at or above U+00A0), so
//    a save writes the file's text back;
//  - at least one multi-byte sequence, read as Windows-1251, is something no
//    Russian or Ukrainian text has. The only real text that is also such a
//    sequence is a capital letter followed by one of "ё", "і", "ї", "є", "ґ"
//    ("Рё" is D0 B8, which is also UTF-8 "и"); a file whose every sequence is
//    such a pair stays Windows-1251.
// Everything else is Windows-1251.
SettingsEncoding JudgeSettingsEncoding(std::string_view bytes);

}  // namespace tacho
