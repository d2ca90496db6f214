/*
 * Builds the shop's lists and item rows in code. BuildList makes a panel with a scrolling viewport
 * and a content container, and gives it a prefab from RowTemplate plus one hidden instance of it.
 * Instantiating that prefab runs BuildRow, which creates the row's images, labels and buttons and
 * stores their addresses in the row's track component. No item data is filled in here: that
 * happens later, when ItemPanel::Init clones the rows and calls Setup on their tracks.
 */
#include "frontend/shop/ShopRows.hpp"

#include <cmath>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "frontend/ScrollWheel.hpp"
#include "frontend/WindowKit.hpp"
#include "frontend/shop/SetPosition.hpp"
#include "frontend/shop/ShopTrackArmor.hpp"
#include "frontend/shop/ShopTrackHat.hpp"
#include "frontend/shop/ShopTrackShield.hpp"
#include "frontend/shop/ShopTrackWeapon.hpp"

namespace game {

namespace {

using KIND = TheEnumManager::KIND_OF_ITEM;
using Colors = WindowKit::Colors;
using engine::Color;
using engine::Vector2;

constexpr Color kBlue{0.36f, 0.62f, 0.92f, 1.0f};
constexpr Color kBlueLocked{0.50f, 0.56f, 0.68f, 1.0f};
constexpr Color kYellow{1.0f, 0.80f, 0.30f, 1.0f};
constexpr Color kBonus{0.20f, 0.52f, 0.16f, 1.0f};
constexpr Color kWhiteInk{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vector2 kChoose{226.0f, 78.0f};

// The sprite is built on the first call and then shared by the rows; it is const, so no row can
// change it for the others.
std::shared_ptr<const engine::Sprite> RaySprite() {
    static const std::shared_ptr<const engine::Sprite> sprite = [] {
        std::vector<engine::SpriteShape> shapes;
        constexpr int kRays = 12;
        constexpr float kRadius = 150.0f;
        for (int i = 0; i < kRays; ++i) {
            // The rays stand 6.283 / 12 = 0.524 radians apart; ray 3, for example, points at
            // 1.571, along +y. Each spans 0.12 to either side, 0.24 in all, which leaves a gap of
            // about 0.28 before the next.
            const float a = static_cast<float>(i) * 6.2831853f / kRays;
            const float half = 0.12f;
            engine::SpriteShape ray;
            ray.type = engine::SpriteShapeType::Polygon;
            ray.points = {{0.0f, 0.0f},
                          {std::cos(a - half) * kRadius, std::sin(a - half) * kRadius},
                          {std::cos(a + half) * kRadius, std::sin(a + half) * kRadius}};
            ray.color = {1.0f, 0.96f, 0.62f, 0.55f};
            shapes.push_back(ray);
        }
        // The disc sits on the origin, where the tips of all the rays meet.
        engine::SpriteShape glow;
        glow.type = engine::SpriteShapeType::Circle;
        glow.radius = 70.0f;
        glow.color = {1.0f, 0.98f, 0.80f, 0.45f};
        shapes.push_back(glow);
        return std::make_shared<const engine::Sprite>("shop_rays", Vector2{}, std::move(shapes));
    }();
    return sprite;
}

const char* StatIcon(KIND kind) {
    switch (kind) {
        case KIND::weapon:
            return "icon_sword";
        case KIND::shield:
            return "icon_shield";
        case KIND::hat:
            return "icon_helmet";
        case KIND::outfit:
            return "icon_heart";
    }
    // Reached for a kind outside the four above, so that the stat line still gets an icon.
    return "icon_star";
}

// Returns the label itself, so that the caller can store its address or adjust it further, as the
// value label does with its alignment.
engine::Text& Caption(engine::GameObject& parent, const char* name, Vector2 at, Vector2 size, float fontSize,
                      Color color, bool outline = false) {
    WindowKit::LabelStyle style;
    style.size = fontSize;
    style.color = color;
    style.bold = true;
    style.outline = outline;
    return WindowKit::Label(parent, name, at, size, style);
}

// The confirmation frame over the row: buy or back.
void BuildFrame(engine::GameObject& root, ShopTrack& track) {
    engine::GameObject& frame = WindowKit::Fill(root, "BuyingFrame");
    frame.AddComponent<engine::Image>().color({0.05f, 0.06f, 0.10f, 0.72f});
    frame.GetComponent<engine::Image>()->cornerRadius(26.0f);
    track.buBuy = &WindowKit::MakeButton(frame, "buBuy", {0.0f, 40.0f}, {190.0f, 84.0f}, Colors::confirm);
    WindowKit::BindBilingual(WindowKit::AddButtonLabel(*track.buBuy, 40.0f), "BUY", "购买");
    track.buBack = &WindowKit::MakeButton(frame, "buBack", {0.0f, -70.0f}, {190.0f, 84.0f}, Colors::decline);
    WindowKit::BindBilingual(WindowKit::AddButtonLabel(*track.buBack, 40.0f), "BACK", "返回");
    // The frame starts hidden; the track keeps its address, as it does those of the two buttons,
    // to reach it later.
    frame.SetActive(false);
    track.objBuyingFrame = &frame;
}

template <class Track>
void BuildRow(engine::GameObject& root, KIND kind) {
    engine::EnsureRectTransform(root).sizeDelta(ShopRows::kRowSize);
    auto& background = root.AddComponent<engine::Image>();
    background.sprite(WindowKit::FaceSprite(ShopRows::kRowSize, 30.0f, kBlue, false));
    // The track goes on the row's root because BuildRows looks for it there by type; anywhere
    // else, Setup would not be called. It is added before the other parts because their addresses
    // are stored in it as they are made.
    auto& track = root.AddComponent<Track>();
    track.imaTrack = &background;
    // Both faces have the row's size and corner radius, so one can replace the other on the same
    // image without a change of layout.
    track.spriTrackBlue = WindowKit::FaceSprite(ShopRows::kRowSize, 30.0f, kBlue, false);
    track.sprTrackYellow = WindowKit::FaceSprite(ShopRows::kRowSize, 30.0f, kYellow, false);
    const bool weapon = kind == KIND::weapon;
    // The lock and the level label are placed from iconY and move with the icon: for a weapon they
    // land at 150 and 0, for the other kinds at 182 and 32.
    const float iconY = weapon ? 80.0f : 112.0f;
    // The face behind the icon, so that dark art stands out on either background.
    WindowKit::Box(root, "IconWell", {0.0f, iconY}, {206.0f, 190.0f}, {1.0f, 1.0f, 1.0f, 0.35f}, 24.0f);
    auto& ray = WindowKit::Element(root, "Ray", {0.0f, iconY}, {300.0f, 300.0f}).AddComponent<engine::Image>();
    ray.sprite(RaySprite());
    // As a raycast target, this 300 by 300 decoration could take presses meant for what lies
    // behind it.
    ray.raycastTarget(false);
    track.objRay = &ray.gameObject();
    auto& icon =
        WindowKit::Element(root, "Icon", {0.0f, iconY}, weapon ? Vector2{230.0f, 110.0f} : Vector2{150.0f, 150.0f})
            .AddComponent<engine::Image>();
    icon.preserveAspect(true);
    icon.raycastTarget(false);
    // A held weapon points along +x; on a card it reads better raised like a banner.
    if (weapon) icon.transform().localEulerAngles({0.0f, 0.0f, 35.0f});
    track.imaIcon = &icon;
    track.imaLock = &WindowKit::AddIcon(root, "icon_lock", {80.0f, iconY + 70.0f}, 56.0f);
    track.imaLock->gameObject().name("Lock");
    track.txtRequestLevel =
        &Caption(root, "RequestLevel", {0.0f, iconY - 80.0f}, {220.0f, 40.0f}, 28.0f, kWhiteInk, true);
    float statY = -52.0f;
    if (!weapon) {
        track.txtName = &Caption(root, "Name", {0.0f, 12.0f}, {240.0f, 44.0f}, 25.0f, Colors::ink);
        // Rows with a bonus line need the stat line higher. The value box, 56 high and centred on
        // -36, ends at -64, and the bonus box, 44 high and centred on -88, begins at -66; at -52
        // the two would overlap.
        statY = -36.0f;
    }
    WindowKit::AddIcon(root, StatIcon(kind), {-56.0f, statY}, 44.0f);
    track.txtValue = &Caption(root, "Value", {24.0f, statY}, {110.0f, 56.0f}, 36.0f, kWhiteInk, true);
    // Left alignment keeps the first digit beside the stat icon whatever the length of the number;
    // a short centred one would stand away from it.
    track.txtValue->alignment(engine::TextAnchor::MiddleLeft);
    if (!weapon) track.txtBonus = &Caption(root, "Bonus", {0.0f, -88.0f}, {220.0f, 44.0f}, 28.0f, kBonus);
    engine::Button& choose = WindowKit::MakeButton(root, "buChoose", {0.0f, -166.0f}, kChoose, Colors::warm);
    track.buChoose = &choose;
    engine::Image& coin = WindowKit::AddIcon(choose.gameObject(), "icon_coin", {-78.0f, 4.0f}, 44.0f);
    coin.gameObject().name("Coin");
    track.objPriceCoin = &coin.gameObject();
    // The label is shifted 18 to the right to leave room for the coin on the button's left side.
    track.txtPrice = &WindowKit::AddButtonLabel(choose, 32.0f, {18.0f, 0.0f}, 0.74f);
    // Weapon rows get no name, bonus or remove button, so those three track fields are left unset
    // for them.
    if (!weapon) {
        track.buRemove =
            &WindowKit::MakeRoundButton(root, "buRemove", {100.0f, 190.0f}, 36.0f, Colors::decline, "icon_close", 0.5f);
    }
    // Decided at compile time: the body of a plain if would be compiled for each Track type and
    // would need spriTrackBlue2 in all of them.
    if constexpr (std::is_same_v<Track, ShopTrackWeapon>) {
        track.spriTrackBlue2 = WindowKit::FaceSprite(ShopRows::kRowSize, 30.0f, kBlueLocked, false);
    }
    // Comes last, so that the confirmation frame lies over the parts made above.
    BuildFrame(root, track);
}

}  // namespace

// Only records how a row is built; the lambda runs at each instantiation, so every row has its own
// objects. Each case spells out its track type because a template argument cannot be picked from a
// runtime value.
engine::Prefab ShopRows::RowTemplate(KIND kind) {
    switch (kind) {
        case KIND::weapon:
            return engine::Prefab("Track",
                                  [](engine::GameObject& root) { BuildRow<ShopTrackWeapon>(root, KIND::weapon); });
        case KIND::shield:
            return engine::Prefab("Track",
                                  [](engine::GameObject& root) { BuildRow<ShopTrackShield>(root, KIND::shield); });
        case KIND::hat:
            return engine::Prefab("Track", [](engine::GameObject& root) { BuildRow<ShopTrackHat>(root, KIND::hat); });
        case KIND::outfit:
            return engine::Prefab("Track",
                                  [](engine::GameObject& root) { BuildRow<ShopTrackArmor>(root, KIND::outfit); });
    }
    // A kind outside the four gets an empty prefab; ItemPanel::Init tests rowTemplate before it
    // builds rows.
    return {};
}

// The panel comes back with buCallPanel still null, for the caller to set, and its list shows no
// items until Init has run.
ItemPanel ShopRows::BuildList(engine::GameObject& parent, const std::string& panelName, const std::string& scrollName,
                              KIND kind, Vector2 position, Vector2 size) {
    ItemPanel panel;
    panel.eKindOfItem = kind;
    engine::GameObject& list = WindowKit::Element(parent, panelName, position, size);
    panel.objPanel = &list;
    // The viewport's origin sits the list's start offset (SetPosition) left of its left edge, so that the
    // content standing at that offset shows its first row at the left edge. That holds even when the list
    // cannot scroll (the weapon hint switches it off), where the scroll view would not pull it back in.
    engine::GameObject& view = WindowKit::Element(list, scrollName, {}, size);
    auto& viewRect = *view.GetComponent<engine::RectTransform>();
    // For "Panel_hat" and a width of 1000, pivotX is -1207 / 1000 = -1.207 and the anchored x is
    // -500 - 1207 = -1707. The viewport still covers -500 to 500, because its left edge is -1707 +
    // 1.207 * 1000 = -500; only its origin has moved. The width is a divisor, so it must not be 0.
    const float pivotX = -SetPosition::StartX(scrollName) / size.x;
    viewRect.pivot({pivotX, 0.5f});
    viewRect.anchoredPosition({-0.5f * size.x + pivotX * size.x, 0.0f});
    // The viewport takes presses between the rows, so a drag anywhere on the list scrolls it.
    view.AddComponent<engine::Image>().color({0.0f, 0.0f, 0.0f, 0.10f});
    view.GetComponent<engine::Image>()->cornerRadius(24.0f);
    view.AddComponent<engine::RectMask>();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    view.AddComponent<ScrollWheel>();
    engine::GameObject& content = engine::GameObject::Create("Content");
    content.transform().SetParent(&view.transform(), false);
    auto& rect = engine::EnsureRectTransform(content);
    // Anchored and pivoted on the left, the content grows to the right as rows are added, and the
    // first row keeps its place.
    rect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rect.pivot({0.0f, 0.5f});
    rect.sizeDelta({size.x, size.y});
    rect.anchoredPosition({});
    auto& layout = content.AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing(kRowSpacing);
    layout.padding({24.0f, 24.0f, 0.0f, 0.0f});
    // The width follows the rows, so the size set above is only a starting value and the distance
    // to scroll grows with the number of items.
    layout.fitWidthToChildren(true);
    // When it starts, it reads the name of its parent, the viewport, which is the same scrollName
    // the pivot was worked out from. The two offsets cancel out: in the example above, -1707 +
    // 1207 = -500, the left edge.
    content.AddComponent<SetPosition>();
    scroll.content(&rect);
    panel.mTranParent = &content.transform();
    panel.rowTemplate = RowTemplate(kind);
    // The hidden copy has to be the content's first child, because ItemPanel::Init keeps child 0
    // and destroys the rest; anything added before it would be kept in its stead.
    panel.objSampleTrack = engine::Instantiate(panel.rowTemplate, &content.transform());
    if (panel.objSampleTrack) panel.objSampleTrack->SetActive(false);
    return panel;
}

}  // namespace game
