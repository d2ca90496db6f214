# Checks every quoted #include of the source tree against the allowed graph of the build's modules.
#
#   cmake -DGRAPH=<build>/layering/graph.cmake -DROOT=<source tree> -P cmake/CheckLayering.cmake
#
# GRAPH sets LAYER_MODULES and, for each module M, LAYER_<M>_FOLDERS (folders whose files it owns unless another
# module names them), LAYER_<M>_FILES (files it owns by name) and LAYER_<M>_ALLOWED (the modules it may include:
# itself and everything it links, directly or through others). Paths are relative to ROOT. A file may include a
# header of its own module or of an allowed one; an include of a file that no module owns (a generated header, a
# system header written with quotes) is not judged. Every fault is listed, then the script fails.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/LayeringRules.cmake)

if(NOT DEFINED GRAPH OR NOT DEFINED ROOT)
  message(FATAL_ERROR "CheckLayering: pass -DGRAPH=<graph file> -DROOT=<source tree>")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)
include(${GRAPH})
spearstand_check_layering("${ROOT}" faults)
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes that cross the allowed layering:\n  ${text}")
endif()
message(STATUS "Layering: every include points along an allowed link")
