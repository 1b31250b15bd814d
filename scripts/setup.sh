#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Idempotent: apt-get
# runs only when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libluajit2-5.1-dev lua-cjson-dev lua-bitop-dev lua-socket-dev
  zlib1g-dev libdeflate-dev liblzma-dev libpolyclipping-dev nlohmann-json3-dev
  libmsgpack-cxx-dev libzip-dev libcurl4-openssl-dev libssl-dev
  libvo-amrwbenc-dev libopencore-amrwb-dev libspeex-dev libcpp-httplib-dev
  clang libclang-rt-14-dev lld
  libboost-dev
  libpng-dev libjpeg62-turbo-dev
  ccache
  unzip python3
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
