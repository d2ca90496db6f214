#include "tests/sandbox/SandboxScene.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Physics2D.hpp"
#include "tests/sandbox/SandboxArt.hpp"
#include "tests/sandbox/SandboxDemo.hpp"
#include "tests/sandbox/SandboxFigure.hpp"
#include "tests/sandbox/SandboxLayers.hpp"
#include "tests/sandbox/SandboxThrower.hpp"
#include "tests/sandbox/SandboxUi.hpp"
#include "tests/sandbox/Scenery.hpp"

namespace spearstand {
namespace {

using namespace sandbox;

void SpawnFigure() { engine::Instantiate(SandboxFigure::Prefab(), {kFigureFeet.x, kFigureFeet.y, 0.0f}); }

// The reset button's action: the old figure goes (with the spears stuck in it) and a fresh one stands up.
void ResetFigure() {
    for (engine::GameObject* object : engine::Runtime::Current().RootObjects()) {
        if (!object->destroyPending() && object->GetComponent<SandboxFigure>()) engine::Destroy(object);
    }
    SpawnFigure();
}

void BuildSandbox(const SandboxOptions& options) {
    // Both idempotent; the sandbox may be the first thing a fresh runtime loads.
    engine::AudioClip::RegisterResourceLoader();
    EnsureSandboxSprites();
    // A ragdoll's limbs overlap at the joints, and spears in flight pass each other.
    engine::Physics2D::IgnoreLayerCollision(kFigureLayer, kFigureLayer);
    engine::Physics2D::IgnoreLayerCollision(kProjectileLayer, kProjectileLayer);

    BuildCamera();
    BuildScenery();
    engine::GameObject& pedestal = BuildPedestal();
    engine::GameObject& thrower = engine::GameObject::Create("Thrower");
    thrower.transform().SetParent(&pedestal.transform(), false);
    thrower.AddComponent<SandboxThrower>();
    SpawnFigure();
    BuildSandboxUi(ResetFigure);
    if (options.demo) engine::GameObject::Create("Demo").AddComponent<SandboxDemo>();
}

}  // namespace

void RegisterSandboxScene(const SandboxOptions& options) {
    engine::SceneManager::Register(kSandboxSceneName, [options] { BuildSandbox(options); });
}

}  // namespace spearstand
