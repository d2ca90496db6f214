/*
 * Sets up the process-wide services of a run and gives the scene manager a builder for each scene
 * name, without loading a scene itself. The content check stands apart from Boot, so the caller
 * decides what to do when it returns false. Shutdown is the counterpart of opening the
 * preferences.
 */
#include "app/Boot.hpp"

#include <cstdio>
#include <string>

#include "app/ContentCheck.hpp"
#include "app/GameContent.hpp"

#include <string>
#include "battle/scene/GameplayScene.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/Preferences.hpp"
#include "frontend/ManagersPrefab.hpp"
#include "frontend/PopupTestScene.hpp"
#include "frontend/menu/MenuScene.hpp"
#include "tests/sandbox/SandboxScene.hpp"

namespace spearstand {

bool ContentIsSound() {
    const auto errors = game::validate::ValidateContent(engine::Application::contentPath());
    if (errors.empty()) return true;
    std::string line = "spearstand: the game's content is damaged: " + errors.front().ToString();
    // The count leaves out the error already printed: with three errors the line shows the first
    // and says "and 2 more".
    if (errors.size() > 1) line += " (and " + std::to_string(errors.size() - 1) + " more; validate_content lists them)";
    std::fprintf(stderr, "%s\n", line.c_str());
    return false;
}

void Boot(engine::Runtime& runtime, const BootOptions& options) {
    engine::Preferences::EnsureOpen();
    game::GameContent::Register();
    if (options.audioDevice) engine::AudioSystem::Of(runtime).UseDevice();

    engine::SceneManager::Register(std::string(kSceneNames[0]), game::BuildMenuScene);
    // The builder needs the managers' prefab as an argument, so a lambda wraps it; the prefab is
    // then made when the scene is built, not at registration.
    engine::SceneManager::Register(std::string(kSceneNames[1]),
                                   [] { game::BuildGameplayScene(game::ManagersPrefab()); });
    engine::SceneManager::Register(std::string(kSceneNames[3]), game::BuildPopupTestScene);
    RegisterSandboxScene({.demo = options.sandboxDemo});
    // The sandbox registers itself without being handed a name from the list, so this stops the
    // build if the two spellings drift apart.
    static_assert(kSceneNames[2] == std::string_view(kSandboxSceneName));
}

void Shutdown(engine::Runtime& /*runtime*/) { engine::Preferences::Save(); }

}  // namespace spearstand
