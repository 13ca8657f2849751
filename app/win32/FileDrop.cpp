// Files dropped onto the window: their full names go to the drop runner, which
// loads one settings file or refuses the drop with a box.
#include "Unit1.h"

#include <shellapi.h>

#include "Win32Text.h"

namespace tacho {

void TForm1::OnDropFiles(HDROP drop) {
  std::vector<std::u16string> names;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::wstring name(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
    name.resize(DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size())));
    names.push_back(U(name));
  }
  // The program the files came from waits no longer for the drop.
  DragFinish(drop);
  if (dropRunner_) dropRunner_(names);
}

}  // namespace tacho
