/*
 * Searches the serial ports for the device and keeps the port list and the session's PortIndex in
 * step with what is shown. Both handlers go through Search, which takes the command lock, clears
 * the list and shows the searching text before FindDevice. FindDevice rebuilds the port map,
 * probes ports in order until one answers, and gathers the reasons for ports it could not open. It
 * always ends by appending the search item and reading PortIndex back from the selection.
 */
#include "PortChoice.h"

#include "CommandExchange.h"
#include "DeviceSearch.h"
#include "IntText.h"

namespace tacho {
namespace {

constexpr ControlId kList = ControlId::sComboBox_port;
constexpr std::u16string_view kSearching = u"Поиск......";
constexpr std::u16string_view kFound = u"Устройство обнаружено";
constexpr std::u16string_view kNotFound = u"Устройство не найдено";
constexpr std::u16string_view kNothingShown = u"       ";  // seven blanks

// Items are 1-based for the user: index 6 gives "COM 7".
std::u16string PortItem(int index) { return u"COM " + IntToStr(index + 1); }

// "COM 7" (5 characters) or "COM 12" (6) gives PortIndex 6 or 11; any other
// length (the search item, no selection) leaves it.
void SetPortIndexFromItem(Session& session, const std::u16string& text) {
  if (text.size() == 5 || text.size() == 6) {
    // Skipping four characters drops "COM " and leaves the digits.
    session.PortIndex = StrToInt(std::u16string_view(text).substr(4)) - 1;
  }
}

void SetPortIndexFromSelection(AppContext& app) {
  SetPortIndexFromItem(app.session, app.form.ItemText(kList, app.form.SelectedIndex(kList)));
}

void Search(AppContext& app) {
  CommandLock lock(app.form, app.session);
  // While another command holds the lock, the list is left untouched.
  if (!lock) return;
  app.form.ClearItems(kList);
  app.form.SetText(kList, kSearching);
  FindDevice(app, lock);
}

}  // namespace

void FindDevice(AppContext& app, CommandLock& lock) {
  IForm& form = app.form;
  form.ClearItems(kList);
  form.SetText(kList, u"");
  // The busy cursor stays for the whole probe loop and is switched back only around message boxes.
  lock.BusyCursor();
  form.SetText(kList, kSearching);

  // The port list is made anew: adapters plugged in since get their numbers.
  app.port.RefreshPortMap();
  bool found = false;
  // Adapters passed over for a reason the user can act on, one line each.
  std::u16string unopened;
  // The loop stops at the first port that answers, so at most one port item is ever added.
  for (int i = 0; i < kPortCount && !found; ++i) {
    const ProbeResult probe = ProbePort(app.port, i, form);
    switch (probe.outcome) {
      case ProbeOutcome::NotOpened:
        // A failure with an empty reason is skipped without a line, like a silent port.
        if (const std::u16string_view reason = OpenFailureReason(probe.why); !reason.empty()) {
          if (!unopened.empty()) unopened += u"\n";
          unopened += u"Не удалось открыть " + PortItem(i) + u". " + std::u16string(reason);
        }
        break;
      case ProbeOutcome::Silent:
        break;
      case ProbeOutcome::ReopenFailed:
        // The cursor is normal while the box waits for the user, then busy again for the remaining
        // ports.
        lock.NormalCursor();
        form.ShowMessageBox(PortOpenErrorText(probe.why), kAttentionCaption);
        lock.BusyCursor();
        break;
      case ProbeOutcome::Answered:
        form.AddItem(kList, PortItem(i));
        lock.NormalCursor();
        form.ShowMessageBox(kFound, kAttentionCaption);
        // The list was cleared at the start, so the item just added is the last one.
        form.SelectIndex(kList, form.ItemCount(kList) - 1);
        found = true;
        break;
    }
  }
  if (!found) {
    lock.NormalCursor();
    form.ShowMessageBox(kNotFound, kAttentionCaption);
    // The list of unopened ports is shown only when no port answered.
    if (!unopened.empty()) form.ShowMessageBox(unopened, kAttentionCaption);
    form.SelectIndex(kList, -1);
    form.SetText(kList, kNothingShown);
  }
  // The search item goes after any port item, so choosing it from the list starts a new search.
  form.AddItem(kList, kPortSearchItem);
  SetPortIndexFromSelection(app);
}

void Search_ButtonClick(AppContext& app) { Search(app); }

void sComboBox_portChange(AppContext& app) {
  if (app.session.commandRunning) return;
  // After a search, the new selection decides PortIndex.
  if (app.form.ReadText(kList) == kPortSearchItem) Search(app);
  SetPortIndexFromSelection(app);
}

}  // namespace tacho
