/*
 * Keeps one text in step with the chosen language. Start passes the current language to the same
 * method that the data manager's change event calls, so both paths share one lookup.
 */
#include "frontend/localisation/multiLangHandler.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/EnumNames.hpp"
#include "frontend/localisation/multiLangConst.hpp"
#include "persistence/TheDataManager.hpp"

namespace game {

void multiLangHandler::Awake() {
    TheDataManager::onLanguageChanged.Subscribe({this, &multiLangHandler::onLanguageChanged});
    listening_ = true;
}

void multiLangHandler::Start() {
    // Without a data manager the text keeps what it was built with until a change is announced.
    if (!TheDataManager::Instance) return;
    onLanguageChanged(std::string(ToName(TheDataManager::Instance->currentName)));
}

void multiLangHandler::OnDestroy() {
    // Only a handler whose Awake has run holds a subscription to give back.
    if (!listening_) return;
    TheDataManager::onLanguageChanged.Unsubscribe({this, &multiLangHandler::onLanguageChanged});
    listening_ = false;
}

void multiLangHandler::onLanguageChanged(const std::string& languageType) {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    const auto value = multiLangConst::Find(languageType, LangKey);
    if (!value) {
        engine::Log("multiLangHandler: no text for the key \"" + LangKey + "\" on \"" + gameObject().name() + "\"");
        return;
    }
    text->text(*value);
}

}  // namespace game
