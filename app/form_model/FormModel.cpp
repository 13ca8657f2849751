/*
 * Builds an in-memory window from the window description: each described control that takes an
 * operation becomes a Control record in a map keyed by its id, and the IForm calls read and change
 * those records. At finds a record and throws std::logic_error when an id has none, so a call on a
 * label or container fails loudly. Boxes, file-dialog proposals, delays and blocking steps are
 * recorded in public members. Questions and file dialogs take their answers from queues that a
 * test fills beforehand. Once `closed` is set, the box and dialog calls do nothing and waits throw
 * WindowClosed.
 */
#include "FormModel.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "DateFieldText.h"
#include "WindowDescription.h"

namespace tacho {

// Reads the local date once, so the date field's default matches the Qt window's; the other
// constructor lets a test fix the day.
FormModel::FormModel() : FormModel(TodayLocal()) {}

FormModel::FormModel(CivilDate today) {
  using K = Control::Kind;
  for (const ControlDesc& desc : kControls) {
    // Every record starts as an edit field with its described visibility; the switch then sets the
    // kind and what the kind needs.
    Control control{.kind = K::Edit, .visible = desc.visibleAtStart};
    switch (desc.kind) {
      case ControlKind::EditField:
        control.text = desc.defaultText;
        break;
      case ControlKind::DateField:
        control.kind = K::Date;
        control.text = kBlankDateField;
        break;
      case ControlKind::DropDownList:
        control.kind = K::List;
        control.items.assign(desc.items.begin(), desc.items.end());
        break;
      case ControlKind::PushButton:
      case ControlKind::ToolButton:
        control.kind = K::Button;
        break;
      case ControlKind::PageControl:
        control.kind = K::Pages;
        break;
      default:
        continue;  // the window, containers and labels take no operation
    }
    // A second description with the same id would replace the first record.
    controls_[desc.id] = std::move(control);
    // The default pick is applied only after the record is stored, because SelectIndex finds it
    // through At; a default index outside the items leaves nothing picked (-1).
    if (desc.kind == ControlKind::DropDownList) SelectIndex(desc.id, desc.defaultIndex);
    // Goes through SetDate, so the formatted date overwrites the blank date text set above.
    if (desc.defaultDate == StartDate::NextCalibrationDate) {
      const CivilDate next = DefaultNextCalibrationDate(today);
      SetDate(desc.id, next.year, next.month, next.day);
    }
  }
}

FormModel::Control& FormModel::At(ControlId id) {
  auto it = controls_.find(id);
  if (it == controls_.end()) throw std::logic_error("FormModel: no such control");
  return it->second;
}

const FormModel::Control& FormModel::At(ControlId id) const {
  // Shares the lookup and its throw with the non-const At.
  return const_cast<FormModel*>(this)->At(id);
}

std::u16string FormModel::ReadText(ControlId id) const {
  const Control& c = At(id);
  // For a list, the pick wins: items {"A","B"} with selected 1 give "B"; with nothing picked, the
  // list's own text comes back only for lists described as showing it, otherwise an empty string.
  if (c.kind != Control::Kind::List) return c.text;
  if (c.selected >= 0) return c.items[static_cast<std::size_t>(c.selected)];
  return Describe(id).showsTextWhenNonePicked ? c.text : std::u16string();
}

void FormModel::SetText(ControlId id, std::u16string_view text) {
  Control& c = At(id);
  switch (c.kind) {
    case Control::Kind::List:
      // A drop-down list's own text: it takes the pick away.
      c.selected = -1;
      c.text = text;
      break;
    case Control::Kind::Date:
      // Typed date text is fitted by the same rule DateEdit uses, so both windows hold the same
      // text.
      c.text = FitDateFieldText(text);
      break;
    default:
      c.text = text;
  }
}

int FormModel::SelectedIndex(ControlId id) const { return At(id).selected; }

void FormModel::SelectIndex(ControlId id, int index) {
  Control& c = At(id);
  // Any index outside the items clears the pick: with 3 items, index 3 or -2 both give -1.
  c.selected = (index >= 0 && index < static_cast<int>(c.items.size())) ? index : -1;
}

int FormModel::FindItem(ControlId id, std::u16string_view text) const {
  const Control& c = At(id);
  for (std::size_t i = 0; i < c.items.size(); ++i) {
    // The first equal item wins, so with duplicates the lowest index is returned.
    if (c.items[i] == text) return static_cast<int>(i);
  }
  return -1;
}

int FormModel::ItemCount(ControlId id) const { return static_cast<int>(At(id).items.size()); }

std::u16string FormModel::ItemText(ControlId id, int index) const {
  const Control& c = At(id);
  if (index < 0 || index >= static_cast<int>(c.items.size())) return {};
  return c.items[static_cast<std::size_t>(index)];
}

void FormModel::ClearItems(ControlId id) {
  Control& c = At(id);
  c.items.clear();
  c.selected = -1;
  // The list's own text goes too, so ReadText on a cleared list gives an empty string.
  c.text.clear();
}

// Adding leaves the pick as it was, as TForm1::AddItem does.
void FormModel::AddItem(ControlId id, std::u16string_view text) { At(id).items.emplace_back(text); }

void FormModel::SetDate(ControlId id, int year, int month, int day) { At(id).text = DateFieldTextOf({.year = year, .month = month, .day = day}); }

void FormModel::SetEnabled(ControlId id, bool enabled) { At(id).enabled = enabled; }

bool FormModel::IsEnabled(ControlId id) const { return At(id).enabled; }

void FormModel::SetButtonVisible(ControlId id, bool visible) { At(id).visible = visible; }

bool FormModel::IsButtonVisible(ControlId id) const { return At(id).visible; }

int FormModel::ActivePage() const { return activePage_; }

// Unlike TForm1, a repeated cursor is recorded again, so the history shows each call.
void FormModel::SetScreenCursor(ScreenCursor c) {
  cursor = c;
  cursorHistory.push_back(c);
}

void FormModel::ShowMessageBox(std::u16string_view text, std::optional<std::u16string_view> caption) {
  // After the window is closed, boxes are neither shown nor recorded.
  if (closed) return;
  boxes.push_back({BoxKind::Message, std::u16string(text),
                   caption ? std::optional<std::u16string>(std::u16string(*caption)) : std::nullopt});
}

void FormModel::ShowPlainMessage(std::u16string_view text) {
  if (closed) return;
  boxes.push_back({BoxKind::Plain, std::u16string(text), std::nullopt});
}

void FormModel::ShowErrorBox(std::u16string_view text) {
  if (closed) return;
  boxes.push_back({BoxKind::Error, std::u16string(text), std::nullopt});
}

bool FormModel::AskYesNo(std::u16string_view question) {
  if (closed) return false;
  // The question is recorded before the answer is taken, so a test sees it even when no answer is
  // queued.
  boxes.push_back({BoxKind::Question, std::u16string(question), std::nullopt});
  if (yesNoAnswers.empty()) return false;
  const bool yes = yesNoAnswers.front();
  yesNoAnswers.pop_front();
  return yes;
}

std::optional<std::u16string> FormModel::ChooseOpenFile() {
  // A closed window consumes no scripted answer; a queued nullopt stands for a cancelled dialog.
  if (closed) return std::nullopt;
  if (openAnswers.empty()) return std::nullopt;
  auto answer = openAnswers.front();
  openAnswers.pop_front();
  return answer;
}

std::optional<std::u16string> FormModel::ChooseSaveFile(std::u16string_view proposedName) {
  if (closed) return std::nullopt;
  // The proposed name is recorded even when no answer is queued.
  proposedSaveNames.emplace_back(proposedName);
  if (saveAnswers.empty()) return std::nullopt;
  auto answer = saveAnswers.front();
  saveAnswers.pop_front();
  return answer;
}

void FormModel::ResponsiveDelay(int ms) {
  // The deadline is taken before onDelay runs, so time a test spends in onDelay counts towards the
  // delay.
  delays.push_back(ms);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  if (onDelay) onDelay(ms);
  // Checked after onDelay, so a test can close the window "during" the wait and see WindowClosed.
  if (closed) throw WindowClosed{};
  // One sleep on a steady clock can end a fraction of a millisecond early on
  // Windows (libstdc++ does not check the clock again): sleep until it has passed.
  while (std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_until(deadline);
}

void FormModel::RunBlocking(const std::function<void()>& step) {
  // The step is counted before it runs, so a step that throws is still counted.
  ++blockingSteps;
  if (onBlocking) onBlocking();
  step();
  if (closed) throw WindowClosed{};
}

std::vector<std::u16string> FormModel::BoxTexts() const {
  std::vector<std::u16string> texts;
  for (const Box& b : boxes) texts.push_back(b.text);
  return texts;
}

}  // namespace tacho
