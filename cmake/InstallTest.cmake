# The installed game runs on its own: install the build into a scratch prefix, move the prefix elsewhere (so no
# path recorded at install time can help), unset the content variables and run the installed program headless.
#
#   cmake -DBUILD_DIR=<build tree> [-DWORK_DIR=<scratch folder>] -P cmake/InstallTest.cmake
#
# The scratch folder defaults to a fresh one in the system's temporary folder, outside both trees.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED BUILD_DIR)
  message(FATAL_ERROR "InstallTest: pass -DBUILD_DIR=<build tree>")
endif()
if(NOT DEFINED WORK_DIR)
  set(temp "$ENV{TMPDIR}")
  if(NOT temp)
    set(temp /tmp)
  endif()
  string(RANDOM LENGTH 10 suffix)
  set(WORK_DIR ${temp}/spearstand-install-${suffix})
endif()
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
set(moved ${WORK_DIR}/moved)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()
file(COPY ${prefix}/ DESTINATION ${moved})
file(REMOVE_RECURSE ${prefix})

set(faults "")
foreach(file bin/spearstand share/spearstand/content/catalogue.json share/applications/spearstand.desktop
             share/icons/hicolor/256x256/apps/spearstand.png)
  if(NOT EXISTS ${moved}/${file})
    list(APPEND faults "not installed: ${file}")
  endif()
endforeach()
file(GLOB sounds ${moved}/share/spearstand/assets/sounds/*.wav)
if(NOT sounds)
  list(APPEND faults "no rendered sounds under share/spearstand/assets/sounds")
endif()
file(GLOB_RECURSE links LIST_DIRECTORIES true ${moved}/*)
foreach(path ${links})
  if(IS_SYMLINK ${path})
    list(APPEND faults "installed a link instead of a file: ${path}")
  endif()
endforeach()

set(data ${WORK_DIR}/data)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=SPEARSTAND_CONTENT_DIR --unset=SPEARSTAND_ASSETS_DIR
          SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
          ${moved}/bin/spearstand --headless --frames 60 --data-dir ${data}
  WORKING_DIRECTORY ${WORK_DIR}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  list(APPEND faults "the installed game exited with ${result}")
endif()
if(NOT EXISTS ${data}/PlayerData.xml)
  list(APPEND faults "the installed game wrote no save file into --data-dir")
endif()
# The lines the game logs when content or rendered assets are missing.
string(REGEX MATCHALL "[^\n]*(cannot |no sprite named|no catalogue|no template named|no background track)[^\n]*"
       missing "${output}")
foreach(line ${missing})
  list(APPEND faults "the installed game missed its data: ${line}")
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "The installed game is not whole:\n  ${text}\nIts output:\n${output}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
message(STATUS "Installed, moved and ran headless without the source or build tree")
