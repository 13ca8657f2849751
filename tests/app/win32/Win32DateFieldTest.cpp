// The Win32 window's date field opens its calendar at the field's date and
// takes the date picked there.
#include "Win32WindowFixture.h"

namespace tacho {
namespace {

TEST_F(Win32Window, CalendarPicksADate) {
  form.SetText(ControlId::sDateEdit2, u"15.06.2027");
  form.OpenCalendar(ControlId::sDateEdit2);
  HWND calendar = form.CalendarPopup();
  ASSERT_NE(calendar, nullptr);
  EXPECT_TRUE(IsWindowVisible(calendar));
  SYSTEMTIME shown{};
  SendMessageW(calendar, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&shown));
  EXPECT_EQ(shown.wYear, 2027);
  EXPECT_EQ(shown.wMonth, 6);
  EXPECT_EQ(shown.wDay, 15);
  SYSTEMTIME picked = shown;
  picked.wDay = 3;
  SendMessageW(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&picked));
  NMSELCHANGE select{};
  select.nmhdr = {calendar, 0, MCN_SELECT};
  select.stSelStart = picked;
  select.stSelEnd = picked;
  SendMessageW(form.Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&select));
  EXPECT_EQ(form.ReadText(ControlId::sDateEdit2), u"03.06.2027");
  EXPECT_FALSE(IsWindowVisible(calendar));
}

}  // namespace
}  // namespace tacho

namespace tacho {
namespace {

// The field draws its plain border inside its own client area; the calendar
// button lies within it and leaves it whole, at the right end.
TEST_F(Win32Window, CalendarButtonSitsInsideTheDateFieldsBorder) {
  HWND field = Of(ControlId::sDateEdit2);
  HWND button = GetWindow(field, GW_CHILD);
  ASSERT_NE(button, nullptr);
  RECT client, place;
  GetClientRect(field, &client);
  GetWindowRect(button, &place);
  MapWindowPoints(nullptr, field, reinterpret_cast<POINT*>(&place), 2);
  const int border = GetSystemMetrics(SM_CXBORDER);
  EXPECT_EQ(place.right, client.right - border) << "it covers the border's right end";
  EXPECT_EQ(place.top, border);
  EXPECT_EQ(place.bottom, client.bottom - border);
  EXPECT_EQ(place.right - place.left, S(14));
}

}  // namespace
}  // namespace tacho
