// The guard that keeps commands from overlapping: it marks the session's
// command as running for its lifetime.
#pragma once

#include "Session.h"

namespace tacho {

// Marks a command as running for its lifetime. A command that finds another one
// running (a click during a wait) is refused quietly: `if (!scope) return;`.
class CommandScope {
 public:
  explicit CommandScope(Session& session) : session_(session), owns_(!session.commandRunning) {
    if (owns_) session_.commandRunning = true;
  }
  ~CommandScope() {
    if (owns_) session_.commandRunning = false;
  }
  CommandScope(const CommandScope&) = delete;
  CommandScope& operator=(const CommandScope&) = delete;
  explicit operator bool() const { return owns_; }

 private:
  Session& session_;
  bool owns_;
};

}  // namespace tacho
