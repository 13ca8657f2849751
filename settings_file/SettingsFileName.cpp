/*
 * Builds the name a save writes and the bare name shown in the replace question. Both work by text
 * search on the name alone.
 */
#include "SettingsFileName.h"

namespace tacho {
namespace {

std::u16string_view Extension(std::u16string_view name) {
  const std::size_t dot = name.find_last_of(u'.');
  if (dot == std::u16string_view::npos) return {};
  // A backslash or colon after the dot puts the dot in a folder part, so "a.b\c" has no extension.
  if (name.find_first_of(u"\\:", dot + 1) != std::u16string_view::npos) return {};
  return name.substr(dot);
}

}  // namespace

std::u16string WithTxtExtension(std::u16string_view chosenName) {
  std::u16string name(chosenName);
  if (Extension(chosenName) != u".txt") name += u".txt";
  return name;
}

std::u16string_view FileNamePart(std::u16string_view fileName) {
  const std::size_t separator = fileName.find_last_of(u"/\\");
  return separator == std::u16string_view::npos ? fileName : fileName.substr(separator + 1);
}

}  // namespace tacho
