# The web build's libraries: built with emcc from Debian's sources by scripts/build-web-deps.sh into one prefix.
# They are linked by path under the target names the desktop build gets from find_package, so no module's
# CMakeLists needs to know which build it is in. (A bare -lSDL2 would make emcc reach for its download port.)
set(SPEARSTAND_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Prefix of the libraries built by scripts/build-web-deps.sh")
if(NOT EXISTS "${SPEARSTAND_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${SPEARSTAND_WEB_PREFIX}; run scripts/build-web-deps.sh (make web does)")
endif()

# spearstand_web_library(TARGET INCLUDE_SUBDIRS... LIBS archives... [DEPS targets...])
function(spearstand_web_library target)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;DEPS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(includes "${SPEARSTAND_WEB_PREFIX}/include")
  foreach(sub ${ARG_INCLUDES})
    list(APPEND includes "${SPEARSTAND_WEB_PREFIX}/include/${sub}")
  endforeach()
  set(archives "")
  foreach(lib ${ARG_LIBS})
    if(NOT EXISTS "${SPEARSTAND_WEB_PREFIX}/lib/${lib}")
      message(FATAL_ERROR "${SPEARSTAND_WEB_PREFIX}/lib/${lib} is missing; rerun scripts/build-web-deps.sh")
    endif()
    list(APPEND archives "${SPEARSTAND_WEB_PREFIX}/lib/${lib}")
  endforeach()
  # The system include flag keeps the libraries' own warnings out of the game's -Wpedantic builds.
  set_target_properties(${target} PROPERTIES
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_LINK_LIBRARIES "${archives};${ARG_DEPS}")
endfunction()

spearstand_web_library(WebZlib LIBS libz.a)
spearstand_web_library(WebPng LIBS libpng16.a DEPS WebZlib)
spearstand_web_library(WebFreetype INCLUDES freetype2 LIBS libfreetype.a DEPS WebZlib)
spearstand_web_library(WebHarfbuzz INCLUDES harfbuzz LIBS libharfbuzz.a DEPS WebFreetype)
spearstand_web_library(WebOgg LIBS libogg.a)
spearstand_web_library(WebVorbis LIBS libvorbis.a DEPS WebOgg)
spearstand_web_library(SDL2::SDL2 INCLUDES SDL2 LIBS libSDL2.a)
spearstand_web_library(SDL2_ttf::SDL2_ttf LIBS libSDL2_ttf.a DEPS SDL2::SDL2 WebHarfbuzz WebFreetype)
spearstand_web_library(SDL2_image::SDL2_image LIBS libSDL2_image.a DEPS SDL2::SDL2 WebPng)
spearstand_web_library(PkgConfig::VORBISFILE LIBS libvorbisfile.a DEPS WebVorbis)
spearstand_web_library(SDL2_mixer::SDL2_mixer LIBS libSDL2_mixer.a DEPS SDL2::SDL2 PkgConfig::VORBISFILE)
spearstand_web_library(box2d::box2d LIBS libbox2d.a)
spearstand_web_library(pugixml::pugixml LIBS libpugixml.a)
spearstand_web_library(fmt::fmt LIBS libfmt.a)
spearstand_web_library(OpenSSL::Crypto LIBS libcrypto.a)
spearstand_web_library(nlohmann_json::nlohmann_json)
# There is no fontconfig in a browser: the page brings its fonts in its data file (engine/render picks them).
spearstand_web_library(PkgConfig::FONTCONFIG)

# The web preset builds for size (-Os), which also keeps clear of a crash of this clang (14) when it splits some
# routines into their coroutine parts at -O2 and -O3.

# The game throws and catches (content loaders, the save file); Emscripten leaves exceptions off unless asked,
# in every object and at the link.
# A routine's await that hands over to another coroutine is a tail call; WebAssembly needs that feature for it.
# Only those required tail calls are made: this clang turns other calls that pass a struct by value into tail
# calls whose argument lives in the frame the call has just left (the content checks read garbage ranges).
string(APPEND CMAKE_CXX_FLAGS " -fexceptions -mtail-call -fno-optimize-sibling-calls")
# The coroutine shim (engine/core/Coroutine.hpp) is what this toolchain offers; its deprecation is known.
string(APPEND CMAKE_CXX_FLAGS " -Wno-deprecated-experimental-coroutine")
add_link_options(-fexceptions -mtail-call)
