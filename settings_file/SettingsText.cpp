/*
 * Converts settings lines to file bytes and back. EncodeSettingsFile writes each line as
 * Windows-1251 with CR LF after it. DecodeSettingsBytes chooses a decoder from
 * JudgeSettingsEncoding's verdict, skipping any byte-order mark, and cuts the text at its first
 * NUL. SplitLines breaks the text into lines, and DecodeSettingsText chains the two. FromUtf16
 * serves both UTF-16 mark cases.
 */
#include "SettingsText.h"

#include "SettingsEncoding.h"
#include "TextCodec.h"

namespace tacho {
namespace {

// Every mark is dropped with the encoding it names.
constexpr std::size_t kUtf8MarkSize = 3;
constexpr std::size_t kUtf16MarkSize = 2;
// The characters that end a line, or the whole text, when a file is read.
constexpr std::u16string_view kLineEnders{u"\r\n\0", 3};

// Two bytes a unit; a dangling last byte is dropped.
std::u16string FromUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string out;
  out.reserve(bytes.size() / 2);
  // The test i + 1 < size stops before a lone last byte. Five bytes give units from pairs 0–1 and
  // 2–3, and byte 4 is dropped.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    // Bytes 0x04 0x1F give 0x041F when big endian and 0x1F04 when little endian.
    out.push_back(static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
  }
  return out;
}

}  // namespace

std::string EncodeSettingsFile(const std::vector<std::u16string>& lines) {
  std::string out;
  for (const std::u16string_view line : lines) {
    // kLineEnders is built with an explicit length of 3, so it holds the NUL. When no ender is
    // found, find_first_of returns npos and substr(0, npos) keeps the whole line; "ab\ncd" is
    // written as "ab".
    out += ToAnsi(line.substr(0, line.find_first_of(kLineEnders)));
    out += "\r\n";
  }
  return out;
}

std::u16string DecodeSettingsBytes(std::string_view bytes) {
  std::u16string text;
  switch (JudgeSettingsEncoding(bytes)) {
    case SettingsEncoding::Utf8Mark:
      text = FromUtf8(bytes.substr(kUtf8MarkSize));
      break;
    case SettingsEncoding::Utf16LeMark:
      text = FromUtf16(bytes.substr(kUtf16MarkSize), /*bigEndian=*/false);
      break;
    case SettingsEncoding::Utf16BeMark:
      text = FromUtf16(bytes.substr(kUtf16MarkSize), /*bigEndian=*/true);
      break;
    case SettingsEncoding::Utf8:
      text = FromUtf8(bytes);
      break;
    case SettingsEncoding::Windows1251:
      text = FromAnsi(bytes);
      break;
  }
  // Everything after the first NUL is dropped, later lines included. A text without a NUL is kept
  // as decoded.
  if (const auto nul = text.find(u'\0'); nul != std::u16string::npos) text.resize(nul);
  return text;
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c != u'\r' && c != u'\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    // A CR directly followed by an LF uses up both characters, so "a\r\nb" gives "a" and "b", not
    // an empty line between them.
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  // A last line without a break still counts. When the text ends in a break, start equals size and
  // nothing is added.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::vector<std::u16string> DecodeSettingsText(std::string_view bytes) {
  return SplitLines(DecodeSettingsBytes(bytes));
}

}  // namespace tacho
