#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# Idempotent: does nothing when everything is already there.
#   scripts/install-deps.sh          build, play and test
#   scripts/install-deps.sh --fuzz   also clang for the fuzz targets
#   scripts/install-deps.sh --tools  also sox and Xvfb (measuring the game in a virtual window)
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libfontconfig-dev fonts-wqy-microhei fonts-noto-cjk
  libbox2d-dev libpugixml-dev libssl-dev openssl nlohmann-json3-dev
  libfmt-dev libcli11-dev
  libvorbis-dev vorbis-tools
  libfluidsynth-dev timgm6mb-soundfont libebur128-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl1-mesa-dri
  python3-matplotlib
  dpkg-dev file
)
for arg in "$@"; do
  case "$arg" in
    --fuzz) packages+=(clang libclang-rt-14-dev) ;;
    --tools) packages+=(sox xvfb) ;;
    *) echo "install-deps.sh: unknown option '$arg' (known: --fuzz, --tools)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps.sh: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "install-deps.sh: missing packages (${missing[*]}) and not root; run as root or install sudo" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
