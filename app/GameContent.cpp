#include "app/GameContent.hpp"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "battle/background/BackgroundLibrary.hpp"
#include "battle/level/LevelLoader.hpp"
#include "battle/rig/CharacterRigBuilder.hpp"
#include "battle/rig/CharacterRigLibrary.hpp"
#include "battle/scene/BattleAssets.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "foundation/AssetLookup.hpp"
#include "frontend/SceneLinks.hpp"
#include "frontend/buttonExtension.hpp"

namespace game {

namespace {

// Authored data names sprites; this is how a name lands on an object's image or sprite renderer.
bool AssignSprite(engine::GameObject& target, std::string_view spriteName) {
    std::shared_ptr<const engine::Sprite> sprite = engine::Sprite::Find(spriteName);
    if (!sprite) return false;
    if (auto* image = target.GetComponent<engine::Image>()) {
        image->sprite(std::move(sprite));
        return true;
    }
    if (auto* renderer = target.GetComponent<engine::SpriteRenderer>()) {
        renderer->sprite(std::move(sprite));
        return true;
    }
    return false;
}

// A character kind's figure: its rig built under the template's root.
engine::Prefab CharacterTemplate(std::string_view name) {
    std::shared_ptr<const CharacterRig> rig = CharacterRigLibrary::Find(name);
    if (!rig) return {};
    return engine::Prefab(std::string(name),
                          [rig = std::move(rig)](engine::GameObject& root) { CharacterRigBuilder::Build(rig, root); });
}

// The battle's raise-shield button: the shield goes up as soon as the finger has been down for a frame of game
// time (so never while a popup stops the clock) and comes down on every release.
DisabledLook* AddHoldButton(engine::GameObject& button, std::function<void()> press, std::function<void()> release) {
    auto& effect = button.AddComponent<buttonExtension>();
    effect.targetButton = &button;
    effect.clickEffect = buttonExtension::ClickEffect::scale;
    effect.clickScale = 0.92f;
    effect.disableEffect = buttonExtension::DisableEffect::color;
    effect.disableColor = {0.45f, 0.45f, 0.45f, 0.8f};
    effect.isPressTime = 0.0f;
    effect.responseOnceByPress = true;
    effect.onPress.AddListener(std::move(press));
    effect.onClickOut.AddListener(std::move(release));
    // Awake ran when the behaviour was added, before the target was known.
    effect.initButtonState();
    return &effect;
}

using TemplateSource = engine::Prefab (*)(std::string_view name);

// Asked in order until one knows the name: the battle's fighters and projectiles (the catalogue's LIST_PREFAB
// and objPrefab names) first, then a bare figure for any other rig.
constexpr TemplateSource kTemplateSources[] = {
    &BattleAssets::Find,
    &CharacterTemplate,
};

}  // namespace

void GameContent::Register() {
    engine::AudioClip::RegisterResourceLoader();
    engine::SpriteLibrary::RegisterResources();
    LevelLoader::RegisterResourceLoader();
    BackgroundLibrary::RegisterResources();
    AssetLookup::SetSpriteAssigner(&AssignSprite);
    AssetLookup::SetPrefabResolver(&GameContent::FindPrefab);
    HoldButtonLink::AddHoldButton = &AddHoldButton;
}

engine::Prefab GameContent::FindPrefab(std::string_view name) {
    if (name.empty()) return {};
    for (const TemplateSource source : kTemplateSources) {
        if (engine::Prefab prefab = source(name)) return prefab;
    }
    engine::Log("GameContent: no template named \"" + std::string(name) + "\"");
    return {};
}

}  // namespace game
