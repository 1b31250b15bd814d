#!/usr/bin/env bash
# Configures and builds one tree. Usage: scripts/build.sh [release|sanitize|tsan] [target...]
#   release   build/       RelWithDebInfo, the README's tree
#   sanitize  build-san/   clang, AddressSanitizer and UndefinedBehaviorSanitizer
#                          with libFuzzer's coverage, so that one tree serves
#                          both the sanitizer test pass and the fuzz targets
#   tsan      build-tsan/  ThreadSanitizer
# Without targets the whole tree is built. Prints the time it took.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kind="${1:-release}"
shift || true
start=$SECONDS
bash "$root/scripts/setup.sh"
case "$kind" in
  release)  dir="$root/build"; extra=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  sanitize) dir="$root/build-san"
            extra=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
                   -DVASKOR_FUZZ=ON -DVASKOR_BENCH=OFF) ;;
  tsan)     dir="$root/build-tsan"; extra=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVASKOR_TSAN=ON -DVASKOR_BENCH=OFF) ;;
  *) echo "unknown build kind $kind" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$dir" -G Ninja "${extra[@]}" >/dev/null
targets=("$@")
cmake --build "$dir" -j "${BUILD_JOBS:-$(nproc)}" ${targets[@]+--target "${targets[@]}"}
echo "build ($kind${targets[*]+: ${targets[*]}}): $((SECONDS - start)) s"
