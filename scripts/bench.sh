#!/usr/bin/env bash
# Builds the release preset and runs every benchmark program, which print their
# figures. Add a benchmark by adding its target to the list below.
set -euo pipefail
cd "$(dirname "$0")/.."

benchmarks=(bench_link)

cmake --preset release
cmake --build --preset release -j 2 --target "${benchmarks[@]}"
for b in "${benchmarks[@]}"; do
  echo "== $b"
  "build/release/bench/link/$b"
done

# The window's thread during a command: its longest time without handling an event.
cmake --build --preset release -j 2 --target bench_responsiveness
echo "== bench_responsiveness (offscreen)"
QT_QPA_PLATFORM=offscreen build/release/bench/qt/bench_responsiveness
QT_QPA_PLATFORM=offscreen build/release/bench/qt/bench_responsiveness --close-during-search

# The window's start-up: process start to window shown, and peak memory.
cmake --build --preset release -j 2 --target bench_startup
echo "== bench_startup (offscreen)"
QT_QPA_PLATFORM=offscreen build/release/bench/qt/bench_startup
if command -v xvfb-run >/dev/null; then
  echo "== bench_startup (Xvfb)"
  xvfb-run -a -s "-screen 0 1024x768x24" build/release/bench/qt/bench_startup
fi

# The Win32 tool (Windows builds, 64-bit and 32-bit, under wine on Xvfb): program
# file size, process start to window shown next to a plain Win32 window and their
# ratio, peak memory.
if command -v x86_64-w64-mingw32-g++-posix >/dev/null && command -v wine >/dev/null && command -v xvfb-run >/dev/null; then
  cmake --preset mingw >/dev/null
  cmake --build --preset mingw -j 2 --target Tachocalib bench_startup_win32
  builds="mingw"
  if command -v i686-w64-mingw32-g++-posix >/dev/null && [ -x /usr/lib/wine/wine ]; then
    cmake --preset mingw32 >/dev/null
    cmake --build --preset mingw32 -j 2 --target Tachocalib bench_startup_win32
    builds="mingw mingw32"
  fi
  for build in $builds; do
    echo "== bench_startup_win32 (wine, Xvfb), build/$build"
    TACHO_BENCH_BUILD=$build TACHO_UNDER_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
      set -euo pipefail
      build=build/$TACHO_BENCH_BUILD
      # One prefix for both: 32-bit programs run in it as on 64-bit Windows.
      export WINEPREFIX="$PWD/build/mingw/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
      wine=$(command -v wine64 || true); [ -n "$wine" ] || wine=/usr/lib/wine/wine64
      winelog="$PWD/build/mingw/wine-stderr.log"
      source scripts/wine-prefix.sh
      wine_prefix_ready 96 >/dev/null
      [ "$build" = build/mingw ] || wine=/usr/lib/wine/wine  # the 32-bit loader
      # The first start warms wine up; the figures of the second count.
      "$wine" "$build/bench/win32/bench_startup_win32.exe" >/dev/null 2>>"$winelog"
      "$wine" "$build/bench/win32/bench_startup_win32.exe" "$build/app/win32/Tachocalib.exe" 2>>"$winelog"
      wineserver -k 2>/dev/null || true'
  done
  echo "Tachocalib.exe imports: $(x86_64-w64-mingw32-objdump -p build/mingw/app/win32/Tachocalib.exe | sed -n 's/^\s*DLL Name: //p' | tr '\n' ' ')"
fi
