/*
 * Runs the tool: it builds the session, serial port and form, connects the form's handler and drop
 * runners to a shared context, shows the form and runs its event loop until it ends. Any exception
 * that escapes becomes an error box made without a window, and the function returns 0 either way.
 */
#include "StartUp.h"

#include <exception>
#include <string>

#include "AppContext.h"
#include "AppError.h"
#include "AppTitle.h"
#include "SerialPort.h"
#include "Session.h"
#include "ShellHandlers.h"
#include "TextCodec.h"
#include "Unit1.h"
#include "Win32Text.h"

namespace tacho {
namespace {

// The error box without the window, which may not exist yet.
void ShowStartUpError(std::u16string_view text) {
  std::wstring path(MAX_PATH, L'\0');
  // The path is cut to the length GetModuleFileNameW reports; the box title is derived from it.
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  MessageBoxW(nullptr, W(text).c_str(), W(ApplicationTitle(U(path))).c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace

int RunTool(const std::function<void(TForm1&)>& shown) {
  try {
    Session session;
    SerialPort port(PortMap::ForCurrentUser());
    TForm1 form;
    AppContext context{form, session, port};
    // The runners hold context by reference, so they stay valid only while this block lasts, which
    // covers the whole event loop.
    form.SetHandlerRunner([&context](Handler handler) { RunNamedHandler(handler, context); });
    form.SetDropRunner([&context](const std::vector<std::u16string>& names) { RunDropHandler(context, names); });
    form.ShowCentred();
    // shown gets the visible form before the loop starts.
    if (shown) shown(form);
    form.RunEventLoop();
  } catch (const AppError& e) {
    ShowStartUpError(e.message());
  } catch (const std::exception& e) {
    ShowStartUpError(FromUtf8(e.what()));
  } catch (...) {
    // An unknown exception shows an empty message.
    ShowStartUpError(u"");
  }
  return 0;
}

}  // namespace tacho
