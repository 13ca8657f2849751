// Every static text of the Win32 window (labels, headings, bound labels) holds
// its whole text at 100, 125, 150, 175 and 200 % scaling: measured in its own
// font against its own window, it is neither cut nor wrapped, lies inside its
// container, keeps its side against its field, and covers no other control; at
// 96 dpi the labels and headings keep their described places. The dpi is
// changed as Windows changes it for a window moved to another screen
// (WM_DPICHANGED). The window built as on Windows 7 (NewerApi{}) fits too.
#include <algorithm>
#include <string>
#include <vector>

#include "ControlIds.h"
#include "TextFit.h"
#include "Win32Text.h"
#include "Win32WindowFixture.h"

namespace tacho {
namespace {

constexpr UINT kDpis[] = {96, 120, 144, 168, 192};

SIZE TextExtentIn(HWND window, const std::wstring& text) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return extent;
}

RECT InParentOf(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

struct StaticText {
  std::string name;
  HWND window;
  std::wstring text;
  HWND field;  // a bound label's field, else nullptr
  bool heading;
};

std::vector<StaticText> StaticTexts(const TForm1& form) {
  std::vector<StaticText> texts;
  for (const ControlDesc& desc : kControls) {
    if (desc.kind == ControlKind::Label || desc.kind == ControlKind::HeadingLabel) {
      texts.push_back({Name(desc.id), form.Control(desc.id), W(desc.caption), nullptr,
                       desc.kind == ControlKind::HeadingLabel});
    }
    if (!desc.label.text.empty()) {
      texts.push_back({Name(desc.id) + " label", form.BoundLabel(desc.id), W(desc.label.text), form.Control(desc.id),
                       false});
    }
  }
  return texts;
}

// Every static text holds its text and sits where it belongs; `dpi` for the trace.
void ExpectEveryTextFits(const TForm1& form, UINT dpi) {
  for (const StaticText& t : StaticTexts(form)) {
    SCOPED_TRACE(t.name + " at " + std::to_string(dpi) + " dpi");
    const SIZE extent = TextExtentIn(t.window, t.text);
    RECT client;
    GetClientRect(t.window, &client);
    EXPECT_GE(client.right, extent.cx) << "the text is cut";
    EXPECT_GE(client.bottom, extent.cy) << "the text is cut below";
    EXPECT_EQ(TextOf(t.window), t.text);
    const auto style = GetWindowLongPtrW(t.window, GWL_STYLE);
    EXPECT_TRUE(t.heading || (style & SS_TYPEMASK) == SS_LEFT || (style & SS_TYPEMASK) == SS_RIGHT)
        << "a style that wraps";

    const RECT place = InParentOf(t.window);
    RECT container;
    GetClientRect(GetParent(t.window), &container);
    EXPECT_GE(place.left, 0) << "cut by its container";
    EXPECT_LE(place.right, container.right) << "cut by its container";
    if (t.field) {
      EXPECT_EQ(place.right, InParentOf(t.field).left) << "not against its field";
    }
    // No other control of its container lies under it.
    for (HWND other = GetWindow(GetParent(t.window), GW_CHILD); other; other = GetWindow(other, GW_HWNDNEXT)) {
      if (other == t.window || !IsWindowVisible(other)) continue;
      RECT overlap, theirs = InParentOf(other);
      if (ClassOf(other) == L"ComboBox") {  // its window holds its dropped part too
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        GetComboBoxInfo(other, &info);
        theirs.bottom = theirs.top + info.rcButton.bottom + info.rcButton.top;
      }
      const ControlDesc* covered = DescByNumber(GetDlgCtrlID(other));
      EXPECT_FALSE(IntersectRect(&overlap, &place, &theirs))
          << "covers " << (covered ? Name(covered->id) : "a label") << ": " << place.left << ".." << place.right
          << " over " << theirs.left << ".." << theirs.right;
    }
  }
}

class Win32TextFit : public Win32Window {
 protected:
  // As Windows tells a window moved to a screen of another dpi.
  void MoveToDpi(UINT dpi) {
    RECT frame;
    GetWindowRect(form.Handle(), &frame);
    SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&frame));
    Pump();
  }
};

TEST_F(Win32TextFit, EveryStaticTextFitsAtEveryScaling) {
  for (UINT dpi : kDpis) {
    MoveToDpi(dpi);
    ASSERT_EQ(form.Dpi(), dpi);
    ExpectEveryTextFits(form, dpi);
  }
}

TEST_F(Win32TextFit, LabelsAndHeadingsKeepTheirDescribedPlacesAt96DpiWhereTheirTextFits) {
  MoveToDpi(96);
  for (const ControlDesc& desc : kControls) {
    if (desc.kind != ControlKind::Label && desc.kind != ControlKind::HeadingLabel) continue;
    SCOPED_TRACE(Name(desc.id));
    const RECT got = InParentOf(Of(desc.id));
    EXPECT_EQ(got.left, desc.rect.left);
    EXPECT_EQ(got.top, desc.rect.top);
    EXPECT_EQ(got.bottom - got.top, desc.rect.height);
    // Wider only where the font draws the text wider than the described
    // rectangle (wine's bold Tahoma: the first and last heading), and then just so wide.
    SIZE text = TextExtentIn(Of(desc.id), W(desc.caption));
    if (desc.kind == ControlKind::HeadingLabel) text.cx += 1;  // the shadow
    EXPECT_EQ(got.right - got.left, std::max<LONG>(desc.rect.width, text.cx));
  }
}

TEST_F(Win32TextFit, TheLabelBeforeThePortListStaysBeforeIt) {
  const Rect& r = Describe(ControlId::sLabel1).rect;
  for (UINT dpi : kDpis) {
    SCOPED_TRACE(dpi);
    MoveToDpi(dpi);
    const RECT label = InParentOf(Of(ControlId::sLabel1));
    EXPECT_GE(label.right, ScaleToDpi(r.left + r.width, dpi));
    EXPECT_LE(label.right, InParentOf(Of(ControlId::sComboBox_port)).left) << "it ran into the port list";
  }
}

// The window as Windows 7 builds it: none of the newer scaling functions.
TEST(Win32TextFitWindows7, TheWindowOpensAndFitsItsText) {
  TForm1 form{NewerApi{}};
  form.ShowCentred();
  Pump();
  HDC screen = GetDC(nullptr);
  const UINT systemDpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSX));
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(form.Dpi(), systemDpi);
  RECT client;
  GetClientRect(form.Handle(), &client);
  EXPECT_EQ(client.right, ScaleToDpi(kMainWindow.clientWidth, systemDpi));
  EXPECT_EQ(client.bottom, ScaleToDpi(kMainWindow.clientHeight, systemDpi));
  ExpectEveryTextFits(form, systemDpi);
}

}  // namespace
}  // namespace tacho
