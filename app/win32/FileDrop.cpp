// Files dropped onto the window: their full names go to the drop runner, which
// loads one settings file or refuses the drop with a box.
#include "Unit1.h"

#include <shellapi.h>

#include "Win32Text.h"

namespace tacho {

namespace {

// shell32 is loaded when files are first dropped, not with the program: under
// wine its load was a large part of the start-up.
template <typename Function>
Function Shell32Function(const char* name) {
  const HMODULE shell = LoadLibraryW(L"shell32.dll");  // kept loaded for the next drop
  if (!shell) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(shell, name)));
}

}  // namespace

void TForm1::OnDropFiles(HDROP drop) {
  using QueryFn = UINT(WINAPI*)(HDROP, UINT, LPWSTR, UINT);
  using FinishFn = void(WINAPI*)(HDROP);
  const auto query = Shell32Function<QueryFn>("DragQueryFileW");
  const auto finish = Shell32Function<FinishFn>("DragFinish");
  if (!query || !finish) return;
  std::vector<std::u16string> names;
  const UINT count = query(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::wstring name(query(drop, i, nullptr, 0) + 1, L'\0');
    name.resize(query(drop, i, name.data(), static_cast<UINT>(name.size())));
    names.push_back(U(name));
  }
  // The program the files came from waits no longer for the drop.
  finish(drop);
  if (dropRunner_) dropRunner_(names);
}

}  // namespace tacho
