# shellcheck shell=bash
# Sourced by scripts/test.d/20-windows.sh: checks that a Windows program imports
# nothing that Windows 7 lacks. Every function it imports from a system DLL must
# be declared by mingw-w64's headers held at Windows 7 (WINVER and _WIN32_WINNT
# 0x0601), which leave out every newer function; the C runtime msvcrt.dll is
# left to its own headers. Prints how many functions were checked; returns 1 and
# names the functions that a Windows 7 header does not declare.
# usage: windows7_imports <program.exe> <target triple, e.g. i686-w64-mingw32> <work folder>
windows7_imports() {
  local exe=$1 triple=$2 work=$3
  local functions
  functions=$("$triple-objdump" -p "$exe" | awk '
    /^\tDLL Name: / { dll = tolower($3); next }
    dll != "" && dll != "msvcrt.dll" && $1 ~ /^[0-9a-f]+$/ && $2 ~ /^[0-9]+$/ && NF == 3 { print $3 }
    /^$/ { dll = "" }' | sort -u)
  [ -n "$functions" ] || { echo "no imported functions found in $exe"; return 1; }
  mkdir -p "$work"
  local source="$work/windows7-imports.cpp"
  {
    echo '#include <windows.h>'
    echo '#include <commctrl.h>'
    echo '#include <commdlg.h>'
    echo '#include <shellapi.h>'
    echo 'const void* const kImports[] = {'
    sed 's/.*/  reinterpret_cast<const void*>(\&&),/' <<<"$functions"
    echo '};'
  } >"$source"
  local errors
  errors=$("$triple-g++-posix" -std=c++20 -fsyntax-only -DWINVER=0x0601 -D_WIN32_WINNT=0x0601 "$source" 2>&1 |
    sed -n "s/.*error: '\([A-Za-z0-9_]*\)' was not declared.*/\1/p" | sort -u | tr '\n' ' ')
  echo "${exe##*/} ($triple): $(wc -l <<<"$functions") functions imported from system DLLs besides msvcrt.dll"
  if [ -n "$errors" ]; then
    echo "not in Windows 7: $errors"
    return 1
  fi
  # A compile that failed for another reason proves nothing.
  "$triple-g++-posix" -std=c++20 -fsyntax-only -DWINVER=0x0601 -D_WIN32_WINNT=0x0601 "$source" 2>/dev/null ||
    { echo "the import check of ${exe##*/} did not compile: $source"; return 1; }
}
