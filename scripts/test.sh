#!/usr/bin/env bash
# Builds and runs every test: the debug build, the same tests under AddressSanitizer
# and UBSan, then the further stages in scripts/test.d/ (fuzzing, the Windows build
# under wine, the package). Ends with the seconds each stage took.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test

export QT_QPA_PLATFORM=offscreen
# Where ccache is the compiler launcher: without this it does not cache the files
# that use a precompiled header (the test programs').
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:+$CCACHE_SLOPPINESS,}pch_defines,time_macros
jobs=$(nproc)

times=()
report_times() {
  ((${#times[@]})) || return 0
  echo "== seconds per stage"
  printf '%s\n' "${times[@]}"
}
trap report_times EXIT
stage() {  # name, command...
  local name=$1 started=$SECONDS
  shift
  echo "== $name"
  "$@"
  times+=("$(printf '%-22s %5d' "$name" $((SECONDS - started)))")
}

build() {
  cmake --preset "$1"
  cmake --build --preset "$1" -j "$jobs"
}
for preset in dev asan; do
  stage "$preset build" build "$preset"
  stage "$preset tests" ctest --preset "$preset" -j "$jobs"
done

for script in scripts/test.d/*.sh; do
  [ -e "$script" ] || continue
  stage "${script##*/}" bash "$script"
done
times+=("$(printf '%-22s %5d' total "$SECONDS")")
