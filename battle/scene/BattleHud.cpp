/*
 * Builds the fight's display in code: a canvas with bars, labels and buttons, plus a few clouds in
 * the world behind it. Build creates the canvas and runs one function per area; these assemble
 * their parts from the small helpers Element, Picture, Label, Bar and RoundButton, and store
 * pointers to the live parts in the gameplay controller. The support bar is the exception, as its
 * parts go to a TheSupportManager on the bar itself. The pointers are plain and do not own
 * anything, so they hold only while the canvas exists. Pictures are drawn from vector shapes or
 * looked up by sprite name.
 */
#include "battle/scene/BattleHud.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/scene/Cloud.hpp"
#include "battle/scene/MainCode_Gameplay.hpp"
#include "battle/scene/PunchIn.hpp"
#include "battle/scene/Roration.hpp"
#include "battle/scene/TheSupportManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/SpriteShapes.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "frontend/SceneLinks.hpp"

namespace game {

namespace {

using engine::Color;
using engine::SpriteShape;
using engine::SpriteShapeType;
using engine::Vector2;

// The popups' palette where the display shares it.
constexpr Color kInk{0.10f, 0.07f, 0.05f, 0.85f};
constexpr Color kHp{0.86f, 0.22f, 0.18f, 1.0f};
constexpr Color kShield{0.22f, 0.55f, 0.90f, 1.0f};
constexpr Color kHat{0.96f, 0.62f, 0.16f, 1.0f};
constexpr Color kEnemy{0.55f, 0.30f, 0.70f, 1.0f};
constexpr Color kWood{0.54f, 0.35f, 0.18f, 1.0f};
constexpr Color kGold{1.0f, 0.84f, 0.22f, 1.0f};
constexpr Color kBlood{0.55f, 0.05f, 0.03f, 1.0f};

constexpr Vector2 kBarSize{430.0f, 48.0f};
// Bars are 48 high, so a step of 62 leaves 14 between rows.
constexpr float kBarRowStep = 62.0f;
// Centre of the top bar, measured from the middle of the canvas; the other two hang below it.
constexpr Vector2 kStatsAt{-610.0f, 480.0f};
constexpr float kPauseRadius = 62.0f;
constexpr float kShieldRadius = 98.0f;
constexpr float kSupportRadius = 70.0f;
// Buttons are 140 across, which leaves a gap of 30.
constexpr float kSupportStep = 170.0f;
constexpr Vector2 kSupportsAt{-330.0f, -440.0f};

using engine::Circle;
using engine::Lighten;
using engine::Polygon;
using engine::RoundRect;
using engine::Shade;

// The shapes are painted in list order, so a backing shape must come before what lies on it.
std::shared_ptr<const engine::Sprite> MakeSprite(const std::string& name, std::vector<SpriteShape> shapes) {
    return std::make_shared<const engine::Sprite>(name, Vector2{}, std::move(shapes));
}

// A round button face: dark rim, a darker lower half and the light upper half, as the popups' round buttons.
std::shared_ptr<const engine::Sprite> RoundFace(float radius, Color base) {
    // With radius 62 the discs are 62, 55.8 and about 51.5, each leaving a ring of the one
    // beneath. The highlight is centred 18.6 up with radius 27.9, so it stays inside the face.
    return MakeSprite("hud_round",
                      {Circle({}, radius, Shade(base, 0.42f)), Circle({0.0f, -2.0f}, radius * 0.9f, Shade(base, 0.7f)),
                       Circle({0.0f, 3.0f}, radius * 0.83f, base),
                       Circle({0.0f, radius * 0.3f}, radius * 0.45f, Lighten(base, 0.22f))});
}

// The bar's frame: a dark wooden rim around a deep well the fill runs in.
std::shared_ptr<const engine::Sprite> BarFrame(Vector2 size) {
    // A corner radius of half the height turns the ends into half circles. The well is inset by 4
    // and its radius cut by the same 4, which keeps the rim equally thick around the curve.
    const Vector2 h = size * 0.5f;
    return MakeSprite("hud_bar_frame", {RoundRect(-h, h, h.y, Shade(kWood, 0.45f)),
                                        RoundRect(-h + Vector2{4.0f, 4.0f}, h - Vector2{4.0f, 4.0f}, h.y - 4.0f,
                                                  {0.12f, 0.09f, 0.08f, 0.9f})});
}

// A heart for the hit points, drawn in its own box of 100 units.
std::shared_ptr<const engine::Sprite> HeartIcon() {
    // Two discs make the lobes and the four-point polygon fills in the tip and the middle. The
    // shine comes last so that it lies on top.
    return MakeSprite("hud_heart", {Circle({-22.0f, 12.0f}, 26.0f, kHp), Circle({22.0f, 12.0f}, 26.0f, kHp),
                                    Polygon({{-46.0f, 4.0f}, {0.0f, -46.0f}, {46.0f, 4.0f}, {0.0f, 20.0f}}, kHp),
                                    Circle({-24.0f, 18.0f}, 9.0f, Lighten(kHp, 0.55f))});
}

std::shared_ptr<const engine::Sprite> PauseIcon() {
    const Color white = Color::white();
    // Two bars 22 wide, mirrored about the centre with 16 between them.
    return MakeSprite("hud_pause", {RoundRect({-30.0f, -36.0f}, {-8.0f, 36.0f}, 6.0f, white),
                                    RoundRect({8.0f, -36.0f}, {30.0f, 36.0f}, 6.0f, white)});
}

// A sunburst of twelve rays behind the headshot label.
std::shared_ptr<const engine::Sprite> Rays() {
    std::vector<SpriteShape> shapes;
    const Color ray{1.0f, 0.9f, 0.45f, 0.35f};
    // Twelve steps of 30 degrees close the circle. Each ray is a triangle 9 degrees wide, so ray 1
    // runs from 30 to 39 degrees and 21 degrees stay open before the next.
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 30.0f * engine::kDeg2Rad;
        const float b = a + 9.0f * engine::kDeg2Rad;
        shapes.push_back(Polygon(
            {{0.0f, 0.0f}, {200.0f * std::cos(a), 200.0f * std::sin(a)}, {200.0f * std::cos(b), 200.0f * std::sin(b)}},
            ray));
    }
    return MakeSprite("hud_rays", std::move(shapes));
}

std::shared_ptr<const engine::Sprite> CloudPuff() {
    const Color white{1.0f, 1.0f, 1.0f, 0.55f};
    // Measured in world units, as a SpriteRenderer shows it; the other shapes here are in canvas
    // units.
    return MakeSprite("hud_cloud", {Circle({-0.5f, 0.0f}, 0.45f, white), Circle({0.15f, 0.2f}, 0.6f, white),
                                    Circle({0.8f, 0.0f}, 0.4f, white)});
}

// The base of every part of the display. Both anchors sit at the parent's centre, so sizeDelta is
// the actual size and the position is an offset from that centre, with y pointing up.
engine::GameObject& Element(engine::GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetParent(&parent.transform(), false);
    auto& rect = engine::EnsureRectTransform(object);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.sizeDelta(size);
    rect.anchoredPosition(position);
    return object;
}

engine::Image& Picture(engine::GameObject& parent, const std::string& name,
                       std::shared_ptr<const engine::Sprite> sprite, Vector2 position, Vector2 size) {
    auto& image = Element(parent, name, position, size).AddComponent<engine::Image>();
    image.sprite(std::move(sprite));
    image.preserveAspect(true);
    // Pictures often lie on buttons; as raycast targets they would catch the press meant for the
    // button.
    image.raycastTarget(false);
    return image;
}

// Gives the shared look, bold and outlined on a single line. The text is left to the caller, so a
// fresh label is empty until someone writes to it.
engine::Text& Label(engine::GameObject& parent, const std::string& name, Vector2 position, Vector2 size, float fontSize,
                    engine::TextAnchor anchor, Color color = Color::white(), Color outline = kInk) {
    auto& label = Element(parent, name, position, size).AddComponent<engine::Text>();
    label.fontSize(fontSize);
    label.color(color);
    label.alignment(anchor);
    label.bold(true);
    label.wrap(false);
    label.outline().enabled = true;
    label.outline().color = outline;
    label.outline().distance = {3.0f, -3.0f};
    return label;
}

// A bar: the frame, the fill in two tones (the colour and a light band along its top), the icon on a round
// badge at its left end and the value in the middle.
UiBar Bar(engine::GameObject& canvas, const std::string& name, Vector2 at, Vector2 size, Color color,
          std::shared_ptr<const engine::Sprite> icon) {
    engine::GameObject& root = Element(canvas, name, at, size);
    auto& frame = root.AddComponent<engine::Image>();
    frame.sprite(BarFrame(size));
    frame.raycastTarget(false);
    // Leaves 7 on each side for the rim: a bar of 430 by 48 gets a fill of 416 by 34.
    const Vector2 inner = size - Vector2{14.0f, 14.0f};
    UiBar bar;
    bar.imaHpBar = &Element(root, "fill", {}, inner).AddComponent<engine::Image>();
    bar.imaHpBar->color(color);
    bar.imaHpBar->cornerRadius(inner.y * 0.5f);
    // Lets the fill level be shown by cutting the image from the side, without resizing it.
    bar.imaHpBar->fillMethod(engine::Image::FillMethod::Horizontal);
    bar.imaHpBar->raycastTarget(false);
    // Shorter than the fill by the fill's height, 416 - 34 = 382, so the band stops where the
    // rounded ends begin.
    auto& band = Element(root, "band", {0.0f, inner.y * 0.22f}, {inner.x - inner.y, inner.y * 0.28f})
                     .AddComponent<engine::Image>();
    band.color({1.0f, 1.0f, 1.0f, 0.22f});
    band.cornerRadius(inner.y * 0.14f);
    band.raycastTarget(false);
    // This is a radius: 37.44 for a bar 48 high, so the badge is about 75 across and stands out
    // above and below the bar.
    const float badge = size.y * 0.78f;
    Picture(root, "badge", RoundFace(badge, Shade(color, 0.85f)), {-size.x * 0.5f - badge * 0.35f, 0.0f},
            {2.0f * badge, 2.0f * badge});
    // Without an icon the badge stays a plain disc.
    if (icon)
        Picture(root, "icon", std::move(icon), {-size.x * 0.5f - badge * 0.35f, 0.0f}, {badge * 1.3f, badge * 1.3f});
    // Moved slightly right, since the badge covers part of the bar's left end.
    bar.txtValue = &Label(root, "value", {badge * 0.2f, 1.0f}, size, size.y * 0.7f, engine::TextAnchor::MiddleCenter);
    return bar;
}

// The face is left as a raycast target, unlike Picture and the bars, because the button needs a
// graphic that can be pressed.
engine::Button& RoundButton(engine::GameObject& canvas, const std::string& name, Vector2 at, float radius,
                            Color color) {
    engine::GameObject& object = Element(canvas, name, at, {2.0f * radius, 2.0f * radius});
    auto& face = object.AddComponent<engine::Image>();
    face.sprite(RoundFace(radius, color));
    return object.AddComponent<engine::Button>();
}

void BuildStats(engine::GameObject& canvas, MainCode_Gameplay& controller) {
    controller.m_HpBar = Bar(canvas, "HpBar", kStatsAt, kBarSize, kHp, HeartIcon());
    // The rows come out at y 480, 418 and 356 for hit points, shield and hat.
    controller.m_ShieldBar = Bar(canvas, "ShieldBar", kStatsAt - Vector2{0.0f, kBarRowStep}, kBarSize, kShield,
                                 engine::Sprite::Find("shield_2"));
    controller.m_HatBar = Bar(canvas, "HatBar", kStatsAt - Vector2{0.0f, 2.0f * kBarRowStep}, kBarSize, kHat,
                              engine::Sprite::Find("hat_2"));
}

void BuildLevel(engine::GameObject& canvas, MainCode_Gameplay& controller) {
    controller.txtLevel =
        &Label(canvas, "txtLevel", {0.0f, 485.0f}, {600.0f, 80.0f}, 64.0f, engine::TextAnchor::MiddleCenter);
    controller.m_EnemyBar =
        Bar(canvas, "EnemyBar", {30.0f, 415.0f}, {420.0f, 36.0f}, kEnemy, engine::Sprite::Find("soldier_head"));
    // The bar shows only how far the level has come; its number would repeat the level label.
    controller.m_EnemyBar.txtValue->gameObject().SetActive(false);
    // Marks the bar as having no number, so code that writes bar values must check this pointer
    // first.
    controller.m_EnemyBar.txtValue = nullptr;
}

void BuildScoreAndPause(engine::GameObject& canvas, MainCode_Gameplay& controller) {
    engine::Text& score = Label(canvas, "txtScore", {470.0f, 485.0f}, {560.0f, 80.0f}, 58.0f,
                                engine::TextAnchor::MiddleRight, kGold, Shade(kBlood, 0.8f));
    // Sits on the label's own object, so only the score is scaled. No hiding time is set here, in
    // contrast to the headshot label.
    auto& punch = score.gameObject().AddComponent<PunchIn>();
    punch.fromScale = 1.25f;
    punch.seconds = 0.2f;
    controller.txtScore = &score;
    engine::Button& pause = RoundButton(canvas, "buPause", {865.0f, 470.0f}, kPauseRadius, kWood);
    Picture(pause.gameObject(), "icon", PauseIcon(), {0.0f, 3.0f}, {64.0f, 64.0f});
    // No action is attached here; the controller gets the button and decides what a press does.
    controller.buPause = &pause;
}

void BuildShieldButton(engine::GameObject& canvas, MainCode_Gameplay& controller) {
    // A plain image without a Button, since it answers to being held and let go, not to a click.
    engine::GameObject& button =
        Element(canvas, "shieldAll", {-810.0f, -410.0f}, {2.0f * kShieldRadius, 2.0f * kShieldRadius});
    auto& face = button.AddComponent<engine::Image>();
    face.sprite(RoundFace(kShieldRadius, kShield));
    // The first child carries the shield's points.
    Label(button, "points", {0.0f, -kShieldRadius * 0.62f}, {160.0f, 60.0f}, 50.0f, engine::TextAnchor::MiddleCenter);
    // Must be added after the label, which would otherwise lose its place as first child.
    Picture(button, "icon", engine::Sprite::Find("shield_2"), {0.0f, 18.0f}, {120.0f, 120.0f});
    controller.shieldAll = &button;
    // The hook is a replaceable function and may be unset; then the shield button is drawn but
    // nothing is attached to it. The two callbacks hold the controller by reference, so it has to
    // outlive the button.
    if (HoldButtonLink::AddHoldButton) {
        HoldButtonLink::AddHoldButton(
            button, [&controller] { controller.holdShieldAll(); }, [&controller] { controller.releaseShidleAll(); });
    }
}

void BuildHeadshot(engine::GameObject& canvas, MainCode_Gameplay& controller) {
    engine::GameObject& root = Element(canvas, "objHeadshot", {0.0f, 200.0f}, {900.0f, 200.0f});
    // Created before the label so that the rays lie behind the text.
    engine::Image& rays = Picture(root, "rays", Rays(), {}, {420.0f, 420.0f});
    auto& turn = root.AddComponent<Roration>();
    // The component lives on the root but is pointed at the rays, so they turn while the label
    // stays upright.
    turn.m_tran = &rays.transform();
    turn.fSpeed = 1.5f;
    Label(root, "label", {}, {900.0f, 200.0f}, 120.0f, engine::TextAnchor::MiddleCenter, kGold, kBlood)
        .outline()
        .distance = {5.0f, -5.0f};
    auto& punch = root.AddComponent<PunchIn>();
    punch.fromScale = 2.2f;
    punch.seconds = 0.3f;
    // Makes the label put itself away, so whoever shows it needs no timer.
    punch.hideAfterSeconds = BattleHud::kHeadshotSeconds;
    // Switched off once it is fully built; it waits hidden until it is activated.
    root.SetActive(false);
    controller.objHeadshot = &root;
}

// The support bar "Button": child 0 its backing, child 1 the four buttons, child 2 the hint at the volley button.
void BuildSupports(engine::GameObject& canvas) {
    using SUPPORT = TheEnumManager::SUPPORT;
    // Four steps of 170 plus 40 make it 720 wide; the backing is 20 narrower.
    engine::GameObject& bar = Element(canvas, "Button", kSupportsAt, {4.0f * kSupportStep + 40.0f, 220.0f});
    auto& manager = bar.AddComponent<TheSupportManager>();
    // Children take their index from the order of creation, so backing, supports and hint must be
    // made in this sequence.
    auto& backing = Element(bar, "backing", {}, {4.0f * kSupportStep + 20.0f, 2.0f * kSupportRadius + 28.0f})
                        .AddComponent<engine::Image>();
    backing.color({0.12f, 0.09f, 0.08f, 0.45f});
    // Half of the backing's height of 168, which rounds its ends completely.
    backing.cornerRadius(kSupportRadius + 14.0f);
    backing.raycastTarget(false);
    engine::GameObject& buttons = Element(bar, "supports", {}, {4.0f * kSupportStep, 2.0f * kSupportRadius});
    // This list and the two below are read with the same index, so a support must be moved or
    // added in all three, and the loop count with them.
    const SUPPORT order[] = {SUPPORT::supper_arrow, SUPPORT::freeze, SUPPORT::more_hp, SUPPORT::shield};
    const Color faces[] = {kGold, {0.45f, 0.80f, 0.95f, 1.0f}, {0.35f, 0.80f, 0.40f, 1.0f}, kShield};
    const char* icons[] = {"support_supper_arrow", "support_freeze", "support_more_hp", "support_shield"};
    for (int i = 0; i < 4; ++i) {
        // Centres the row on the bar: the offsets are -255, -85, 85 and 255.
        const Vector2 at{(static_cast<float>(i) - 1.5f) * kSupportStep, 0.0f};
        engine::Button& button =
            RoundButton(buttons, std::string("bu_") + icons[i], at, kSupportRadius, Shade(faces[i], 0.9f));
        Picture(button.gameObject(), "icon", engine::Sprite::Find(icons[i]), {0.0f, 6.0f},
                {1.3f * kSupportRadius, 1.3f * kSupportRadius});
        TheSupportManager::UnitSupport unit;
        unit.eSupport = order[i];
        // The overlay sweeps away clockwise from the top as the cooldown runs out.
        unit.imaBlack = &Element(button.gameObject(), "black", {}, {2.0f * kSupportRadius, 2.0f * kSupportRadius})
                             .AddComponent<engine::Image>();
        // The same radius as the button, so the dark disc covers the face exactly; at partial
        // alpha the icon stays visible underneath.
        unit.imaBlack->sprite(MakeSprite("hud_support_black", {Circle({}, kSupportRadius, {0.0f, 0.0f, 0.0f, 0.62f})}));
        unit.imaBlack->fillMethod(engine::Image::FillMethod::Radial360);
        // Keeps the overlay from swallowing presses on the button below it.
        unit.imaBlack->raycastTarget(false);
        unit.txtValue = &Label(button.gameObject(), "value", {kSupportRadius * 0.55f, -kSupportRadius * 0.6f},
                               {90.0f, 56.0f}, 44.0f, engine::TextAnchor::MiddleCenter);
        unit.buActive = &button;
        // Stored as a copy, so the unit's pointers must all be set before this line. The list
        // order matches the buttons from left to right.
        manager.LIST_SUPPORT.push_back(unit);
    }
    // Uses the offset of button 0, -1.5 steps or -255, which places the hint above the volley
    // button. Moving that support means moving the hint too.
    engine::GameObject& hint =
        Element(bar, "hint", {-1.5f * kSupportStep, 2.0f * kSupportRadius + 30.0f}, {520.0f, 110.0f});
    Picture(hint, "arrow",
            MakeSprite("hud_hint_arrow", {Polygon({{-26.0f, 20.0f}, {26.0f, 20.0f}, {0.0f, -24.0f}}, kGold)}),
            {0.0f, -58.0f}, {60.0f, 50.0f});
    Label(hint, "label", {0.0f, 10.0f}, {520.0f, 80.0f}, 46.0f, engine::TextAnchor::MiddleCenter, kGold, kBlood)
        .text("Free volley!");
    auto& punch = hint.AddComponent<PunchIn>();
    punch.fromScale = 1.4f;
    punch.seconds = 0.3f;
    hint.SetActive(false);
}

}  // namespace

// The controller's pointers are filled by the time this returns, apart from the supports, which
// the bar's manager keeps. The controller must outlive the canvas because of the shield callbacks.
engine::GameObject& BattleHud::Build(MainCode_Gameplay& controller) {
    engine::GameObject& canvas = engine::GameObject::Create("HudCanvas");
    engine::AddCanvas(canvas, kCanvasSortingOrder);
    BuildStats(canvas, controller);
    BuildLevel(canvas, controller);
    BuildScoreAndPause(canvas, controller);
    BuildShieldButton(canvas, controller);
    BuildSupports(canvas);
    BuildHeadshot(canvas, controller);
    return canvas;
}

void BattleHud::BuildClouds() {
    // One sprite is shared by all three clouds; it is const, so none can change it for the others.
    const std::shared_ptr<const engine::Sprite> puff = CloudPuff();
    for (const Vector2 at : {Vector2{-6.0f, 4.4f}, Vector2{3.5f, 4.9f}, Vector2{9.0f, 3.9f}}) {
        engine::GameObject& cloud = engine::GameObject::Create("Cloud");
        cloud.transform().position({at.x, at.y, 0.0f});
        auto& renderer = cloud.AddComponent<engine::SpriteRenderer>();
        renderer.sprite(puff);
        // Far below the orders of the battle effects, which keeps the clouds in the backdrop.
        renderer.sortingOrder(-984);
        cloud.AddComponent<Cloud>();
    }
}

}  // namespace game
