/*
 * Builds the screen-space UI in code: small helpers create and style elements, one builder per
 * widget assembles them under the canvas, and BuildSandboxUi returns references to the widgets
 * that others need. The builders add components and bind the labels those components write to, and
 * behaviour then runs in the components themselves. Positions use y upwards, so an element hung
 * from the top edge has a negative y. The toast is built before the reset button because the
 * button's action shows it.
 */
#include "tests/sandbox/SandboxUi.hpp"

#include <string>

#include "engine/anim/AnimationLibrary.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "tests/sandbox/CooldownButton.hpp"
#include "tests/sandbox/SandboxArt.hpp"
#include "tests/sandbox/SandboxToast.hpp"
#include "tests/sandbox/SoundBoard.hpp"

namespace spearstand::sandbox {
namespace {

using engine::Color;
using engine::Vector2;

constexpr Color kPanel{0.08f, 0.1f, 0.16f, 0.45f};
constexpr Color kInk{0.16f, 0.13f, 0.1f, 1.0f};

// One card of the item list. The sprite name also becomes the card object's name, and the shown
// name may hold a line break for a second language.
struct Item {
    const char* sprite;
    const char* name;
    bool longWeapon;  // drawn across the card
};

// A few of the catalogue's items, with the names the shop shows.
constexpr Item kItems[] = {
    {"weapon_defaul", "Weapon_1", true},
    {"weapon_4", "Weapon_4", true},
    {"weapon_8", "Weapon_8", false},
    {"weapon_12", "Weapon_12", false},
    {"hat_1", "Domed Helmet\n圆顶头盔", false},
    {"hat_4", "Horned Helm\n牛角盔", false},
    {"hat_6", "Crusader Helm\n十字军头盔", false},
    {"hat_8", "Golden Helm\n黄金头盔", false},
    {"shield_1", "Wooden Shield\n木盾", false},
    {"shield_3", "Round Iron Shield\n圆铁盾", false},
    {"shield_5", "Tower Shield\n塔盾", false},
    {"shield_8", "Golden Aegis\n黄金神盾", false},
};

// A UI element pinned at `anchor` of its parent, standing on `pivot`.
engine::GameObject& Element(engine::GameObject& parent, const char* name, Vector2 anchor, Vector2 pivot,
                            Vector2 position, Vector2 size) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetParent(&parent.transform(), false);
    engine::RectTransform& rect = engine::EnsureRectTransform(object);
    // Both anchors are the same point, so sizeDelta below is the element's real size and does not
    // follow the parent's. Equal anchor and pivot, as most callers pass, measure the position from
    // matching corners or edges.
    rect.SetAnchors(anchor, anchor);
    rect.pivot(pivot);
    rect.sizeDelta(size);
    rect.anchoredPosition(position);
    return object;
}

// A UI element covering its parent, less `inset` on every side.
engine::GameObject& Fill(engine::GameObject& parent, const char* name, float inset = 0.0f) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetParent(&parent.transform(), false);
    engine::RectTransform& rect = engine::EnsureRectTransform(object);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With anchors on opposite corners, sizeDelta is added to the parent's size: an inset of 10 in
    // a 196-unit button leaves 196 - 20 = 176. The margins are equal on both sides when the pivot
    // is centred.
    rect.sizeDelta({-2.0f * inset, -2.0f * inset});
    rect.anchoredPosition({0.0f, 0.0f});
    return object;
}

engine::Image& Panel(engine::GameObject& object, Color color, float cornerRadius, bool blocksPresses) {
    auto& image = object.AddComponent<engine::Image>();
    image.color(color);
    image.cornerRadius(cornerRadius);
    // Decides whether the panel catches presses. The thrower ignores a press that started over the
    // UI, so a panel that passes false here does not itself keep a drag from starting a throw.
    image.raycastTarget(blocksPresses);
    return image;
}

engine::Text& Label(engine::GameObject& object, const std::string& text, float size, Color color,
                    engine::TextAnchor alignment, bool bold = false) {
    auto& label = object.AddComponent<engine::Text>();
    label.text(text);
    label.fontSize(size);
    label.color(color);
    label.alignment(alignment);
    label.bold(bold);
    return label;
}

void BuildHeader(engine::GameObject& canvas) {
    // Top-left anchor and pivot: the panel's own corner sits 36 units right of and 28 below the
    // canvas corner. It ends at 28 + 84 = 112, which leaves 12 units before the hint at 124.
    engine::GameObject& title = Element(canvas, "Title", {0, 1}, {0, 1}, {36, -28}, {560, 84});
    Panel(title, kPanel, 20, false);
    engine::Text& titleText =
        Label(Fill(title, "Text", 24), "关卡 5 — Level 5", 50, Color::white(), engine::TextAnchor::MiddleLeft, true);
    titleText.shadow().enabled = true;

    engine::GameObject& hint = Element(canvas, "Hint", {0, 1}, {0, 1}, {36, -124}, {840, 100});
    Panel(hint, kPanel, 18, false);
    Label(Fill(hint, "Text", 22),
          "Drag anywhere to throw · click the figure · press the button\n拖动投掷 · 点击人偶 · 按下按钮", 28,
          Color::white(), engine::TextAnchor::MiddleLeft)
        .wrap(false);
}

void BuildCard(engine::GameObject& content, const Item& item) {
    // The position is left at zero because the list's layout group places the cards.
    engine::GameObject& card = Element(content, item.sprite, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {150, 188});
    Panel(card, {1.0f, 0.97f, 0.9f, 0.95f}, 16, true);
    // The square icon spans 70 to 174 units above the card's bottom (94 + 28, plus or minus 52),
    // and the name spans 8 to 68, so the two do not meet.
    engine::GameObject& icon = item.longWeapon ? Element(card, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 28}, {150, 40})
                                               : Element(card, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 28}, {112, 104});
    // Turned by 35 degrees, the 150 × 40 box is about 150·cos 35° + 40·sin 35° = 146 units wide,
    // which still fits the 150-unit card.
    if (item.longWeapon) icon.transform().localEulerAngles({0, 0, 35});
    auto& picture = icon.AddComponent<engine::Image>();
    picture.sprite(SpriteNamed(item.sprite));
    picture.preserveAspect(true);
    picture.raycastTarget(false);
    engine::GameObject& name = Element(card, "Name", {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 8}, {144, 60});
    Label(name, item.name, 20, kInk, engine::TextAnchor::MiddleCenter);
}

engine::ScrollRect& BuildItemList(engine::GameObject& canvas) {
    engine::GameObject& panel = Element(canvas, "Items", {1, 1}, {1, 1}, {-36, -28}, {860, 268});
    Panel(panel, kPanel, 22, true);
    engine::GameObject& header = Element(panel, "Header", {0, 1}, {0, 1}, {22, -6}, {816, 50});
    Label(header, "Armory 军械库  ·  drag to scroll", 26, Color::white(), engine::TextAnchor::MiddleLeft);

    // The viewport covers 12 to 212 units of the panel's 268, and the header takes 212 to 262, so
    // a change to either height has to be matched in the other.
    engine::GameObject& viewport = Element(panel, "Viewport", {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 12}, {836, 200});
    Panel(viewport, {1, 1, 1, 0.06f}, 14, true);  // presses between the cards still start a drag
    viewport.AddComponent<engine::RectMask>();
    auto& scroll = viewport.AddComponent<engine::ScrollRect>();
    scroll.horizontal(true);
    scroll.vertical(false);

    // Anchored and pivoted at the left edge, so that when the layout widens it, it grows to the
    // right and the first card stays in view.
    engine::GameObject& content = Element(viewport, "Content", {0.0f, 0.5f}, {0.0f, 0.5f}, {0, 0}, {836, 200});
    auto& layout = content.AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing(14);
    layout.padding({12, 12, 0, 0});
    // The 836 above is only a starting width. Twelve cards of 150 and eleven gaps of 14 need 1954
    // units before padding, and that excess over the viewport is what there is to scroll.
    layout.fitWidthToChildren(true);
    for (const Item& item : kItems) BuildCard(content, item);
    // Laid out at once, so the content already has its full width when the scroll rect receives
    // it.
    layout.ApplyLayout();
    scroll.content(content.GetComponent<engine::RectTransform>());
    return scroll;
}

CooldownButton& BuildResetButton(engine::GameObject& canvas, std::function<void()> onReset) {
    engine::GameObject& object = Element(canvas, "Reset Button", {1, 0}, {1, 0}, {-48, 40}, {196, 196});
    Panel(object, {0.93f, 0.52f, 0.2f, 1.0f}, 44, true);
    object.AddComponent<engine::Button>();
    object.AddComponent<engine::AudioSource>();
    auto& cooldown = object.AddComponent<CooldownButton>();
    cooldown.action = std::move(onReset);

    engine::Text& label =
        Label(Fill(object, "Label", 10), "重置\nReset", 40, Color::white(), engine::TextAnchor::MiddleCenter, true);
    label.shadow().enabled = true;
    engine::GameObject& overlayObject = Fill(object, "Cooldown");
    // The overlay image takes no presses, so while it is shown it does not itself shield the
    // button underneath.
    engine::Image& overlay = Panel(overlayObject, {0.05f, 0.05f, 0.1f, 0.62f}, 44, false);
    engine::Text& countdown =
        Label(Fill(overlayObject, "Countdown"), "", 60, Color::white(), engine::TextAnchor::MiddleCenter, true);
    countdown.outline().enabled = true;
    cooldown.Bind(overlay, countdown, label);
    return cooldown;
}

SandboxToast& BuildToast(engine::GameObject& canvas) {
    engine::GameObject& panel = Element(canvas, "Toast", {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 20}, {540, 96});
    Panel(panel, {1.0f, 1.0f, 1.0f, 0.92f}, 26, false);
    engine::Text& text = Label(Fill(panel, "Text", 12), "", 34, kInk, engine::TextAnchor::MiddleCenter, true);
    auto& animator = panel.AddComponent<engine::Animator>(engine::AnimationLibrary::Controller("popup"));
    // Keeps the popup moving when game time is stopped, and matches the real-time waits in
    // SandboxToast.
    animator.updateMode(engine::AnimationUpdateMode::UnscaledTime);
    auto& toast = panel.AddComponent<SandboxToast>();
    toast.Bind(text);
    // The toast starts hidden; the first Show activates it. Deactivating comes last, once the
    // label is bound.
    panel.SetActive(false);
    return toast;
}

SoundBoard& BuildSoundBoard(engine::GameObject& canvas) {
    engine::GameObject& panel = Element(canvas, "Sound Board", {0, 0}, {0, 0}, {36, 40}, {620, 110});
    Panel(panel, kPanel, 20, true);
    // The button goes on before the SoundBoard because SoundBoard::Awake looks it up once to
    // attach its click listener; without a button at that moment, clicks would play nothing.
    panel.AddComponent<engine::Button>();
    panel.AddComponent<engine::AudioSource>();
    auto& board = panel.AddComponent<SoundBoard>();
    board.Bind(Label(Fill(panel, "Text", 18), "", 28, Color::white(), engine::TextAnchor::MiddleLeft));
    return board;
}

}  // namespace

SandboxUi BuildSandboxUi(std::function<void()> onReset) {
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    engine::AddCanvas(canvas);
    BuildHeader(canvas);
    SandboxUi ui;
    ui.itemList = &BuildItemList(canvas);
    ui.soundBoard = &BuildSoundBoard(canvas);
    SandboxToast& toast = BuildToast(canvas);
    ui.toast = &toast;
    // The action captures its own Ref rather than the local ui, which is gone by the time the
    // button is clicked.
    engine::Ref<SandboxToast> toastRef = &toast;
    ui.resetButton = &BuildResetButton(canvas, [onReset = std::move(onReset), toastRef] {
        // An empty onReset is allowed: the click then only shows the toast.
        if (onReset) onReset();
        if (toastRef) toastRef->Show("人偶已重置 — Figure reset");
    });
    return ui;
}

}  // namespace spearstand::sandbox
