#!/usr/bin/env bash
# The Windows distribution: builds the portable ZIPs (64- and 32-bit) and the
# installer (target windows_dist of the mingw build, which takes the 32-bit
# program from the mingw32 build) and checks them. Each ZIP: its listing, the
# program file for its processor, the read-me's and licence's encoding and line
# ends. The installer, a 32-bit program, under wine in a 64-bit prefix of its own,
# made afresh: an older version installed, the install refused while that version
# runs (non-zero exit, nothing changed), then the upgrade over it with the
# 64-bit program, the installed files, the Start-menu shortcut, the entry in the
# user's installed programs, the installed program started through its shortcut
# until its window shows and closed again, the uninstall refused while it runs,
# a silent uninstall, and nothing of it left behind. Then, in a 32-bit-only
# prefix, a silent install gives the 32-bit program, which shows its window, and
# a silent uninstall. Prints the sizes. Runs under Xvfb, since the program shows a window.
set -euo pipefail
cd "$(dirname "$0")/../.."

if [ -z "${TACHO_DIST_UNDER_XVFB:-}" ]; then
  exec env TACHO_DIST_UNDER_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

started=$(date +%s%N)
seconds_since() { awk -v ns=$(($(date +%s%N) - $1)) 'BEGIN { printf "%.1f", ns / 1e9 }'; }

build=build/mingw
build32=build/mingw32
dist=$build/dist
version=$(sed -n 's/^project(TachoCalib VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
installer=$dist/Tachocalib-$version-setup.exe
caption="Программа записи калибровочных данных"

failures=()
fail() { failures+=("$1"); echo "FAILED: $1"; }
indent() { sed 's/^/  /'; }

# --- build -------------------------------------------------------------------
cmake --preset mingw32 >/dev/null
cmake --preset mingw >/dev/null
# The 32-bit shortcut runner, for the 32-bit-only prefix; windows_dist builds the
# 32-bit program and ZIP in the mingw32 build itself.
cmake --build --preset mingw32 -j "$(nproc)" --target windows_run_shortcut
cmake --build --preset mingw -j "$(nproc)" --target windows_dist windows_run_shortcut
echo "packaged program: $(cat "$dist/packaged-program.txt")"

hex() { od -An -tx1 | tr -d ' \n'; }
# Notepad shows a text right when it is UTF-8 with a byte-order mark and CR LF.
check_text() {  # file, then lines it must hold
  local file=$1 name=${1##*/}
  shift
  if [ "$(LC_ALL=C grep -c $'\r$' "$file")" != "$(wc -l <"$file")" ] || [ "$(tail -c 2 "$file" | hex)" != 0d0a ]; then
    fail "$name has lines that do not end in CR LF"
  fi
  iconv -f UTF-8 -t UTF-16 "$file" >/dev/null 2>&1 || fail "$name is not UTF-8"
  local line
  for line in "$@"; do
    grep -qF -- "$line" < <(tr -d '\r' <"$file") || fail "$name lacks \"$line\""
  done
}

# --- the ZIPs ------------------------------------------------------------------
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
check_zip() {  # bits, the file(1) type its program must have
  local bits=$1 type=$2 zip=$dist/Tachocalib-$version-win$1.zip folder=$unpacked/win$1
  echo "-- $zip"
  unzip -l "$zip"
  unzip -tq "$zip" >/dev/null || fail "the $bits-bit ZIP does not test good"
  local listing
  listing=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
  [ "$listing" = "LICENSE.txt README-ru.txt Tachocalib.exe " ] || fail "the $bits-bit ZIP holds: $listing"
  mkdir -p "$folder"
  unzip -q "$zip" -d "$folder"
  local exe_type
  exe_type=$(file -b "$folder/Tachocalib.exe")
  [[ "$exe_type" == "$type"* ]] || fail "the $bits-bit ZIP's Tachocalib.exe is a $exe_type"
  # The program's own version record agrees with the package's version.
  grep -qx "$version.0" < <(strings -el "$folder/Tachocalib.exe") || fail "the $bits-bit Tachocalib.exe has no version $version.0"
  [ "$(head -c 3 "$folder/README-ru.txt" | hex)" = efbbbf ] || fail "README-ru.txt has no UTF-8 byte-order mark"
  check_text "$folder/README-ru.txt" "$caption, версия $version" "COM1–COM42" "Tachocalib-$version-setup.exe" \
    "Tachocalib-$version-win64.zip" "Tachocalib-$version-win32.zip" "Windows 7 SP1" "SmartScreen" "LICENSE.txt"
  check_text "$folder/LICENSE.txt" "MIT License" "Copyright (c) 2026 The Tachocalib developers" \
    "Permission is hereby granted, free of charge"
}
check_zip 64 "PE32+ executable (GUI) x86-64"
check_zip 32 "PE32 executable (GUI) Intel 80386"
for file in README-ru.txt LICENSE.txt; do
  cmp -s "$unpacked/win64/$file" "$unpacked/win32/$file" || fail "the two ZIPs' $file differ"
done

# --- the installer under wine ----------------------------------------------------
# One 32-bit installer, which starts on 32- and 64-bit Windows alike.
setup_type=$(file -b "$installer")
[[ "$setup_type" == "PE32 executable (GUI) Intel 80386"* ]] || fail "the installer is a $setup_type"

source scripts/lib/wine.sh
wine_setup "$PWD/$build/wineprefix-dist"
winelog="$PWD/$build/wine-dist-stderr.log"
: >"$winelog"
trap 'wineserver -k 2>/dev/null || true; rm -rf "$unpacked"' EXIT

# Every run starts on a machine where the program has never been: a copy of the
# Windows build stage's prefix (seconds), else a new prefix (half a minute).
t=$(date +%s%N)
rm -rf "$WINEPREFIX"
source_prefix="$PWD/$build/wineprefix"
if [ -f "$source_prefix/system.reg" ]; then
  WINEPREFIX=$source_prefix wineserver -k 2>/dev/null || true
  cp -a "$source_prefix" "$WINEPREFIX"
  rm -f "$WINEPREFIX/wineserver"  # that prefix's server lock
  echo "wine prefix copied from $source_prefix in $(seconds_since "$t") s"
else
  wineboot -i 2>>"$winelog"
  wineserver -w
  echo "wine prefix created in $(seconds_since "$t") s"
fi

# The user's folders as wine gives them, all on drive C:.
{ read -r local_appdata; read -r appdata; read -r profile; } < <(
  "$wine" cmd /c 'echo %LOCALAPPDATA%& echo %APPDATA%& echo %USERPROFILE%' 2>>"$winelog" | tr -d '\r')
unix_path() { local path=${1#C:\\}; echo "$WINEPREFIX/drive_c/${path//\\//}"; }
install_dir="$local_appdata\\Programs\\Tachocalib"
shortcut="$appdata\\Microsoft\\Windows\\Start Menu\\Programs\\$caption.lnk"
install_unix=$(unix_path "$install_dir")
shortcut_unix=$(unix_path "$shortcut")
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tachocalib'
echo "install folder: $install_dir"
if [ -e "$install_unix" ] || [ -e "$shortcut_unix" ] || "$wine" reg query "$key" >/dev/null 2>&1; then
  echo "the prefix $WINEPREFIX already holds the program"
  exit 1
fi

# What the user's profile holds before the install; compared after the uninstall.
# AppData\Local\Programs is the user's own program folder that Windows keeps for
# every per-user install; like Program Files, it stays. The uninstaller leaves a
# copy of itself in the temporary folder, as every NSIS uninstaller does.
profile_unix=$(unix_path "$profile")
profile_files() {
  (cd "$profile_unix" && find . -path ./Temp -prune -o -path ./AppData/Local/Temp -prune -o -path ./AppData/Local/Programs \
    -o -print | sort)
}
profile_before=$(profile_files)

# Values of the installed-programs entry, as "name=value" lines in UTF-8.
registry_entry() {
  local file="$WINEPREFIX/drive_c/entry.reg"
  rm -f "$file"
  "$wine" reg export "$key" 'C:\entry.reg' /y >/dev/null 2>>"$winelog" || return 1
  iconv -f UTF-16 -t UTF-8 "$file" | tr -d '\r' | sed -n 's/^"\([^"]*\)"=\(.*\)$/\1=\2/p' | sed 's/\\\\/\\/g'
  rm -f "$file"
}

run_shortcut=$build/tests/windows/packaging/windows_run_shortcut.exe
# What the install folder holds, with each file's checksum.
install_folder() { (cd "$install_unix" && find . -type f -exec md5sum {} + | sort -k 2); }

# An older version first, as a workshop has it: built from the same script with
# version 1.0.0, carrying the 32-bit program, so that an upgrade shows.
older_version=1.0.0
older=$dist/test/Tachocalib-$older_version-setup.exe
mkdir -p "${older%/*}"
makensis -V1 -WX -INPUTCHARSET UTF8 "-DVERSION=$older_version" "-DEXE64=$unpacked/win32/Tachocalib.exe" \
  "-DEXE32=$unpacked/win32/Tachocalib.exe" "-DDOCS=$PWD/$dist/files" "-DICON=$PWD/packaging/icons/tachocalib.ico" \
  "-DOUTFILE=$PWD/$older" packaging/windows/Tachocalib.nsi >/dev/null || fail "the older installer did not build"
"$wine" "$older" /S 2>>"$winelog" || fail "the older version's silent install ended with an error"
cmp -s "$install_unix/Tachocalib.exe" "$unpacked/win32/Tachocalib.exe" || fail "the older version is not installed"
grep -qxF "DisplayVersion=\"$older_version\"" < <(registry_entry) || fail "the entry does not show version $older_version"

# While the older program runs, the install refuses, silently with a non-zero
# exit code, and changes nothing: neither a file nor the entry.
"$wine" "$run_shortcut" "$shortcut" --leave-open 2>>"$winelog" >/dev/null || fail "the older program did not start"
folder_before=$(install_folder)
entry_before=$(registry_entry)
status=0
"$wine" "$installer" /S 2>>"$winelog" || status=$?
echo "install while the program runs: exit code $status"
((status != 0)) || fail "the install while the program runs reported success"
[ "$(install_folder)" = "$folder_before" ] || fail "the install while the program runs changed the install folder"
[ "$(registry_entry)" = "$entry_before" ] || fail "the install while the program runs changed the entry"
"$wine" "$run_shortcut" --close 2>>"$winelog" >/dev/null || fail "the older program did not close"

# The upgrade over the older version, once it has ended.
t=$(date +%s%N)
"$wine" "$installer" /S 2>>"$winelog" || fail "the silent upgrade ended with an error"
echo "silent upgrade: $(seconds_since "$t") s"

for file in Tachocalib.exe README-ru.txt LICENSE.txt uninstall.exe; do
  [ -f "$install_unix/$file" ] || fail "$file not installed"
done
# On 64-bit Windows, the 64-bit program.
for file in Tachocalib.exe README-ru.txt LICENSE.txt; do
  cmp -s "$install_unix/$file" "$unpacked/win64/$file" || fail "the installed $file differs from the 64-bit ZIP's"
done
[ -f "$shortcut_unix" ] || fail "no Start-menu shortcut \"$caption\""

entry=$(registry_entry) || fail "no installed-programs entry $key"
echo "installed-programs entry:"
indent <<<"$entry"
expect_value() {  # name, value as reg export writes it
  grep -qxF -- "$1=$2" <<<"$entry" || fail "entry $1 is not $2"
}
expect_value DisplayName "\"$caption\""
expect_value DisplayVersion "\"$version\""
expect_value Publisher '"Tachocalib developers"'
expect_value InstallLocation "\"$install_dir\""
expect_value DisplayIcon "\"$install_dir\\Tachocalib.exe,0\""
expect_value UninstallString "\"\\\"$install_dir\\uninstall.exe\\\"\""
expect_value QuietUninstallString "\"\\\"$install_dir\\uninstall.exe\\\" /S\""
expect_value NoModify dword:00000001
expect_value NoRepair dword:00000001
# The size in KiB of what was installed; each file may round down by up to 1 KiB.
estimated=$((16#$(sed -n 's/^EstimatedSize=dword://p' <<<"$entry" | grep . || echo 0)))
installed_bytes=$(find "$install_unix" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
installed_files=$(find "$install_unix" -type f | wc -l)
if ((estimated > installed_bytes / 1024 || estimated < installed_bytes / 1024 - installed_files)); then
  fail "EstimatedSize $estimated KiB for $installed_bytes bytes installed"
fi

# The installed program, started through its shortcut, shows its window and ends
# when the window is closed.
t=$(date +%s%N)
run_out=$("$wine" "$run_shortcut" "$shortcut" 2>>"$winelog" | tr -d '\r') ||
  fail "the program started from its shortcut (status $?)"
indent <<<"$run_out"
grep -qxF "target: $install_dir\\Tachocalib.exe" <<<"$run_out" || fail "the shortcut does not point to the installed program"
grep -qxF "folder: $install_dir" <<<"$run_out" || fail "the shortcut does not start in the install folder"
grep -qxF "window shown" <<<"$run_out" || fail "the installed program showed no window"
echo "start and close: $(seconds_since "$t") s"

# A running program cannot be deleted, so an uninstall while it runs removes
# nothing and fails. Run in place (_?=), the uninstaller is waited for.
"$wine" "$run_shortcut" "$shortcut" --leave-open 2>>"$winelog" >/dev/null || fail "the program to leave open did not start"
status=0
"$wine" "$install_unix/uninstall.exe" /S "_?=$install_dir" 2>>"$winelog" || status=$?
((status != 0)) || fail "the uninstall while the program runs reported success"
for file in Tachocalib.exe README-ru.txt LICENSE.txt uninstall.exe; do
  [ -f "$install_unix/$file" ] || fail "the uninstall while the program runs removed $file"
done
[ -f "$shortcut_unix" ] || fail "the uninstall while the program runs removed the shortcut"
"$wine" reg query "$key" >/dev/null 2>>"$winelog" || fail "the uninstall while the program runs removed the entry"
"$wine" "$run_shortcut" --close 2>>"$winelog" >/dev/null || fail "the program left open did not close"

# The uninstaller copies itself elsewhere and returns at once; wineserver -w
# waits for that copy to finish.
t=$(date +%s%N)
"$wine" "$install_unix/uninstall.exe" /S 2>>"$winelog" || fail "the silent uninstall ended with an error"
wineserver -w
echo "silent uninstall: $(seconds_since "$t") s"

[ ! -e "$install_unix" ] || fail "the install folder is left: $(find "$install_unix" -mindepth 1 -printf '%P ')"
[ ! -e "$shortcut_unix" ] || fail "the Start-menu shortcut is left"
if "$wine" reg query "$key" >/dev/null 2>>"$winelog"; then fail "the installed-programs entry is left"; fi
left=$(comm -13 <(echo "$profile_before") <(profile_files))
[ -z "$left" ] || fail "the user's profile gained: $(tr '\n' ' ' <<<"$left")"
wineserver -k 2>/dev/null || true

# --- the installer on 32-bit Windows ---------------------------------------------
# A prefix that knows no 64-bit programs, made afresh; the same installer puts
# the 32-bit program there, which starts through its shortcut and shows its window.
prefix64=$WINEPREFIX
wine_setup "$PWD/$build/wineprefix-dist32"
wine=/usr/lib/wine/wine  # the 32-bit loader
export WINEARCH=win32
t=$(date +%s%N)
rm -rf "$WINEPREFIX"
"$wine" wineboot -i 2>>"$winelog"
wineserver -w
echo "32-bit wine prefix created in $(seconds_since "$t") s"
[ ! -d "$WINEPREFIX/drive_c/windows/syswow64" ] || fail "the 32-bit prefix $WINEPREFIX also runs 64-bit programs"
{ read -r local_appdata32; read -r appdata32; } < <(
  "$wine" cmd /c 'echo %LOCALAPPDATA%& echo %APPDATA%' 2>>"$winelog" | tr -d '\r')
install32_dir="$local_appdata32\\Programs\\Tachocalib"
shortcut32="$appdata32\\Microsoft\\Windows\\Start Menu\\Programs\\$caption.lnk"
install32_unix=$(unix_path "$install32_dir")
t=$(date +%s%N)
"$wine" "$installer" /S 2>>"$winelog" || fail "the silent install on 32-bit Windows ended with an error"
echo "silent install on 32-bit Windows: $(seconds_since "$t") s"
cmp -s "$install32_unix/Tachocalib.exe" "$unpacked/win32/Tachocalib.exe" ||
  fail "on 32-bit Windows the installed Tachocalib.exe is not the 32-bit ZIP's"
run_out=$("$wine" "$build32/tests/windows/packaging/windows_run_shortcut.exe" "$shortcut32" 2>>"$winelog" | tr -d '\r') ||
  fail "the program on 32-bit Windows started from its shortcut (status $?)"
indent <<<"$run_out"
grep -qxF "window shown" <<<"$run_out" || fail "the program installed on 32-bit Windows showed no window"
"$wine" "$install32_unix/uninstall.exe" /S 2>>"$winelog" || fail "the silent uninstall on 32-bit Windows ended with an error"
wineserver -w
[ ! -e "$install32_unix" ] || fail "on 32-bit Windows the install folder is left"
wineserver -k 2>/dev/null || true
unset WINEARCH

size() { printf '%s: %s bytes (%s)\n' "${1##*/}" "$(stat -c %s "$1")" "$(numfmt --to=iec-i --suffix=B "$(stat -c %s "$1")")"; }
size "$installer"
size "$dist/Tachocalib-$version-win64.zip"
size "$dist/Tachocalib-$version-win32.zip"
echo "Windows distribution stage: $(seconds_since "$started") s"
if ((${#failures[@]})); then
  echo "wine prefixes kept for a look: $prefix64 $WINEPREFIX"
  echo "wine's messages: $winelog (last lines below)"
  tail -n 20 "$winelog" || true
  echo "Windows distribution stage FAILED: ${failures[*]}"
  exit 1
fi
rm -rf "$prefix64" "$WINEPREFIX"  # made afresh by every run
echo "Windows distribution stage passed"
