#!/usr/bin/env bash
# Installs whatever the build, the tests and the benchmarks need and the machine lacks (Debian 12).
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config lld
  qt6-base-dev qt6-qpa-plugins libqt6network6
  libjpeg62-turbo-dev libminiupnpc-dev zlib1g-dev
  qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  jlha-utils liblhasa-dev
  clang-format git
  libsodium-dev
  libcpp-httplib-dev libssl-dev
  libxcb1-dev
  fonts-liberation2
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
