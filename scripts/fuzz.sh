#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, outside the main (gcc) build, and
# runs each one for a bounded time from its committed seed corpus.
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
TARGETS=("$@")
if [ ${#TARGETS[@]} -eq 0 ]; then TARGETS=(nrbf_reader lzma_header); fi

if ! command -v "$CXX" >/dev/null; then
  echo "fuzz: $CXX not found (scripts/setup.sh installs clang)" >&2
  exit 2
fi

FLAGS=(-std=c++20 -g -O1 -fno-omit-frame-pointer
       -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -Isrc)

mkdir -p "$OUT"
build() {
  local target=$1
  case "$target" in
    nrbf_reader) "$CXX" "${FLAGS[@]}" tests/fuzz/nrbf_reader_fuzz.cpp src/content/NrbfReader.cpp -o "$OUT/$target" ;;
    lzma_header) "$CXX" "${FLAGS[@]}" tests/fuzz/lzma_header_fuzz.cpp src/content/LzmaAlone.cpp -llzma -o "$OUT/$target" ;;
    *) echo "fuzz: unknown target $target" >&2; return 2 ;;
  esac
}

for t in "${TARGETS[@]}"; do
  echo "fuzz: building $t"
  build "$t"
done

for t in "${TARGETS[@]}"; do
  # New inputs go to a scratch corpus; the committed seeds stay untouched.
  work="$OUT/corpus/$t"
  mkdir -p "$work"
  echo "fuzz: running $t for ${SECONDS_PER_TARGET}s"
  "$OUT/$t" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$OUT/$t-" "$work" "tests/fuzz/corpus/$t"
done
echo "fuzz: no crashes"
