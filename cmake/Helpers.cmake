# spearstand_library(NAME SOURCES... [DEPS libs...])
# A static library whose headers are included from the repository root ("engine/core/GameObject.hpp").
function(spearstand_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wpedantic)
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# spearstand_test(NAME SOURCES... [DEPS libs...])
# One GoogleTest binary per test folder, registered with CTest as one test. Tests run headless.
function(spearstand_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;SPEARSTAND_CONTENT_DIR=${SPEARSTAND_CONTENT_DIR};SPEARSTAND_ASSETS_DIR=${SPEARSTAND_ASSETS_DIR}"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# spearstand_add_subdirectory(DIR): adds DIR (relative to the current list file) when it has a CMakeLists.txt and
# is not named in SPEARSTAND_SKIP_DIRS (paths from the source root, e.g. "engine/physics;bench/render"), which
# lets one part be built while another is being rewritten.
set(SPEARSTAND_SKIP_DIRS "" CACHE STRING "Source folders to leave out of the build (development aid)")
function(spearstand_add_subdirectory dir)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  if(rel IN_LIST SPEARSTAND_SKIP_DIRS)
    return()
  endif()
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endfunction()

# spearstand_game_sources(SOURCES files... [DEPS libs...])
# The six game folders build into one library, `game`, on top of the engine: they build on each other in both
# directions in places, which one target allows without link cycles. Each folder adds its own sources.
function(spearstand_game_sources)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  foreach(source ${ARG_SOURCES})
    target_sources(game PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${source})
  endforeach()
  if(ARG_DEPS)
    target_link_libraries(game PUBLIC ${ARG_DEPS})
  endif()
endfunction()
