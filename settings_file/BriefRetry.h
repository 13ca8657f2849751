// Retrying a step that fails for a moment only: a virus scanner or an indexer
// often holds a file that was just written for a fraction of a second.
#pragma once

#include <chrono>
#include <functional>

namespace tacho {

struct BriefRetry {
  using Duration = std::chrono::milliseconds;
  // About a second in all: longer than a scanner's usual look at a small file,
  // short enough that a save that cannot succeed soon still reports at once.
  Duration budget{1000};
  Duration pause{50};
  std::function<Duration()> now;       // a steady clock
  std::function<void(Duration)> wait;  // sleeps
};

// Runs `attempt` until it gives 0 (done), an error that `passing` does not
// accept, or the budget has run out since the first attempt; gives that last
// result. Never waits past the budget.
unsigned long RetryBriefly(const BriefRetry& retry, const std::function<unsigned long()>& attempt,
                           const std::function<bool(unsigned long error)>& passing);

// The real steady clock and sleep.
BriefRetry SystemBriefRetry();

}  // namespace tacho
