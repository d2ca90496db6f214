# The content loaders' fuzz targets, one per loader, each built from the sources its loader runs through.
# Included by fuzz/CMakeLists.txt, which sets REPO and `sanitizers`.
find_package(nlohmann_json REQUIRED)
find_package(fmt REQUIRED)
configure_file(${REPO}/engine/core/engine_build_info.hpp.in ${CMAKE_BINARY_DIR}/generated/engine_build_info.hpp
               @ONLY)

set(content_reader_sources
  ${REPO}/engine/system/JsonReader.cpp ${REPO}/engine/system/JsonObject.cpp ${REPO}/engine/core/Math.cpp
  ${REPO}/engine/core/Log.cpp)
set(content_game_sources
  ${content_reader_sources} ${REPO}/engine/system/Application.cpp ${REPO}/foundation/EnumNames.cpp)

function(content_fuzzer name source)
  add_executable(${name} content/${source} ${ARGN})
  target_include_directories(${name} PRIVATE ${REPO} ${CMAKE_BINARY_DIR}/generated)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer ${sanitizers})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer ${sanitizers})
  target_link_libraries(${name} PRIVATE nlohmann_json::nlohmann_json fmt::fmt)
endfunction()

content_fuzzer(catalogue_fuzzer CatalogueFuzzer.cpp ${content_game_sources} ${REPO}/foundation/CatalogueLoader.cpp)
content_fuzzer(level_fuzzer LevelFuzzer.cpp ${content_game_sources} ${REPO}/foundation/CatalogueLoader.cpp
  ${REPO}/battle/level/LevelLoader.cpp ${REPO}/battle/level/ARCHER_MOVE_STYLE.cpp ${REPO}/engine/system/Resources.cpp)
content_fuzzer(rig_fuzzer CharacterRigFuzzer.cpp ${content_game_sources} ${REPO}/battle/rig/CharacterRigLoader.cpp)
content_fuzzer(background_fuzzer BackgroundFuzzer.cpp ${content_game_sources}
  ${REPO}/battle/background/BackgroundLoader.cpp)
content_fuzzer(sprite_fuzzer SpriteFuzzer.cpp ${content_reader_sources} ${REPO}/engine/system/Application.cpp
  ${REPO}/engine/render/SpriteLibrary.cpp ${REPO}/engine/render/Sprite.cpp ${REPO}/engine/system/Resources.cpp)
content_fuzzer(animation_clip_fuzzer AnimationClipFuzzer.cpp ${content_reader_sources}
  ${REPO}/engine/anim/AnimationLoader.cpp ${REPO}/engine/anim/AnimatorControllerLoader.cpp
  ${REPO}/engine/anim/AnimationClip.cpp ${REPO}/engine/anim/AnimationCurve.cpp
  ${REPO}/engine/anim/AnimatorController.cpp)
content_fuzzer(animator_controller_fuzzer AnimatorControllerFuzzer.cpp ${content_reader_sources}
  ${REPO}/engine/anim/AnimationLoader.cpp ${REPO}/engine/anim/AnimatorControllerLoader.cpp
  ${REPO}/engine/anim/AnimationClip.cpp ${REPO}/engine/anim/AnimationCurve.cpp
  ${REPO}/engine/anim/AnimatorController.cpp)
content_fuzzer(recipe_fuzzer RecipeFuzzer.cpp ${content_reader_sources} ${REPO}/tools/synth/RecipeLoader.cpp
  ${REPO}/tools/synth/NoteName.cpp ${REPO}/tools/synth/Recipe.cpp)
content_fuzzer(projectile_fuzzer ProjectileFuzzer.cpp ${content_game_sources} ${REPO}/battle/weapon/ProjectileLoader.cpp)
content_fuzzer(archer_fuzzer ArcherFuzzer.cpp ${content_game_sources} ${REPO}/battle/enemy/ArcherTemplateLoader.cpp
  ${REPO}/battle/level/ARCHER_MOVE_STYLE.cpp)
