/*
 * Handles the window shown after a defeat. Awake routes the three buttons through SetButton, which
 * either starts a rewarded video for the revive or leaves for the battle or the menu. The video
 * answers through a callback, which hides the revive offer, starts the reward coroutine and may
 * turn the defeat into a win. Leaving restarts the music that OnEnable stopped.
 */
#include "frontend/results/Gameover.hpp"

#include "audio/MusicManager.hpp"
#include "audio/TheSoundManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "foundation/TheEventManager.hpp"
#include "frontend/Note.hpp"
#include "frontend/SceneLinks.hpp"
#include "frontend/TheUiManager.hpp"
#include "frontend/results/Victory.hpp"
#include "persistence/TheDataManager.hpp"
#include "platform/ASSDK.hpp"

namespace game {

namespace {
using SOUND = TheSoundManager::SOUND;
}  // namespace

void Gameover::Awake() {
    if (buWatched) buWatched->onClick.AddListener([this] { SetButton(buWatched); });
    if (buMenu) buMenu->onClick.AddListener([this] { SetButton(buMenu); });
    if (buReplay) buReplay->onClick.AddListener([this] { SetButton(buReplay); });
}

void Gameover::OnEnable() {
    // Being enabled is not enough: unless this object is the registered game-over popup, the sound
    // stays silent and the music keeps playing.
    if (!TheUiManager::IsRegisteredPanel(TheUiManager::POP_UP::gameover, gameObject())) return;
    TheSoundManager::PlaySound(SOUND::ui_gameover);
    if (MusicManager* music = MusicManager::Instance) music->Stop();
    if (objRevive) objRevive->SetActive(true);
}

void Gameover::SetButton(engine::Button* _bu) {
    if (!_bu) return;
    if (_bu == buWatched) {
        PressWatched();
    } else if (_bu == buReplay) {
        PressLeave(true);
    } else if (_bu == buMenu) {
        PressLeave(false);
    }
}

void Gameover::PressWatched() {
    TheSoundManager::PlaySound(SOUND::ui_click_next);
    if (!ASSDK::instance) return;
    // The callback may run after the window is gone, so it holds a Ref and checks it instead of
    // capturing this.
    engine::Ref<Gameover> self(this);
    ASSDK::instance->showVideo(
        [self] {
            Gameover* window = self.get();
            if (!window) return;
            if (engine::Transform* board = window->gameObject().transform().Find("Board")) {
                if (auto* animator = board->gameObject().GetComponent<engine::Animator>()) animator->Play("hideRevive");
            }
            window->StartCoroutine(ASSDK::IeVideoAdsSeccefull(ASSDK::REWARED_VIDEO::continue_game));
            // The last enemy may have died with the player; then the revive ends the battle as a win.
            const BattleLink* battle = BattleLink::Instance;
            // Both conditions are needed: a full bar alone may leave enemies standing, and an
            // empty scene alone may just be a gap before more arrive.
            if (battle && battle->EnemyBarFill() >= 1.0f && !battle->AnyEnemyInScene()) {
                TheEventManager::PostGameEvent_OnGameWin();
            }
        },
        "E");
}

void Gameover::PressLeave(bool toGameplay) {
    TheSoundManager::PlaySound(SOUND::ui_click_next);
    if (MusicManager* music = MusicManager::Instance) music->Play();
    TheSoundManager::PlaySound(SOUND::ui_click_next);
    TheUiManager* ui = TheUiManager::Instance;
    if (!ui) return;
    ui->LoadScene(toGameplay ? TheUiManager::SCENE::Gameplay : TheUiManager::SCENE::Menu);
    // Without a data manager the level is 0, for which ShowsInterstitial is false, so no ad is
    // shown.
    const int level = TheDataManager::Instance ? TheDataManager::Instance->THE_DATA_PLAYER.CURRENT_LEVEL() : 0;
    if (Victory::ShowsInterstitial(level) && ASSDK::instance) ASSDK::instance->showInsert(toGameplay ? "M" : "N");
}

void Gameover::ContinueGame() {
    if (TheUiManager* ui = TheUiManager::Instance) ui->ShowPopup(TheUiManager::POP_UP::note);
    // If there is no Note instance the popup is still requested, but its message is not set here.
    if (Note* note = Note::Instance) note->SetNote("continue_game");
}

}  // namespace game
