#include "Handlers.h"

#include "ShellHandlers.h"
#include "Unit1.h"

namespace tacho {

void ConnectHandlers(TForm1& form, AppContext& app) {
  form.SetHandlerRunner([&app](Handler handler) { RunNamedHandler(handler, app); });
}

}  // namespace tacho
