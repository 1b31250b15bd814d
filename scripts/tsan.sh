#!/usr/bin/env bash
# ThreadSanitizer pass over every test executable whose code starts threads:
# the core tests (the worker pool, the log callbacks swapped while workers
# log), the net tests (socket connections, the HTTP manager and its tasks),
# the content tests (the download workers, their owners and the pipes run
# real threads against a loopback server), the client runs (the whole client
# with its downloads and hot update), the sound tests (the sound system's
# callback thread against the main thread's plays, stops and volume changes),
# the platform tests (native messages sent from a worker while frames run)
# and the engine's native-message tests. No suppression file: a report is a
# fault to mend.
# Builds a third tree, build-tsan, with -DVASKOR_TSAN=ON and fails on any
# race report.
#
#   scripts/tsan.sh                     # all of these tests
#   scripts/tsan.sh 'Download*'         # a gtest filter (over each executable)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${TSAN_BUILD_DIR:-$root/build-tsan}"
filter="${1:-*}"
jobs="${TSAN_JOBS:-6}"

cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVASKOR_TSAN=ON -DVASKOR_BENCH=OFF >/dev/null
ninja -C "$dir" -j "$jobs" test_core test_net test_content test_app test_engine_fmod test_platform test_engine

# halt_on_error: the first race fails the run; second_deadlock_stack for lock
# order reports. Reports also go to a log so CI can show them.
log="$dir/tsan-report"
rm -f "$log".*
# Tests that read the repository's sample content find it here (ctest sets it too).
export VASKOR_SOURCE_DIR="$root"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:history_size=4:log_path=$log"
status=0
for exe in tests/core/test_core tests/net/test_net tests/content/test_content; do
  "$dir/$exe" --gtest_filter="$filter" --gtest_brief=1 || status=$?
done
# Of the app tests, the whole-client runs start threads (the rest is single
# threaded and already covered by the other passes).
if [ "$filter" = "*" ]; then
  "$dir/tests/app/test_app" --gtest_filter='ClientRunTest.*:ClientUpdateRunTest.*:ConnectionReportTest.*' --gtest_brief=1 || status=$?
fi
# The sound tests: the stand-in's callback thread and the manager over it.
for exe in tests/engine/fmod/test_engine_fmod tests/platform/test_platform; do
  "$dir/$exe" --gtest_filter="$filter" --gtest_brief=1 || status=$?
done
if [ "$filter" = "*" ]; then
  "$dir/tests/engine/test_engine" --gtest_filter='NativeBridgeTest.*Message*:RecordingActivity.*' --gtest_brief=1 || status=$?
fi
if ls "$log".* >/dev/null 2>&1; then
  cat "$log".* >&2
  echo "tsan: race or lock report (see above)" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "tsan: tests failed (exit $status)" >&2
  exit "$status"
fi
echo "tsan: core, net, content, client-run, sound, platform and native-message tests passed with no report"
