/*
 * Builds and animates a pooled world text. Template wires the mesh and a lifetime component to the
 * same kShowSeconds that Update fades by, so the text reaches full transparency about when it is
 * hidden. ShowText only changes the words; the timer and opacity restart in OnEnable.
 */
#include "battle/scene/TextScore.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/TextMesh.hpp"
#include "foundation/pool/TimeLife.hpp"

namespace game {

namespace {
constexpr engine::Color kNumber{0.96f, 0.16f, 0.10f, 1.0f};
}

engine::Prefab TextScore::Template() {
    return engine::Prefab("effect_text_score", [](engine::GameObject& root) {
        auto& text = root.AddComponent<engine::TextMesh>();
        text.characterSize(0.55f);
        text.color(kNumber);
        text.bold(true);
        text.outlineColor({0.18f, 0.02f, 0.01f, 1.0f});
        text.outlineWidth(0.06f);
        text.sortingOrder(40);
        auto& life = root.AddComponent<TimeLife>();
        life.eActive = TimeLife::ACTIVE::ACTIVE;
        life.fTimelife = kShowSeconds;
        root.AddComponent<TextScore>().m_textmesh = &text;
    });
}

void TextScore::Awake() {
    if (!m_textmesh) m_textmesh = GetComponent<engine::TextMesh>();
}

// A reused text still carries the faded alpha of its last showing, so it is made opaque again
// here.
void TextScore::OnEnable() {
    shownSeconds_ = 0.0f;
    if (m_textmesh) {
        engine::Color color = m_textmesh->color();
        color.a = 1.0f;
        m_textmesh->color(color);
    }
}

void TextScore::Update() {
    const float dt = engine::Time::deltaTime();
    shownSeconds_ += dt;
    engine::Vector3 at = transform().position();
    at.y += kRiseSpeed * dt;
    transform().position(at);
    if (!m_textmesh) return;
    // With 0.8 s shown and a share of 0.5 the fade starts at 0.4 s; at 0.6 s alpha is 1 - 0.2 /
    // 0.4 = 0.5. The clamp keeps it at 1 before the fade.
    const float fadeStart = kShowSeconds * (1.0f - kFadeShare);
    engine::Color color = m_textmesh->color();
    color.a = std::clamp(1.0f - (shownSeconds_ - fadeStart) / (kShowSeconds * kFadeShare), 0.0f, 1.0f);
    m_textmesh->color(color);
}

void TextScore::ShowText(const std::string& _Text) {
    if (m_textmesh) m_textmesh->text(_Text);
}

}  // namespace game
