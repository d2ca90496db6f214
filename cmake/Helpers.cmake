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

# spearstand_game_module(NAME [INTERFACE] [SOURCES files...] [HEADERS files...] [DEPS libs...] [FOLDERS dirs...])
# One layer of the game as its own library. DEPS are the layers and engine parts it builds on, and they are what
# it may include: the layering check (cmake/Layering.cmake) fails the configure step on any other include. The
# module owns the files under FOLDERS, and by name its SOURCES, their headers and HEADERS (all relative to the
# current folder), which lets one folder hold two layers. INTERFACE makes a header-only module; otherwise subfolders
# may add sources with spearstand_module_sources.
# Every module also joins `game`, the whole game for the tools and tests.
function(spearstand_game_module name)
  cmake_parse_arguments(ARG "INTERFACE" "" "SOURCES;HEADERS;DEPS;FOLDERS" ${ARGN})
  file(RELATIVE_PATH here ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(owned "")
  foreach(file ${ARG_SOURCES} ${ARG_HEADERS})
    list(APPEND owned ${here}/${file})
    string(REGEX REPLACE "\\.cpp$" ".hpp" header ${file})
    if(NOT header STREQUAL file AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${header})
      list(APPEND owned ${here}/${header})
    endif()
  endforeach()
  set(folders "")
  foreach(folder ${ARG_FOLDERS})
    if(folder STREQUAL ".")
      list(APPEND folders ${here})
    else()
      list(APPEND folders ${here}/${folder})
    endif()
  endforeach()
  spearstand_layer(${name} FOLDERS ${folders} FILES ${owned})

  if(NOT ARG_INTERFACE)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_compile_options(${name} PRIVATE -Wall -Wextra -Wpedantic
      # The balance rules promise 32-bit float steps; a fused multiply-add would change truncated results.
      -ffp-contract=off)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  target_link_libraries(game INTERFACE ${name})
endfunction()

# spearstand_module_sources(NAME SOURCES files... [DEPS libs...]): a subfolder's sources for a module made by its
# parent folder (battle/level for game_battle); DEPS join the module's own.
function(spearstand_module_sources name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  foreach(source ${ARG_SOURCES})
    target_sources(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${source})
  endforeach()
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()
