#!/usr/bin/env bash
# Installs what is missing (the INN news server included), then checks the tree in four stages:
#   format    every C++ file as the project's .clang-format has it
#   tests     the build in ./build with warnings as errors, and every test (arguments go to ctest)
#   sanitize  the libraries and their unit tests under AddressSanitizer + UndefinedBehaviorSanitizer,
#             built with clang in ./build-sanitize together with the fuzz targets
#   fuzz      the fuzz targets of tests/fuzz (the same ./build-sanitize); each first replays its
#             regression inputs, then fuzzes for $QUORVANE_FUZZ_SECONDS seconds (default 30)
# Every stage runs; the command fails when any of them failed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --tests

failed=()
timings=()
stage() {
  local name=$1
  shift
  echo "== $name"
  local start=$SECONDS
  if ! "$@"; then
    failed+=("$name")
  fi
  timings+=("$name $((SECONDS - start)) s")
}

check_format() {
  local files
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    files=$(git ls-files '*.cpp' '*.h')
  else
    files=$(find src tests bench packaging -name '*.cpp' -o -name '*.h')
  fi
  # shellcheck disable=SC2086
  clang-format --dry-run --Werror $files
}

jobs=$(nproc)

run_tests() {
  local build=${QUORVANE_BUILD_DIR:-build}
  bash scripts/build.sh -DQUORVANE_WERROR=ON &&
    (cd "$build" && ctest --output-on-failure --timeout 900 -j"$jobs" "$@")
}

# One clang build serves the sanitize and the fuzz stages: -DQUORVANE_FUZZ=ON turns on both
# sanitizers in every library, and the unit tests run on the same instrumented libraries the fuzz
# targets link. -O1 and line tables (enough for the sanitizers' stack traces) compile faster than
# the default -O2 -g.
build_sanitized() {
  QUORVANE_BUILD_DIR=build-sanitize bash scripts/build.sh -DCMAKE_CXX_COMPILER="$(command -v clang++)" \
    -DQUORVANE_FUZZ=ON -DQUORVANE_BUILD_BENCHMARKS=OFF \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" --target "$@"
}

run_sanitized_unit_tests() {
  build_sanitized unit_tests &&
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=detect_leaks=1 \
      ctest --test-dir build-sanitize -L '^unit$' --output-on-failure --timeout 900 -j"$jobs"
}

run_fuzz_targets() {
  build_sanitized fuzz_targets &&
    ctest --test-dir build-sanitize -L '^fuzz$' --output-on-failure -j"$jobs"
}

stage format check_format
stage tests run_tests "$@"
stage sanitize run_sanitized_unit_tests
stage fuzz run_fuzz_targets

echo "Stage times: $(IFS=,; echo "${timings[*]}" | sed 's/,/, /g')"
if ((${#failed[@]})); then
  echo "FAILED: ${failed[*]}" >&2
  exit 1
fi
echo "All stages passed."
