#!/usr/bin/env bash
# Configures and builds one tree. Usage: scripts/build.sh [release|sanitize]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kind="${1:-release}"
bash "$root/scripts/setup.sh"
case "$kind" in
  release)  dir="$root/build"; extra=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  sanitize) dir="$root/build-san"; extra=(-DCMAKE_BUILD_TYPE=Debug -DVASKOR_SANITIZE=ON -DVASKOR_BENCH=OFF) ;;
  *) echo "unknown build kind $kind" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$dir" -G Ninja "${extra[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)"
