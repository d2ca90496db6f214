# Build settings that are configuration, not code.

# The save file's cipher key. It is a setting so that a build can use its own; the default keeps existing
# save files readable.
set(SPEARSTAND_SAVE_KEY "amberkitesonar7154" CACHE STRING "Key text for the save file cipher")

set(SPEARSTAND_CONTENT_DIR "${CMAKE_SOURCE_DIR}/content" CACHE PATH "Authored content the game loads at run time")
set(SPEARSTAND_ASSETS_DIR "${CMAKE_BINARY_DIR}/assets" CACHE PATH "Assets generated at build time (sounds)")

option(SPEARSTAND_BUILD_BENCH "Build the benchmarks" OFF)
option(SPEARSTAND_FUZZ "Build the libFuzzer targets (clang only)" OFF)
