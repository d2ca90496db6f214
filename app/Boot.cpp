#include "app/Boot.hpp"

#include "app/GameContent.hpp"

#include <string>
#include "battle/scene/GameplayScene.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/system/Preferences.hpp"
#include "frontend/ManagersPrefab.hpp"
#include "frontend/MenuScene.hpp"
#include "tests/sandbox/SandboxScene.hpp"

namespace spearstand {

void Boot(engine::Runtime& runtime, const BootOptions& options) {
    engine::Preferences::EnsureOpen();
    game::GameContent::Register();
    if (options.audioDevice) engine::AudioSystem::Of(runtime).UseDevice();

    engine::SceneManager::Register(std::string(kSceneNames[0]), game::BuildMenuScene);
    engine::SceneManager::Register(std::string(kSceneNames[1]),
                                   [] { game::BuildGameplayScene(game::ManagersPrefab()); });
    RegisterSandboxScene({.demo = options.sandboxDemo});
    static_assert(kSceneNames[2] == std::string_view(kSandboxSceneName));
}

void Shutdown(engine::Runtime& /*runtime*/) { engine::Preferences::Save(); }

}  // namespace spearstand
