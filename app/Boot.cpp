#include "app/Boot.hpp"

#include "app/GameContent.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/system/Preferences.hpp"
#include "frontend/MenuScene.hpp"
#include "tests/sandbox/SandboxScene.hpp"

namespace spearstand {

void Boot(engine::Runtime& runtime, const BootOptions& options) {
    engine::Preferences::EnsureOpen();
    game::GameContent::Register();
    if (options.audioDevice) engine::AudioSystem::Of(runtime).UseDevice();

    engine::SceneManager::Register("Menu", game::BuildMenuScene);
    RegisterSandboxScene({.demo = options.sandboxDemo});
}

void Shutdown(engine::Runtime& /*runtime*/) { engine::Preferences::Save(); }

}  // namespace spearstand
