#!/usr/bin/env bash
# Builds the libraries of the web build with Debian's emcc from their Debian source packages, into
# build/web-deps/prefix (headers, static libraries, CMake and pkg-config files). Each library leaves a stamp
# with its source version, so a rerun only builds what is missing or changed.
#   scripts/build-web-deps.sh            every library
#   scripts/build-web-deps.sh zlib sdl2  just those (and nothing they need: order is the caller's)
# Needs scripts/install-deps.sh --web (emscripten, and the deb-src entry that apt-get source reads).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/web-env.sh

JOBS="${JOBS:-3}"
SRC="$WEB_DEPS/src"
WORK="$WEB_DEPS/work"
STAMPS="$WEB_DEPS/stamps"
mkdir -p "$SRC" "$WORK" "$STAMPS"

# The C++ libraries throw (fmt, pugixml), and the game catches, so everything is built with exceptions on.
export CFLAGS="-O2"
export CXXFLAGS="-O2 -fexceptions"

# Source folder of a Debian source package, fetched once with apt-get source (patches applied).
source_dir() {
  local package="$1"
  local dir="$SRC/$package"
  if ! ls -d "$dir"/*/ >/dev/null 2>&1; then
    mkdir -p "$dir"
    (cd "$dir" && apt-get source -qq "$package" >/dev/null) || {
      echo "build-web-deps.sh: apt-get source $package failed; run scripts/install-deps.sh --web first" >&2
      exit 1
    }
  fi
  ls -d "$dir"/*/ | head -n 1 | sed 's:/$::'
}

source_version() {
  basename "$(ls "$SRC/$1"/*.dsc | head -n 1)" .dsc
}

cmake_build() {
  local name="$1" source="$2"
  shift 2
  rm -rf "$WORK/$name"
  emcmake cmake -S "$source" -B "$WORK/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$WEB_PREFIX" -DCMAKE_PREFIX_PATH="$WEB_PREFIX" -DCMAKE_FIND_ROOT_PATH="$WEB_PREFIX" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0074=NEW "$@" >"$WORK/$name.configure.log" 2>&1 || {
    tail -n 40 "$WORK/$name.configure.log" >&2
    return 1
  }
  cmake --build "$WORK/$name" -j "$JOBS" >"$WORK/$name.build.log" 2>&1 || {
    tail -n 40 "$WORK/$name.build.log" >&2
    return 1
  }
  cmake --install "$WORK/$name" >>"$WORK/$name.build.log" 2>&1
}

build_zlib() {
  # zlib's CMake wants a file that Debian's source leaves out; its own configure script is fine.
  local dir
  dir="$(source_dir zlib)"
  rm -rf "$WORK/zlib" && cp -a "$dir" "$WORK/zlib"
  (cd "$WORK/zlib" && emconfigure ./configure --static --prefix="$WEB_PREFIX" && emmake make -j "$JOBS" libz.a &&
    emmake make install) >"$WORK/zlib.build.log" 2>&1 || {
    tail -n 40 "$WORK/zlib.build.log" >&2
    return 1
  }
}

build_libpng() {
  cmake_build libpng "$(source_dir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DSKIP_INSTALL_PROGRAMS=ON
}

build_freetype() {
  cmake_build freetype "$(source_dir freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_harfbuzz() {
  cmake_build harfbuzz "$(source_dir harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_TESTS=OFF
}

build_ogg() {
  cmake_build ogg "$(source_dir libogg)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
}

build_vorbis() {
  cmake_build vorbis "$(source_dir libvorbis)" -DBUILD_TESTING=OFF
}

build_sdl2() {
  cmake_build sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
    -DSDL_THREADS=OFF
}

build_sdl2_image() {
  cmake_build sdl2_image "$(source_dir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
    -DSDL2IMAGE_XV=OFF
}

build_sdl2_ttf() {
  cmake_build sdl2_ttf "$(source_dir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
    -DSDL2TTF_SAMPLES=OFF
}

build_sdl2_mixer() {
  # The Ogg decoder is loaded at run time by default, which a static web build cannot do: link it in.
  cmake_build sdl2_mixer "$(source_dir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF
}

build_box2d() {
  cmake_build box2d "$(source_dir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF
}

build_pugixml() {
  cmake_build pugixml "$(source_dir pugixml)" -DPUGIXML_BUILD_TESTS=OFF
}

build_fmt() {
  cmake_build fmt "$(source_dir fmtlib)" -DFMT_TEST=OFF -DFMT_DOC=OFF -DFMT_FUZZ=OFF
}

build_openssl() {
  # Only libcrypto (the save file's cipher and Base64). emcc is the compiler already, so the cross prefix that
  # Configure writes into the Makefile must be empty.
  local dir
  dir="$(source_dir openssl)"
  rm -rf "$WORK/openssl" && cp -a "$dir" "$WORK/openssl"
  (
    cd "$WORK/openssl"
    emconfigure ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine no-tests no-ui-console \
      no-sock no-afalgeng no-async no-secure-memory --prefix="$WEB_PREFIX" --openssldir=/ssl
    sed -i 's/^CROSS_COMPILE=.*/CROSS_COMPILE=/' Makefile
    emmake make -j "$JOBS" build_generated
    emmake make -j "$JOBS" libcrypto.a
    cp libcrypto.a "$WEB_PREFIX/lib/"
    mkdir -p "$WEB_PREFIX/include/openssl"
    cp include/openssl/*.h "$WEB_PREFIX/include/openssl/"
  ) >"$WORK/openssl.build.log" 2>&1 || {
    tail -n 40 "$WORK/openssl.build.log" >&2
    return 1
  }
}

build_nlohmann_json() {
  # Header-only: the Debian package's headers are the library.
  rm -rf "$WEB_PREFIX/include/nlohmann"
  cp -a /usr/include/nlohmann "$WEB_PREFIX/include/nlohmann"
}

# name:source package. The stamp holds the version of the source that was built; a source is fetched once, so
# taking a newer Debian upload means removing its folder under build/web-deps/src.
libraries=(
  zlib:zlib libpng:libpng1.6 freetype:freetype harfbuzz:harfbuzz ogg:libogg vorbis:libvorbis
  sdl2:libsdl2 sdl2_image:libsdl2-image sdl2_ttf:libsdl2-ttf sdl2_mixer:libsdl2-mixer
  box2d:box2d pugixml:pugixml fmt:fmtlib openssl:openssl nlohmann_json:-
)

wanted=("$@")
failed=()
for entry in "${libraries[@]}"; do
  name="${entry%%:*}"
  package="${entry#*:}"
  if [ ${#wanted[@]} -gt 0 ] && [[ ! " ${wanted[*]} " == *" $name "* ]]; then continue; fi
  version="nlohmann-json"
  if [ "$package" != - ]; then
    source_dir "$package" >/dev/null
    version="$(source_version "$package")"
  fi
  stamp="$STAMPS/$name"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version" ]; then continue; fi
  echo "build-web-deps.sh: building $name ($version)"
  start=$(date +%s)
  if "build_$name"; then
    echo "$version" >"$stamp"
    echo "build-web-deps.sh: $name done in $(($(date +%s) - start)) s"
  else
    echo "build-web-deps.sh: $name FAILED (logs in $WORK)" >&2
    failed+=("$name")
    # Later libraries may need this one; stop rather than report a cascade of follow-on failures.
    break
  fi
done
if [ ${#failed[@]} -gt 0 ]; then exit 1; fi
