#include "FileDialogFolder.h"

namespace tacho {

void FileDialogFolder::Chosen(std::u16string_view fileName) {
  const std::size_t separator = fileName.find_last_of(u"/\\");
  if (separator == std::u16string_view::npos) return;
  // A root keeps its separator: "C:\" and "/", not "C:" (the current folder of drive C) or "".
  const bool root = separator == 0 || fileName[separator - 1] == u':';
  folder_ = fileName.substr(0, root ? separator + 1 : separator);
}

}  // namespace tacho
