#!/usr/bin/env bash
# Installs the Debian packages Chalkline builds, runs and tests with; does nothing when all are present.
set -euo pipefail

packages=(
  build-essential clang clang-format clang-tidy cmake pkg-config git python3 ccache
  libsdl2-dev libsdl2-ttf-dev libepoxy-dev libstb-dev
  libopenal-dev libbullet-dev librecast-dev
  libsqlite3-dev sqlite3 nlohmann-json3-dev libsimdjson-dev libspdlog-dev libcli11-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  libgl1-mesa-dri libegl-mesa0 libegl1 libgl1
  xvfb xauth xdotool espeak-ng sox libsox-fmt-base
  emscripten nodejs chromium dpkg-dev tcl
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  [ -n "${CHALKLINE_DEPS_LOG:-}" ] && echo "checking packages... all ${#packages[@]} present"
  exit 0
fi

# CHALKLINE_DEPS_LOG=FILE (make run): one line here; this script again, loud, with its output in FILE
if [ -n "${CHALKLINE_DEPS_LOG:-}" ]; then
  # sudo may ask for a password: ask before the output goes to the log
  [ "$(id -u)" -ne 0 ] && { sudo -v || exit 1; }
  exec env CHALKLINE_DEPS_LOG= bash "$(dirname "$0")/step.sh" "installing ${#missing[@]} package$([ ${#missing[@]} -eq 1 ] || echo s)" \
    "$CHALKLINE_DEPS_LOG" bash "$0"
fi

echo "installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
