#!/usr/bin/env bash
# Installs what is missing, builds the client and runs it headless over the
# sample content set, printing its log. A local update service and content
# server (tools/devserver) serves the same content on a free loopback port
# (or PORT=N), and the run's build configuration points the hot update's
# version check at it. With UPDATE=VERSION the service announces that newer
# version, built from the same sources with a main script that says so, and
# the launcher asks before it downloads it. Extra arguments go to the client
# (for example --input FILE to replay taps and keys).
#
# VASKOR_BUILD_DIR=DIR runs the client, the content-pack tool and the
# development server of a tree already built there, and builds nothing (the
# README's example test runs its own tree so); VASKOR_RUN_DIR=DIR puts the
# run's folders there instead of <build>/run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ -n "${VASKOR_BUILD_DIR:-}" ]; then
  build="$(cd "$VASKOR_BUILD_DIR" && pwd)"
else
  build="$root/build"
  bash "$root/scripts/build.sh" release
fi
export VASKOR_BUILD_DIR="$build"
work="${VASKOR_RUN_DIR:-$build/run}"
mkdir -p "$work/persistent" "$work/streaming"
bash "$root/scripts/sample-content.sh" "$work/streaming"
# The persistent folder belongs to the package it was used with. When the
# sample's sources changed since the last run (or the last run updated to
# UPDATE), the run is a fresh install: else the hot update would find the
# other content's manifest there and ask to download the difference, or keep
# running the updated version.
last="$work/streaming-manifest.last"
if ! cmp -s "$last" "$work/streaming/VersionInfos.vis"; then
  if [ -n "$(ls -A "$work/persistent")" ]; then
    echo "run: the persistent folder holds other content (changed sources or an UPDATE run); it starts empty"
  fi
  rm -rf "$work/persistent"
  mkdir -p "$work/persistent"
fi
cp "$work/streaming/VersionInfos.vis" "$last"

version="$(sed -n 's/.*"m_Version":"\([^"]*\)".*/\1/p' "$work/streaming/VersionInfos.vis")"
rm -rf "$work/server"
if [ -n "${UPDATE:-}" ]; then
  # A fresh install of the packaged version, updated to UPDATE.
  rm -rf "$work/persistent" "$work/update-src" "$last"
  mkdir -p "$work/persistent"
  cp -r "$root/content/sample/assets" "$work/update-src"
  sed -i "s/\[Sample\] ZandorStart.lua started/[Sample] ZandorStart.lua $UPDATE started/" \
    "$work/update-src/Lua/ZandorStart.lua.bytes"
  sed "s/\"version\": *\"[^\"]*\"/\"version\": \"$UPDATE\"/" "$root/content/sample/contentpack.json" \
    >"$work/update-settings.json"
  version="$UPDATE"
  server="$work/server/android/$version"
  mkdir -p "$server"
  "$build/tools/contentpack/contentpack" build "$work/update-src" "$server/AssetBundles" \
    --settings "$work/update-settings.json" --manifest "$server/VersionInfos.vis" >/dev/null
else
  server="$work/server/android/$version"
  mkdir -p "$server"
  cp "$work/streaming/VersionInfos.vis" "$server/"
  cp -r "$work/streaming/AssetBundles" "$server/"
fi

# Remote icons of the sample (IconDemo.lua), downloaded afresh each run.
cp -r "$root/content/sample/devserver/." "$work/server/"
rm -rf "$work/persistent/IconCache"

port_file="$work/devserver.port"
rm -f "$port_file"
"$build/tools/devserver/vaskor_devserver" --port "${PORT:-0}" --port-file "$port_file" \
  --content "$work/server" --version "$version" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
  [ -s "$port_file" ] && break
  if ! kill -0 "$server_pid" 2>/dev/null; then
    wait "$server_pid" || true
    echo "run: the local update service did not start (see its message above)" >&2
    exit 1
  fi
  sleep 0.05
done
if [ ! -s "$port_file" ]; then
  echo "run: the local update service gave no port within 5 s" >&2
  exit 1
fi
port="$(cat "$port_file")"
# The run's build configuration: the version check goes to this service.
config="$work/streaming/Resources/config.json"
sed -i -e "s#\"HotUpdateURL\":\"[^\"]*\"#\"HotUpdateURL\":\"http://127.0.0.1:$port/version\"#" \
  -e "s#\"RecodePointURL\":\"[^\"]*\"#\"RecodePointURL\":\"http://127.0.0.1:$port/point\"#" "$config"

VASKOR_DEV_SERVER="http://127.0.0.1:$port" \
  "$build/src/app/vaskor_client" --persistent "$work/persistent" --streaming "$work/streaming" "$@"
