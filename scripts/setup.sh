#!/usr/bin/env bash
# Shared by ./play and ./test: install what is missing, configure and build.
# Usage: scripts/setup.sh PRESET [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(cmake g++ make pkg-config libbullet-dev librecast-dev libsqlite3-dev nlohmann-json3-dev
  libsdl2-dev libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libglx-mesa0 libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev libspdlog-dev libfmt-dev libglm-dev
  fonts-dejavu-core xvfb xauth)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q >&2
    apt-get install -y -q "${missing[@]}" >&2
  else
    echo "Wrenfield needs these Debian packages; install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

preset=${1:-default}
shift || true
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset "$preset" >&2
if (($#)); then
  for t in "$@"; do cmake --build --preset "$preset" -j "$jobs" --target "$t" >&2; done
else
  cmake --build --preset "$preset" -j "$jobs" >&2
fi
