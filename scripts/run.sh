#!/usr/bin/env bash
# Installs what is missing, builds the client and runs it headless over the
# sample content set, printing its log. A local update service and content
# server (tools/devserver) serves the same content on the sample build
# configuration's address, so the launch goes through the hot update's
# version check. Extra arguments go to the client.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh" release
work="${VASKOR_RUN_DIR:-$root/build/run}"
mkdir -p "$work/persistent" "$work/streaming"
bash "$root/scripts/sample-content.sh" "$work/streaming"

version="$(sed -n 's/.*"m_Version":"\([^"]*\)".*/\1/p' "$work/streaming/VersionInfos.vis")"
server="$work/server/android/$version"
rm -rf "$work/server"
mkdir -p "$server"
cp "$work/streaming/VersionInfos.vis" "$server/"
cp -r "$work/streaming/AssetBundles" "$server/"
"$root/build/tools/devserver/vaskor_devserver" --port 8080 --content "$work/server" --version "$version" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true' EXIT
sleep 0.3

"$root/build/src/app/vaskor_client" --persistent "$work/persistent" --streaming "$work/streaming" "$@"
