// The Win32 window's page switch: only the page chosen is shown. What every
// window does with its controls (texts, lists, enabled and visible states, the
// busy cursor, picks and clicks) is the window contract's
// (Win32WindowContractTest.cpp).
#include "Win32WindowFixture.h"

namespace tacho {
namespace {

TEST_F(Win32Window, PageSwitchShowsOnlyThePageChosen) {
  ShowPage(1);
  EXPECT_TRUE(IsWindowVisible(Of(ControlId::sTabSheet2)));
  EXPECT_FALSE(IsWindowVisible(Of(ControlId::sTabSheet1)));
  EXPECT_TRUE(IsWindowVisible(Of(ControlId::Default_Button)));
  ShowPage(0);
  EXPECT_TRUE(IsWindowVisible(Of(ControlId::sTabSheet1)));
  EXPECT_FALSE(IsWindowVisible(Of(ControlId::sTabSheet2)));
  EXPECT_FALSE(IsWindowVisible(Of(ControlId::Default_Button)));
}

}  // namespace
}  // namespace tacho
