#include "app/Boot.hpp"

#include "app/GameContent.hpp"
#include "battle/scene/GameplayScene.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/system/Preferences.hpp"
#include "frontend/ManagersPrefab.hpp"
#include "frontend/PopupTestScene.hpp"
#include "frontend/menu/MenuScene.hpp"
#include "tests/sandbox/SandboxScene.hpp"

namespace spearstand {

void Boot(engine::Runtime& runtime, const BootOptions& options) {
    engine::Preferences::EnsureOpen();
    game::GameContent::Register();
    if (options.audioDevice) engine::AudioSystem::Of(runtime).UseDevice();

    engine::SceneManager::Register("Menu", game::BuildMenuScene);
    engine::SceneManager::Register("Gameplay", [] { game::BuildGameplayScene(game::ManagersPrefab()); });
    engine::SceneManager::Register("PopupTest", game::BuildPopupTestScene);
    RegisterSandboxScene({.demo = options.sandboxDemo});
}

void Shutdown(engine::Runtime& /*runtime*/) { engine::Preferences::Save(); }

}  // namespace spearstand
