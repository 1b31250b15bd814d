#!/usr/bin/env bash
# Builds the sample content set (content/sample) into a streaming folder:
#   <streaming>/AssetBundles/...       the bundles and the main bundle
#   <streaming>/VersionInfos.vis       their manifest
#   <streaming>/Resources/config.json  the build configuration resource
# Usage: scripts/sample-content.sh <streaming folder>
# Builds the content-pack tool first when it is missing (build folder: build,
# or $VASKOR_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -ne 1 ]; then
  echo "usage: $0 <streaming folder>" >&2
  exit 2
fi
out="$1"
build="${VASKOR_BUILD_DIR:-$root/build}"
tool="$build/tools/contentpack/contentpack"
if [ ! -x "$tool" ]; then
  if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$build" --target contentpack
fi
sample="$root/content/sample"
mkdir -p "$out"
# A clean bundle folder: bundles of an older set must not linger.
rm -rf "$out/AssetBundles"
"$tool" build "$sample/assets" "$out/AssetBundles" --settings "$sample/contentpack.json" \
  --manifest "$out/VersionInfos.vis" >/dev/null
mkdir -p "$out/Resources"
cp "$sample/Resources/"* "$out/Resources/"
echo "sample content built into $out"
