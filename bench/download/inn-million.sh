#!/usr/bin/env bash
# The group list download against a real INN whose active file holds a million groups: a raw socket,
# Python's nntplib and the program's own download, side by side (bench_download --server). Takes
# several minutes: innd's first start on a million groups builds their overview files (~2 min).
# Not a test; it prints figures.
#
#   bench/download/inn-million.sh [BUILD_DIR] [GROUPS]     (defaults: build, 1000000)
#
# The throw-away server lives in a folder under BUILD_DIR/bench and is stopped and deleted on every
# exit. Ports: QUORVANE_BENCH_INN_PORT (default 15319) for anonymous readers, +1 for readers who log
# on, +444 for TLS, away from the test fixture's. BENCH_LOGON=1 downloads as the fixture's account
# through the log-on port instead of anonymously. Needs root and inn2, as the integration tests do.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_root=$(cd "$here/../.." && pwd)
build=$(realpath "${1:-$source_root/build}")
groups=${2:-1000000}
port=${QUORVANE_BENCH_INN_PORT:-15319}
bench="$build/bench/bench_download"
server="$source_root/tests/integration/inn-server.sh"

[[ -x "$bench" ]] || { echo "build bench_download first (cmake --build $build --target bench_download)" >&2; exit 2; }

work=$(mktemp -d "$build/bench/inn-million.XXXXXX")
chmod 755 "$work" # innd runs as user news
root="$work/inn"
cleanup() {
  "$server" stop "$root" || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

export QUORVANE_INN_PORT_ANON=$port QUORVANE_INN_PORT_AUTH=$((port + 1)) QUORVANE_INN_PORT_TLS=$((port + 444))
export QUORVANE_INN_ACTIVE="$work/active" QUORVANE_INN_START_SECONDS=900

"$bench" --write-active "$QUORVANE_INN_ACTIVE" "$groups"
echo "active file: $(wc -l < "$QUORVANE_INN_ACTIVE") groups, $(stat -c %s "$QUORVANE_INN_ACTIVE") bytes"

started=$SECONDS
"$server" start "$root"
if [[ -f "$root/unavailable" ]]; then
  echo "INN is not available here: $(cat "$root/unavailable")" >&2
  exit 1
fi
echo "INN ready after $((SECONDS - started)) s"

if [[ ${BENCH_LOGON:-0} == 1 ]]; then
  QUORVANE_BENCH_PASSWORD=secret "$bench" --server "127.0.0.1:$QUORVANE_INN_PORT_AUTH" --user tester
else
  "$bench" --server "127.0.0.1:$QUORVANE_INN_PORT_ANON"
fi
