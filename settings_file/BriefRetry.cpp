/*
 * Repeats a step while its error is one the caller calls passing. It pauses between tries and
 * stops once the budget since the first try is spent.
 */
#include "BriefRetry.h"

#include <algorithm>
#include <thread>

namespace tacho {

unsigned long RetryBriefly(const BriefRetry& retry, const std::function<unsigned long()>& attempt,
                           const std::function<bool(unsigned long error)>& passing) {
  const BriefRetry::Duration start = retry.now();
  for (;;) {
    const unsigned long error = attempt();
    if (error == 0 || !passing(error)) return error;
    const BriefRetry::Duration left = retry.budget - (retry.now() - start);
    if (left <= BriefRetry::Duration::zero()) return error;
    // With a budget of 1000 and a pause of 50, and 30 left, the wait is 30, so the final try lands
    // at the budget.
    retry.wait(std::min(retry.pause, left));
  }
}

BriefRetry SystemBriefRetry() {
  BriefRetry retry;
  retry.now = [] {
    return std::chrono::duration_cast<BriefRetry::Duration>(std::chrono::steady_clock::now().time_since_epoch());
  };
  retry.wait = [](BriefRetry::Duration d) { std::this_thread::sleep_for(d); };
  return retry;
}

}  // namespace tacho
