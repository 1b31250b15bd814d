#!/usr/bin/env bash
# Installs what is missing, builds the client and runs it headless over the
# sample content set, printing its log. Extra arguments go to the client.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh" release
work="${VASKOR_RUN_DIR:-$root/build/run}"
mkdir -p "$work/persistent" "$work/streaming"
if [ -x "$root/scripts/sample-content.sh" ]; then
  bash "$root/scripts/sample-content.sh" "$work/streaming"
fi
exec "$root/build/src/app/vaskor_client" --persistent "$work/persistent" --streaming "$work/streaming" "$@"
