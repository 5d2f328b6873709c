#!/usr/bin/env bash
# run-fuzzer.sh FUZZER REGRESSIONS CORPUS
# Replays every input in REGRESSIONS (minimal inputs of earlier findings, kept in the source tree)
# and in CORPUS (inputs an earlier run on this machine found interesting), then fuzzes for
# $QUORVANE_FUZZ_SECONDS seconds (default 30), adding new interesting inputs to CORPUS. A finding
# (a crash, a sanitizer report, a failed property, a leak) ends the run with a failure and leaves
# its input in CORPUS.findings/; minimise it with FUZZER -minimize_crash=1 -runs=10000 INPUT and
# keep the result in REGRESSIONS once the fault is mended.
set -euo pipefail
fuzzer=$1 regressions=$2 corpus=$3
seconds=${QUORVANE_FUZZ_SECONDS:-30}
mkdir -p "$regressions" "$corpus" "$corpus.findings"
exec "$fuzzer" -max_total_time="$seconds" -max_len=8192 -timeout=30 -rss_limit_mb=2048 \
  -artifact_prefix="$corpus.findings/" -print_final_stats=1 "$corpus" "$regressions"
