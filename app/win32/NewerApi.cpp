#include "NewerApi.h"

namespace tacho {
namespace {

// Sets `function` to user32's export of that name, or leaves it null.
template <typename Function>
void LookUp(HMODULE user32, const char* name, Function& function) {
  // Through a plain function pointer type: the cast between two function
  // pointer types is then well defined and draws no warning.
  function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(user32, name)));
}

}  // namespace

NewerApi LookUpNewerApi() {
  NewerApi api;
  // Every GUI program has user32 loaded; it is neither loaded nor freed here.
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (!user32) return api;
  LookUp(user32, "GetDpiForWindow", api.GetDpiForWindow);
  LookUp(user32, "GetDpiForSystem", api.GetDpiForSystem);
  LookUp(user32, "AdjustWindowRectExForDpi", api.AdjustWindowRectExForDpi);
  LookUp(user32, "SystemParametersInfoForDpi", api.SystemParametersInfoForDpi);
  LookUp(user32, "GetSystemMetricsForDpi", api.GetSystemMetricsForDpi);
  LookUp(user32, "EnableNonClientDpiScaling", api.EnableNonClientDpiScaling);
  LookUp(user32, "SetProcessDpiAwarenessContext", api.SetProcessDpiAwarenessContext);
  return api;
}

}  // namespace tacho
