#!/usr/bin/env bash
# Configures and builds one tree. Usage: scripts/build.sh [release|sanitize|tsan|fuzz] [target...]
#   release   build/       RelWithDebInfo, the README's tree
#   sanitize  build-san/   AddressSanitizer and UndefinedBehaviorSanitizer
#   tsan      build-tsan/  ThreadSanitizer
#   fuzz      build-fuzz/  clang, every library and test with libFuzzer's
#                          coverage, ASan and UBSan (scripts/fuzz.sh builds its
#                          targets there, scripts/test.sh sanitize-clang the rest)
# Without targets the whole tree is built. Prints the time it took.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kind="${1:-release}"
shift || true
start=$SECONDS
bash "$root/scripts/setup.sh"
case "$kind" in
  release)  dir="$root/build"; extra=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  sanitize) dir="$root/build-san"; extra=(-DCMAKE_BUILD_TYPE=Debug -DVASKOR_SANITIZE=ON -DVASKOR_BENCH=OFF) ;;
  fuzz)     dir="$root/build-fuzz"
            extra=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
                   -DVASKOR_FUZZ=ON -DVASKOR_BENCH=OFF) ;;
  tsan)     dir="$root/build-tsan"; extra=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVASKOR_TSAN=ON -DVASKOR_BENCH=OFF) ;;
  *) echo "unknown build kind $kind" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$dir" -G Ninja "${extra[@]}" >/dev/null
targets=("$@")
cmake --build "$dir" -j "${BUILD_JOBS:-$(nproc)}" ${targets[@]+--target "${targets[@]}"}
echo "build ($kind${targets[*]+: ${targets[*]}}): $((SECONDS - start)) s"
