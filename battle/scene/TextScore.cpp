#include "battle/scene/TextScore.hpp"

#include "engine/render/TextMesh.hpp"
#include "foundation/pool/TimeLife.hpp"

namespace game {

engine::Prefab TextScore::Template() {
    return engine::Prefab("effect_text_score", [](engine::GameObject& root) {
        auto& text = root.AddComponent<engine::TextMesh>();
        text.characterSize(0.45f);
        text.color({0.86f, 0.1f, 0.08f, 1.0f});
        text.bold(true);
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

void TextScore::ShowText(const std::string& _Text) {
    if (m_textmesh) m_textmesh->text(_Text);
}

}  // namespace game
