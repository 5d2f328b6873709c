#!/usr/bin/env bash
# Installs what is missing (the INN news server included), builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --tests
bash scripts/build.sh
build=${QUORVANE_BUILD_DIR:-build}
cd "$build"
ctest --output-on-failure --timeout 900 "$@"
