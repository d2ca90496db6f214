/*
 * Books a win and then presents it. OnEnable does the lasting work at once: it raises the level,
 * credits the coins, records a new best score and saves. IeVictory afterwards only plays the
 * count-up on real-time waits, with the buttons grey and dead until it ends. From then on the
 * player can go on, return to the menu or watch a video that doubles the gift; the doubling
 * arrives as the OnX2Coin event, which is heard while the window is enabled.
 */
#include "frontend/results/Victory.hpp"

#include "audio/TheSoundManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/system/Preferences.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/GameMath.hpp"
#include "foundation/TheEventManager.hpp"
#include "frontend/SceneLinks.hpp"
#include "frontend/TheUiManager.hpp"
#include "frontend/results/CoinFlight.hpp"
#include "persistence/PreferenceKeys.hpp"
#include "persistence/TheDataManager.hpp"
#include "platform/ASSDK.hpp"

namespace game {

namespace {

using SOUND = TheSoundManager::SOUND;
constexpr int kEnglish = 1;
constexpr int kChinese = 0;
constexpr int kBestSteps = 10;
constexpr int kMostCoinJumps = 20;
constexpr engine::Color kGrey{0.55f, 0.55f, 0.55f, 1.0f};
// The level that opens the shop hint in the campaign; the next-level button gives way to the menu there.
constexpr int kShopHintLevel = 6;
constexpr int kRatingEvery = 10;

// Scene references may be unset; these small helpers skip a null one so the callers need no checks
// of their own.
void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text(value);
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetShown(engine::Button* button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

engine::Animator* BoardAnimator(engine::GameObject& panel) {
    engine::Transform* board = panel.transform().Find("Board");
    return board ? board->gameObject().GetComponent<engine::Animator>() : nullptr;
}

}  // namespace

// Takes the level about to be played: 3, 4, 5 and from 7 up show an ad. Level 6, where the
// campaign opens the shop hint, and anything below 3 do not. Gameover uses the same rule.
bool Victory::ShowsInterstitial(int nextLevel) { return (nextLevel >= 3 && nextLevel <= 5) || nextLevel >= 7; }

void Victory::Awake() {
    if (buContinue) buContinue->onClick.AddListener([this] { SetButton(buContinue); });
    if (buWatchAds) buWatchAds->onClick.AddListener([this] { SetButton(buWatchAds); });
    if (buMenu) buMenu->onClick.AddListener([this] { SetButton(buMenu); });
}

void Victory::ReadLanguage() {
    if (languageRead_) return;
    // The panel is set up with the managers, before the player could pick a language; so the language is read
    // when the window is filled for the first time.
    languageRead_ = true;
    const int fallback = TheDataManager::Instance ? static_cast<int>(TheDataManager::Instance->currentName) : kEnglish;
    // A saved choice wins; the fallback is the data manager's current language, or English when
    // there is no manager.
    languageIndex = engine::Preferences::GetInt(PreferenceKeys::language, fallback);
}

std::string Victory::BestPrefix() const { return languageIndex == kChinese ? "最高分：" : "BEST: "; }

void Victory::OnEnable() {
    TheDataManager* data = TheDataManager::Instance;
    // Waking with the managers is not a win; only the registered window, shown, books one.
    if (!data || !TheUiManager::IsRegisteredPanel(TheUiManager::POP_UP::victory, gameObject())) return;
    ReadLanguage();
    ThePlayerData& record = data->THE_DATA_PLAYER;
    // Raised before the rest reads it. After winning level 5 it holds 6, so the label below
    // subtracts 1, while the shop hint, the rating and the interstitial test the level to come.
    record.CURRENT_LEVEL(record.CURRENT_LEVEL() + 1);
    SetShown(objHighscoreIcon, false);
    SetShown(objRay, false);

    if (buContinue) {
        // The label colour has to be read before PaintButtons turns the labels grey, since it is
        // what they are given back later.
        if (auto* label = buContinue->gameObject().GetComponentInChildren<engine::Text>(true)) {
            m_ColorButtonText = label->color();
        }
    }
    PaintButtons(kGrey, kGrey);
    bCanClickButton = false;

    TheEventManager::OnX2Coin.Subscribe({this, &Victory::HandleX2Giftcoin});
    TheSoundManager::PlaySound(SOUND::ui_show_popup);

    const int score = BattleLink::Instance ? BattleLink::Instance->PlayerScore() : 0;
    iCoinGift = GameMath::CalcGiftcoin(score);
    // The whole gift is credited here; the later count-up changes only the text, so closing the
    // window early costs no coins.
    record.iCoin += iCoinGift;
    SetText(txtCoinGift, "");
    bNewHighscore = false;

    const int level = record.CURRENT_LEVEL() - 1;
    const int best = record.HIGH_SCORE();
    // With any other language index the three labels keep the text they had, and the count-up
    // leaves the best score alone too.
    if (languageIndex == kEnglish) {
        SetText(txtLevel, "LEVEL " + std::to_string(level));
        SetText(txtBest, "BEST: " + std::to_string(best));
        SetText(txtScore, "SCORE: " + std::to_string(score));
    } else if (languageIndex == kChinese) {
        SetText(txtLevel, "关卡 " + std::to_string(level));
        SetText(txtBest, "最高分：" + std::to_string(best));
        SetText(txtScore, "分数：" + std::to_string(score));
    }
    // The best label above already shows the old record; both values are kept because IeVictory
    // needs them after HIGH_SCORE has been overwritten. An equal score is not a new record.
    if (best < score) {
        iOldHighscore = best;
        iNewHighscore = score;
        record.HIGH_SCORE(score);
        bNewHighscore = true;
    }
    data->SaveDataPlayer();
    StartCoroutine(IeVictory());

    const bool shopHint =
        record.CURRENT_LEVEL() == kShopHintLevel && record.eGAME_MODE == TheEnumManager::GAME_MODE::campain;
    // PanelManager::Show looks for this 1 when the weapon tab opens and then moves the hint on to
    // the weapon list. With the next-level button hidden, the menu is the way there.
    if (shopHint) engine::Preferences::SetInt(PreferenceKeys::Tutorials, 1);
    SetShown(buContinue, !shopHint);
}

void Victory::OnDisable() {
    TheEventManager::OnX2Coin.Unsubscribe({this, &Victory::HandleX2Giftcoin});
    // Hidden before the count-up ended, the buttons would keep their grey, and the next showing would take that
    // grey for the labels' own colour.
    if (!bCanClickButton) PaintButtons(engine::Color::white(), m_ColorButtonText);
}

// Waits on real time, so the sequence does not depend on the game's time scale. It relies on
// OnEnable having set the gift, the scores and the language.
engine::Routine Victory::IeVictory() {
    using engine::WaitForSecondsRealtime;
    const bool labelled = languageIndex == kEnglish || languageIndex == kChinese;
    if (bNewHighscore) {
        co_await WaitForSecondsRealtime{0.5f};
        SetShown(objHighscoreIcon, true);
        TheSoundManager::PlaySound(SOUND::ui_highscore);
        co_await WaitForSecondsRealtime{1.0f};
        const int total = iNewHighscore - iOldHighscore;
        const int step = total / kBestSteps;
        int shown = 0;
        for (int i = 0; i < kBestSteps && shown < total; ++i) {
            shown += step;
            TheSoundManager::PlaySound(SOUND::ui_step_coin);
            if (labelled) SetText(txtBest, BestPrefix() + std::to_string(shown));
            co_await WaitForSecondsRealtime{kStepSeconds};
        }
        // Whole-number steps can stop short: a gain of 57 gives steps of 5 and ends at 50, so the
        // exact best score is written last.
        if (labelled) SetText(txtBest, BestPrefix() + std::to_string(iNewHighscore));
        co_await WaitForSecondsRealtime{0.5f};
    } else {
        co_await WaitForSecondsRealtime{0.5f};
    }

    // At most 20 jumps, however large the gift. A gift of 7 takes 7 jumps of 1; a gift of 50 takes
    // 20 jumps of 2 and reaches 40, and the line after the loop then writes +50. A gift of 0 skips
    // the loop, and the check on jumps avoids dividing by zero.
    const int jumps = iCoinGift <= kMostCoinJumps ? iCoinGift : kMostCoinJumps;
    const int coinStep = jumps > 0 ? iCoinGift / jumps : iCoinGift;
    int coins = 0;
    for (int i = 0; i < jumps; ++i) {
        if (coins < iCoinGift) {
            coins += coinStep;
            TheSoundManager::PlaySound(SOUND::ui_step_coin);
            SetText(txtCoinGift, "+" + std::to_string(coins));
            co_await WaitForSecondsRealtime{kStepSeconds};
        }
        if (coins >= iCoinGift) {
            SetText(txtCoinGift, "+" + std::to_string(iCoinGift));
            break;
        }
    }
    SetText(txtCoinGift, "+" + std::to_string(iCoinGift));
    co_await WaitForSecondsRealtime{0.8f};

    TheEventManager::PostGameEvent_OnUpdateInfo();
    if (m_animatorPopup) {
        m_animatorPopup->SetActive(false);
        m_animatorPopup->SetActive(true);
    }
    // Also tells OnDisable that the colours are already restored, so it must change together with
    // the repaint.
    bCanClickButton = true;
    PaintButtons(engine::Color::white(), m_ColorButtonText);
    SetShown(objRay, true);
    AskForRating();

    TheSoundManager::PlaySound(SOUND::sfx_coin);
    if (coinFlight) coinFlight->Play();
    co_await WaitForSecondsRealtime{0.2f};
    TheSoundManager::PlaySound(SOUND::ui_victory);
    if (engine::Animator* board = BoardAnimator(gameObject())) board->Play("waitForSecond");
}

void Victory::AskForRating() {
    const TheDataManager* data = TheDataManager::Instance;
    if (!data) return;
    const int level = data->THE_DATA_PLAYER.CURRENT_LEVEL();
    // The level is already raised, so the question comes at 10, 20, 30 and so on, after winning 9,
    // 19 or 29.
    if (level < 2 || level % kRatingEvery != 0) return;
    if (engine::Preferences::GetInt(PreferenceKeys::showRateUs, PreferenceKeys::showRateUsDefault) != 1) return;
    if (ASSDK::instance) ASSDK::instance->showRateUs();
    // Cleared even when there is no ASSDK instance, so the question comes up at most once until
    // the preference is set back to 1.
    engine::Preferences::SetInt(PreferenceKeys::showRateUs, 0);
}

// Faces and labels are coloured apart because the faces return to white but the labels to their
// own colour. All three buttons share the one label colour, read from buContinue.
void Victory::PaintButtons(engine::Color image, engine::Color label) {
    for (engine::Button* button : {buContinue, buMenu, buWatchAds}) {
        if (!button) continue;
        if (auto* face = button->gameObject().GetComponent<engine::Image>()) face->color(image);
    }
    for (engine::Button* button : {buContinue, buMenu, buWatchAds}) {
        if (!button) continue;
        for (engine::Text* text : button->gameObject().GetComponentsInChildren<engine::Text>(true)) text->color(label);
    }
}

void Victory::SetButton(engine::Button* _bu) {
    // Presses are dropped until the count-up has finished, so the player cannot leave in the
    // middle of it.
    if (!_bu || !bCanClickButton) return;
    if (_bu == buContinue) {
        PressContinue(true);
    } else if (_bu == buMenu) {
        PressContinue(false);
    } else if (_bu == buWatchAds) {
        PressWatchAds();
    }
}

void Victory::PressContinue(bool toGameplay) {
    TheSoundManager::PlaySound(SOUND::ui_click_next);
    TheUiManager* ui = TheUiManager::Instance;
    if (!ui) return;
    ui->LoadScene(toGameplay ? TheUiManager::SCENE::Gameplay : TheUiManager::SCENE::Menu);
    // Already the next level, as OnEnable raised it; without a data manager it is 0, which shows
    // no ad.
    const int next = TheDataManager::Instance ? TheDataManager::Instance->THE_DATA_PLAYER.CURRENT_LEVEL() : 0;
    if (ShowsInterstitial(next) && ASSDK::instance) ASSDK::instance->showInsert(toGameplay ? "P" : "O");
}

void Victory::PressWatchAds() {
    TheSoundManager::PlaySound(SOUND::ui_click_next);
    if (!ASSDK::instance) return;
    // With ads on the video answers later; by then the window may have gone.
    engine::Ref<Victory> self(this);
    ASSDK::instance->showVideo(
        [self] {
            Victory* window = self.get();
            if (!window) return;
            if (engine::Animator* board = BoardAnimator(window->gameObject())) board->Play("hideCoinX2");
            // No coins are added here; that happens in HandleX2Giftcoin when OnX2Coin is posted.
            // The button is hidden next so the same gift is not offered for doubling again.
            window->StartCoroutine(ASSDK::IeVideoAdsSeccefull(ASSDK::REWARED_VIDEO::x2_giftcoin));
            SetShown(window->buWatchAds, false);
        },
        "D");
}

// Adds the gift a second time on top of the one from OnEnable: a gift of 30 gives 30 more here,
// and the label reads +60. iCoinGift itself stays at the single amount.
void Victory::HandleX2Giftcoin() {
    if (TheDataManager* data = TheDataManager::Instance) data->THE_DATA_PLAYER.iCoin += iCoinGift;
    TheSoundManager::PlaySound(SOUND::sfx_coin);
    if (coinFlight) coinFlight->Play();
    SetText(txtCoinGift, "+" + std::to_string(2 * iCoinGift));
    TheEventManager::PostGameEvent_OnUpdateInfo();
}

}  // namespace game
