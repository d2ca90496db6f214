#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# Idempotent: does nothing when everything is already there.
#   scripts/install-deps.sh          build, play and test
#   scripts/install-deps.sh --fuzz   also clang for the fuzz targets
#   scripts/install-deps.sh --tools  also sox and Xvfb (measuring the game in a virtual window)
#   scripts/install-deps.sh --web    also Emscripten, Chromium for the browser test, and a deb-src entry so
#                                    scripts/build-web-deps.sh can fetch the web libraries' Debian sources
set -euo pipefail
web=0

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
    --web) packages+=(emscripten chromium chromium-driver python3-selenium python3-pil python3-fonttools dpkg-dev xz-utils) web=1 ;;
    *) echo "install-deps.sh: unknown option '$arg' (known: --fuzz, --tools, --web)" >&2; exit 2 ;;
  esac
done

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "install-deps.sh: '$*' needs root; run as root or install sudo" >&2
    exit 1
  fi
}

# The web libraries are built from Debian's own sources, so apt needs a deb-src line for the same suites as
# the binary packages. Added once, and only when the web build asks.
src_list=/etc/apt/sources.list.d/spearstand-deb-src.sources
if [ "$web" -eq 1 ] && [ ! -f "$src_list" ]; then
  echo "install-deps.sh: adding $src_list"
  as_root tee "$src_list" >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  as_root apt-get update -qq
fi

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
