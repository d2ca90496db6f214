/*
 * Swaps the text component on its own object between two stored strings. Awake subscribes to the
 * language event, Start pulls the current language once through the same handler, and OnDestroy
 * drops the subscription.
 */
#include "frontend/BilingualText.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/EnumNames.hpp"
#include "persistence/TheDataManager.hpp"

namespace game {

void BilingualText::Awake() {
    TheDataManager::onLanguageChanged.Subscribe({this, &BilingualText::onLanguageChanged});
    listening_ = true;
}

void BilingualText::Start() {
    // The event reports only changes, so the starting language has to be fetched here.
    if (TheDataManager::Instance) onLanguageChanged(std::string(ToName(TheDataManager::Instance->currentName)));
}

void BilingualText::OnDestroy() {
    // Without a completed Awake there is no subscription to remove.
    if (!listening_) return;
    TheDataManager::onLanguageChanged.Unsubscribe({this, &BilingualText::onLanguageChanged});
    listening_ = false;
}

void BilingualText::onLanguageChanged(const std::string& languageType) {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    if (languageType == "en") {
        text->text(en);
    } else if (languageType == "cn") {
        text->text(cn);
    }
}

}  // namespace game
