#include "app/Boot.hpp"

#include "battle/background/BackgroundLibrary.hpp"
#include "battle/level/LevelLoader.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/system/Preferences.hpp"
#include "frontend/PopupTestScene.hpp"
#include "frontend/menu/MenuScene.hpp"
#include "tests/sandbox/SandboxScene.hpp"

namespace spearstand {

void Boot(engine::Runtime& runtime, const BootOptions& options) {
    engine::Preferences::EnsureOpen();
    engine::AudioClip::RegisterResourceLoader();
    engine::SpriteLibrary::RegisterResources();
    game::LevelLoader::RegisterResourceLoader();
    game::BackgroundLibrary::RegisterResources();
    if (options.audioDevice) engine::AudioSystem::Of(runtime).UseDevice();

    engine::SceneManager::Register("Menu", game::BuildMenuScene);
    engine::SceneManager::Register("PopupTest", game::BuildPopupTestScene);
    RegisterSandboxScene({.demo = options.sandboxDemo});
}

void Shutdown(engine::Runtime& /*runtime*/) { engine::Preferences::Save(); }

}  // namespace spearstand
