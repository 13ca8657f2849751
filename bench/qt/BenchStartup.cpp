// Start-up benchmark: starts the tool's start-up code in a fresh process, again
// and again, and prints the time from the process start to the window shown
// (its first paint done) and the process's peak memory.
// Usage: bench_startup [runs]   (under xvfb-run, or with QT_QPA_PLATFORM=offscreen)
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "StartUp.h"
#include "Unit1.h"

// Times the tool's start-up in fresh processes: the parent starts its own executable again with
// "--child" and the write end of a pipe, and the child runs the tool's start-up with an event
// filter on the window. On the window's first paint the child writes a monotonic time stamp and
// the platform name into the pipe and quits. The parent reads the pipe until it closes, reaps the
// child with wait4 to get its peak resident memory, and subtracts the stamp it took just before
// the spawn. After the runs it prints the median, least and greatest start-to-shown times and the
// greatest peak.
extern char** environ;

namespace {

// CLOCK_MONOTONIC is shared by all processes, so the child's stamp and the parent's start stamp
// can be subtracted.
long long NowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Reports the moment the window's first paint is done, then quits.
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(int fd) : fd_(fd) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // The stamp is deferred by a zero-delay timer so it is taken after the paint event has been
      // handled, not when it arrives.
      QTimer::singleShot(0, watched, [this] {
        const std::string line = std::to_string(NowNs()) + " " + QGuiApplication::platformName().toStdString() + "\n";
        if (write(fd_, line.data(), line.size()) < 0) std::_Exit(3);
        QCoreApplication::quit();
      });
    }
    // Returning false lets every event, the paint included, go on to the window.
    return false;
  }

 private:
  int fd_;
  bool seen_ = false;
};

int Child(int argc, char** argv, int fd) {
  FirstPaint watcher(fd);
  return tacho::RunTool(argc, argv, [&watcher](tacho::TForm1& form) { form.installEventFilter(&watcher); });
}

struct Run {
  double shownMs;
  long peakKb;
  std::string platform;
};

bool RunOnce(const char* self, Run& run) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const std::string fd = std::to_string(fds[1]);
  char* args[] = {const_cast<char*>(self), const_cast<char*>("--child"), const_cast<char*>(fd.c_str()), nullptr};
  const long long start = NowNs();
  pid_t pid = 0;
  // The child inherits both pipe ends, so the descriptor number passed in its arguments is valid
  // there.
  if (posix_spawn(&pid, self, nullptr, nullptr, args, environ) != 0) return false;
  // The parent's copy of the write end must be closed, or the read loop below would never see end
  // of file.
  close(fds[1]);
  std::string reply;
  char buf[128];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) reply.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  rusage usage{};
  // A run fails unless the child exits normally with status 0; a failed pipe write exits with 3.
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  char platform[64] = {};
  long long shown = 0;
  if (std::sscanf(reply.c_str(), "%lld %63s", &shown, platform) != 2) return false;
  // On Linux ru_maxrss is in kilobytes.
  run = {static_cast<double>(shown - start) / 1e6, usage.ru_maxrss, platform};
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
    const int fd = std::atoi(argv[2]);
    // With a count of 1 the start-up code sees only the program's name, not "--child" and the
    // descriptor.
    int childArgc = 1;
    return Child(childArgc, argv, fd);
  }
  // Seven runs by default; a zero, negative or unreadable count becomes one.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  std::vector<Run> results;
  for (int i = 0; i < runs; ++i) {
    Run run;
    if (!RunOnce("/proc/self/exe", run)) {
      std::fprintf(stderr, "bench_startup: run %d failed (is a display or QT_QPA_PLATFORM=offscreen set?)\n", i + 1);
      return 1;
    }
    results.push_back(run);
  }
  std::vector<double> times;
  long peak = 0;
  for (const Run& r : results) {
    times.push_back(r.shownMs);
    peak = std::max(peak, r.peakKb);
  }
  std::sort(times.begin(), times.end());
  std::printf("platform %s, %d runs\n", results.front().platform.c_str(), runs);
  // The median is the element at size/2 of the sorted times: index 3 of 7; for an even count it is
  // the upper of the two middle values.
  std::printf("start to window shown: median %.1f ms, min %.1f ms, max %.1f ms\n", times[times.size() / 2],
              times.front(), times.back());
  std::printf("peak memory (max RSS): %.1f MB\n", static_cast<double>(peak) / 1024.0);
  return 0;
}
