// For the screenshots of the Win32 window (docs/take-windows-screenshots.sh):
// shows the window on the page given as the first argument (0 or 1), as a user
// switching to it would, prints "CLIENT left top width height" (the client area
// on the screen) and runs until it is ended. With "high-contrast" as the second
// argument, in a black high-contrast scheme (for the rest of wine's session:
// wine keeps no high-contrast setting of its own).
#include "Unit1.h"  // windows.h, before commctrl.h

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "StartUp.h"

namespace {

// Windows' "High Contrast Black" scheme, the colours the window uses.
void UseHighContrastBlack() {
  const int elements[] = {COLOR_BTNFACE,  COLOR_BTNTEXT,   COLOR_WINDOW,    COLOR_WINDOWTEXT, COLOR_HIGHLIGHT,
                          COLOR_HIGHLIGHTTEXT, COLOR_GRAYTEXT, COLOR_3DFACE, COLOR_3DHILIGHT, COLOR_3DSHADOW,
                          COLOR_3DDKSHADOW, COLOR_3DLIGHT};
  const COLORREF colours[] = {RGB(0, 0, 0),       RGB(255, 255, 255), RGB(0, 0, 0),       RGB(255, 255, 255),
                              RGB(0, 128, 255),   RGB(255, 255, 255), RGB(0, 255, 0),     RGB(0, 0, 0),
                              RGB(255, 255, 255), RGB(255, 255, 255), RGB(128, 128, 128), RGB(192, 192, 192)};
  SetSysColors(static_cast<int>(std::size(elements)), elements, colours);
}

}  // namespace

int main(int argc, char** argv) {
  const int page = argc > 1 ? std::atoi(argv[1]) : 0;
  const bool highContrast = argc > 2 && std::string(argv[2]) == "high-contrast";
  if (highContrast) UseHighContrastBlack();
  return tacho::RunTool([page, highContrast](tacho::TForm1& form) {
    if (highContrast) form.ApplyContrast(true);
    SendMessageW(form.Control(tacho::ControlId::sPageControl1), TCM_SETCURFOCUS, static_cast<WPARAM>(page), 0);
    // The first edit field on the page holds the focus, as after a click into it.
    SetFocus(form.Control(page == 0 ? tacho::ControlId::sEdit_master_N : tacho::ControlId::Edit_operator));
    RedrawWindow(form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT client;
    GetClientRect(form.Handle(), &client);
    POINT origin{0, 0};
    ClientToScreen(form.Handle(), &origin);
    std::printf("CLIENT %ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
    std::fflush(stdout);
  });
}
