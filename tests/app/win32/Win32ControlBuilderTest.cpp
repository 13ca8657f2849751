// The Win32 window as built from the description, read back through Windows
// itself at the screen's dpi: the window's size, caption and place; every
// control's place, font, limit, digits-only mode, hint and visibility; lists
// that take no typing; the tab walk on both pages.
#include "Win32WindowFixture.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Win32Text.h"

namespace tacho {
namespace {

// The expected dpi comes from TACHO_EXPECTED_DPI when it is set and is 96 otherwise; a value that
// atoi cannot read becomes 0 and fails the test.
TEST_F(Win32Window, RunsAtTheDpiItIsTestedFor) {
  const char* wanted = std::getenv("TACHO_EXPECTED_DPI");
  EXPECT_EQ(form.Dpi(), wanted ? static_cast<UINT>(std::atoi(wanted)) : 96u);
}

// Sizes are compared after S scales the described numbers to this dpi, so the same description
// passes at 96, 120 or 144.
TEST_F(Win32Window, ClientAreaFixedSizeCaptionAndTitleBarButtons) {
  RECT client;
  GetClientRect(form.Handle(), &client);
  EXPECT_EQ(client.right, S(kMainWindow.clientWidth));
  EXPECT_EQ(client.bottom, S(kMainWindow.clientHeight));
  EXPECT_EQ(TextOf(form.Handle()), W(kMainWindow.caption));
  // Minimize and system menu must be on, while maximize and the thick sizing frame must be off,
  // which keeps the window at one size.
  const auto style = GetWindowLongPtrW(form.Handle(), GWL_STYLE);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME) << "the user can resize the window";
  EXPECT_NE(SendMessageW(form.Handle(), WM_GETICON, ICON_BIG, 0), 0) << "no icon";
}

TEST_F(Win32Window, CentredOnTheWorkArea) {
  RECT frame;
  GetWindowRect(form.Handle(), &frame);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(form.Handle(), MONITOR_DEFAULTTOPRIMARY), &monitor);
  // Sums of both edges are compared rather than halves, so integer halving never rounds; a
  // difference of 1 passes, e.g. frame 460..1461 (sum 1921) in work area 0..1920 (sum 1920).
  EXPECT_LE(std::abs((frame.left + frame.right) - (monitor.rcWork.left + monitor.rcWork.right)), 1);
  EXPECT_LE(std::abs((frame.top + frame.bottom) - (monitor.rcWork.top + monitor.rcWork.bottom)), 1);
}

TEST_F(Win32Window, EveryControlLiesWhereTheDescriptionPutsIt) {
  for (const ControlDesc& desc : kControls) {
    // The window and its pages are skipped because they have no place of their own among the
    // controls.
    if (desc.kind == ControlKind::Window || desc.kind == ControlKind::Page) continue;
    SCOPED_TRACE(Name(desc.id));
    const RECT got = InParent(Of(desc.id)), want = Expected(desc.rect);
    const bool text = desc.kind == ControlKind::Label || desc.kind == ControlKind::HeadingLabel;
    // Plain and heading labels may only grow, so their described rect must lie inside the real one
    // with the same top; every other control must match its place and size exactly.
    if (text) {
      // Grown to its text in this dpi's font where that is wider (Win32TextFitTest).
      EXPECT_EQ(got.top, want.top);
      EXPECT_LE(got.left, want.left);
      EXPECT_GE(got.right, want.right);
      EXPECT_GE(got.bottom, want.bottom);
    } else {
      EXPECT_EQ(got.left, want.left);
      EXPECT_EQ(got.top, want.top);
      EXPECT_EQ(got.right - got.left, want.right - want.left);
      EXPECT_EQ(got.bottom - got.top, want.bottom - want.top);
    }
    const ControlId parent = desc.parent;
    // A page's controls lie on the page's own window.
    EXPECT_EQ(GetParent(Of(desc.id)), Of(parent));
  }
}

TEST_F(Win32Window, BoundLabelsStandRightAgainstTheirFieldsAndComeJustBeforeThem) {
  for (const ControlDesc& desc : kControls) {
    // Only controls whose description carries label text get a bound label.
    if (desc.label.text.empty()) continue;
    SCOPED_TRACE(Name(desc.id));
    HWND label = form.BoundLabel(desc.id);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(TextOf(label), W(desc.label.text));
    const RECT got = InParent(label), field = InParent(Of(desc.id));
    // The label's right edge must touch the field's left edge exactly, and its left edge must not
    // fall off the parent.
    EXPECT_EQ(got.right, field.left) << "a gap between label and field";
    EXPECT_EQ(got.top, field.top);
    EXPECT_GE(got.left, 0);
    // SS_TYPEMASK isolates the static's alignment type from its other style bits.
    EXPECT_EQ(GetWindowLongPtrW(label, GWL_STYLE) & SS_TYPEMASK, SS_RIGHT);
    // Screen readers name a field by the label that comes just before it.
    EXPECT_EQ(GetWindow(label, GW_HWNDNEXT), Of(desc.id));
  }
}

TEST_F(Win32Window, FontsAreTahomaAtTheDescribedHeights) {
  auto expectFont = [this](HWND window, FontStyle style) {
    // A style with pixelHeight 0 means the control takes the main window's font.
    if (style.pixelHeight == 0) style = kMainWindow.font;
    const LOGFONTW font = FontOf(window);
    // A negative lfHeight asks for a character height in pixels, so the described height is
    // compared negated after scaling.
    EXPECT_EQ(font.lfHeight, -S(style.pixelHeight));
    EXPECT_EQ(font.lfWeight >= FW_BOLD, style.bold);
    EXPECT_EQ(std::wstring(font.lfFaceName), W(kFontFace));
  };
  for (const ControlDesc& desc : kControls) {
    if (desc.kind == ControlKind::Window || desc.kind == ControlKind::Page) continue;
    SCOPED_TRACE(Name(desc.id));
    expectFont(Of(desc.id), desc.font);
    if (!desc.label.text.empty()) {
      SCOPED_TRACE("bound label");
      // One size smaller where the text is wider than the room left of its
      // field (Win32TextFitTest checks that it then fits).
      const LOGFONTW font = FontOf(form.BoundLabel(desc.id));
      // A label whose height is not the described one must be exactly one described pixel smaller,
      // e.g. 13 described means -S(12).
      if (font.lfHeight != -S(desc.label.font.pixelHeight)) {
        expectFont(form.BoundLabel(desc.id), {desc.label.font.pixelHeight - 1, desc.label.font.bold});
      } else {
        expectFont(form.BoundLabel(desc.id), desc.label.font);
      }
    }
  }
}

// GDI is asked which face and weight it actually selected, which catches a font that the system
// quietly substituted.
TEST_F(Win32Window, TheSystemDrawsWithTahomaBoldWhereAsked) {
  for (ControlId id : {ControlId::sEdit_VIN, ControlId::sLabelFX2, ControlId::Help_Button}) {
    SCOPED_TRACE(Name(id));
    HWND control = Of(id);
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // The old object is selected back before the dc is released.
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    EXPECT_STREQ(face, L"Tahoma");
    EXPECT_EQ(metrics.tmWeight >= FW_BOLD, Describe(id).font.bold) << "weight " << metrics.tmWeight;
  }
}

TEST_F(Win32Window, EditFieldsLimitsDigitsOnlyAndHints) {
  for (const ControlDesc& desc : kControls) {
    if (desc.kind != ControlKind::EditField && desc.kind != ControlKind::DateField) continue;
    SCOPED_TRACE(Name(desc.id));
    HWND field = Of(desc.id);
    // The limit is widened to unsigned long long before the two kinds of comparison below.
    const auto limit = static_cast<unsigned long long>(SendMessageW(field, EM_GETLIMITTEXT, 0, 0));
    if (desc.maxLength > 0) {
      EXPECT_EQ(limit, static_cast<unsigned>(desc.maxLength));
    } else {
      // A field with maxLength 0 or less must allow at least 0x7FFE characters.
      EXPECT_GE(limit, 0x7FFEull) << "a field without a limit is limited";
    }
    EXPECT_EQ((GetWindowLongPtrW(field, GWL_STYLE) & ES_NUMBER) != 0, desc.digitsOnly);

    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = form.Handle();
    // The tooltip is keyed by the form's handle together with the field's handle as its id, which
    // is what TTF_IDISHWND means.
    tool.uId = reinterpret_cast<UINT_PTR>(field);
    const bool hasTool = SendMessageW(form.Tooltip(), TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
    EXPECT_EQ(hasTool, !desc.hint.empty());
    if (hasTool) {
      EXPECT_TRUE(tool.uFlags & TTF_IDISHWND);
      EXPECT_TRUE(tool.uFlags & TTF_SUBCLASS);
      std::wstring hint(1024, L'\0');
      tool.lpszText = hint.data();
      // The text is copied into a buffer of 1024 characters, and c_str() then cuts it at the first
      // null.
      SendMessageW(form.Tooltip(), TTM_GETTEXTW, hint.size(), reinterpret_cast<LPARAM>(&tool));
      EXPECT_EQ(std::wstring(hint.c_str()), W(desc.hint));
    }
  }
}

TEST_F(Win32Window, VisibleAtStartAsDescribed) {
  for (const ControlDesc& desc : kControls) {
    if (desc.kind == ControlKind::Window) continue;
    SCOPED_TRACE(Name(desc.id));
    // Of the pages, only the first tab sheet starts shown; any other control must be visible
    // exactly when its description says so.
    const bool pageShown = desc.kind != ControlKind::Page || desc.id == ControlId::sTabSheet1;
    // WS_VISIBLE is the window's own style bit, so a control on a hidden page can still pass.
    EXPECT_EQ((GetWindowLongPtrW(Of(desc.id), GWL_STYLE) & WS_VISIBLE) != 0, desc.visibleAtStart && pageShown);
  }
  EXPECT_EQ(form.ActivePage(), 0);
}

// Their items, picks and start texts are the window contract's.
TEST_F(Win32Window, ListsTakeNoTyping) {
  for (const ControlDesc& desc : kControls) {
    if (desc.kind != ControlKind::DropDownList) continue;
    SCOPED_TRACE(Name(desc.id));
    // The low two bits of a combo box style choose simple, drop-down or drop-down list, and only
    // the list forbids typing.
    EXPECT_EQ(GetWindowLongPtrW(Of(desc.id), GWL_STYLE) & 3, CBS_DROPDOWNLIST) << "the user could type";
  }
}

TEST_F(Win32Window, TabWalkFollowsTheDescribedOrderOnBothPages) {
  {
    SCOPED_TRACE("calibration page");
    // The Tab walk must equal the chain of shown controls, and on the calibration page it must
    // start at the write button.
    EXPECT_EQ(TabWalk(), ShownChain());
    EXPECT_EQ(TabWalk().front(), ControlId::Write_Kalibr_Button);
  }
  ShowPage(1);
  {
    SCOPED_TRACE("GSM page");
    const std::vector<ControlId> walk = TabWalk();
    EXPECT_EQ(walk, ShownChain());
    // The slice runs from Edit_IP to the end; if Edit_IP is missing, find gives end and the slice
    // is empty, so the comparison fails.
    const std::vector<ControlId> gsm(std::find(walk.begin(), walk.end(), ControlId::Edit_IP), walk.end());
    const std::vector<ControlId> expected{ControlId::Edit_IP,       ControlId::Edit_port,      ControlId::Edit_operator,
                                          ControlId::Edit_int_send, ControlId::Edit_int_save,  ControlId::Default_Button,
                                          ControlId::sComboBox3,    ControlId::Read_GSM_Button, ControlId::Write_GSM_Button,
                                          ControlId::sComboBox_port};
    EXPECT_EQ(gsm, expected);
  }
}

}  // namespace
}  // namespace tacho
