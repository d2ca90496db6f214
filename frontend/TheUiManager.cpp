/*
 * Owns the popup panels' visibility, the scene changes behind the loading overlay and the camera
 * fit. Panels are found by position in LIST_POP_UP, so a popup's enum value must equal its
 * record's index. The first manager to wake becomes Instance, hides its panels and installs the
 * hooks through which the SDK and the data manager reach it; its destruction takes them out again.
 * Delayed popups and scene loads run as coroutines on this object, and a scene load cancels
 * whatever is still waiting. Showing and hiding single panels posts game events, except for the
 * loading overlay.
 */
#include "frontend/TheUiManager.hpp"

#include <array>
#include <cassert>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SingleInstance.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/Input.hpp"
#include "engine/system/Preferences.hpp"
#include "foundation/TheEventManager.hpp"
#include "frontend/Note.hpp"
#include "frontend/SceneLinks.hpp"
#include "frontend/buttonExtension.hpp"
#include "persistence/PreferenceKeys.hpp"
#include "persistence/TheDataManager.hpp"
#include "platform/ASSDK.hpp"

namespace game {

namespace {

using POP_UP = TheUiManager::POP_UP;
using SCENE = TheUiManager::SCENE;

constexpr std::array<EnumEntry<POP_UP>, TheUiManager::kPopupCount> kPopUp{{
    {POP_UP::setting, "setting"},
    {POP_UP::pause, "pause"},
    {POP_UP::note, "note"},
    {POP_UP::about_us, "about_us"},
    {POP_UP::shop, "shop"},
    {POP_UP::victory, "victory"},
    {POP_UP::gameover, "gameover"},
    {POP_UP::rate, "rate"},
    {POP_UP::video_reward, "video_reward"},
    {POP_UP::loading, "loading"},
    {POP_UP::reward, "reward"},
    {POP_UP::check_in, "check_in"},
    {POP_UP::tutorial, "tutorial"},
    {POP_UP::ad, "ad"},
}};
// These names are passed to SceneManager::LoadScene as they stand, so they have to match the names
// the scenes are registered under.
constexpr std::array<EnumEntry<SCENE>, 2> kScene{{
    {SCENE::Menu, "Menu"},
    {SCENE::Gameplay, "Gameplay"},
}};

// The overlay is shown at once and the old scene is replaced while it is still fading in; the short wait after
// the load lets the new scene settle before another request is accepted.
constexpr float kSecondsBeforeLoad = 0.25f;
constexpr float kSecondsAfterLoad = 0.1f;
constexpr float kTargetAspect = 16.0f / 9.0f;
constexpr float kBackgroundCameraDepth = -3.0f;

constexpr const char* kReportBody = "Hi Corvel, \n ...";

}  // namespace

template <>
std::span<const EnumEntry<TheUiManager::POP_UP>> EnumTable() {
    return kPopUp;
}
template <>
std::span<const EnumEntry<TheUiManager::SCENE>> EnumTable() {
    return kScene;
}

void TheUiManager::Awake() {
    // A copy brought by a later scene hides at once: its panels must not show for the frame until the removal.
    if (!engine::SingleInstance::Claim(Instance, *this, engine::SingleInstance::Copy::hideAndRemove)) return;
    PopupLink::Instance = this;
    // Counted once, here. ShowPopup and HideAll work with this number, so records added later are
    // not included in it.
    iTotalPopup = static_cast<int>(LIST_POP_UP.size());
    // The panels are switched off directly rather than through HidePopup, so waking posts no hide
    // events.
    for (const PopUp& record : LIST_POP_UP) {
        if (engine::GameObject* panel = record.objPopup.get()) panel->SetActive(false);
    }
    InstallHooks();
}

void TheUiManager::OnDestroy() {
    // A copy that never became the instance leaves here; otherwise its removal would take the
    // hooks away from the manager still in use.
    if (!engine::SingleInstance::Release(Instance, *this)) return;
    if (PopupLink::Instance == this) PopupLink::Instance = nullptr;
    RemoveHooks();
}

// The hooks capture nothing and look up Instance when they are called, so none of them holds a
// pointer to a particular manager.
void TheUiManager::InstallHooks() {
    ASSDK::frontEnd.showNote = [] {
        if (Instance) Instance->ShowPopup(POP_UP::note);
    };
    ASSDK::frontEnd.setNote = [](std::string_view id) {
        if (Note::Instance) Note::Instance->SetNote(std::string(id));
    };
    TheDataManager::sceneLoader = [](std::string_view sceneName) {
        const std::optional<SCENE> scene = FromName<SCENE>(sceneName);
        // A name outside the SCENE table goes straight to the scene manager, without the overlay;
        // so does any name while no manager exists.
        if (Instance && scene) {
            Instance->LoadScene(*scene);
        } else {
            engine::SceneManager::LoadScene(sceneName);
        }
    };
}

void TheUiManager::RemoveHooks() {
    ASSDK::frontEnd.showNote = nullptr;
    ASSDK::frontEnd.setNote = nullptr;
    TheDataManager::sceneLoader = nullptr;
}

engine::GameObject* TheUiManager::Panel(POP_UP popup) const {
    const auto index = static_cast<std::size_t>(popup);
    // Every value has its record at its own index; a missing one is a set-up fault.
    assert(index < LIST_POP_UP.size() && "a popup without its record");
    if (index >= LIST_POP_UP.size()) {
        engine::Log("TheUiManager: no popup record for " + std::string(ToName(popup)));
        return nullptr;
    }
    // May still be null when the record has no panel, so callers check the result in either case.
    return LIST_POP_UP[index].objPopup.get();
}

void TheUiManager::ShowPopup(POP_UP _popup) {
    engine::GameObject* panel = Panel(_popup);
    if (panel) {
        panel->SetActive(true);
        // The panel is already active at this point, so showing the loading overlay takes this
        // branch itself and goes last. With no overlay up and fourteen records, the panel moves to
        // index 13, the last of the fourteen places.
        if (isShowing(POP_UP::loading)) {
            panel->transform().SetAsLastSibling();
        } else {
            panel->transform().SetSiblingIndex(iTotalPopup - 1);
        }
    }
    // Posted even when the panel is missing or was already showing, so listeners cannot count on
    // the events coming in pairs.
    if (_popup != POP_UP::loading) TheEventManager::PostGameEvent_OnShowPopup();
}

void TheUiManager::ShowPopup(POP_UP _popup, float _timedelay) { StartCoroutine(IeShowPopup(_popup, _timedelay)); }

// Takes its arguments by value so that they live in the coroutine's frame across the wait. The
// wait runs on game time and stands still while the clock is stopped.
engine::Routine TheUiManager::IeShowPopup(POP_UP popup, float delaySeconds) {
    engine::Log("poup 1");
    co_await engine::WaitForSeconds{delaySeconds};
    engine::Log("poup 2");
    ShowPopup(popup);
}

void TheUiManager::HidePopup(POP_UP _popup) {
    if (engine::GameObject* panel = Panel(_popup)) panel->SetActive(false);
    if (_popup != POP_UP::loading) TheEventManager::PostGameEvent_OnHidePopup();
}

// Clears the windows but leaves the loading overlay and the ad panel as they are, and posts no
// hide events. The second bound covers a list that has become shorter since Awake.
void TheUiManager::HideAll() {
    for (int i = 0; i < iTotalPopup && i < static_cast<int>(LIST_POP_UP.size()); ++i) {
        const PopUp& record = LIST_POP_UP[static_cast<std::size_t>(i)];
        if (record.ePopup == POP_UP::loading || record.ePopup == POP_UP::ad) continue;
        if (engine::GameObject* panel = record.objPopup.get()) panel->SetActive(false);
    }
}

bool TheUiManager::isShowing(POP_UP _poup) const {
    const engine::GameObject* panel = Panel(_poup);
    // Asks for the state in the hierarchy, so a panel under an inactive parent counts as hidden.
    return panel && panel->activeInHierarchy();
}

bool TheUiManager::IsRegisteredPanel(POP_UP popup, const engine::GameObject& panel) {
    // Compares addresses: only the very object in the record passes, and a second copy of the same
    // panel does not.
    return Instance && Instance->Panel(popup) == &panel;
}

bool TheUiManager::isShowing() const {
    for (const PopUp& record : LIST_POP_UP) {
        if (record.ePopup == POP_UP::loading) continue;
        if (const engine::GameObject* panel = record.objPopup.get(); panel && panel->activeInHierarchy()) return true;
    }
    return false;
}

void TheUiManager::LoadScene(SCENE _scene) {
    // A request made during a load is dropped, not queued, and CURRENT_SCENE keeps the scene being
    // loaded.
    if (bLoadingScene) return;
    CURRENT_SCENE = _scene;
    bLoadingScene = true;
    // The manager outlives scenes, but a delayed window belongs to the scene that asked for it. The load starts
    // the clock again under its overlay, so a window still waiting (a lost battle's second game-over request, held
    // by the first window's stopped clock) would open over the loading screen and stay over the next scene.
    StopAllCoroutines();
    // Started after StopAllCoroutines, which would otherwise end the load as well.
    StartCoroutine(IeLoadScene(_scene));
}

engine::Routine TheUiManager::IeLoadScene(SCENE scene) {
    ShowPopup(POP_UP::loading);
    // A window may have stopped the clock, and the new scene must not begin frozen. The two waits
    // use real time, so they do not depend on this value.
    engine::Time::timeScale(1.0f);
    co_await engine::WaitForSecondsRealtime{kSecondsBeforeLoad};
    engine::SceneManager::LoadScene(ToName(scene));
    co_await engine::WaitForSecondsRealtime{kSecondsAfterLoad};
    // Cleared before the stop below: nothing after that call can be relied on to run, and with the
    // flag left set every later LoadScene would return at once.
    bLoadingScene = false;
    // Also ends this routine, and with it any delayed popup of the scene that is gone.
    StopAllCoroutines();
}

void TheUiManager::LoadLink(const std::string& _link) { engine::Application::OpenURL(_link); }

std::string TheUiManager::ReportEmailLink() const {
    const std::string address = TheDataManager::Instance ? TheDataManager::Instance->GAME_INFO.strEmailReport : "";
    // A product named Game at version 1.2 gives "Game-v1.2: Bug Report".
    const std::string subject =
        engine::Application::productName() + "-v" + engine::Application::version() + ": Bug Report";
    return "mailto:" + address + "?subject=" + subject + "&body=" + kReportBody;
}

void TheUiManager::ReportEmail() { engine::Application::OpenURL(ReportEmailLink()); }

void TheUiManager::SetCameraForPopupCanvas(engine::Camera& _cam) {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    const float aspect = width / height;
    // Too wide a screen gets bars left and right. At 2340 x 1080, w = 1920 / 2340 = 0.82 and the
    // view starts at x = 0.09.
    if (aspect > kTargetAspect) {
        const float w = (height * 16.0f / 9.0f) / width;
        _cam.rect({(1.0f - w) * 0.5f, 0.0f, w, 1.0f});
        CreateBackgroundCamera();
    } else if (aspect < kTargetAspect) {
        // Too tall a screen gets bars above and below; 0.0625 is 1/16. At 1024 x 768, h = 576 /
        // 768 = 0.75 and the view starts at y = 0.125.
        const float h = (width * 9.0f * 0.0625f) / height;
        _cam.rect({0.0f, (1.0f - h) * 0.5f, 1.0f, h});
        CreateBackgroundCamera();
    } else {
        _cam.rect({0.0f, 0.0f, 1.0f, 1.0f});
    }
}

void TheUiManager::CreateBackgroundCamera() {
    // SetCameraForPopupCanvas may run many times; the lookup by name keeps it to one background
    // camera, which is why the object is named "BlackCamera" below.
    if (engine::GameObject::Find("BlackCamera")) return;
    engine::GameObject& object = engine::GameObject::Create();
    auto& camera = object.AddComponent<engine::Camera>();
    object.transform().position({0.0f, 0.0f, 0.0f});
    // Draws no objects at all: the camera exists only to clear the screen to black, including the
    // bars the narrowed scene camera leaves unpainted.
    camera.cullingMask(0);
    camera.clearFlags(engine::CameraClearFlags::SolidColor);
    camera.backgroundColor(engine::Color::black());
    camera.depth(kBackgroundCameraDepth);
    camera.orthographic(true);
    object.name("BlackCamera");
}

// Makes each record's ePopup match its position. Panel goes by position while HideAll and
// isShowing go by ePopup, so a mismatch would make them treat the wrong panel as the overlay.
void TheUiManager::AutoUpdateListEnum() {
    for (std::size_t i = 0; i < LIST_POP_UP.size(); ++i) LIST_POP_UP[i].ePopup = static_cast<POP_UP>(i);
}

void TheUiManager::hideAd() { HidePopup(POP_UP::ad); }

void TheUiManager::watchAd() {
    if (!ASSDK::instance) return;
    ASSDK::instance->showVideo(&TheUiManager::HandleShieldVideoWatched, "D");
}

// Static, because the video may finish after the scene or the manager that asked for it has gone.
// The preference is written first and unconditionally; the battle, the ad panel and the button are
// each updated only if they exist at that moment.
void TheUiManager::HandleShieldVideoWatched() {
    engine::Preferences::SetInt(PreferenceKeys::shieldAllNumber, 2);
    if (BattleLink::Instance) BattleLink::Instance->GrantWatchAD();
    if (Instance) Instance->HidePopup(POP_UP::ad);
    if (engine::GameObject* button = engine::GameObject::Find("shieldAll")) {
        if (auto* effect = button->GetComponent<buttonExtension>()) effect->updateDisableState(false);
    }
}

}  // namespace game
