// What the Win32 window's tests share: the window shown with its session and
// port (fixture Win32Window), reading a window's text and class, handling the
// thread's messages for a while, and catching the message boxes the window
// shows, read from the real box window and closed with its OK button (a
// question with the answer the test gives).
#pragma once

#include <gtest/gtest.h>

#include "Unit1.h"  // windows.h first

#include <commctrl.h>
#include <commdlg.h>
#include <oleacc.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "AppContext.h"
#include "Dpi.h"
#include "SerialPort.h"
#include "Session.h"
#include "ShellHandlers.h"

namespace tacho {

inline std::string Name(ControlId id) { return std::string(ControlName(id)); }

inline std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The font a control draws with; all zero when it has none of its own.
inline LOGFONTW FontOf(HWND window) {
  LOGFONTW font{};
  const auto handle = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  if (handle) GetObjectW(handle, sizeof(font), &font);
  return font;
}

inline std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// Handles the messages waiting, then sleeps until more come, until `done` or
// the time is up.
template <typename Done>
bool PumpUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    MsgWaitForMultipleObjectsEx(0, nullptr, 20, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

inline void Pump() {
  PumpUntil([] { return false; }, std::chrono::milliseconds(30));
}

// The MSAA name of a window's client object; nullopt where the system gives none.
inline std::optional<std::wstring> AccessibleName(HWND window) {
  IAccessible* accessible = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&accessible))) ||
      !accessible) {
    return std::nullopt;
  }
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  std::optional<std::wstring> result;
  if (accessible->get_accName(self, &name) == S_OK && name) result = std::wstring(name, SysStringLen(name));
  if (name) SysFreeString(name);
  accessible->Release();
  return result;
}

// The user clicks a button, as Windows delivers it.
inline void UserClick(const TForm1& form, ControlId id) {
  SendMessageW(form.Control(id), BM_CLICK, 0, 0);
  Pump();
}
// The user picks an item: the selection changes, then the list tells its
// parent that the pick is made.
inline void UserPick(const TForm1& form, ControlId id, int index) {
  HWND list = form.Control(id);
  SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  for (int code : {CBN_SELENDOK, CBN_SELCHANGE}) {
    SendMessageW(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), code), reinterpret_cast<LPARAM>(list));
  }
  Pump();
}
// The user clicks the tab of a page.
inline void UserShowPage(const TForm1& form, int page) {
  SendMessageW(form.Control(ControlId::sPageControl1), TCM_SETCURFOCUS, static_cast<WPARAM>(page), 0);
  Pump();
}
// Whether the busy cursor is what the user sees over the control.
inline bool BusyCursorOver(HWND control) {
  SetCursor(nullptr);
  SendMessageW(control, WM_SETCURSOR, reinterpret_cast<WPARAM>(control), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  return GetCursor() == LoadCursorW(nullptr, IDC_WAIT);
}

// A box the window showed, as read from the box window itself.
struct CaughtBox {
  std::wstring caption;
  std::wstring text;
  bool hasIcon = false;
  bool ownedByForm = false;
  std::set<int> buttons;  // IDOK, IDYES, IDNO as the box has them
  int defaultButton = 0;  // the one drawn as the default
};

// Finds every message box of this thread while it is shown (a timer of the
// form's window keeps looking, from inside the box's own modal loop), reads its
// caption, text and icon, and presses its OK button.
class BoxCatcher {
 public:
  explicit BoxCatcher(HWND form) : form_(form) {
    SetTimer(form_, reinterpret_cast<UINT_PTR>(this), 25, &BoxCatcher::Tick);
  }
  ~BoxCatcher() { KillTimer(form_, reinterpret_cast<UINT_PTR>(this)); }
  BoxCatcher(const BoxCatcher&) = delete;
  BoxCatcher& operator=(const BoxCatcher&) = delete;

  std::vector<CaughtBox> boxes;
  // The button pressed on a box without OK.
  int questionAnswer = IDNO;

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR self, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), &BoxCatcher::Look, static_cast<LPARAM>(self));
  }
  static BOOL CALLBACK Look(HWND window, LPARAM self) {
    reinterpret_cast<BoxCatcher*>(self)->Catch(window);
    return TRUE;
  }
  void Catch(HWND box) {
    if (ClassOf(box) != L"#32770" || !IsWindowVisible(box) || pressed_.count(box)) return;
    // A file dialog (its file-type list, file name box or edit) is answered elsewhere.
    for (int fileDialogItem : {0x470, 0x47C, 0x480}) {
      if (GetDlgItem(box, fileDialogItem)) return;
    }
    CaughtBox caught;
    caught.caption = TextOf(box);
    caught.ownedByForm = GetWindow(box, GW_OWNER) == form_;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (ClassOf(child) != L"Static") continue;
      if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        caught.hasIcon = caught.hasIcon || SendMessageW(child, STM_GETICON, 0, 0) != 0;
      } else if (!TextOf(child).empty()) {
        caught.text = TextOf(child);
      }
    }
    for (int button : {IDOK, IDYES, IDNO}) {
      HWND item = GetDlgItem(box, button);
      if (!item) continue;
      caught.buttons.insert(button);
      if ((GetWindowLongPtrW(item, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) caught.defaultButton = button;
    }
    boxes.push_back(caught);
    pressed_.insert(box);
    const int press = caught.buttons.count(IDOK) ? IDOK : questionAnswer;
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(press, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, press)));
  }

  HWND form_;
  std::set<HWND> pressed_;
};

// Answers the file dialog of this thread while it is shown: reads its file-type
// list and the proposed name, types `answer` as the file name and presses OK.
class FileDialogAnswer {
 public:
  FileDialogAnswer(HWND form, std::wstring answer) : form_(form), answer_(std::move(answer)) {
    SetTimer(form_, reinterpret_cast<UINT_PTR>(this), 50, &FileDialogAnswer::Tick);
  }
  ~FileDialogAnswer() { KillTimer(form_, reinterpret_cast<UINT_PTR>(this)); }
  FileDialogAnswer(const FileDialogAnswer&) = delete;
  FileDialogAnswer& operator=(const FileDialogAnswer&) = delete;

  std::wstring fileTypes;      // the items of its file-type list
  std::wstring proposedName;   // the file name it showed first
  std::wstring startFolder;    // the folder it showed first
  bool answered = false;

 private:
  static constexpr int kFileTypeList = 0x470;  // cmb1
  static constexpr int kFileNameBox = 0x47C;   // cmb13
  static constexpr int kFileNameEdit = 0x480;  // edt1
  static void CALLBACK Tick(HWND, UINT, UINT_PTR self, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), &FileDialogAnswer::Look, static_cast<LPARAM>(self));
  }
  static BOOL CALLBACK Look(HWND window, LPARAM self) {
    auto* answer = reinterpret_cast<FileDialogAnswer*>(self);
    if (!answer->answered && ClassOf(window) == L"#32770" && IsWindowVisible(window)) answer->Answer(window);
    return TRUE;
  }
  void Answer(HWND dialog) {
    HWND types = GetDlgItem(dialog, kFileTypeList);
    if (!types) return;  // not laid out yet
    const auto count = static_cast<int>(SendMessageW(types, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      std::wstring item(static_cast<std::size_t>(SendMessageW(types, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
      SendMessageW(types, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
      item.resize(item.size() - 1);
      fileTypes += (i ? L"|" : L"") + item;
    }
    const int nameId = GetDlgItem(dialog, kFileNameBox) ? kFileNameBox : kFileNameEdit;
    proposedName = TextOf(GetDlgItem(dialog, nameId));
    std::wstring folder(MAX_PATH, L'\0');
    const auto length = SendMessageW(dialog, CDM_GETFOLDERPATH, folder.size(), reinterpret_cast<LPARAM>(folder.data()));
    folder.resize(length > 0 ? static_cast<std::size_t>(length) - 1 : 0);
    startFolder = folder;
    SetDlgItemTextW(dialog, nameId, answer_.c_str());
    answered = true;
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  }

  HWND form_;
  std::wstring answer_;
};

class Win32Window : public ::testing::Test {
 protected:
  void SetUp() override {
    form.SetHandlerRunner([this](Handler handler) { RunNamedHandler(handler, app); });
    form.SetDropRunner([this](const std::vector<std::u16string>& names) { RunDropHandler(app, names); });
    form.ShowCentred();
    Pump();
  }

  int S(int value) const { return ScaleToDpi(value, form.Dpi()); }
  HWND Of(ControlId id) const { return form.Control(id); }

  // The control's rectangle in its parent's client area.
  static RECT InParent(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }
  RECT Expected(const Rect& r) const { return {S(r.left), S(r.top), S(r.left) + S(r.width), S(r.top) + S(r.height)}; }

  void Click(ControlId id) { UserClick(form, id); }
  void Pick(ControlId id, int index) { UserPick(form, id, index); }
  void ShowPage(int page) { UserShowPage(form, page); }
  static void HoldModifiers(bool ctrl, bool shift) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
  }
  // A key pressed and let go on the control with the focus (the active window
  // when none has it, as during a command whose lock disabled the focused
  // button), handled by the window's own loop (its waits) as the user's key is,
  // with Ctrl and Shift set in the thread's key state as a key press sets them.
  void Press(WPARAM key, bool ctrl = false, bool shift = false) {
    HWND target = GetFocus() ? GetFocus() : form.Handle();
    HoldModifiers(ctrl, shift);
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, 1 | (1u << 30) | (1u << 31));
    form.ResponsiveDelay(60);
    HoldModifiers(false, false);
  }
  void Type(ControlId id, std::wstring_view keys) {
    for (wchar_t key : keys) SendMessageW(Of(id), WM_CHAR, key, 0);
  }
  // The tab walk from the first stop until it comes round again.
  std::vector<ControlId> TabWalk() {
    std::vector<ControlId> walk;
    HWND first = GetNextDlgTabItem(form.Handle(), nullptr, FALSE);
    for (HWND at = first; at && walk.size() <= kControlCount;) {
      walk.push_back(IdOf(at));
      at = GetNextDlgTabItem(form.Handle(), at, FALSE);
      if (at == first) break;
    }
    return walk;
  }
  ControlId IdOf(HWND window) const {
    for (const ControlDesc& desc : kControls) {
      if (form.Control(desc.id) == window) return desc.id;
    }
    ADD_FAILURE() << "a window that is no control of the description";
    return ControlId::Form1;
  }
  // The described focus chain without what is hidden now.
  std::vector<ControlId> ShownChain() {
    std::vector<ControlId> chain;
    for (ControlId id : FocusChain()) {
      if (IsWindowVisible(Of(id))) chain.push_back(id);
    }
    return chain;
  }

  TForm1 form;
  Session session;
  SerialPort port{PortMap("", {})};
  AppContext app{form, session, port};
};

}  // namespace tacho
