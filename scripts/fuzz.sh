#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz, one per decoder of outside input)
# in a clang tree of their own, build-fuzz, where every library is built with
# coverage, ASan and UBSan, and runs each one for a bounded time from its
# committed seed corpus.
#
#   scripts/fuzz.sh                 # every target, 30 s each
#   FUZZ_SECONDS=120 scripts/fuzz.sh nrbf_reader
#
# Exits non-zero when a build fails or a target finds a crash, a leak, a
# sanitizer report or a timeout; the reproducer is left as
# build-fuzz/<target>-crash-* (or leak-*, timeout-*, oom-*).
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_PER_TARGET="${FUZZ_SECONDS:-30}"
OUT="${FUZZ_BUILD_DIR:-build-fuzz}"
CXX="${FUZZ_CXX:-clang++}"
CC="${FUZZ_CC:-clang}"
JOBS="${FUZZ_JOBS:-$(nproc)}"
TARGETS=("$@")
if [ ${#TARGETS[@]} -eq 0 ]; then
  TARGETS=(nrbf_reader lzma_header packet_frame manifest bundle vfile_info_line guid_table local_data asset_pack
           zip_entries voice_message image_decode map_data rich_text count_string table_literal push_args
           gift_code_args sdk_reply version_answer player_prefs config host_address level_json editor_template)
fi

if ! command -v "$CXX" >/dev/null; then
  echo "fuzz: $CXX not found (scripts/setup.sh installs clang)" >&2
  exit 2
fi

cmake -S . -B "$OUT" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER="$CC" -DCMAKE_CXX_COMPILER="$CXX" \
  -DVASKOR_FUZZ=ON -DVASKOR_BENCH=OFF >/dev/null
exes=()
for t in "${TARGETS[@]}"; do exes+=("${t}_fuzz"); done
echo "fuzz: building ${TARGETS[*]}"
ninja -C "$OUT" -j "$JOBS" "${exes[@]}"

# The targets that read the engine's folders use a scratch folder of their
# own below TMPDIR; leaks are reported, the engine's process-wide state is
# not (it lives until exit by design).
for t in "${TARGETS[@]}"; do
  # New inputs go to a scratch corpus; the committed seeds stay untouched.
  work="$OUT/corpus/$t"
  mkdir -p "$work"
  echo "fuzz: running $t for ${SECONDS_PER_TARGET}s"
  "$OUT/tests/fuzz/${t}_fuzz" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$OUT/$t-" "$work" "tests/fuzz/corpus/$t"
done
echo "fuzz: no crashes"
