// The main window TForm1 over plain Win32 controls, built from the window
// description: both pages with every control, the command buttons switched with
// the page, and the control operations, boxes, dialogs and waits through which
// the page logic reaches the window. Unit1.cpp holds the class registration,
// the message routing, the page switch and the control operations; the
// controls are made in ControlBuilder.cpp, the calendar lives in
// DateField.cpp, the waits in Waits.cpp, boxes and file dialogs in Boxes.cpp,
// files dropped onto the window in FileDrop.cpp.
#pragma once

#include "WindowsHeaders.h"

#include <shellapi.h>  // HDROP

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FileDialogFolder.h"
#include "Form.h"
#include "NewerApi.h"
#include "TextFit.h"

namespace tacho {

// True while the system's high-contrast scheme is on.
bool HighContrastOn();

class TForm1 : public IForm {
 public:
  // Builds the hidden window with its start-up entries, the date field at today
  // plus 730 days, scaled by the functions `api` has (NewerApi{}: as on
  // Windows 7). A failure to create a window throws std::runtime_error.
  explicit TForm1(const NewerApi& api = LookUpNewerApi());
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // The control's described handler runs through this; until it is set, only
  // the window's own handlers (page switch, help) run (RunWindowHandler).
  void SetHandlerRunner(std::function<void(Handler)> runner) { runner_ = std::move(runner); }
  // Files dropped onto the window, by full name, go to this; until it is set a
  // drop is ignored.
  void SetDropRunner(std::function<void(const std::vector<std::u16string>&)> runner) {
    dropRunner_ = std::move(runner);
  }

  // Shows the window, centred on the screen's work area when the description asks so.
  void ShowCentred();
  // Runs the event loop until the window is closed.
  void RunEventLoop();

  HWND Handle() const { return window_; }
  // The control's window (the window itself gives its own handle). The pages
  // not shown at start have their controls made when first shown or when one of
  // them is first asked for here: every operation on a control comes through
  // this, so none finds a control missing.
  HWND Control(ControlId id) const;
  // The label bound to a field, made as above; nullptr when it has none.
  HWND BoundLabel(ControlId id) const;
  HWND Tooltip() const { return tooltip_; }
  // The date fields' calendar popup, created on first use.
  HWND CalendarPopup() const { return calendar_; }
  // Opens the calendar below `field`, a date field, at the date it holds.
  void OpenCalendar(ControlId field);
  UINT Dpi() const { return dpi_; }
  bool HighContrast() const { return highContrast_; }
  // Draws the texts in the system's colours without shadows (high contrast) or
  // as described; the window applies the system's setting at start and when it
  // changes. Wine keeps no such setting: its tests and screenshots apply it here.
  void ApplyContrast(bool high);
  // True once the user closed the window; no box shows after that.
  bool Closed() const { return closed_; }
  // The caption of the plain message and the error box.
  const std::u16string& ApplicationTitleText() const { return title_; }
  // The time the window was first painted (QueryPerformanceCounter), 0 before.
  LONGLONG FirstPaintCounter() const { return firstPaint_; }

  // IForm
  std::u16string ReadText(ControlId id) const override;
  void SetText(ControlId id, std::u16string_view text) override;
  int SelectedIndex(ControlId id) const override;
  void SelectIndex(ControlId id, int index) override;
  int FindItem(ControlId id, std::u16string_view text) const override;
  int ItemCount(ControlId id) const override;
  std::u16string ItemText(ControlId id, int index) const override;
  void ClearItems(ControlId id) override;
  void AddItem(ControlId id, std::u16string_view text) override;
  void SetDate(ControlId id, int year, int month, int day) override;
  void SetEnabled(ControlId id, bool enabled) override;
  bool IsEnabled(ControlId id) const override;
  void SetButtonVisible(ControlId id, bool visible) override;
  bool IsButtonVisible(ControlId id) const override;
  int ActivePage() const override;
  void SetScreenCursor(ScreenCursor cursor) override;
  void ShowMessageBox(std::u16string_view text, std::optional<std::u16string_view> caption) override;
  void ShowPlainMessage(std::u16string_view text) override;
  void ShowErrorBox(std::u16string_view text) override;
  bool AskYesNo(std::u16string_view question) override;
  std::optional<std::u16string> ChooseOpenFile() override;
  std::optional<std::u16string> ChooseSaveFile(std::u16string_view proposedName) override;
  void ResponsiveDelay(int ms) override;
  void RunBlocking(const std::function<void()>& step) override;

  // Window procedures' entry points (public for the C callbacks).
  LRESULT WindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT CalendarMessage(HWND calendar, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  // The main window's style, from the description's title-bar buttons and sizing.
  static DWORD WindowStyle();
  void CreateControls();
  // Makes the children of `container` inside `parent`, in creation order and
  // depth first; a page other than the first is left empty (MakePage).
  void CreateChildren(ControlId container, HWND parent);
  // Makes the controls of `page` in their places and fonts for the current dpi,
  // with their hints, unless they are made already. The window is the same as
  // one made whole at start: the same order, rectangles, fonts and hints.
  void MakePage(ControlId page);
  // Makes the page that holds `id` when it is not made yet.
  void MakePageHolding(ControlId id);
  // The control's window if it is made, else nullptr: for the passes over the
  // windows that exist (a change of dpi, hints, a message from a control).
  HWND MadeControl(ControlId id) const;
  // The hints, made once the window shows: the pointer can rest on no field before.
  void CreateTooltips();
  void AddHint(const ControlDesc& desc);
  HWND CreateControl(const ControlDesc& desc, HWND parent);
  // Sizes the window for `dpi`, gives every control its font, and moves the
  // controls to their places when asked (a change of dpi).
  void ApplyDpi(UINT dpi, bool moveControls);
  // A control's rectangle at this dpi; a label's or heading's is sized from
  // its text in this dpi's font (TextFit.h).
  RECT Placement(const ControlDesc& desc);
  // Gives a control its font, fits a list's height, and moves the control (and
  // its bound label and calendar button) to its place when asked: controls are
  // made in their places, so only a change of dpi moves them.
  void PlaceControl(const ControlDesc& desc, bool move);
  struct BoundLabelLook {
    HFONT font;
    RECT place;
  };
  // A bound label's font and rectangle: as wide as its text, ending where its field begins.
  BoundLabelLook LookOfBoundLabel(const ControlDesc& desc);
  void PlaceBoundLabel(const ControlDesc& desc);
  // The calendar button's rectangle inside its date field.
  RECT DateButtonPlace(HWND field) const;
  // One device context measures every text while the controls are made or
  // placed; `measuring_` holds it for as long as this lives.
  class MeasuringDc {
   public:
    // Within another, uses that one's context.
    explicit MeasuringDc(HDC& dc) : dc_(dc), owner_(!dc) {
      if (owner_) dc_ = CreateCompatibleDC(nullptr);
    }
    ~MeasuringDc() {
      if (!owner_) return;
      DeleteDC(dc_);
      dc_ = nullptr;
    }
    MeasuringDc(const MeasuringDc&) = delete;
    MeasuringDc& operator=(const MeasuringDc&) = delete;

   private:
    HDC& dc_;
    bool owner_;
  };
  TextExtent MeasureText(HFONT font, std::u16string_view text) const;
  int HeadingShadowOffset() const { return std::max(1, Scale(1)); }
  void FitListHeight(HWND list, int height);
  void ClipPageControl();
  void ShowPage(int index);
  HFONT Font(FontStyle style);
  // Runs a control's handler; the control that had the focus has it again
  // afterwards (KeyboardCommands.cpp).
  void RunControlHandler(Handler handler);
  // A described shortcut's key: does what it stands for and is taken from the
  // loop; false for any other message.
  bool TranslateShortcut(const MSG& msg);
  void OnCommand(int id, int code, HWND from);
  LRESULT OnNotify(const NMHDR& header);
  void OnDrawItem(const DRAWITEMSTRUCT& item);
  void PumpPending();
  void PickCalendarDate();
  std::optional<std::u16string> RunFileDialog(bool save, std::u16string_view proposedName);
  int ShowBox(std::u16string_view text, std::u16string_view caption, UINT type);
  // The user's documents folder; empty when the system names none.
  static std::u16string DocumentsFolder();
  void OnDropFiles(HDROP drop);
  void CloseRequested();
  HWND ListOf(ControlId id) const;
  int Scale(int value) const;
  // A system metric at the window's dpi (GetSystemMetricsForDpi where the
  // system has it, else as the system gives it).
  int SystemMetric(int index) const;

  HWND window_ = nullptr;
  HWND tooltip_ = nullptr;
  HWND calendar_ = nullptr;
  std::array<HWND, kControlCount> controls_{};
  std::array<HWND, kControlCount> labels_{};
  std::array<bool, kControlCount> pageMade_{};  // by page: its controls are made
  NewerApi api_;
  bool highContrast_ = false;  // the system's high-contrast scheme is on
  HDC measuring_ = nullptr;  // while the controls are placed
  std::array<HFONT, 64> fonts_{};  // by pixel height and weight, for the current dpi
  UINT dpi_ = 96;
  std::u16string title_;
  std::u16string shownText_;  // of the list that shows a text when none is picked
  ControlId calendarField_ = ControlId::Form1;  // the date field the calendar is open for
  std::function<void(Handler)> runner_;
  std::function<void(const std::vector<std::u16string>&)> dropRunner_;
  // Where the file dialogs start; found at the first dialog, which loads shell32.
  std::optional<FileDialogFolder> dialogFolder_;
  HWND focusBeforeDeactivation_ = nullptr;
  HICON bigIcon_ = nullptr;
  HICON smallIcon_ = nullptr;
  bool busyCursor_ = false;
  bool closed_ = false;
  int handlersRunning_ = 0;
  LONGLONG firstPaint_ = 0;
};

}  // namespace tacho
