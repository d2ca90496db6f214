# spearstand_library(NAME SOURCES... [DEPS libs...])
# A static library whose headers are included from the repository root ("engine/core/GameObject.h").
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
