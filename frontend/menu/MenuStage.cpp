/*
 * Builds the scenery from vector shapes as separate sprite objects, then places the player figure
 * in front. The pieces are layered by sorting order, while inside a piece the order of its shape
 * list decides what covers what, so outlines are listed before fills. Clouds get a MenuCloud that
 * moves them. A missing player rig costs only the preview: the scenery stays and the caller
 * receives null.
 */
#include "frontend/menu/MenuStage.hpp"

#include <vector>

#include "battle/outfit/AnimationManager.hpp"
#include "battle/rig/CharacterRigBuilder.hpp"
#include "battle/rig/CharacterRigLibrary.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/SpriteShapes.hpp"
#include "frontend/menu/MenuCloud.hpp"
#include "frontend/shop/CharacterInMenu.hpp"

namespace game {

namespace {

using engine::Color;
using engine::SpriteShape;
using engine::SpriteShapeType;
using engine::Vector2;

constexpr const char* kPlayerRig = "character_player";
// The lowest layer. The pieces count up from here: glow -200, sun -199, clouds -198, far hills
// -197, near hills -196, meadow -195 and mound -194.
constexpr int kBackOrder = -200;

// The stage's pieces are the engine's shared shape builders.
using engine::Circle;
using engine::Ellipse;
using engine::RoundRect;

// Shape coordinates are relative to the object. Hills, meadow and mound sit at the origin and use
// world coordinates directly; the sun and the clouds are drawn around their own centre and then
// placed.
engine::GameObject& Scenery(const char* name, std::vector<SpriteShape> shapes, engine::Vector3 at, int order) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().position(at);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite(std::make_shared<const engine::Sprite>(name, Vector2{}, std::move(shapes)));
    renderer.sortingOrder(order);
    return object;
}

// Each hill is drawn twice, its outline a shade darker and a little larger, like the character art.
std::vector<SpriteShape> Hills(Color fill, Color ink, float baseY, const std::vector<Vector2>& tops) {
    std::vector<SpriteShape> shapes;
    // In a top, x is the hill's centre and y its height; the width follows as 1.9 times the
    // height. {0.5, 2.4} gives a fill of 4.56 by 2.4 and ink of 4.68 by 2.52. All ink comes before
    // any fill, so no outline crosses a neighbouring hill where two overlap.
    for (Vector2 top : tops) shapes.push_back(Ellipse({top.x, baseY}, {top.y * 1.9f + 0.12f, top.y + 0.12f}, ink));
    for (Vector2 top : tops) shapes.push_back(Ellipse({top.x, baseY}, {top.y * 1.9f, top.y}, fill));
    return shapes;
}

std::vector<SpriteShape> Cloud(float size) {
    const Color ink{0.62f, 0.76f, 0.90f, 1.0f};
    const Color shade{0.86f, 0.93f, 0.99f, 1.0f};
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<SpriteShape> shapes;
    const Vector2 puffs[] = {{-0.9f, 0.0f}, {0.0f, 0.35f}, {0.9f, 0.05f}};
    const float radii[] = {0.55f, 0.8f, 0.6f};
    // The ink pass, each puff 0.08 larger than its shade. The margin is scaled too, so a smaller
    // cloud has a thinner outline.
    for (int i = 0; i < 3; ++i) shapes.push_back(Circle(puffs[i] * size, (radii[i] + 0.08f) * size, ink));
    shapes.push_back(RoundRect({-1.5f * size, -0.6f * size}, {1.5f * size, 0.1f * size}, 0.4f * size, ink));
    for (int i = 0; i < 3; ++i) shapes.push_back(Circle(puffs[i] * size, radii[i] * size, shade));
    shapes.push_back(RoundRect({-1.42f * size, -0.52f * size}, {1.42f * size, 0.05f * size}, 0.34f * size, shade));
    // The white puffs are 0.82 of the shaded ones and shifted up and left, which leaves a rim of
    // shade at the lower right.
    for (int i = 0; i < 3; ++i) {
        shapes.push_back(Circle(puffs[i] * size + Vector2{-0.06f, 0.1f} * size, radii[i] * 0.82f * size, white));
    }
    return shapes;
}

void BuildScenery() {
    Scenery("SkyGlow", {Ellipse({0.0f, 7.0f}, {20.0f, 5.0f}, {0.62f, 0.84f, 0.98f, 1.0f})}, {0, 0, 0}, kBackOrder);
    Scenery("SkySun",
            {Circle({0, 0}, 1.6f, {1.0f, 0.95f, 0.70f, 0.45f}), Circle({0, 0}, 1.1f, {1.0f, 0.93f, 0.62f, 1.0f})},
            {-3.2f, 4.6f, 0}, kBackOrder + 1);
    // Each row holds x, y, size and drift speed. With the default wrapX of 14 a full pass covers
    // 28 units, so the first cloud at 0.16 takes 175 seconds.
    const float clouds[][4] = {{-10.0f, 4.3f, 0.55f, 0.16f},
                               {-2.0f, 5.4f, 0.7f, 0.10f},
                               {5.0f, 3.9f, 0.5f, 0.22f},
                               {11.0f, 5.0f, 0.65f, 0.13f}};
    for (const auto& c : clouds) {
        engine::GameObject& cloud = Scenery("Cloud", Cloud(c[2]), {c[0], c[1], 0}, kBackOrder + 2);
        auto& drift = cloud.AddComponent<MenuCloud>();
        drift.speed = c[3];
    }
    Scenery("HillsFar",
            Hills({0.55f, 0.76f, 0.52f, 1.0f}, {0.36f, 0.56f, 0.38f, 1.0f}, -2.4f,
                  {{-11.0f, 2.2f}, {-5.5f, 1.6f}, {0.5f, 2.4f}, {6.5f, 1.8f}, {11.5f, 2.3f}}),
            {0, 0, 0}, kBackOrder + 3);
    Scenery("HillsNear",
            Hills({0.42f, 0.68f, 0.34f, 1.0f}, {0.25f, 0.45f, 0.22f, 1.0f}, -3.1f,
                  {{-9.0f, 1.3f}, {-2.8f, 1.0f}, {3.5f, 1.4f}, {9.5f, 1.1f}}),
            {0, 0, 0}, kBackOrder + 4);
    // Three slabs with tops at -2.7, -2.85 and -3.35: the first shows as a dark edge 0.15 high,
    // the second as a lighter strip above the main green.
    Scenery("Meadow",
            {RoundRect({-13.0f, -9.0f}, {13.0f, -2.7f}, 0.3f, {0.25f, 0.45f, 0.20f, 1.0f}),
             RoundRect({-13.0f, -9.0f}, {13.0f, -2.85f}, 0.3f, {0.47f, 0.74f, 0.32f, 1.0f}),
             RoundRect({-13.0f, -9.0f}, {13.0f, -3.35f}, 0.3f, {0.40f, 0.66f, 0.28f, 1.0f})},
            {0, 0, 0}, kBackOrder + 5);
    // The little hill the warrior stands on, with its shadow.
    const Vector2 feet{MenuStage::kPreviewPosition.x, -2.9f};
    // The mound follows kPreviewPosition in x only. Its height of -2.9 is fixed, so a change to
    // the preview's y or scale needs a matching change here.
    Scenery("Mound",
            {Ellipse(feet, {2.7f, 0.75f}, {0.25f, 0.45f, 0.20f, 1.0f}),
             Ellipse(feet + Vector2{0.0f, 0.04f}, {2.58f, 0.64f}, {0.52f, 0.79f, 0.36f, 1.0f}),
             Ellipse(feet + Vector2{0.15f, 0.12f}, {1.3f, 0.22f}, {0.30f, 0.50f, 0.24f, 0.55f})},
            {0, 0, 0}, kBackOrder + 6);
}

}  // namespace

CharacterInMenu* MenuStage::Build() {
    BuildScenery();
    std::shared_ptr<const CharacterRig> rig = CharacterRigLibrary::Find(kPlayerRig);
    if (!rig) {
        engine::Log("MenuStage: no player figure; the menu shows no preview");
        return nullptr;
    }
    engine::GameObject& root = engine::GameObject::Create("MainCharacter");
    root.transform().position(kPreviewPosition);
    root.transform().localScale({kPreviewScale, kPreviewScale, 1.0f});
    CharacterRigInstance& figure = CharacterRigBuilder::Build(rig, root);
    auto& animations = root.AddComponent<AnimationManager>();
    // The list is filled after the component was added; this works because BuildMenuScene calls
    // Build inside its build scope. Without an animator or a controller the list keeps its
    // default.
    if (engine::Animator* animator = figure.animator(); animator && animator->controller()) {
        animations.LIST_ANIMATION = AnimationManager::ListFor(*animator->controller());
    }
    return &root.AddComponent<CharacterInMenu>();
}

}  // namespace game
