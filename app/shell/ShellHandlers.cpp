/*
 * Maps the handler a control's description names to the page logic and runs it through RunHandler,
 * so an error that escapes is shown in the error box. The page switch and the help go through
 * DispatchWindowHandler, which both RunNamedHandler and RunWindowHandler use. Only RunNamedHandler
 * reaches the page logic, through the form and session of its AppContext.
 */
#include "ShellHandlers.h"

#include "CalibrationWrite.h"
#include "PortChoice.h"
#include "GsmCommands.h"
#include "GsmPresets.h"
#include "HandlerRunner.h"
#include "HelpText.h"
#include "SettingsFile.h"

namespace tacho {

void sPageControl1Change(IForm& form) {
  const int page = form.ActivePage();
  // An active page outside kCommandButtonsByPage, such as -1, leaves every button as it is.
  if (page < 0 || page >= static_cast<int>(kCommandButtonsByPage.size())) return;
  for (const PageButtonState& state : kCommandButtonsByPage[static_cast<std::size_t>(page)]) {
    form.SetButtonVisible(state.button, state.visible);
  }
}

void Help_ButtonClick(IForm& form) { form.ShowMessageBox(HelpText(), kHelpCaption); }

namespace {

// The window's own handlers; false for any other.
bool DispatchWindowHandler(Handler handler, IForm& form) {
  switch (handler) {
    case Handler::sPageControl1Change:
      sPageControl1Change(form);
      return true;
    case Handler::Help_ButtonClick:
      Help_ButtonClick(form);
      return true;
    default:
      return false;
  }
}

void Dispatch(Handler handler, AppContext& app) {
  // The page switch and the help are handled here first, so of their cases below only None is ever
  // reached.
  if (DispatchWindowHandler(handler, app.form)) return;
  switch (handler) {
    case Handler::None:
    case Handler::sPageControl1Change:
    case Handler::Help_ButtonClick:
      return;
    case Handler::Open_File_ButtonClick:
      return Open_File_ButtonClick(app.form, app.session);
    case Handler::Save_File_ButtonClick:
      return Save_File_ButtonClick(app.form, app.session);
    case Handler::sComboBox_portChange:
      return sComboBox_portChange(app);
    case Handler::Search_ButtonClick:
      return Search_ButtonClick(app);
    case Handler::Write_Kalibr_ButtonClick:
      return Write_Kalibr_ButtonClick(app);
    case Handler::Read_GSM_ButtonClick:
      return Read_GSM_ButtonClick(app);
    case Handler::Write_GSM_ButtonClick:
      return Write_GSM_ButtonClick(app);
    case Handler::Default_ButtonClick:
      return Default_ButtonClick(app.form);
    case Handler::sComboBox3Change:
      return sComboBox3Change(app.form);
  }
}

}  // namespace

void RunNamedHandler(Handler handler, AppContext& app) {
  // The handler is captured by value and app by reference; RunHandler calls the lambda before
  // returning, so the reference stays valid.
  RunHandler(app.form, [handler, &app] { Dispatch(handler, app); });
}

void RunWindowHandler(Handler handler, IForm& form) {
  RunHandler(form, [handler, &form] { DispatchWindowHandler(handler, form); });
}

void RunDropHandler(AppContext& app, const std::vector<std::u16string>& names) {
  // The names are captured by reference, which holds because RunHandler runs the lambda at once.
  RunHandler(app.form, [&app, &names] { Form1DropFiles(app.form, app.session, names); });
}

}  // namespace tacho
