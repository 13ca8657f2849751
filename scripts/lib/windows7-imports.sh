# shellcheck shell=bash
# Sourced by scripts/test.d/20-windows.sh: checks that a Windows program imports
# nothing that Windows 7 lacks. Every function it imports from a system DLL must
# be declared by mingw-w64's headers held at Windows 7 (WINVER and _WIN32_WINNT
# 0x0601), which leave out every newer function; the C runtime msvcrt.dll is
# left to its own headers.

# Prints those of the named functions that the Windows 7 headers do not declare;
# returns 1 when the check itself does not compile for another reason.
# usage: windows7_undeclared <target triple, e.g. i686-w64-mingw32> <work folder> <function>...
windows7_undeclared() {
  local triple=$1 work=$2
  shift 2
  mkdir -p "$work"
  local source="$work/windows7-imports.cpp" name
  {
    printf '#include <windows.h>\n#include <commctrl.h>\n#include <commdlg.h>\n#include <shellapi.h>\n'
    echo 'const void* const kImports[] = {'
    for name in "$@"; do echo "  reinterpret_cast<const void*>(&$name),"; done
    echo '};'
  } >"$source"
  local output
  output=$(LC_ALL=C "$triple-g++-posix" -std=c++20 -fsyntax-only -DWINVER=0x0601 -D_WIN32_WINNT=0x0601 "$source" 2>&1) && return 0
  local undeclared
  undeclared=$(sed -n "s/.*error: '\([A-Za-z0-9_]*\)' was not declared.*/\1/p" <<<"$output" | sort -u)
  [ -n "$undeclared" ] || { echo "the import check did not compile: $source"; return 1; }
  echo $undeclared
}

# Prints how many functions were checked; returns 1 and names those that
# Windows 7 lacks.
# usage: windows7_imports <program.exe> <target triple> <work folder>
windows7_imports() {
  local exe=$1 triple=$2 work=$3
  local -a functions
  mapfile -t functions < <("$triple-objdump" -p "$exe" | awk '
    /^\tDLL Name: / { dll = tolower($3); next }
    dll != "" && dll != "msvcrt.dll" && $1 ~ /^[0-9a-f]+$/ && $2 ~ /^[0-9]+$/ && NF == 3 { print $3 }
    /^$/ { dll = "" }' | sort -u)
  ((${#functions[@]})) || { echo "no imported functions found in $exe"; return 1; }
  echo "${exe##*/} ($triple): ${#functions[@]} functions imported from system DLLs besides msvcrt.dll"
  local missing
  missing=$(windows7_undeclared "$triple" "$work" "${functions[@]}") || { echo "$missing"; return 1; }
  [ -z "$missing" ] || { echo "not in Windows 7: $missing"; return 1; }
}
