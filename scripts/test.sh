#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite.
# Usage: scripts/test.sh [release|sanitize|sanitize-clang|tsan]
#   release         the suite in build/
#   sanitize        the suite under AddressSanitizer and UndefinedBehaviorSanitizer
#                   (gcc, build-san/)
#   sanitize-clang  the same under clang's AddressSanitizer and
#                   UndefinedBehaviorSanitizer, in the fuzz targets' tree
#                   (build-fuzz/, built whole), so that one tree serves both
#   tsan            the suite under ThreadSanitizer (build-tsan/, through scripts/tsan.sh)
# Prints the time each step took.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kind="${1:-release}"
if [ "$kind" = tsan ]; then
  exec bash "$root/scripts/tsan.sh"
fi
start=$SECONDS
case "$kind" in
  release)        tree=release;  dir="$root/build" ;;
  sanitize)       tree=sanitize; dir="$root/build-san" ;;
  sanitize-clang) tree=fuzz;     dir="$root/build-fuzz" ;;
  *) echo "unknown test kind $kind" >&2; exit 2 ;;
esac
bash "$root/scripts/build.sh" "$tree"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
tests=$SECONDS
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" --timeout 300
echo "tests ($kind): $((SECONDS - tests)) s; build and tests: $((SECONDS - start)) s"
