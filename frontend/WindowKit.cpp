/*
 * Builds popup windows in code: a panel with a backdrop and a board, then the ribbon, buttons,
 * icons, tiles and labels placed on it. The builders create child objects through Element or Fill,
 * which do the layout, and add images, texts and buttons to them. Button, board and ribbon faces
 * come from functions that describe a sprite as stacked shapes and share it through one cache.
 * MakeWindow has to run first, since the ribbon and the close button are placed from the Window it
 * returns. Click actions are left to the caller, who gets the buttons back by reference.
 */
#include "frontend/WindowKit.hpp"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#include "engine/anim/AnimationLibrary.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteShapes.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "frontend/BilingualText.hpp"
#include "frontend/UiIcons.hpp"
#include "frontend/buttonExtension.hpp"
#include "frontend/localisation/multiLangConst.hpp"
#include "frontend/localisation/multiLangHandler.hpp"

namespace game {

namespace {

using engine::Color;
using engine::SpriteShape;
using engine::SpriteShapeType;
using engine::Vector2;

constexpr float kPressedScale = 0.94f;
constexpr float kRibbonHeight = 124.0f;
constexpr float kCloseRadius = 56.0f;
constexpr float kTileSize = 150.0f;

using engine::Circle;
using engine::Lighten;
using engine::Polygon;
using engine::RoundRect;
using engine::Shade;

// A rounded rectangle of `size` centred on the origin, shrunk by `inset` on every side.
SpriteShape Inset(Vector2 size, float inset, float radius, Color color, float raiseBottom = 0.0f) {
    // The corner radius shrinks with the inset, so nested outlines stay parallel around the
    // corners: radius 44 at inset 12 becomes 32. `raiseBottom` lifts the lower edge alone, which
    // leaves a strip of the shape underneath visible as a lip.
    const Vector2 half = size * 0.5f;
    return RoundRect({-half.x + inset, -half.y + inset + raiseBottom}, {half.x - inset, half.y - inset}, radius - inset,
                     color);
}

// Joins the kind and the values into a cache key, for example "board:800.000:600.000". Values that
// agree to three decimals give the same key and therefore share one sprite.
std::string Key(const char* kind, std::initializer_list<float> values) {
    std::string key = kind;
    char buffer[32];
    for (float v : values) {
        std::snprintf(buffer, sizeof buffer, ":%.3f", v);
        key += buffer;
    }
    return key;
}

// Generated sprites live for the run; the same few sizes come back in every window.
std::shared_ptr<const engine::Sprite> Cached(const std::string& key,
                                             const std::function<std::vector<SpriteShape>()>& shapes) {
    static std::map<std::string, std::shared_ptr<const engine::Sprite>> cache;
    // On a hit `shapes` is not called, so whatever the drawing depends on must be part of the key.
    // A value left out would return the first drawing made for every later variant.
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto sprite = std::make_shared<const engine::Sprite>(key, Vector2{}, shapes());
    cache.emplace(key, sprite);
    return sprite;
}

// Shared by the button builders so that all their buttons react to a press in the same way; the
// effect targets the button's own object, children included.
void PressLook(engine::GameObject& button) {
    auto& effect = button.AddComponent<buttonExtension>();
    effect.targetButton = &button;
    effect.clickEffect = buttonExtension::ClickEffect::scale;
    effect.clickScale = kPressedScale;
}

}  // namespace

engine::GameObject& WindowKit::Element(engine::GameObject& parent, const std::string& name, Vector2 position,
                                       Vector2 size) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetParent(&parent.transform(), false);
    auto& rect = engine::EnsureRectTransform(object);
    // Both anchors sit at the parent's middle, so `position` is an offset from that middle and
    // `size` is the full size, independent of the parent's.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.sizeDelta(size);
    rect.anchoredPosition(position);
    return object;
}

engine::GameObject& WindowKit::Fill(engine::GameObject& parent, const std::string& name, float inset) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetParent(&parent.transform(), false);
    auto& rect = engine::EnsureRectTransform(object);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With the anchors at the parent's corners, sizeDelta is the difference from the parent's
    // size: an inset of 20 gives -40 per axis, 20 on each side. An inset of 0 covers the parent
    // exactly.
    rect.sizeDelta({-2.0f * inset, -2.0f * inset});
    rect.anchoredPosition({});
    return object;
}

engine::Image& WindowKit::Box(engine::GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                              Color color, float radius) {
    auto& image = Element(parent, name, position, size).AddComponent<engine::Image>();
    image.color(color);
    image.cornerRadius(radius);
    // Boxes are decoration; as a press target one would block a control lying behind it.
    image.raycastTarget(false);
    return image;
}

engine::Image& WindowKit::Picture(engine::GameObject& parent, const std::string& name, std::string_view sprite,
                                  Vector2 position, Vector2 size, Color tint) {
    auto& image = Element(parent, name, position, size).AddComponent<engine::Image>();
    image.sprite(UiIcons::Find(sprite));
    image.preserveAspect(true);
    // Without its sprite the image would draw a plain rectangle; nothing is better than that.
    image.color(image.sprite() ? tint : Color::clear());
    // Icons lie on top of buttons, so a press has to pass through the picture to reach the button.
    image.raycastTarget(false);
    return image;
}

engine::Text& WindowKit::Label(engine::GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                               const LabelStyle& style, std::string_view text) {
    auto& label = Element(parent, name, position, size).AddComponent<engine::Text>();
    label.fontSize(style.size);
    label.color(style.color);
    label.alignment(style.anchor);
    label.bold(style.bold);
    // `outlineColor` has no effect unless `outline` is set.
    if (style.outline) {
        label.outline().enabled = true;
        label.outline().color = style.outlineColor;
        label.outline().distance = {2.5f, -2.5f};
    }
    label.text(text);
    return label;
}

// Shows the English value at once and leaves the key with a handler on the same object. Call it
// once per text, because each call adds another handler.
void WindowKit::BindKey(engine::Text& text, const std::string& key) {
    text.text(multiLangConst::GetValue("en", key));
    text.gameObject().AddComponent<multiLangHandler>().LangKey = key;
}

// For texts whose two versions are given in place instead of through a language key. The English
// one is shown from the start, and here too each call adds a component.
void WindowKit::BindBilingual(engine::Text& text, const std::string& en, const std::string& cn) {
    text.text(en);
    auto& bilingual = text.gameObject().AddComponent<BilingualText>();
    bilingual.en = en;
    bilingual.cn = cn;
}

WindowKit::Window WindowKit::MakeWindow(engine::GameObject& canvas, const std::string& name, Vector2 boardSize,
                                        const std::string& boardController) {
    // The Window holds plain pointers to objects in the canvas's hierarchy, so it must not be used
    // after the panel is destroyed.
    Window window;
    window.size = boardSize;
    window.panel = &Fill(canvas, name);
    // The backdrop takes every press that misses the board, so nothing under an open popup reacts.
    auto& backdrop = Fill(*window.panel, "backdrop").AddComponent<engine::Image>();
    backdrop.color(Colors::backdrop);
    // Created after the backdrop, so the board is the later sibling and lies in front of it; the
    // other way round the backdrop would cover the board and take its presses.
    window.board = &Element(*window.panel, "Board", {0.0f, -10.0f}, boardSize);
    auto& face = window.board->AddComponent<engine::Image>();
    face.sprite(BoardSprite(boardSize));
    auto& animator =
        window.board->AddComponent<engine::Animator>(engine::AnimationLibrary::Controller(boardController));
    // Popups open while the battle's clock is stopped.
    animator.updateMode(engine::AnimationUpdateMode::UnscaledTime);
    return window;
}

engine::Text& WindowKit::AddRibbon(const Window& window, float width) {
    // Centred 6 units below the board's top edge, so the band straddles that edge: on a board 600
    // high it sits at y = 294. The extra 200 and 26 make room for the tails that RibbonSprite
    // draws beyond the band.
    engine::GameObject& ribbon =
        Element(*window.board, "Ribbon", {0.0f, window.size.y * 0.5f - 6.0f}, {width + 200.0f, kRibbonHeight + 26.0f});
    auto& art = ribbon.AddComponent<engine::Image>();
    art.sprite(RibbonSprite(width, kRibbonHeight));
    art.raycastTarget(false);
    LabelStyle style;
    style.size = 60.0f;
    style.color = Color::white();
    style.bold = true;
    style.outline = true;
    style.outlineColor = Colors::ribbonInk;
    // The tails hang 26 units below the band, so the band's middle is 13 units above the middle of
    // the whole drawing. The title is raised by 18 to sit on the band and not between band and
    // tails.
    return Label(ribbon, "title", {0.0f, 18.0f}, {width - 60.0f, kRibbonHeight - 24.0f}, style);
}

engine::Button& WindowKit::AddCloseButton(const Window& window, const std::string& name) {
    // The centre is 34 units inside the corner and the radius is 56, so the button sticks out 22
    // units past both edges. On a 1000 by 600 board it is centred at (466, 266) and reaches x =
    // 522.
    const Vector2 corner{window.size.x * 0.5f - 34.0f, window.size.y * 0.5f - 34.0f};
    engine::GameObject& object = Element(*window.board, name, corner, {2.0f * kCloseRadius, 2.0f * kCloseRadius});
    auto& image = object.AddComponent<engine::Image>();
    image.sprite(CircleSprite(kCloseRadius, Colors::decline));
    auto& button = object.AddComponent<engine::Button>();
    PressLook(object);
    AddIcon(object, "icon_close", {0.0f, 2.0f}, 58.0f);
    return button;
}

engine::Button& WindowKit::MakeButton(engine::GameObject& parent, const std::string& name, Vector2 position,
                                      Vector2 size, Color face) {
    engine::GameObject& object = Element(parent, name, position, size);
    auto& image = object.AddComponent<engine::Image>();
    // The corner radius is 30% of the height up to 36: a button 100 high gets 30, and from a
    // height of 120 on it stays at 36.
    image.sprite(FaceSprite(size, std::min(size.y * 0.3f, 36.0f), face));
    auto& button = object.AddComponent<engine::Button>();
    PressLook(object);
    return button;
}

engine::Button& WindowKit::MakeRoundButton(engine::GameObject& parent, const std::string& name, Vector2 position,
                                           float radius, Color face, std::string_view icon, float iconShare) {
    engine::GameObject& object = Element(parent, name, position, {2.0f * radius, 2.0f * radius});
    object.AddComponent<engine::Image>().sprite(CircleSprite(radius, face));
    auto& button = object.AddComponent<engine::Button>();
    PressLook(object);
    // `iconShare` is a share of the diameter: radius 50 with 0.6 gives an icon of 60. The lift of
    // 2 centres it on the face disc, which CircleSprite also draws 2 units above the middle.
    AddIcon(object, icon, {0.0f, 2.0f}, 2.0f * radius * iconShare);
    return button;
}

engine::Text& WindowKit::AddButtonLabel(engine::Button& button, float fontSize, Vector2 offset, float widthShare) {
    // The button's object must have a RectTransform, as those made here do; the result is used
    // without a check. The size is read once, so a button resized later keeps the old label box. A
    // 300 by 100 button with a share of 0.8 gets a box of 240 by 80.
    const Vector2 size = button.gameObject().GetComponent<engine::RectTransform>()->size();
    LabelStyle style;
    style.size = fontSize;
    style.color = Color::white();
    style.bold = true;
    style.outline = true;
    return Label(button.gameObject(), "label", offset + Vector2{0.0f, 3.0f}, {size.x * widthShare, size.y * 0.8f},
                 style);
}

engine::Image& WindowKit::AddIcon(engine::GameObject& parent, std::string_view icon, Vector2 position, float size,
                                  Color tint) {
    // The box is square, but Picture keeps the sprite's proportions, so an oblong icon is fitted
    // inside it and not stretched.
    return Picture(parent, "icon", icon, position, {size, size}, tint);
}

engine::Button& WindowKit::MakeIconTile(engine::GameObject& parent, const std::string& name, Vector2 position,
                                        std::string_view icon, Color face, engine::Text** caption) {
    engine::Button& button = MakeButton(parent, name, position, {kTileSize, kTileSize}, face);
    AddIcon(button.gameObject(), icon, {0.0f, 4.0f}, kTileSize * 0.6f);
    LabelStyle style;
    style.size = 30.0f;
    style.color = Colors::inkSoft;
    style.bold = true;
    engine::Text& text =
        Label(button.gameObject(), "caption", {0.0f, -kTileSize * 0.5f - 34.0f}, {200.0f, 52.0f}, style);
    // `caption` may be null when the caller has no use for the text.
    if (caption) *caption = &text;
    return button;
}

std::shared_ptr<const engine::Sprite> WindowKit::FaceSprite(Vector2 size, float radius, Color base, bool shine) {
    // `shine` is not among the values, so the kind's name has to tell the two looks apart; with
    // one name the flat and the shining face would replace each other.
    return Cached(Key(shine ? "face" : "flatface", {size.x, size.y, radius, base.r, base.g, base.b, base.a}), [=] {
        // Rim and lip grow with the face but have a minimum, so they stay visible on small
        // buttons. A 300 by 100 face gets a rim of 4.5 and a lip of 7, which puts the body between
        // y = -38.5 and 45.5.
        const float rim = std::max(4.0f, std::min(size.x, size.y) * 0.045f);
        const float lip = std::max(6.0f, size.y * 0.07f);
        const Vector2 half = size * 0.5f;
        std::vector<SpriteShape> shapes;
        shapes.push_back(Inset(size, 0.0f, radius, Shade(base, 0.45f)));
        shapes.push_back(Inset(size, rim, radius, Shade(base, 0.72f)));
        shapes.push_back(Inset(size, rim, radius, base, lip));
        if (!shine) return shapes;
        // The light on the upper half, kept inside the body's corners.
        const float top = half.y - rim - 0.12f * size.y;
        // A tall face keeps a band of the height a button has, not a slab.
        const float bottom = std::max(-half.y + rim + lip + 4.0f, top - std::min(0.38f * size.y, 50.0f));
        shapes.push_back(RoundRect({-half.x + rim + 0.08f * size.x, bottom}, {half.x - rim - 0.08f * size.x, top},
                                   radius * 0.5f, Lighten(base, 0.28f)));
        return shapes;
    });
}

std::shared_ptr<const engine::Sprite> WindowKit::CircleSprite(float radius, Color base) {
    return Cached(Key("circle", {radius, base.r, base.g, base.b, base.a}), [=] {
        std::vector<SpriteShape> shapes;
        // Later discs cover earlier ones. At radius 56 the face reaches down to about -45 and the
        // darker disc to -51.4, while their tops nearly meet, so the shade shows as a lip at the
        // bottom. The radii scale with the button, but the shifts of -1 and 2 are fixed.
        shapes.push_back(Circle({}, radius, Shade(base, 0.45f)));
        shapes.push_back(Circle({0.0f, -1.0f}, radius * 0.9f, Shade(base, 0.72f)));
        shapes.push_back(Circle({0.0f, 2.0f}, radius * 0.84f, base));
        shapes.push_back(Circle({0.0f, radius * 0.28f}, radius * 0.46f, Lighten(base, 0.22f)));
        return shapes;
    });
}

std::shared_ptr<const engine::Sprite> WindowKit::BoardSprite(Vector2 size) {
    // The size alone is enough as a key because the board's colours are constants.
    return Cached(Key("board", {size.x, size.y}), [=] {
        const float radius = 44.0f;
        std::vector<SpriteShape> shapes;
        shapes.push_back(Inset(size, 0.0f, radius, {0.22f, 0.13f, 0.06f, 1.0f}));
        shapes.push_back(Inset(size, 6.0f, radius, {0.66f, 0.44f, 0.23f, 1.0f}));
        shapes.push_back(Inset(size, 12.0f, radius, Colors::wood));
        shapes.push_back(Inset(size, 26.0f, radius, {0.36f, 0.22f, 0.10f, 1.0f}));
        shapes.push_back(Inset(size, 30.0f, radius, Colors::parchmentDeep));
        // The same inset as the layer before but raised by 10, so a darker strip remains along the
        // bottom. The light area starts 30 units in from the sides and top and 40 from the bottom:
        // 940 by 530 on a 1000 by 600 board.
        shapes.push_back(Inset(size, 30.0f, radius, Colors::parchment, 10.0f));
        return shapes;
    });
}

std::shared_ptr<const engine::Sprite> WindowKit::RibbonSprite(float width, float height) {
    return Cached(Key("ribbon", {width, height}), [=] {
        const Color dark = Shade(Colors::ribbon, 0.72f);
        const Color fold = Shade(Colors::ribbon, 0.45f);
        const float w = width * 0.5f;
        const float h = height * 0.5f;
        // `tail` and `drop` make the drawing 200 wider and 26 higher than the band. AddRibbon adds
        // the same amounts to its element, so change them together.
        const float tail = 100.0f;
        const float drop = 26.0f;
        std::vector<SpriteShape> shapes;
        // Tails behind the band, one each side, folded under it.
        shapes.push_back(Polygon({{-w - tail, -h - drop},
                                  {-w + 30.0f, -h - drop},
                                  {-w + 30.0f, h - drop - 14.0f},
                                  {-w - tail + 26.0f, h - drop - 14.0f}},
                                 dark));
        shapes.push_back(Polygon({{w - 30.0f, -h - drop},
                                  {w + tail, -h - drop},
                                  {w + tail - 26.0f, h - drop - 14.0f},
                                  {w - 30.0f, h - drop - 14.0f}},
                                 dark));
        // The folds fill the triangles between the band's lower corners and the tails' inner ends,
        // which start 30 units inside the band.
        shapes.push_back(Polygon({{-w + 30.0f, -h - drop}, {-w + 30.0f, -h}, {-w, -h}}, fold));
        shapes.push_back(Polygon({{w - 30.0f, -h - drop}, {w, -h}, {w - 30.0f, -h}}, fold));
        shapes.push_back(RoundRect({-w, -h}, {w, h}, 16.0f, Shade(Colors::ribbon, 0.5f)));
        shapes.push_back(RoundRect({-w + 5.0f, -h + 5.0f}, {w - 5.0f, h - 5.0f}, 12.0f, dark));
        // The bottom starts at 14 where the layer below starts at 5, leaving 9 units of the dark
        // colour as the band's lower lip.
        shapes.push_back(RoundRect({-w + 5.0f, -h + 14.0f}, {w - 5.0f, h - 5.0f}, 12.0f, Colors::ribbon));
        shapes.push_back(
            RoundRect({-w + 18.0f, h * 0.25f}, {w - 18.0f, h - 14.0f}, 8.0f, Lighten(Colors::ribbon, 0.2f)));
        return shapes;
    });
}

}  // namespace game
