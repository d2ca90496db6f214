# The preference file and the data manager's start (save, preferences, set-aside files), included by
# fuzz/CMakeLists.txt after the save-file target (it uses `REPO` and `sanitizers` from there).
find_package(nlohmann_json REQUIRED)
set(PROJECT_VERSION 0)  # only the product line of the build info is read here
configure_file(${REPO}/engine/core/engine_build_info.hpp.in ${CMAKE_BINARY_DIR}/generated/engine_build_info.hpp @ONLY)

set(data_fuzz_engine_sources
  ${REPO}/engine/core/Log.cpp ${REPO}/engine/system/Preferences.cpp ${REPO}/engine/system/Application.cpp
  ${REPO}/engine/system/FileUtil.cpp)

function(data_fuzz_target name)
  add_executable(${name} ${ARGN})
  target_include_directories(${name} PRIVATE ${REPO} ${CMAKE_BINARY_DIR}/generated)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer ${sanitizers})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer ${sanitizers})
  target_link_libraries(${name} PRIVATE nlohmann_json::nlohmann_json)
endfunction()

data_fuzz_target(preferences_fuzzer PreferencesFuzzer.cpp ${data_fuzz_engine_sources})

file(GLOB data_fuzz_core_sources ${REPO}/engine/core/*.cpp)
data_fuzz_target(data_start_fuzzer DataStartFuzzer.cpp
  ${data_fuzz_core_sources} ${REPO}/engine/system/Preferences.cpp ${REPO}/engine/system/Application.cpp
  ${REPO}/engine/system/FileUtil.cpp
  ${REPO}/foundation/AssetLookup.cpp ${REPO}/foundation/EnumNames.cpp ${REPO}/foundation/TheEventManager.cpp
  ${REPO}/persistence/TheDataManager.cpp ${REPO}/persistence/SaveFileCodec.cpp
  ${REPO}/persistence/TheEncryptionManager.cpp ${REPO}/persistence/PlayerDataXml.cpp
  ${REPO}/persistence/ThePlayerData.cpp)
target_link_libraries(data_start_fuzzer PRIVATE pugixml::pugixml OpenSSL::Crypto)
