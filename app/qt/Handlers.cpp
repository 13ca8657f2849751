/*
 * Connects the Qt window to the page logic: control handlers run through RunNamedHandler, and
 * dropped names arrive as UTF-16 strings.
 */
#include "Handlers.h"

#include <string>
#include <vector>

#include "ShellHandlers.h"
#include "Unit1.h"

namespace tacho {

void ConnectHandlers(TForm1& form, AppContext& app) {
  form.SetHandlerRunner([&app](Handler handler) { RunNamedHandler(handler, app); });
  QObject::connect(&form, &TForm1::filesDropped, &form, [&app](const QStringList& names) {
    std::vector<std::u16string> files;
    for (const QString& name : names) files.push_back(name.toStdU16String());
    RunDropHandler(app, files);
  });
}

}  // namespace tacho
