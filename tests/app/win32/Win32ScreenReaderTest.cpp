// What a screen reader gets from the Win32 window: every field and list is
// named by its bound label, the minutes list by "мин" (its namedBy label), and
// the date field's calendar button by "Календарь". Windows names a control by
// the label just before it; the names are read through MSAA (get_accName)
// where wine gives them, and the label order is checked everywhere.
#include <string>

#include "Win32Text.h"
#include "Win32WindowFixture.h"

namespace tacho {
namespace {

// The label a control is named by: its bound label, or the label it names as namedBy.
std::u16string_view NamingLabel(const ControlDesc& desc) {
  if (!desc.label.text.empty()) return desc.label.text;
  if (desc.namedBy != ControlId::Form1) return Describe(desc.namedBy).caption;
  return {};
}

class Win32ScreenReader : public Win32Window {
 protected:
  static void SetUpTestSuite() { CoInitialize(nullptr); }
  static void TearDownTestSuite() { CoUninitialize(); }
};

TEST_F(Win32ScreenReader, EveryNamedControlComesJustAfterItsLabel) {
  for (const ControlDesc& desc : kControls) {
    const std::u16string_view label = NamingLabel(desc);
    if (label.empty()) continue;
    SCOPED_TRACE(Name(desc.id));
    HWND before = GetWindow(Of(desc.id), GW_HWNDPREV);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(ClassOf(before), L"Static");
    EXPECT_EQ(TextOf(before), W(label));
  }
  EXPECT_EQ(TextOf(GetWindow(Of(ControlId::sComboBox2), GW_HWNDPREV)), L"мин") << "the minutes list is read as ч";
  // A button is named by its text; the calendar button draws none of it.
  HWND calendarButton = GetWindow(Of(ControlId::sDateEdit2), GW_CHILD);
  ASSERT_NE(calendarButton, nullptr);
  EXPECT_EQ(TextOf(calendarButton), W(kCalendarButtonName));
}

// A label's text as a screen reader may read it: without the colon and blanks
// that end it.
std::wstring Trimmed(std::wstring text) {
  while (!text.empty() && (text.back() == L' ' || text.back() == L':')) text.pop_back();
  return text;
}

TEST_F(Win32ScreenReader, MsaaNamesFieldsListsAndTheCalendarButton) {
  HWND calendarButton = GetWindow(Of(ControlId::sDateEdit2), GW_CHILD);
  ASSERT_NE(calendarButton, nullptr);
  const std::optional<std::wstring> buttonName = AccessibleName(calendarButton);
  // Wine (8.0) gives no IAccessible for a window it is asked about.
  if (!buttonName) GTEST_SKIP() << "this system gives no MSAA names";
  EXPECT_EQ(*buttonName, W(kCalendarButtonName));
  for (const ControlDesc& desc : kControls) {
    const std::u16string_view label = NamingLabel(desc);
    if (label.empty()) continue;
    SCOPED_TRACE(Name(desc.id));
    const std::optional<std::wstring> name = AccessibleName(Of(desc.id));
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(Trimmed(*name), Trimmed(W(label)));
  }
}

}  // namespace
}  // namespace tacho
