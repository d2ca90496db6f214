/*
 * Draws the tutorial's pictures in code, as lists of simple shapes turned into sprites. The
 * functions that return Shapes build up each figure from back to front, since a later shape covers
 * an earlier one, and Inked puts a dark outline round a group. TutorialArt's public functions wrap
 * the lists with Make and keep the finished sprite, except for the scenery, which depends on the
 * size asked for. Place then puts a sprite on the canvas by its own origin.
 */
#include "frontend/windows/TutorialArt.hpp"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteShapes.hpp"
#include "engine/ui/Image.hpp"
#include "frontend/WindowKit.hpp"

namespace game {

namespace {

using engine::Capsule;
using engine::Circle;
using engine::Color;
using engine::Ellipse;
using engine::Inked;
using engine::Lighten;
using engine::Polygon;
using engine::RoundRect;
using engine::Shade;
using engine::SpriteShape;
using engine::Vector2;
using Shapes = std::vector<SpriteShape>;

// Splits a 0xRRGGBB value into channels from 0 to 1. For 0xF0C040 red is 240 / 255 = 0.94, green
// 192 / 255 = 0.75 and blue 64 / 255 = 0.25. Alpha is a separate argument, and bits above the
// lowest 24 are ignored.
constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// The characters' own ink and materials, so the picture sits beside them.
constexpr Color kInk = Hex(0x24160E);
constexpr Color kSkin = Hex(0xE8B88A);
constexpr Color kSkinTan = Hex(0xD39A6A);
constexpr Color kHair = Hex(0x6B4226);
constexpr Color kTunicRed = Hex(0xC02A24);
constexpr Color kTunicGreen = Hex(0x3F8A3A);
constexpr Color kTrousers = Hex(0x5E4A36);
constexpr Color kBoot = Hex(0x4A2C19);
constexpr Color kLeather = Hex(0x5E3A1F);
constexpr Color kGold = Hex(0xF0C040);
constexpr Color kWood = Hex(0xA8743F);
constexpr Color kIron = Hex(0x8D939B);
constexpr Color kSteel = Hex(0xBCC8D4);
constexpr Color kStone = Hex(0x8C857A);
constexpr Color kGrass = Hex(0x6DB33F);
constexpr Color kGlove = Hex(0xFFFFFF);

// Thicker than on the battlefield: the picture is small on a phone.
constexpr float kRing = 0.05f;
constexpr float kBack = 0.78f;  // the far limbs and the shadowed side

void Append(Shapes& to, const Shapes& shapes) { to.insert(to.end(), shapes.begin(), shapes.end()); }

// The part of a circle on one side of the chord between the angles `from` and `to` (degrees, counter-clockwise).
SpriteShape Segment(Vector2 center, float radius, float from, float to, Color color) {
    constexpr int kSteps = 14;
    std::vector<Vector2> points;
    for (int i = 0; i <= kSteps; ++i) {
        // Fourteen steps give fifteen points, both ends included, and the polygon closes itself
        // with the straight chord. From 0 to 180 this yields an upper half disc. Angles may run
        // past 360, as cosine and sine repeat, so 250 to 400 crosses the +x axis without a break.
        const float a = (from + (to - from) * static_cast<float>(i) / kSteps) * engine::kDeg2Rad;
        points.push_back(center + Vector2{std::cos(a), std::sin(a)} * radius);
    }
    return Polygon(std::move(points), color);
}

// Takes the list by value and moves it on, so a freshly built list reaches the sprite without
// being copied.
std::shared_ptr<const engine::Sprite> Make(const char* name, Shapes shapes) {
    return std::make_shared<const engine::Sprite>(name, Vector2{}, std::move(shapes));
}

// Who wears what.
struct Outfit {
    Color tunic;
    Color skin;
};

// One leg and its boot, without an outline; the callers ink the result so that both parts share
// one. The boot reaches 0.24 in front of footX and 0.18 behind it, which makes the toe point to
// +x. The sole is at y = 0, the ground line of the figure.
Shapes Leg(float hipX, float footX, float shade) {
    return {Capsule({hipX, 0.95f}, {footX, 0.26f}, 0.12f, Shade(kTrousers, shade)),
            RoundRect({footX - 0.18f, 0.0f}, {footX + 0.24f, 0.27f}, 0.1f, Shade(kBoot, shade))};
}

// Tunic, skirt and belt, the back half in shadow.
Shapes Torso(const Outfit& outfit) {
    // Skirt and chest are inked in one call so that they read as a single outline. The shadow,
    // belt, buckle and highlight come afterwards and carry no outline of their own.
    Shapes s = Inked({Polygon({{-0.37f, 0.68f}, {0.39f, 0.68f}, {0.31f, 1.1f}, {-0.31f, 1.1f}}, outfit.tunic),
                      RoundRect({-0.31f, 0.85f}, {0.31f, 1.74f}, 0.18f, outfit.tunic)},
                     kRing, kInk);
    s.push_back(Polygon({{-0.34f, 0.71f}, {-0.1f, 0.71f}, {-0.1f, 1.66f}, {-0.18f, 1.72f}, {-0.28f, 1.6f}},
                        Shade(outfit.tunic, kBack)));
    s.push_back(RoundRect({-0.33f, 0.98f}, {0.33f, 1.1f}, 0.03f, kLeather));
    s.push_back(RoundRect({0.06f, 0.95f}, {0.19f, 1.13f}, 0.03f, kGold));
    s.push_back(RoundRect({0.06f, 1.3f}, {0.24f, 1.62f}, 0.08f, Lighten(outfit.tunic, 0.18f)));
    return s;
}

// Neck, skull, ear and nose; the face looks to +x.
Shapes Head(const Outfit& outfit, const Shapes& headgear) {
    const Vector2 c{0.06f, 2.08f};
    Shapes silhouette{Capsule({0.02f, 1.7f}, {0.05f, 1.88f}, 0.09f, Shade(outfit.skin, 0.86f)),
                      Circle(c, 0.29f, outfit.skin),
                      Polygon({{0.32f, 2.12f}, {0.41f, 2.0f}, {0.32f, 1.97f}}, outfit.skin)};
    // The headgear joins the outline with the skull, so hair or a helmet gets the same ink edge.
    // It must be added before the ear and eye below, which would otherwise be hidden under it.
    Append(silhouette, headgear);
    Shapes s = Inked(silhouette, kRing, kInk);
    s.push_back(Ellipse({-0.05f, 2.04f}, {0.06f, 0.085f}, Shade(outfit.skin, 0.82f)));
    s.push_back(Ellipse({0.22f, 2.07f}, {0.034f, 0.05f}, kInk));
    return s;
}

// The sleeve covers the upper arm and the forearm is bare, ending in a round hand. Callers pass
// kBack as the shade for the far arm and 1 for the near one.
Shapes Arm(Vector2 shoulder, Vector2 elbow, Vector2 hand, float shade, const Outfit& outfit) {
    return Inked(
        {Capsule(shoulder, elbow, 0.11f, Shade(outfit.tunic, shade)),
         Capsule(elbow, hand, 0.085f, Shade(outfit.skin, shade)), Circle(hand, 0.115f, Shade(outfit.skin, shade))},
        kRing, kInk);
}

Shapes RoundShield(Vector2 c) {
    Shapes s = Inked({Circle(c, 0.42f, Shade(kWood, 0.62f))}, kRing, kInk);
    s.push_back(Circle(c, 0.35f, kWood));
    s.push_back(Segment(c, 0.35f, 200.0f, 340.0f, Shade(kWood, 0.84f)));
    // Seams between the planks. At 0.12 from the centre the face of radius 0.35 reaches about 0.33
    // up and down, so seams of 0.31 stay inside the rim.
    for (float dx : {-0.12f, 0.12f})
        s.push_back(engine::Line({c + Vector2{dx, -0.31f}, c + Vector2{dx, 0.31f}}, 0.03f, Shade(kWood, 0.6f)));
    s.push_back(Ellipse(c + Vector2{-0.17f, 0.2f}, {0.09f, 0.045f}, Lighten(kWood, 0.35f), 35.0f));
    s.push_back(Circle(c, 0.11f, kInk));
    s.push_back(Circle(c, 0.08f, kIron));
    s.push_back(Circle(c + Vector2{-0.025f, 0.03f}, 0.03f, Lighten(kIron, 0.5f)));
    return s;
}

// The order sets the depth: ground shadow, far leg, far arm, near leg, torso, head, shield. The
// torso has to follow the limbs because it hides their upper ends. The raised far hand ends at
// TutorialArt::kWarriorHand, so a change to that constant moves the hand too. No near arm is
// drawn; the shield fills its place.
Shapes WarriorShapes() {
    const Outfit outfit{kTunicRed, kSkin};
    Shapes s{Ellipse({0.0f, 0.02f}, {0.62f, 0.09f}, Hex(0x000000, 0.22f))};
    Append(s, Inked(Leg(-0.12f, -0.2f, kBack), kRing, kInk));
    Append(s, Arm({-0.1f, 1.6f}, {-0.42f, 1.98f}, TutorialArt::kWarriorHand, kBack, outfit));
    Append(s, Inked(Leg(0.1f, 0.16f, 1.0f), kRing, kInk));
    Append(s, Torso(outfit));
    // Cropped hair falling to the brow, and a full beard.
    const Vector2 c{0.06f, 2.08f};
    Append(s, Head(outfit,
                   {Segment(c, 0.31f, 25.0f, 205.0f, kHair), Segment({0.08f, 2.04f}, 0.3f, 190.0f, 350.0f, kHair)}));
    s.push_back(Segment(c, 0.28f, 120.0f, 205.0f, Shade(kHair, kBack)));
    s.push_back(Capsule({0.25f, 1.92f}, {0.32f, 1.92f}, 0.016f, Shade(kHair, 0.5f)));
    Append(s, RoundShield({0.3f, 1.28f}));
    return s;
}

Shapes LevelledSpear() {
    // The blade starts at x = 1.04 while the shaft runs to 1.1, and being drawn later it covers
    // the joint. The ring is thinned to 0.05 * 0.8 = 0.04 for the slender parts.
    Shapes s = Inked({Capsule({-0.75f, 1.36f}, {1.1f, 1.46f}, 0.04f, kWood),
                      Polygon({{1.04f, 1.38f}, {1.38f, 1.47f}, {1.04f, 1.56f}}, kSteel)},
                     kRing * 0.8f, kInk);
    s.push_back(Polygon({{1.06f, 1.47f}, {1.38f, 1.47f}, {1.06f, 1.55f}}, Lighten(kSteel, 0.5f)));
    return s;
}

// Built looking to +x from the same parts as the warrior, then turned round at the end. The spear
// is added after the body and before the near arm, so the near hand at (0.48, 1.43) closes over a
// shaft that passes there at a height of about 1.43.
Shapes EnemyShapes() {
    const Outfit outfit{kTunicGreen, kSkinTan};
    Shapes s{Ellipse({0.0f, 0.02f}, {0.62f, 0.09f}, Hex(0x000000, 0.22f))};
    Append(s, Inked(Leg(-0.12f, -0.2f, kBack), kRing, kInk));
    Append(s, Arm({-0.08f, 1.58f}, {0.04f, 1.3f}, {0.3f, 1.4f}, kBack, outfit));
    Append(s, Inked(Leg(0.1f, 0.16f, 1.0f), kRing, kInk));
    Append(s, Torso(outfit));
    // A bronze helmet with a brim, its back in shadow.
    const Vector2 c{0.06f, 2.1f};
    Append(s, Head(outfit, {Segment(c, 0.33f, 0.0f, 180.0f, kGold),
                            RoundRect({-0.31f, 2.05f}, {0.44f, 2.15f}, 0.04f, Shade(kGold, 0.74f))}));
    s.push_back(Segment(c, 0.3f, 100.0f, 180.0f, Shade(kGold, 0.8f)));
    s.push_back(Ellipse({0.2f, 2.3f}, {0.08f, 0.04f}, Lighten(kGold, 0.55f), -30.0f));
    s.push_back(Capsule({0.15f, 2.02f}, {0.28f, 1.99f}, 0.02f, kInk));
    s.push_back(Capsule({0.24f, 1.9f}, {0.35f, 1.89f}, 0.026f, Shade(kHair, 0.6f)));
    Append(s, LevelledSpear());
    Append(s, Arm({0.08f, 1.6f}, {0.2f, 1.32f}, {0.48f, 1.43f}, 1.0f, outfit));
    // Turns the whole figure to face -x, bringing the spear point from 1.38 to -1.38. This has to
    // stay the last step, as a shape added after it would not be mirrored.
    for (SpriteShape& shape : s) shape = engine::MirroredX(shape);
    return s;
}

Shapes PlatformShapes() {
    // The origin lies where the stone meets the grass, in the middle of the width. The grass strip
    // is listed second so that it covers the flat top edge of the stone.
    Shapes s = Inked(
        {Polygon({{-0.85f, 0.0f}, {0.85f, 0.0f}, {0.62f, -0.32f}, {0.15f, -0.56f}, {-0.35f, -0.48f}, {-0.7f, -0.25f}},
                 kStone),
         RoundRect({-0.9f, -0.07f}, {0.9f, 0.1f}, 0.07f, kGrass)},
        kRing, kInk);
    s.push_back(Polygon({{-0.5f, -0.36f}, {0.55f, -0.3f}, {0.15f, -0.55f}, {-0.35f, -0.47f}}, Shade(kStone, 0.74f)));
    s.push_back(Circle({-0.3f, -0.2f}, 0.05f, Shade(kStone, 0.7f)));
    s.push_back(Circle({0.35f, -0.16f}, 0.04f, Shade(kStone, 0.7f)));
    s.push_back(RoundRect({-0.86f, 0.03f}, {0.86f, 0.1f}, 0.035f, Lighten(kGrass, 0.28f)));
    return s;
}

// A puff of three circles, its underside in shade.
void Cloud(Shapes& s, Vector2 at, float size) {
    const Vector2 parts[] = {{-0.55f, 0.0f}, {0.05f, 0.22f}, {0.6f, 0.02f}};
    const float radii[] = {0.42f, 0.58f, 0.4f};
    for (int i = 0; i < 3; ++i)
        s.push_back(Circle(at + (parts[i] + Vector2{0.0f, -0.12f}) * size, radii[i] * size, Hex(0xDCE9F5)));
    // The white circles need a loop of their own, after all the shaded ones. In a shared loop the
    // shade of one puff would fall across the white of the puff before it.
    for (int i = 0; i < 3; ++i) s.push_back(Circle(at + parts[i] * size, radii[i] * size, Hex(0xFFFFFF)));
}

// The picture is centred on the origin and its measures are fractions of `size`. `groundTop` is
// the height of the grass in the same coordinates: for a height of 1000 and a ground at -100, the
// earth begins at -190. It must stay above -0.41 of the height, or the earth would have no room
// over the lower edge.
Shapes SceneryShapes(Vector2 size, float groundTop) {
    const float hw = size.x * 0.5f;
    const float hh = size.y * 0.5f;
    const Color hill = Hex(0x9CCB74);
    Shapes s;
    // Low in the sky, clear of the arc the dots draw.
    Cloud(s, {-0.22f * size.x, groundTop + 0.36f * size.y}, 0.1f * size.y);
    Cloud(s, {0.06f * size.x, groundTop + 0.5f * size.y}, 0.075f * size.y);
    // Two rolling hills, the far one paler.
    const float line = 0.008f * size.y;
    // Both hills are ellipses centred on the ground line, and the grass drawn later hides their
    // lower halves. They also run past the sides: this one reaches -0.2 - 0.36 = -0.56 of the
    // width, where the picture's edge is at -0.5.
    Append(s, Inked({Ellipse({-0.2f * size.x, groundTop}, {0.36f * size.x, 0.34f * size.y}, Lighten(hill, 0.3f))}, line,
                    Shade(hill, 0.7f)));
    Append(s, Inked({Ellipse({0.3f * size.x, groundTop}, {0.3f * size.x, 0.26f * size.y}, hill)}, line,
                    Shade(hill, 0.62f)));
    // Grass over earth, each with its ink edge on top.
    const float dirtTop = groundTop - 0.09f * size.y;
    // The bands reach down to the lower edge and are stacked, each covering all but the top of the
    // one before. A slightly taller dark band therefore leaves just a thin ink line showing, and
    // changing the order would bury it.
    s.push_back(RoundRect({-hw, -hh}, {hw, groundTop + 1.4f * line}, 0.5f, Shade(kGrass, 0.45f)));
    s.push_back(RoundRect({-hw, -hh}, {hw, groundTop}, 0.5f, kGrass));
    s.push_back(RoundRect({-hw, groundTop - 0.03f * size.y}, {hw, groundTop}, 0.5f, Lighten(kGrass, 0.22f)));
    s.push_back(RoundRect({-hw, -hh}, {hw, dirtTop + line}, 0.5f, Shade(kWood, 0.5f)));
    s.push_back(RoundRect({-hw, -hh}, {hw, dirtTop}, 0.5f, Shade(kWood, 0.86f)));
    for (float x : {-0.4f, -0.12f, 0.16f, 0.43f})
        s.push_back(
            Ellipse({x * size.x, dirtTop - 0.08f * size.y}, {0.025f * size.x, 0.02f * size.y}, Shade(kWood, 0.66f)));
    return s;
}

// A disc of radius 1, so the scale given to Place is the dot's radius on the canvas. The lightest
// circle is raised by 0.1 and reaches 0.72, still within the 0.76 one, which leaves a shaded
// crescent below.
Shapes DotShapes() {
    return {Circle({}, 1.0f, kInk), Circle({}, 0.76f, Shade(kGlove, 0.8f)), Circle({0.0f, 0.1f}, 0.62f, kGlove)};
}

Shapes FingerShapes() {
    // The ring of the press, round the fingertip.
    std::vector<Vector2> ring;
    // Stops at 31 because the line is drawn closed; a point at 360 degrees would repeat the first.
    for (int i = 0; i < 32; ++i) {
        const float a = static_cast<float>(i) / 32.0f * 360.0f * engine::kDeg2Rad;
        ring.push_back(Vector2{std::cos(a), std::sin(a)} * 0.42f);
    }
    Shapes s = Inked({engine::Line(ring, 0.08f, Hex(0xFFFFFF, 0.95f), true)}, 0.04f, kInk);
    const Color shade = Hex(0xD5DCE6);
    // The finger's rounded end reaches y = -0.12 + 0.13 = 0.01, so the tip touches the origin,
    // which is also the ring's centre. Placing the sprite at a spot therefore makes it point
    // exactly there.
    Append(s, Inked({Capsule({0.03f, -0.12f}, {0.18f, -0.7f}, 0.13f, kGlove),
                     Ellipse({0.44f, -0.98f}, {0.37f, 0.34f}, kGlove, -20.0f), Circle({0.42f, -0.64f}, 0.13f, kGlove),
                     Circle({0.63f, -0.74f}, 0.12f, kGlove), Capsule({0.14f, -0.98f}, {-0.1f, -0.76f}, 0.11f, kGlove),
                     Capsule({0.58f, -1.34f}, {0.84f, -1.14f}, 0.15f, WindowKit::Colors::info)},
                    0.06f, kInk));
    // The far side of the hand turned from the light.
    s.push_back(Segment({0.44f, -0.98f}, 0.3f, 250.0f, 400.0f, shade));
    s.push_back(Capsule({0.16f, -0.3f}, {0.22f, -0.62f}, 0.05f, shade));
    return s;
}

}  // namespace

// The sprite is built on the first call and kept in a function-local static. Later calls return
// another shared pointer to the same one, so it lasts until the program ends.
std::shared_ptr<const engine::Sprite> TutorialArt::Warrior() {
    static const auto sprite = Make("tutorial_warrior", WarriorShapes());
    return sprite;
}

std::shared_ptr<const engine::Sprite> TutorialArt::Enemy() {
    static const auto sprite = Make("tutorial_enemy", EnemyShapes());
    return sprite;
}

std::shared_ptr<const engine::Sprite> TutorialArt::Platform() {
    static const auto sprite = Make("tutorial_platform", PlatformShapes());
    return sprite;
}

// Not kept like the others, because the shapes depend on the arguments. Each call builds a new
// sprite, so callers should hold on to the result and not ask again every frame.
std::shared_ptr<const engine::Sprite> TutorialArt::Scenery(Vector2 size, float groundY) {
    return Make("tutorial_scenery", SceneryShapes(size, groundY));
}

std::shared_ptr<const engine::Sprite> TutorialArt::Dot() {
    static const auto sprite = Make("tutorial_dot", DotShapes());
    return sprite;
}

std::shared_ptr<const engine::Sprite> TutorialArt::Finger() {
    static const auto sprite = Make("tutorial_finger", FingerShapes());
    return sprite;
}

// `at` is where the sprite's own origin goes, not the centre of its box. With bounds from (-1,
// -0.6) to (1, 0.2) and a scale of 100, the middle is (0, -0.2), so a box of 200 by 80 is centred
// 20 below `at`. This lets a figure be placed by its feet and the finger by its tip. The sprite
// must not be null, as its bounds are read at once.
engine::Image& TutorialArt::Place(engine::GameObject& parent, const char* name,
                                  const std::shared_ptr<const engine::Sprite>& sprite, Vector2 at, float scale) {
    const engine::SpriteBounds& bounds = sprite->bounds();
    const Vector2 middle = (bounds.min + bounds.max) * 0.5f;
    auto& image =
        WindowKit::Element(parent, name, at + middle * scale, bounds.size() * scale).AddComponent<engine::Image>();
    image.sprite(sprite);
    // The art is only for show, so it must not catch presses meant for the controls around it.
    image.raycastTarget(false);
    return image;
}

}  // namespace game
