#!/usr/bin/env bash
# Installs what is missing, builds the program, and starts it. Arguments go to the program.
# It checks for a display first, builds only the program (and the manual beside it), and says what
# it does in one line per step; the build's own output goes to a log shown only when the build fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QUORVANE_BUILD_DIR:-build}

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "No display found: run it on a desktop, or without one as: xvfb-run -a bash scripts/run.sh" >&2
  exit 1
fi

bash scripts/deps.sh # prints "Installing packages…" when something is missing

echo "Building…"
mkdir -p "$build"
log=$build/run-build.log
if ! bash scripts/build.sh -DQUORVANE_WERROR=OFF --target quorvane >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "The build failed; the whole output is in $log" >&2
  exit 1
fi

echo "Starting…"
exec "$build/bin/quorvane" "$@"
