/*
 * Runs the rating dialogue as a small state machine held in eTyle. Opening the window enters the
 * first question; both buttons go through SetButton, which plays a sound and hands over to
 * ButtonYes or ButtonNot. Those either move to another question through GoTo, which also rewrites
 * the texts, or act and close the popup.
 */
#include "frontend/Rate.hpp"

#include <string_view>

#include "audio/TheSoundManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "frontend/TheUiManager.hpp"
#include "persistence/TheDataManager.hpp"

namespace game {

namespace {

using SOUND = TheSoundManager::SOUND;

// The views point at string literals, so a Question can be returned and copied freely.
struct Question {
    std::string_view content;
    std::string_view yes;
    std::string_view no;
};

Question QuestionOf(Rate::TYLE state) {
    switch (state) {
        case Rate::TYLE::EnjoyingThisGame:
            return {"Enjoying this game?", "YES", "NO REALLY"};
        case Rate::TYLE::WouldYouMindGivingUsSomeFeedback:
            return {"Would you mind giving us some feedback?", "OK, SURE", "NO, THANKS"};
        case Rate::TYLE::HowAboutARating:
            // Leaves the switch for the return below, which also answers for a value outside the
            // enum, so the function has a result on every path.
            break;
    }
    return {"How about a rating on store, then?", "OK, SURE", "NO, THANKS"};
}

void SetLabel(engine::Button* button, std::string_view label) {
    if (!button) return;
    if (auto* text = button->gameObject().GetComponentInChildren<engine::Text>(true)) text->text(label);
}

void Close() {
    if (TheUiManager::Instance) TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::rate);
}

}  // namespace

void Rate::Awake() {
    if (buYes) buYes->onClick.AddListener([this] { SetButton(buYes); });
    if (buNot) buNot->onClick.AddListener([this] { SetButton(buNot); });
}

void Rate::OnEnable() { GoTo(TYLE::EnjoyingThisGame); }

void Rate::GoTo(TYLE state) {
    eTyle = state;
    ShowText();
}

void Rate::ShowText() {
    const Question question = QuestionOf(eTyle);
    if (txtContent) txtContent->text(question.content);
    SetLabel(buYes, question.yes);
    SetLabel(buNot, question.no);
}

void Rate::SetButton(engine::Button* _bu) {
    // Without this check a null argument would match a buYes that was never set and count as a
    // yes.
    if (!_bu) return;
    if (_bu == buYes) {
        TheSoundManager::PlaySound(SOUND::ui_click_next);
        ButtonYes();
    } else if (_bu == buNot) {
        TheSoundManager::PlaySound(SOUND::ui_click_back);
        ButtonNot();
    }
}

void Rate::ButtonYes() {
    switch (eTyle) {
        case TYLE::EnjoyingThisGame:
            GoTo(TYLE::HowAboutARating);
            break;
        case TYLE::WouldYouMindGivingUsSomeFeedback:
            // Opening the e-mail does not hide the window, so Close follows, and it does so even
            // when there is no manager to send the report.
            if (TheUiManager::Instance) TheUiManager::Instance->ReportEmail();
            Close();
            break;
        case TYLE::HowAboutARating:
            if (TheUiManager::Instance && TheDataManager::Instance) {
                TheUiManager::Instance->LoadLink(TheDataManager::Instance->GAME_INFO.strLinkLike);
            }
            Close();
            break;
    }
}

void Rate::ButtonNot() {
    // A no to the first question leads to the feedback question instead of closing; a no to either
    // later question ends the dialogue.
    if (eTyle == TYLE::EnjoyingThisGame) {
        GoTo(TYLE::WouldYouMindGivingUsSomeFeedback);
    } else {
        Close();
    }
}

}  // namespace game
