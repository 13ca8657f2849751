// Where the open and save dialogs start: the first dialog of a run in the user's
// documents folder, each later one in the folder of the file last chosen in
// either dialog during this run. Nothing is kept between runs.
#pragma once

#include <string>
#include <string_view>

namespace tacho {

class FileDialogFolder {
 public:
  // The documents folder as the front end finds it; empty when it has none, and
  // the dialog then starts where the system puts it.
  explicit FileDialogFolder(std::u16string documentsFolder) : folder_(std::move(documentsFolder)) {}

  const std::u16string& StartFolder() const { return folder_; }

  // A file the user chose, by full name ("/" and "\" both separate folders). A
  // name without a folder keeps the start folder as it was.
  void Chosen(std::u16string_view fileName);

 private:
  std::u16string folder_;
};

}  // namespace tacho
