#!/usr/bin/env bash
# Installs the Debian packages Chalkline builds, runs and tests with; does nothing when all are present.
set -euo pipefail

packages=(
  build-essential clang cmake pkg-config git python3 ccache
  libsdl2-dev libsdl2-ttf-dev libepoxy-dev libstb-dev
  libopenal-dev libbullet-dev librecast-dev
  libsqlite3-dev sqlite3 nlohmann-json3-dev libsimdjson-dev libspdlog-dev libcli11-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  libgl1-mesa-dri libegl-mesa0 libegl1 libgl1
  xvfb xauth xdotool espeak-ng sox
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
