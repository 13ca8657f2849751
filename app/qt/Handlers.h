// Runs each control's handler in the page logic (RunNamedHandler): an error that
// escapes it shows in the error box and the window goes on.
#pragma once

#include "AppContext.h"

namespace tacho {

class TForm1;

void ConnectHandlers(TForm1& form, AppContext& app);

}  // namespace tacho
