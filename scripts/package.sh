#!/usr/bin/env bash
# Builds the Debian package quorvane_VERSION_amd64.deb from this tree and prints its path.
#   scripts/package.sh
# The package is made with CPack's DEB generator from the build folder ./build (or
# $QUORVANE_BUILD_DIR): what the package holds (both programs, the manual, the icons) is built
# there first, reusing an existing build, and packed as "cmake --install" installs it under /usr.
# The package lands in BUILD/package/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QUORVANE_BUILD_DIR:-build}

# Only the package's path goes to standard output; what the steps say goes to standard error.
bash scripts/deps.sh >&2
bash scripts/build.sh --target quorvane_package_contents >&2
rm -f "$build"/package/quorvane_*.deb
if ! log=$(cpack --config "$build/CPackConfig.cmake" -B "$build/package" 2>&1); then
  echo "$log" >&2
  exit 1
fi
ls "$(realpath "$build/package")"/quorvane_*_*.deb
