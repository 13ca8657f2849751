// The GSM page's controls are made when they are first needed, not at start:
// whatever reaches them first on a fresh window (a settings file opened, the
// page chord, an operation of the window interface, the command lock) finds
// them made, and the window the user then meets is the one made whole at start.
// The controls are looked up here through the window system, never through the
// window's own accessor, so that a control reached before it exists shows.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "ControlIds.h"
#include "Win32Text.h"
#include "Win32WindowFixture.h"

namespace tacho {
namespace {

namespace fs = std::filesystem;

bool OnGsmPage(const ControlDesc& desc) { return desc.parent == ControlId::sTabSheet2; }

struct ChildSearch {
  int number;
  HWND found;
};

BOOL CALLBACK LookAtChild(HWND child, LPARAM param) {
  auto* search = reinterpret_cast<ChildSearch*>(param);
  if (GetDlgCtrlID(child) != search->number) return TRUE;
  search->found = child;
  return FALSE;
}

// The child window with the control's number anywhere in `window`; nullptr when there is none.
HWND Existing(HWND window, ControlId id) {
  ChildSearch search{ControlIdNumber(id), nullptr};
  EnumChildWindows(window, LookAtChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class Win32LaterPage : public Win32Window {
 public:
  using Win32Window::Press;

 protected:
  HWND Existing(ControlId id) const { return tacho::Existing(form.Handle(), id); }
  // As Windows tells a window moved to a screen of another dpi.
  static void MoveToDpi(HWND window, UINT dpi) {
    RECT frame;
    GetWindowRect(window, &frame);
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&frame));
    Pump();
  }
  // The tab walk by the Tab key from the page control, one round.
  std::vector<ControlId> TabKeyWalk() {
    SetFocus(Existing(ControlId::sPageControl1));
    std::vector<ControlId> walk{ControlId::sPageControl1};
    for (std::size_t i = 0; i < kControlCount; ++i) {
      Press(VK_TAB);
      const ControlDesc* at = DescByNumber(GetDlgCtrlID(GetFocus()));
      if (!at || at->id == ControlId::sPageControl1) break;
      walk.push_back(at->id);
    }
    return walk;
  }
};

TEST_F(Win32LaterPage, TheGsmPageIsEmptyUntilItIsNeeded) {
  // Its controls are about a third of the window's, and each costs a round trip
  // to the system at start.
  EXPECT_EQ(GetWindow(form.Control(ControlId::sTabSheet2), GW_CHILD), nullptr);
  for (const ControlDesc& desc : kControls) {
    if (OnGsmPage(desc)) {
      EXPECT_EQ(Existing(desc.id), nullptr) << Name(desc.id);
    }
  }
}

// A way the GSM page's controls are first reached on a fresh window, and what
// it did to them, read back from their own windows.
struct FirstReach {
  const char* name;
  std::function<void(Win32LaterPage& test, TForm1& form, const fs::path& file)> reach;
  std::function<void(HWND page)> expect;
};

void PrintTo(const FirstReach& reach, std::ostream* out) { *out << reach.name; }

std::wstring TextIn(HWND page, ControlId id) { return TextOf(GetDlgItem(page, ControlIdNumber(id))); }

const FirstReach kFirstReaches[] = {
    {"SettingsFileOpened",
     [](Win32LaterPage&, TForm1& form, const fs::path& file) {
       // VRN, country, the calibration date and time offset, then the GSM
       // entries: no operator picked, its connection text, IP, port, intervals.
       std::ofstream(file, std::ios::binary)
           << "\r\nA123BC77\r\n43\r\n\r\n\r\n\r\n\r\n\r\n01.01.2030\r\n+0\r\n00\r\n-1\r\n"
              "\"internet\",\"gdata\",\"gdata\"\r\n10.1.2.3\r\n9999\r\n30\r\n60\r\n\xD0\xD4\r\n";
       FileDialogAnswer answer(form.Handle(), file.wstring());
       SendMessageW(form.Control(ControlId::Open_File_Button), BM_CLICK, 0, 0);
       PumpUntil([&] { return TextOf(Existing(form.Handle(), ControlId::Edit_port)) == L"9999"; });
     },
     [](HWND page) {
       EXPECT_EQ(TextIn(page, ControlId::Edit_operator), L"\"internet\",\"gdata\",\"gdata\"");
       EXPECT_EQ(TextIn(page, ControlId::Edit_IP), L"10.1.2.3");
       EXPECT_EQ(TextIn(page, ControlId::Edit_port), L"9999");
       EXPECT_EQ(TextIn(page, ControlId::Edit_int_send), L"30");
       EXPECT_EQ(TextIn(page, ControlId::Edit_int_save), L"60");
     }},
    {"PageChord",
     [](Win32LaterPage& test, TForm1& form, const fs::path&) {
       SetFocus(form.Control(ControlId::Help_Button));
       test.Press(VK_TAB, /*ctrl=*/true);
     },
     [](HWND page) { EXPECT_TRUE(IsWindowVisible(page)); }},
    {"TextSet",
     [](Win32LaterPage&, TForm1& form, const fs::path&) { form.SetText(ControlId::Edit_IP, u"10.0.0.1"); },
     [](HWND page) { EXPECT_EQ(TextIn(page, ControlId::Edit_IP), L"10.0.0.1"); }},
    {"ItemPicked",
     [](Win32LaterPage&, TForm1& form, const fs::path&) { form.SelectIndex(ControlId::sComboBox3, 1); },
     [](HWND page) {
       EXPECT_EQ(SendMessageW(GetDlgItem(page, ControlIdNumber(ControlId::sComboBox3)), CB_GETCURSEL, 0, 0), 1);
     }},
    {"LockedByACommand",
     [](Win32LaterPage&, TForm1& form, const fs::path&) { form.SetEnabled(ControlId::Default_Button, false); },
     [](HWND page) { EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, ControlIdNumber(ControlId::Default_Button)))); }},
};

class Win32LaterPageReached : public Win32LaterPage, public testing::WithParamInterface<FirstReach> {
 protected:
  void TearDown() override {
    std::error_code ignored;
    fs::remove(file_, ignored);
  }
  fs::path file_ = fs::temp_directory_path() / ("later-page-" + std::to_string(std::random_device{}()) + ".txt");
};

TEST_P(Win32LaterPageReached, FindsEveryControlMadeOnceWithItsLabelHintAndEntry) {
  GetParam().reach(*this, form, file_);
  HWND page = form.Control(ControlId::sTabSheet2);
  GetParam().expect(page);
  for (const ControlDesc& desc : kControls) {
    if (!OnGsmPage(desc)) continue;
    SCOPED_TRACE(Name(desc.id));
    HWND control = Existing(desc.id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(GetParent(control), page);
    EXPECT_EQ(form.Control(desc.id), control) << "a second window made";
    if (!desc.label.text.empty()) {
      // Screen readers name a field by the label right before it.
      EXPECT_EQ(form.BoundLabel(desc.id), GetWindow(control, GW_HWNDPREV));
      EXPECT_EQ(TextOf(GetWindow(control, GW_HWNDPREV)), W(desc.label.text));
    }
    if (!desc.hint.empty()) {
      TTTOOLINFOW tool{};
      tool.cbSize = sizeof(tool);
      tool.hwnd = form.Handle();
      tool.uId = reinterpret_cast<UINT_PTR>(control);
      EXPECT_NE(SendMessageW(form.Tooltip(), TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)), 0)
          << "no hint";
    }
  }
  int children = 0;
  for (HWND c = GetWindow(page, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ++children;
  int described = 0;
  for (const ControlDesc& desc : kControls) {
    if (OnGsmPage(desc)) described += desc.label.text.empty() ? 1 : 2;
  }
  EXPECT_EQ(children, described) << "a control made twice";
}

INSTANTIATE_TEST_SUITE_P(FreshWindow, Win32LaterPageReached, testing::ValuesIn(kFirstReaches),
                         [](const testing::TestParamInfo<FirstReach>& info) { return std::string(info.param.name); });

TEST_F(Win32LaterPage, TheTabKeyWalksIntoTheGsmPageAfterThePageChordAsDescribed) {
  Press(VK_TAB, /*ctrl=*/true);
  ASSERT_EQ(form.ActivePage(), 1);
  const std::vector<ControlId> walk = TabKeyWalk();
  std::vector<ControlId> expected = ShownChain();
  std::rotate(expected.begin(), std::find(expected.begin(), expected.end(), ControlId::sPageControl1), expected.end());
  EXPECT_EQ(walk, expected);
  EXPECT_NE(std::find(walk.begin(), walk.end(), ControlId::Edit_IP), walk.end()) << "the GSM page was not walked";
}

// Moved to a screen of another dpi before the page is made, the window makes it
// later exactly as one whose page was made first and then moved.
TEST_F(Win32LaterPage, APageMadeAfterADpiChangeLiesAsIfMadeBefore) {
  for (UINT dpi : {144u, 120u}) {
    SCOPED_TRACE(dpi);
    TForm1 late;
    late.ShowCentred();
    TForm1 early;
    early.ShowCentred();
    Pump();
    early.Control(ControlId::Edit_IP);  // the page made at the start's dpi
    MoveToDpi(late.Handle(), dpi);
    MoveToDpi(early.Handle(), dpi);
    ASSERT_EQ(tacho::Existing(late.Handle(), ControlId::Edit_IP), nullptr);
    UserShowPage(late, 1);
    for (const ControlDesc& desc : kControls) {
      if (!OnGsmPage(desc)) continue;
      SCOPED_TRACE(Name(desc.id));
      std::vector<std::pair<HWND, HWND>> pairs{{late.Control(desc.id), early.Control(desc.id)}};
      if (!desc.label.text.empty()) pairs.emplace_back(late.BoundLabel(desc.id), early.BoundLabel(desc.id));
      for (const auto& [made, moved] : pairs) {
        const RECT a = InParent(made), b = InParent(moved);
        EXPECT_TRUE(EqualRect(&a, &b)) << a.left << "," << a.top << " " << a.right << "," << a.bottom << " where "
                                       << b.left << "," << b.top << " " << b.right << "," << b.bottom;
        EXPECT_EQ(FontOf(made).lfHeight, FontOf(moved).lfHeight);
        EXPECT_EQ(FontOf(made).lfWeight, FontOf(moved).lfWeight);
      }
    }
  }
}

}  // namespace
}  // namespace tacho
