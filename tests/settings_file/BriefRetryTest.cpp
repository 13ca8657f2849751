/*
 * RetryBriefly calls a step again while the predicate calls its error passing, waiting 50 ms
 * between attempts, and gives up with the last result once about a second has gone. The FakeClock
 * supplies the retry's now and wait, so time moves only when the retry waits or a step adds to it.
 * Every wait asked for is recorded, so the tests can check spacing and budget exactly.
 */
#include "BriefRetry.h"

#include <gtest/gtest.h>

#include <vector>

namespace tacho {
namespace {

using std::chrono::milliseconds;

constexpr unsigned long kBusy = 32;
constexpr unsigned long kFatal = 5;

// A clock that moves only when the retry waits, and the waits it was asked for.
struct FakeClock {
  milliseconds time{12345};
  std::vector<milliseconds> waits;
  // The lambdas capture this, so the clock must outlive the retry it hands out.
  BriefRetry Retry() {
    BriefRetry retry;
    retry.now = [this] { return time; };
    retry.wait = [this](milliseconds d) {
      waits.push_back(d);
      time += d;
    };
    return retry;
  }
};

// kBusy is the one error this predicate lets pass; kFatal is any other.
bool Passing(unsigned long error) { return error == kBusy; }

TEST(BriefRetry, RetriesAPassingFailureUntilTheStepSucceeds) {
  FakeClock clock;
  int attempts = 0;
  const unsigned long result = RetryBriefly(clock.Retry(), [&] { return ++attempts < 4 ? kBusy : 0ul; }, Passing);
  EXPECT_EQ(result, 0ul);
  EXPECT_EQ(attempts, 4);
  EXPECT_EQ(clock.waits, (std::vector<milliseconds>(3, milliseconds(50))));
}

TEST(BriefRetry, GivesUpAfterAboutASecondWithTheLastError) {
  FakeClock clock;
  int attempts = 0;
  const unsigned long result = RetryBriefly(clock.Retry(), [&] { return ++attempts, kBusy; }, Passing);
  EXPECT_EQ(result, kBusy);
  // The last attempt comes exactly when the 1000 ms budget has gone, and no wait follows it.
  EXPECT_EQ(clock.time - milliseconds(12345), milliseconds(1000));
  EXPECT_EQ(attempts, 21);  // at 0, 50, ..., 1000 ms
}

TEST(BriefRetry, NeverWaitsPastTheBudgetWhenAnAttemptIsSlow) {
  FakeClock clock;
  BriefRetry retry = clock.Retry();
  retry.budget = milliseconds(120);
  const unsigned long result = RetryBriefly(retry, [&] { return clock.time += milliseconds(30), kBusy; }, Passing);
  EXPECT_EQ(result, kBusy);
  // Attempts end at 30, 110 and 150 ms: waits of 50, then of the 10 ms left.
  EXPECT_EQ(clock.waits, (std::vector<milliseconds>{milliseconds(50), milliseconds(10)}));
}

TEST(BriefRetry, OtherFailuresAndSuccessEndAtOnce) {
  for (const unsigned long first : {kFatal, 0ul}) {
    FakeClock clock;
    int attempts = 0;
    EXPECT_EQ(RetryBriefly(clock.Retry(), [&] { return ++attempts, first; }, Passing), first);
    EXPECT_EQ(attempts, 1);
    EXPECT_TRUE(clock.waits.empty());
  }
}

}  // namespace
}  // namespace tacho
