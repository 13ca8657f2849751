// One suite of what every window behind IForm does, written once and run against
// each of them: the in-memory window, the Qt window and the Win32 window. A test
// program instantiates it with a factory of fresh windows:
//   INSTANTIATE_TEST_SUITE_P(QtWindow, WindowContract, ::testing::Values(WindowFactory{"Qt", &MakeQtWindow}));
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>
#include <string_view>

#include "Form.h"

namespace tacho::contract {

// A box as its user saw it.
struct ShownBox {
  std::u16string text{};
  std::u16string caption{};
  bool icon = false;
  bool yesNo = false;        // the buttons "Yes" and "No" instead of OK
  bool noIsDefault = false;  // "No" drawn as the default button
};

// A window under test and what its user can do to it.
class WindowUnderTest {
 public:
  virtual ~WindowUnderTest() = default;
  virtual IForm& Form() = 0;

  // Whether the window has a user who clicks and picks. The in-memory window has
  // none: the tests of the user's side say so and skip there.
  virtual bool TakesUserInput() const = 0;
  // The user clicks the tab of a page, clicks a button, picks a list's item, as
  // the toolkit delivers it.
  virtual void ClickTab(int page) = 0;
  virtual void Click(ControlId button) = 0;
  virtual void Pick(ControlId list, int index) = 0;

  // The user closes the window while the next wait runs.
  virtual void CloseAtTheNextWait() = 0;

  // Whether the busy cursor is what the user sees over the window's controls.
  virtual bool ShowsBusyCursor() = 0;

  // Runs `show`, during which the user closes every box the window shows with
  // OK, a question with "Yes" when `yes`, else "No". The boxes in order, as
  // shown; the in-memory window keeps only their texts.
  virtual std::vector<ShownBox> Boxes(const std::function<void()>& show, bool yes) = 0;
  // Whether the window draws its boxes (captions, icons, buttons) for a user.
  virtual bool DrawsBoxes() const = 0;
  // The caption of the plain message, the error box and the question.
  virtual std::u16string ApplicationTitle() const = 0;
};

// Makes a fresh window at its start-up state, shown where it has a screen. Each
// described handler the window starts goes to `runner`.
struct WindowFactory {
  const char* name;
  std::unique_ptr<WindowUnderTest> (*make)(std::function<void(Handler)> runner);
  friend void PrintTo(const WindowFactory& factory, std::ostream* out) { *out << factory.name; }
};

}  // namespace tacho::contract

namespace tacho {

class WindowContract : public ::testing::TestWithParam<contract::WindowFactory> {
 protected:
  void SetUp() override;
  void TearDown() override { window_.reset(); }

  IForm& form() { return window_->Form(); }
  contract::WindowUnderTest& user() { return *window_; }
  // For the tests of the user's side, which skip on a window that has no user.
  bool NoUser() const { return !window_->TakesUserInput(); }
  // Runs `command` as the user's command: the handler of a button the user
  // clicks, or, on a window without a user, straight away.
  void AsUsersCommand(const std::function<void()>& command);

  // The handlers the window started, in order.
  std::vector<Handler> handlersRun;

 private:
  std::function<void()> command_;
  std::unique_ptr<contract::WindowUnderTest> window_;
};

}  // namespace tacho
