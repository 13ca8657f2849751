// Start-up of the Win32 tool next to a plain Win32 window: the tool (this
// program with --child), plain_window_win32.exe and bare_controls_win32.exe
// (the tool's start-up controls made bare), built beside it, are started in
// turn, round by round, after one warm-up round; each times itself from its
// process's creation to its window shown and painted. Prints the medians, the
// tool's ratio to the plain window, the bare controls' ratio to it (the floor
// that native controls alone set under the tool's), the tool's peak working set,
// and the size of the program file given as the first argument.
#include "Unit1.h"  // windows.h, before psapi.h

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "StartTime.h"
#include "StartUp.h"

namespace {

constexpr int kRounds = 10;

// The tool started once: "<start to main> <start to shown> <peak working set>
// <child windows>".
int RunChild() {
  const FILETIME created = tacho::bench::ProcessCreated();
  // What the system spends before the program's own code runs.
  const double mainMs = tacho::bench::MsSince(created);
  double shownMs = -1;
  int windows = 0;
  tacho::RunTool([&](tacho::TForm1& form) {
    // Every control painted, then the time taken.
    RedrawWindow(form.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    shownMs = tacho::bench::MsSince(created);
    windows = tacho::bench::ChildWindows(form.Handle());
    PostMessageW(form.Handle(), WM_CLOSE, 0, 0);
  });
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof(memory);
  GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof(memory));
  std::printf("%.2f %.2f %zu %d\n", mainMs, shownMs, static_cast<std::size_t>(memory.PeakWorkingSetSize), windows);
  return shownMs >= 0 ? 0 : 1;
}

// Starts `commandLine` and gives what it printed; nullopt when it could not
// start or failed.
std::optional<std::string> RunAndRead(std::wstring commandLine) {
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return std::nullopt;
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process{};
  const BOOL started =
      CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
  CloseHandle(writeEnd);
  std::string output;
  if (started) {
    char buffer[256];
    DWORD got = 0;
    while (ReadFile(readEnd, buffer, sizeof(buffer), &got, nullptr) && got > 0) output.append(buffer, got);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (code != 0) output.clear();
  }
  CloseHandle(readEnd);
  if (output.empty()) return std::nullopt;
  return output;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void PrintSeries(const char* what, const std::vector<double>& ms) {
  std::printf("%s, start to window shown and painted: median %.1f ms (%.1f to %.1f) over %zu starts\n", what,
              Median(ms), *std::min_element(ms.begin(), ms.end()), *std::max_element(ms.begin(), ms.end()),
              ms.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--child") return RunChild();

  std::wstring self(MAX_PATH, L'\0');
  self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
  const std::filesystem::path plainProgram = std::filesystem::path(self).parent_path() / L"plain_window_win32.exe";
  const std::wstring plain = L"\"" + plainProgram.wstring() + L"\"";
  const std::wstring bare = L"\"" + (plainProgram.parent_path() / L"bare_controls_win32.exe").wstring() + L"\"";
  const std::wstring tool = L"\"" + self + L"\" --child";

  std::vector<double> plainMs, plainMainMs, bareMs, toolMs, toolMainMs;
  std::size_t peak = 0;
  int bareWindows = 0, toolWindows = 0;
  for (int round = 0; round <= kRounds; ++round) {
    const std::optional<std::string> plainOut = RunAndRead(plain);
    const std::optional<std::string> bareOut = RunAndRead(bare);
    const std::optional<std::string> toolOut = RunAndRead(tool);
    if (!plainOut || !bareOut || !toolOut) {
      std::printf("a start failed: %s\n", !plainOut ? "the plain window" : !bareOut ? "the bare controls" : "the tool");
      return 1;
    }
    if (round == 0) continue;  // the warm-up round
    double mainMs = 0, shownMs = 0;
    if (std::sscanf(plainOut->c_str(), "%lf %lf", &mainMs, &shownMs) != 2) return 1;
    plainMs.push_back(shownMs);
    plainMainMs.push_back(mainMs);
    if (std::sscanf(bareOut->c_str(), "%lf %lf %d", &mainMs, &shownMs, &bareWindows) != 3) return 1;
    bareMs.push_back(shownMs);
    std::size_t peakBytes = 0;
    if (std::sscanf(toolOut->c_str(), "%lf %lf %zu %d", &mainMs, &shownMs, &peakBytes, &toolWindows) != 4) return 1;
    toolMs.push_back(shownMs);
    toolMainMs.push_back(mainMs);
    peak = std::max(peak, peakBytes);
  }

  PrintSeries("plain Win32 window (one static)", plainMs);
  std::printf("  of that, start to main: median %.1f ms\n", Median(plainMainMs));
  PrintSeries("bare native controls of the tool's start", bareMs);
  std::printf("  %d windows in the bare window, %d in the tool's\n", bareWindows, toolWindows);
  PrintSeries("Tachocalib window", toolMs);
  std::printf("  of that, start to main: median %.1f ms\n", Median(toolMainMs));
  std::printf("start-up ratio, tool to plain window: %.2f (goal: 1.5 or below)\n", Median(toolMs) / Median(plainMs));
  std::printf("  bare controls to plain window (the floor native controls set): %.2f\n",
              Median(bareMs) / Median(plainMs));
  std::printf("  tool to bare controls (what the tool's own code adds): %.2f\n", Median(toolMs) / Median(bareMs));
  std::printf("peak working set: %.1f MB\n", static_cast<double>(peak) / (1024.0 * 1024.0));
  if (argc > 1) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(argv[1], ec);
    if (ec) {
      std::printf("program file size: %s not found\n", argv[1]);
    } else {
      std::printf("program file size: %.2f MB, %ju bytes (goal: one file under 3 MB)\n",
                  static_cast<double>(size) / (1024.0 * 1024.0), static_cast<std::uintmax_t>(size));
    }
  }
  return 0;
}
