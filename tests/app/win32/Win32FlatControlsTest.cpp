// The Win32 window's flat tool buttons never take the focus.
#include "Win32WindowFixture.h"

namespace tacho {
namespace {

TEST_F(Win32Window, ToolButtonsNeverTakeTheFocus) {
  for (ControlId id : {ControlId::Open_File_Button, ControlId::Save_File_Button, ControlId::Search_Button}) {
    SCOPED_TRACE(Name(id));
    EXPECT_FALSE(GetWindowLongPtrW(Of(id), GWL_STYLE) & WS_TABSTOP);
    SetFocus(Of(ControlId::sEdit_VIN));
    SendMessageW(Of(id), WM_LBUTTONDOWN, MK_LBUTTON, 0);
    SendMessageW(Of(id), WM_CAPTURECHANGED, 0, 0);  // let go without a click
    ReleaseCapture();
    EXPECT_EQ(GetFocus(), Of(ControlId::sEdit_VIN));
  }
}

}  // namespace
}  // namespace tacho
