#!/usr/bin/env bash
# Runs the libFuzzer targets (tests/fuzz, one per decoder of outside input)
# from their committed seed corpora. They are built in a clang tree of their
# own, build-fuzz (scripts/build.sh fuzz: every library with coverage, ASan
# and UBSan). The targets run side by side, FUZZ_JOBS at a
# time (default: the cores), each for FUZZ_SECONDS (default 30), so the
# stage takes about FUZZ_SECONDS x targets / cores.
#
#   scripts/fuzz.sh                 # every target, 30 s each
#   FUZZ_SECONDS=120 scripts/fuzz.sh nrbf_reader
#
# Exits non-zero when a build fails or a target finds a crash, a leak, a
# sanitizer report or a timeout; the target's log is printed, and the
# reproducer is left as build-fuzz/<target>-crash-* (or leak-*, timeout-*,
# oom-*).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
start=$SECONDS

export SECONDS_PER_TARGET="${FUZZ_SECONDS:-30}"
export OUT="${FUZZ_BUILD_DIR:-build-fuzz}"
JOBS="${FUZZ_JOBS:-$(nproc)}"

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not found (scripts/setup.sh installs clang)" >&2
  exit 2
fi
if [ "$OUT" = build-fuzz ]; then
  bash scripts/build.sh fuzz fuzz_targets
else
  cmake -S . -B "$OUT" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DVASKOR_FUZZ=ON -DVASKOR_BENCH=OFF >/dev/null
  ninja -C "$OUT" fuzz_targets
fi
TARGETS=("$@")
if [ ${#TARGETS[@]} -eq 0 ]; then
  mapfile -t TARGETS <"$OUT/tests/fuzz/targets.txt"
fi

# One target: new inputs go to a scratch corpus (the committed seeds stay
# untouched). The targets that read the engine's folders use a scratch
# folder of their own below TMPDIR; leaks are reported, the engine's
# process-wide state is not (it lives until exit by design).
run_one() {
  local t="$1" work="$OUT/corpus/$1" log="$OUT/fuzz-logs/$1.log"
  mkdir -p "$work" "$OUT/fuzz-logs"
  if "$OUT/tests/fuzz/${t}_fuzz" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$OUT/$t-" "$work" "tests/fuzz/corpus/$t" >"$log" 2>&1; then
    echo "fuzz: $t: $(sed -n 's/^stat::number_of_executed_units: *//p' "$log") runs, no crash"
  else
    cat "$log" >&2
    echo "fuzz: $t FAILED (log above, $log)" >&2
    return 1
  fi
}
export -f run_one
echo "fuzz: ${#TARGETS[@]} targets, ${SECONDS_PER_TARGET} s each, $JOBS at a time"
status=0
printf '%s\n' "${TARGETS[@]}" | xargs -P "$JOBS" -I{} bash -c 'run_one "$1"' _ {} || status=$?
if [ "$status" -ne 0 ]; then
  echo "fuzz: a target failed ($((SECONDS - start)) s)" >&2
  exit 1
fi
echo "fuzz: no crashes; fuzz: $((SECONDS - start)) s"
