#include "app/Boot.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/system/Preferences.h"
#include "frontend/MenuScene.hpp"
#include "tests/sandbox/SandboxScene.h"

namespace spearstand {

void Boot(engine::Runtime& runtime, const BootOptions& options) {
    engine::Preferences::EnsureOpen();
    engine::AudioClip::RegisterResourceLoader();
    engine::SpriteLibrary::RegisterResources();
    if (options.audioDevice) engine::AudioSystem::Of(runtime).UseDevice();

    engine::SceneManager::Register("Menu", game::BuildMenuScene);
    RegisterSandboxScene({.demo = options.sandboxDemo});
}

void Shutdown(engine::Runtime& /*runtime*/) { engine::Preferences::Save(); }

}  // namespace spearstand
