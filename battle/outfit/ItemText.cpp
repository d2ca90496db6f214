/*
 * Builds and drives a label with two icons and a line of text that tells how much of a worn item
 * is left. Build makes the three children first and the component last, and CacheComponents finds
 * them by name. Each Show overload blanks the other item's icon, sets and scales its own and hands
 * the string to ShowFor, which turns the label the right way round, activates it and schedules
 * Hide. A null _thisGameObject is the sign that the raw pointers have yet to be looked up.
 */
#include "battle/outfit/ItemText.hpp"

#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "foundation/HatData.hpp"
#include "foundation/ShieldData.hpp"

namespace game {

namespace {

constexpr int kSortingOrder = 35;  // over the figure, under loose pieces

std::shared_ptr<const engine::Sprite> SpriteNamed(const std::string& name) {
    return name.empty() ? nullptr : engine::Sprite::Find(name);
}

// The name is also the key by which CacheComponents finds the icon, so the two must change
// together.
engine::SpriteRenderer& Icon(engine::GameObject& label, const char* name) {
    engine::GameObject& icon = engine::GameObject::Create(name);
    icon.transform().SetParent(&label.transform(), false);
    icon.transform().localPosition({-0.35f, 0.0f, 0.0f});
    auto& renderer = icon.AddComponent<engine::SpriteRenderer>();
    renderer.sortingOrder(kSortingOrder);
    return renderer;
}

}  // namespace

ItemText& ItemText::Build(engine::GameObject& parent) {
    engine::GameObject& label = engine::GameObject::Create("ItemText");
    label.transform().SetParent(&parent.transform(), false);
    Icon(label, "shield");
    Icon(label, "hat");
    engine::GameObject& text = engine::GameObject::Create("text");
    text.transform().SetParent(&label.transform(), false);
    text.transform().localPosition({-0.1f, 0.0f, 0.0f});
    auto& mesh = text.AddComponent<engine::TextMesh>();
    mesh.characterSize(0.4f);
    mesh.bold(true);
    mesh.anchor(engine::TextAnchor::MiddleLeft);
    mesh.sortingOrder(kSortingOrder);
    // Added after the children, so that the lookup by name finds them however early Awake runs.
    return label.AddComponent<ItemText>();
}

void ItemText::Awake() { CacheComponents(); }

void ItemText::CacheComponents() {
    _thisGameObject = &gameObject();
    if (engine::Transform* shield = transform().Find("shield")) {
        _tranShield = shield;
        m_sprRenderShield = shield->gameObject().GetComponent<engine::SpriteRenderer>();
    }
    if (engine::Transform* hat = transform().Find("hat")) {
        _tranHat = hat;
        m_sprRenderHat = hat->gameObject().GetComponent<engine::SpriteRenderer>();
    }
    if (engine::Transform* text = transform().Find("text"))
        m_txtText = text->gameObject().GetComponent<engine::TextMesh>();
}

void ItemText::OnDestroy() {
    m_sprRenderShield = nullptr;
    m_sprRenderHat = nullptr;
    m_txtText = nullptr;
    _thisGameObject = nullptr;
    _tranShield = nullptr;
    _tranHat = nullptr;
}

void ItemText::Show(int _currentShield, const ShieldData& _shield) {
    // Covers a call that comes before Awake; ShowFor uses _thisGameObject without a check.
    if (!_thisGameObject) CacheComponents();
    if (m_sprRenderHat) m_sprRenderHat->sprite(nullptr);
    if (m_sprRenderShield) m_sprRenderShield->sprite(SpriteNamed(_shield.sprIcon));
    if (_tranShield) _tranShield->localScale(vLocalScale25);
    ShowFor(std::to_string(_currentShield) + "/" + std::to_string(_shield.iConfig_BaseDefense));
}

void ItemText::Show(int _currentHat, const HatData& _hat) {
    if (!_thisGameObject) CacheComponents();
    if (m_sprRenderShield) m_sprRenderShield->sprite(nullptr);
    if (m_sprRenderHat) m_sprRenderHat->sprite(SpriteNamed(_hat.sprIcon));
    if (_tranHat) _tranHat->localScale(vLocalScale50);
    ShowFor(std::to_string(_currentHat) + "/" + std::to_string(_hat.iConfig_Headshot));
}

void ItemText::ShowFor(std::string text) {
    strContent = std::move(text);
    if (m_txtText) m_txtText->text(strContent);
    FaceTheCamera();
    _thisGameObject->SetActive(true);
    // Drops the hide still pending from an earlier hit, which would cut this one short: with hits
    // at 0 s and 1 s the label goes at 2.5 s, not at 1.5 s.
    CancelInvoke("Hide");
    Invoke("Hide", kShowSeconds, [this] { Hide(); });
}

void ItemText::FaceTheCamera() {
    // Enemies are mirrored by a negative x scale on their root; the label must still read left to right.
    engine::Vector3 scale = transform().localScale();
    const engine::Transform* parent = transform().parent();
    const bool mirrored = parent && parent->lossyScale().x < 0.0f;
    // Taking the absolute value first makes repeated calls give the same result instead of
    // flipping each time. Under a parent with world x scale -1, a label scale of 1 becomes -1 and
    // the two signs cancel.
    scale.x = std::fabs(scale.x) * (mirrored ? -1.0f : 1.0f);
    transform().localScale(scale);
}

void ItemText::Hide() {
    if (!_thisGameObject) CacheComponents();
    _thisGameObject->SetActive(false);
}

}  // namespace game
