/*
 * Turns a resource name under "Bgs/" into a prefab that builds the background on demand. Load
 * checks the name and file, then the JSON, then the sprites, and gives null at the first stage
 * that fails. MakePrefab just stores the record; the layers come into being when the prefab is
 * instantiated and BuildLayer adds them under the new root.
 */
#include "battle/background/BackgroundLibrary.hpp"

#include <filesystem>

#include "battle/background/BackgroundDrift.hpp"
#include "battle/background/BackgroundLoader.hpp"
#include "battle/background/BackgroundSky.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/system/Resources.hpp"

namespace game {
namespace {

// The battlefield's half width; a drifting layer wraps once it is wholly outside it.
constexpr float kFieldHalfWidth = 12.0f;

void BuildLayer(engine::GameObject& root, const BackgroundLayer& layer) {
    engine::GameObject& object = engine::GameObject::Create(layer.sprite);
    object.transform().SetParent(&root.transform(), false);
    object.transform().localPosition({layer.position.x, layer.position.y, 0.0f});
    auto sprite = engine::Sprite::Find(layer.sprite);
    const engine::SpriteBounds bounds = sprite ? sprite->bounds() : engine::SpriteBounds{};
    // The bounds are read above because the move leaves `sprite` empty.
    object.AddComponent<engine::SpriteRenderer>(std::move(sprite)).sortingOrder(layer.sortingOrder);
    if (layer.driftSpeed > 0.0f) {
        auto& drift = object.AddComponent<BackgroundDrift>();
        drift.speed(layer.driftSpeed);
        // Both limits allow for the sprite's own extent: with bounds from -3 to 3 the range is -15
        // to 15, so at either limit the whole sprite is just past the field's edge.
        drift.wrapRange(-kFieldHalfWidth - bounds.max.x, kFieldHalfWidth - bounds.min.x);
    }
}

}  // namespace

void BackgroundLibrary::RegisterResources() {
    engine::Resources::Register<engine::Prefab>(
        "Bgs/", [](std::string_view rest) { return BackgroundLibrary::Load(std::string(rest)); });
}

std::shared_ptr<engine::Prefab> BackgroundLibrary::Load(const std::string& name) {
    const auto file = BackgroundLoader::FileFor(name);
    std::error_code ignored;
    // A background number with no file is normal (the battle falls back to another one): no log line.
    if (!file || !std::filesystem::is_regular_file(*file, ignored)) return nullptr;

    BackgroundLoader::Result loaded = BackgroundLoader::LoadFile(*file);
    if (loaded.background) {
        // Only a record that parsed has sprite names to check, and its error list is still empty,
        // so the assignment loses nothing.
        loaded.errors = BackgroundLoader::CheckSprites(
            *loaded.background, [](std::string_view sprite) { return engine::Sprite::Find(sprite) != nullptr; },
            "bgs/" + name + ".json");
    }
    if (!loaded.errors.empty()) {
        for (const ContentError& error : loaded.errors) engine::Log(error.ToString());
        return nullptr;
    }
    // No errors means LoadFile filled `background`, so it can be dereferenced.
    return std::make_shared<engine::Prefab>(MakePrefab(name, std::move(*loaded.background)));
}

engine::Prefab BackgroundLibrary::MakePrefab(std::string name, BackgroundData background) {
    // The lambda owns the record, so the prefab can outlive the load result and build repeatedly
    // from the same data.
    return engine::Prefab(std::move(name), [data = std::move(background)](engine::GameObject& root) {
        root.AddComponent<BackgroundSky>().clearColor(data.clearColor);
        for (const BackgroundLayer& layer : data.layers) BuildLayer(root, layer);
    });
}

}  // namespace game
