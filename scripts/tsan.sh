#!/usr/bin/env bash
# ThreadSanitizer pass over the whole test suite: every test executable runs
# under it (the worker pool, sockets and the HTTP manager, the download
# workers, the map-data decode threads, icons and download buttons, the
# launcher, the root, web requests, the sound system's callback thread,
# native messages, the whole-client and SDK runs), so a test that starts
# threads is covered the day it is written. No suppression file: a report is
# a fault to mend.
# Builds its own tree, build-tsan (-DVASKOR_TSAN=ON), and fails on any race
# or lock-order report.
#
#   scripts/tsan.sh                     # every test
#   scripts/tsan.sh 'Download'          # the tests whose name matches (ctest -R)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${TSAN_BUILD_DIR:-$root/build-tsan}"
filter="${1:-}"
jobs="${TSAN_JOBS:-$(nproc)}"
start=$SECONDS

BUILD_JOBS="$jobs" bash "$root/scripts/build.sh" tsan

# halt_on_error: the first race fails its test; second_deadlock_stack for
# lock order reports. Reports also go to a log so CI can show them.
log="$dir/tsan-report"
rm -f "$log".*
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:history_size=4:log_path=$log"
tests=$SECONDS
status=0
ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600 \
  ${filter:+-R "$filter"} || status=$?
if ls "$log".* >/dev/null 2>&1; then
  cat "$log".* >&2
  echo "tsan: race or lock report (see above)" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "tsan: tests failed (exit $status)" >&2
  exit "$status"
fi
echo "tsan: every test passed with no report; tests: $((SECONDS - tests)) s, build and tests: $((SECONDS - start)) s"
