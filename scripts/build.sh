#!/usr/bin/env bash
# Configures and builds the project in ./build (or $QUORVANE_BUILD_DIR).
#   scripts/build.sh [-DNAME=VALUE ...] [arguments for "cmake --build", e.g. --target quorvane]
# The first run configures the folder (Ninja, RelWithDebInfo, ccache when it is installed) with the
# -D options given; a later run configures again only when a -D option differs from the folder's cache.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QUORVANE_BUILD_DIR:-build}

options=()
build_args=()
for arg in "$@"; do
  if [[ $arg == -D* ]]; then options+=("$arg"); else build_args+=("$arg"); fi
done

# True when the folder's cache holds NAME=VALUE for the option -DNAME[:TYPE]=VALUE.
cached() {
  local name=${1#-D} value=${1#*=}
  name=${name%%=*}
  name=${name%%:*}
  awk -v name="$name" -v value="$value" '
    index($0, name ":") == 1 || index($0, name "=") == 1 { sub(/^[^=]*=/, ""); if ($0 == value) found = 1 }
    END { exit !found }' "$build/CMakeCache.txt"
}

# CMake cannot switch a configured folder to another compiler: such a folder starts afresh.
for option in "${options[@]}"; do
  if [[ $option == -DCMAKE_CXX_COMPILER[=:]* && -f "$build/CMakeCache.txt" ]] && ! cached "$option"; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
  fi
done

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "${options[@]}" >/dev/null
else
  for option in "${options[@]}"; do
    if ! cached "$option"; then
      cmake -S . -B "$build" "${options[@]}" >/dev/null
      break
    fi
  done
fi
cmake --build "$build" --parallel "$(nproc)" "${build_args[@]}"
