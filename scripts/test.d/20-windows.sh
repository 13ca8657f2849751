#!/usr/bin/env bash
# The Windows builds: cross-compiles everything that needs no Qt with mingw-w64
# for 64-bit Windows (preset mingw) and for 32-bit Windows (preset mingw32), the
# Win32 window and Tachocalib.exe included, runs the test programs of both under
# wine on a virtual X display (the 32-bit ones under 32-bit wine; the window's
# tests among them, at 96 dpi, and the 64-bit ones again at 144), runs the record
# commands through the Win32 serial code and through the window of both builds
# against the device emulator (native, on a pseudo-terminal that wine reaches as
# COM40) and checks what reached the device byte for byte, prints the read
# time-outs measured under wine, checks the version record and manifest compiled
# from app/win/*.rc, and that each Tachocalib.exe is one GUI program file that
# needs only the system's DLLs, imports nothing Windows 7 lacks and asks for a
# subsystem version no newer than Windows 7's 6.1.
# Never lets wine open a COM number that it mapped to a real serial device.
set -euo pipefail
cd "$(dirname "$0")/../.."
# The window tests need an X display; a virtual one keeps them off the desktop.
if [ -z "${TACHO_UNDER_XVFB:-}" ]; then
  exec env TACHO_UNDER_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
started=$(date +%s%N)

build=build/mingw
build32=build/mingw32
# Every test program runs on the 64-bit build, the window's at 96 and 144 dpi. The
# 32-bit build runs the date rule, the serial code, the exchanges (commands alone
# and through the window), the window contract, the later page and the window's
# start, places, fonts and tab walk. (32-bit wine gives MSAA names where 64-bit
# wine gives none, but none for the owner-drawn port list: the screen reader
# test is not in the subset.)
tests32=(calibration_tests windows_serial_tests windows_window_tests)
window_subset='NewerApi.*:*WindowContract.*:Win32Window.RunsAt*:Win32Window.ClientArea*:Win32Window.EveryControl*:Win32Window.BoundLabels*:Win32Window.Fonts*:Win32Window.TabWalk*:Win32TextFit*:*Win32LaterPage*'
# The device side of the exchange tests runs natively, from the debug build.
native=${TACHO_NATIVE_BUILD:-build/dev}
jobs=$(nproc)
com=40         # the emulator's link in wine's prefix: "\\.\COM40"
absent_com=41  # a COM number with nothing behind it

source scripts/lib/wine.sh
wine_setup "$PWD/$build/wineprefix"
# Unmanaged top-level windows: with no window manager on the virtual display,
# wine would wait 2 s at every window a test closes.
export TACHO_WINE_MANAGED=N
winelog="$PWD/$build/wine-stderr.log"

emulator_pid=
source scripts/wine-prefix.sh
TACHO_EMULATOR_COM=$com
link="$TACHO_EMULATOR_LINK"
cleanup() {
  if [ -n "$emulator_pid" ]; then kill "$emulator_pid" 2>/dev/null || true; wait "$emulator_pid" 2>/dev/null || true; fi
  if [ -L "$link" ] && [[ "$(readlink "$link")" == /dev/pts/* ]]; then rm -f "$link"; fi
  wineserver -k 2>/dev/null || true
}
trap cleanup EXIT

failures=()
fail() { failures+=("$1"); echo "FAILED: $1"; }

seconds_since() { awk -v ns=$(($(date +%s%N) - $1)) 'BEGIN { printf "%.1f", ns / 1e9 }'; }

# --- build -------------------------------------------------------------------
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "$jobs"
cmake --preset mingw32 >/dev/null
cmake --build --preset mingw32 -j "$jobs" --target Tachocalib "${tests32[@]}" windows_exchange_client
if [ "$native" = build/dev ]; then
  cmake --preset dev >/dev/null
else
  cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTACHO_WERROR=ON -DTACHO_BUILD_APP=OFF >/dev/null
fi
cmake --build "$native" -j "$jobs" --target wine_exchange_driver_tests tachocalib-emulator

# --- the program files -------------------------------------------------------------
source scripts/lib/windows7-imports.sh
# The import check must find a newer function, else it would pass any program.
[ "$(windows7_undeclared x86_64-w64-mingw32 "$build/imports" GetDpiForWindow CreateWindowExW)" = GetDpiForWindow ] ||
  fail "the Windows 7 import check does not find GetDpiForWindow"
check_program() {  # build folder, target triple, what file(1) says of the program
  local exe="$1/app/win32/Tachocalib.exe" triple=$2 type=$3
  if [ ! -f "$exe" ]; then
    fail "$exe was not built"
    return
  fi
  local headers dlls dll
  headers=$("$triple-objdump" -p "$exe")
  dlls=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
  echo "$exe: $(stat -c %s "$exe") bytes, imports: $dlls"
  [[ "$(file -b "$exe")" == "$type"* ]] || fail "$exe is a $(file -b "$exe")"
  for dll in $dlls; do
    case "$dll" in
      kernel32.dll|user32.dll|gdi32.dll|comctl32.dll|comdlg32.dll|msvcrt.dll|advapi32.dll|shell32.dll) ;;
      *) fail "$exe needs $dll beside it" ;;
    esac
  done
  grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || fail "$exe is no GUI program"
  # Windows 7 is 6.1; Windows refuses a program file that asks for a newer one.
  local major minor
  major=$(awk '$1 == "MajorSubsystemVersion" { print $2 }' <<<"$headers")
  minor=$(awk '$1 == "MinorSubsystemVersion" { print $2 }' <<<"$headers")
  echo "  subsystem version $major.$minor"
  ((major < 6 || (major == 6 && minor <= 1))) || fail "$exe asks for subsystem $major.$minor, newer than Windows 7's 6.1"
  local imports
  imports=$(windows7_imports "$exe" "$triple" "$1/imports") || fail "$exe imports what Windows 7 lacks"
  echo "  $imports"
}
check_program "$build" x86_64-w64-mingw32 "PE32+ executable (GUI) x86-64"
check_program "$build32" i686-w64-mingw32 "PE32 executable (GUI) Intel 80386"

# --- wine's prefix -------------------------------------------------------------
mkdir -p "$build"
: >"$winelog"
t=$(date +%s%N)
wine_prefix_ready 96
# One server for the whole stage, started before the test programs: the
# exchanges below then never meet a server that is just starting or ending
# (on a fresh server, the first program's writes to the port fail while wine's
# own device services start).
wine_keep_server
echo "wine prefix ready in $(seconds_since "$t") s; COM links other than to $WINEPREFIX/no-port:" \
  "$(cd "$WINEPREFIX/dosdevices" && for l in com*; do [ -L "$l" ] && [ "$(readlink "$l")" != "$WINEPREFIX/no-port" ] && printf '%s->%s ' "$l" "$(readlink "$l")"; done)"
if [ -e "$link" ] || [ -L "$link" ]; then
  target=$(readlink "$link" || true)
  if [[ "$target" == /dev/pts/* ]]; then rm -f "$link"; else echo "$link stands for $target: refusing to touch it"; exit 1; fi
fi

# --- test programs and exchanges, 64-bit and 32-bit ------------------------------
# The 32-bit programs run under the 32-bit loader in the same (64-bit) prefix, as
# 32-bit programs do on 64-bit Windows; the installer's test runs the 32-bit
# program on a 32-bit-only Windows too.
wine32=/usr/lib/wine/wine
for run in "$build $wine 64" "$build32 $wine32 32"; do
  read -r tests loader bits <<<"$run"
  t=$(date +%s%N)
  if ((bits == 64)); then
    mapfile -t programs < <(find "$tests/tests" -name '*_tests.exe' -not -path '*/CMakeFiles/*' | sort)
  else
    mapfile -t programs < <(for name in "${tests32[@]}"; do find "$tests/tests" -name "$name.exe"; done)
    ((${#programs[@]} == ${#tests32[@]})) || fail "32-bit test programs missing: only ${programs[*]}"
  fi
  ((${#programs[@]})) || fail "no $bits-bit Windows test programs were built"
  for exe in "${programs[@]}"; do
    filter=()
    [[ $bits == 32 && $exe == */windows_window_tests.exe ]] && filter=(--gtest_filter="$window_subset")
    echo "-- ${exe#"$tests"/} ($bits-bit wine) ${filter[*]}"
    TACHO_ABSENT_PORT_INDEX=$((absent_com - 1)) "$loader" "$exe" --gtest_brief=1 "${filter[@]}" 2>>"$winelog" ||
      fail "$bits-bit ${exe##*/}"
  done
  echo "$bits-bit Windows test programs: $(seconds_since "$t") s"

  t=$(date +%s%N)
  echo "-- exchanges through the $bits-bit Win32 serial code (wine) with the device emulator (native)"
  run_exchanges() {
    TACHO_WINE="$loader" TACHO_WINE_CLIENT="$PWD/$tests/tests/windows/windows_exchange_client.exe" \
      TACHO_WINE_WINDOW_CLIENT="$PWD/$tests/tests/app/win32/windows_window_tests.exe" \
      "$native/tests/windows/wine_exchange_driver_tests" --gtest_brief=1 "$@" 2>>"$winelog"
  }
  run_exchanges || fail "$bits-bit exchanges under wine"
  echo "$bits-bit exchanges: $(seconds_since "$t") s"
done

# --- the window at 144 dpi --------------------------------------------------------
t=$(date +%s%N)
echo "-- the window at 144 dpi (wine)"
wine_set_dpi 144
wine_keep_server
TACHO_EXPECTED_DPI=144 TACHO_ABSENT_PORT_INDEX=$((absent_com - 1)) \
  "$wine" "$build/tests/app/win32/windows_window_tests.exe" --gtest_brief=1 2>>"$winelog" || fail "the window at 144 dpi"
wine_set_dpi 96
wine_keep_server
echo "144 dpi: $(seconds_since "$t") s"

# --- read time-outs on a silent line --------------------------------------------
echo "-- read time-outs under wine (rule: 15 + 15*M ms)"
out="$build/emulator-silent.out"
"$native/tools/emulator/tachocalib-emulator" --no-link --fault silent >"$out" 2>>"$winelog" &
emulator_pid=$!
pty=
for _ in $(seq 100); do
  pty=$(sed -n 's/^PTY //p' "$out" | head -n 1)
  [ -n "$pty" ] && break
  sleep 0.05
done
if [ -n "$pty" ]; then
  ln -sfn "$pty" "$link"
  "$wine" "$build/tests/windows/windows_read_timeouts.exe" "$com" 3 2>>"$winelog" || fail "read time-outs"
  rm -f "$link"
else
  fail "the emulator printed no pseudo-terminal"
fi
kill "$emulator_pid" 2>/dev/null || true
wait "$emulator_pid" 2>/dev/null || true
emulator_pid=

wineserver -k 2>/dev/null || true
echo "Windows stage: $(seconds_since "$started") s"
if ((${#failures[@]})); then
  echo "wine's messages: $winelog (last lines below)"
  tail -n 20 "$winelog" || true
  echo "Windows stage FAILED: ${failures[*]}"
  exit 1
fi
echo "Windows stage passed"
