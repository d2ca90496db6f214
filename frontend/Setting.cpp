/*
 * Handles the settings window: every button is bound to SetButton, which compares the pointer it
 * gets with the fields and runs the matching action. The mute states live in the two audio
 * managers and the language in TheDataManager; the window keeps only the "on" colour of its
 * labels. After a mute changes, Init reads the state back and repaints both switches, so the
 * picture follows the managers. A language change also goes to the preferences and to whichever
 * scene controller is running.
 */
#include "frontend/Setting.hpp"

#include <string>

#include "audio/MusicManager.hpp"
#include "audio/TheSoundManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/system/Preferences.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/EnumNames.hpp"
#include "frontend/SceneLinks.hpp"
#include "frontend/TheUiManager.hpp"
#include "frontend/localisation/multiLangHandler.hpp"
#include "persistence/PreferenceKeys.hpp"
#include "persistence/TheDataManager.hpp"
#include "platform/ASSDK.hpp"

namespace game {

namespace {

using SOUND = TheSoundManager::SOUND;
using languageName = TheDataManager::languageName;

constexpr engine::Color kMutedImage{0.5f, 0.5f, 0.5f, 1.0f};
constexpr engine::Color kMutedLabel{0.9f, 0.9f, 0.9f, 0.9f};

engine::GameObject* LabelOf(engine::Button* button) {
    if (!button) return nullptr;
    engine::Transform* child = button->transform().GetChild(0);
    return child ? &child->gameObject() : nullptr;
}

// Greys the image and the label when muted, and otherwise restores white and `onColor`. A missing
// image, text or handler skips just its own part.
void ShowSwitch(engine::Button* button, bool muted, const char* onKey, const char* offKey, engine::Color onColor) {
    if (!button) return;
    if (auto* image = button->GetComponent<engine::Image>()) image->color(muted ? kMutedImage : engine::Color::white());
    engine::GameObject* label = LabelOf(button);
    if (!label) return;
    if (auto* text = label->GetComponent<engine::Text>()) text->color(muted ? kMutedLabel : onColor);
    if (auto* handler = label->GetComponent<multiLangHandler>()) {
        // The key is changed before the handler is told the language, because that call is what
        // rewrites the label. Without a data manager the new key is stored but the label is not
        // rewritten here.
        handler->LangKey = muted ? offKey : onKey;
        if (TheDataManager::Instance)
            handler->onLanguageChanged(std::string(ToName(TheDataManager::Instance->currentName)));
    }
}

// Takes a pointer to a member of InfoGame, so callers name the field and the null checks on both
// managers stay in one place.
void OpenLink(const std::string InfoGame::*link) {
    if (TheUiManager::Instance && TheDataManager::Instance) {
        TheUiManager::Instance->LoadLink(TheDataManager::Instance->GAME_INFO.*link);
    }
}

}  // namespace

void Setting::Awake() {
    for (engine::Button* button :
         {buBack, buMenu, buMusic, buSound, buFacebook, buLikeUs, buReport, buAbout, buMoregame, buAgreement}) {
        // `button` is captured by value; each listener passes its own button on.
        if (button) button->onClick.AddListener([this, button] { SetButton(button); });
    }
}

void Setting::OnEnable() {
    // Taken once: read again on a later opening, a muted label would be remembered as the "on" colour, and a
    // switch turned back on would keep its pale label.
    if (!audioColorTaken_) {
        // The music label alone supplies the colour for both switches. Until it has been read,
        // m_ColorOfAudioText keeps its preset value and the next opening tries again.
        if (engine::GameObject* label = LabelOf(buMusic)) {
            if (auto* text = label->GetComponent<engine::Text>()) {
                m_ColorOfAudioText = text->color();
                audioColorTaken_ = true;
            }
        }
    }
    // Has to follow the reading above, since Init may paint the label in the muted colour.
    Init();
}

void Setting::Init() {
    // A missing manager counts as not muted, so the switch then shows as on.
    const bool musicMuted = MusicManager::Instance && MusicManager::Instance->Mute();
    ShowSwitch(buMusic, musicMuted, "music_on", "music_off", m_ColorOfAudioText);
    const bool soundMuted = TheSoundManager::Instance && TheSoundManager::Instance->Mute();
    ShowSwitch(buSound, soundMuted, "sound_on", "sound_off", m_ColorOfAudioText);
}

void Setting::SetButton(engine::Button* _bu) {
    if (!_bu) return;
    TheUiManager* ui = TheUiManager::Instance;
    // Handled ahead of the click sound, so the language switch plays none from here.
    if (_bu == buMenu) {
        SwitchLanguage();
        return;
    }
    TheSoundManager::PlaySound(_bu == buBack ? SOUND::ui_click_back : SOUND::ui_click_next);
    if (_bu == buBack) {
        if (ui) ui->HidePopup(TheUiManager::POP_UP::setting);
    } else if (_bu == buMusic) {
        // Music and sound are muted through different managers, so one switch never changes the
        // other.
        if (MusicManager::Instance) MusicManager::Instance->Mute(!MusicManager::Instance->Mute());
        Init();
    } else if (_bu == buSound) {
        if (TheSoundManager::Instance) TheSoundManager::Instance->Mute(!TheSoundManager::Instance->Mute());
        Init();
    } else if (_bu == buFacebook) {
        OpenLink(&InfoGame::strFacebook);
    } else if (_bu == buLikeUs) {
        OpenLink(&InfoGame::strLinkLike);
    } else if (_bu == buMoregame) {
        OpenLink(&InfoGame::strLinkMoreGame);
    } else if (_bu == buReport) {
        if (ui) ui->ReportEmail();
    } else if (_bu == buAbout) {
        if (ui) ui->ShowPopup(TheUiManager::POP_UP::about_us);
    } else if (_bu == buAgreement) {
        if (ASSDK::instance) ASSDK::instance->showAgreement();
    }
}

void Setting::SwitchLanguage() {
    TheDataManager* data = TheDataManager::Instance;
    if (!data) return;
    // The next language in order, wrapping to the first; a value that names no language (the field is public)
    // goes to the first too instead of being counted up past the end of int.
    const int current = static_cast<int>(data->currentName);
    // 0 gives 1, 1 gives 0, and a stray -1 or 7 gives 0. Another language needs the upper bound
    // raised here.
    const int next = (current >= 0 && current < 1) ? current + 1 : 0;
    const auto language = static_cast<languageName>(next);
    // The data manager and the preference are updated before the controllers are called, because
    // those rewrite their labels in the stored language.
    data->currentName = language;
    data->SetupLanguage(std::string(ToName(language)));
    engine::Preferences::SetInt(PreferenceKeys::language, next);
    // The menu comes first because its initLanguage also covers a running battle; the battle is
    // called directly only when no menu is registered.
    if (MenuLink::Instance) {
        MenuLink::Instance->initLanguage();
    } else if (BattleLink::Instance) {
        BattleLink::Instance->changeLanguage();
    }
    if (engine::SceneManager::ActiveSceneName() != "Menu") return;
    engine::GameObject* logo = engine::GameObject::Find("Logo");
    if (!logo) return;
    // Any language other than en gets logoCn.
    const auto& sprite = language == languageName::en ? logoEn : logoCn;
    if (auto* image = logo->GetComponent<engine::Image>()) {
        image->sprite(sprite);
    } else if (auto* renderer = logo->GetComponent<engine::SpriteRenderer>()) {
        renderer->sprite(sprite);
    }
}

}  // namespace game
