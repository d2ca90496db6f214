#pragma once
// The popup and scene manager: the fourteen popup panels on one popup canvas, shown and hidden by their POP_UP
// value (with OnShowPopup / OnHidePopup on the event bus), scene changes behind the loading overlay, and a few
// shared services (links, the bug-report e-mail, fitting a scene camera to 16:9).
//
// One manager is registered per run and survives scene changes together with its canvas and panels; a copy
// brought by a later scene removes its own object. Everything else reaches it through Instance.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "foundation/EnumNames.hpp"
#include "frontend/SceneLinks.hpp"

namespace engine {
class Camera;
}

namespace game {

class TheUiManager : public engine::Behaviour, public PopupLink {
  public:
    /// The value is also the index of the popup's record in LIST_POP_UP.
    using POP_UP = PopupKind;
    static constexpr int kPopupCount = 14;

    /// A scene is loaded by the name of its value.
    enum class SCENE : std::int32_t { Menu = 0, Gameplay = 1 };

    struct PopUp {
        POP_UP ePopup = POP_UP::setting;
        /// The popup's panel; the popup counts as shown exactly when it is active.
        engine::Ref<engine::GameObject> objPopup;
    };

    /// The registered manager; nullptr when none is.
    static inline TheUiManager* Instance = nullptr;

    /// The fourteen records in POP_UP order, set with the scene before the manager wakes.
    std::vector<PopUp> LIST_POP_UP;
    /// Number of records, taken when the manager is created.
    int iTotalPopup = 0;
    /// The scene most recently requested through LoadScene.
    SCENE CURRENT_SCENE = SCENE::Menu;
    /// From an accepted scene request until the new scene has settled; further requests are dropped meanwhile.
    bool bLoadingScene = false;

    /// Registers (or removes a copy), survives scene loads, counts the records and hides every panel: the windows
    /// have woken before the manager (it is attached after them), so they have bound their buttons by now.
    void Awake() override;
    void OnDestroy() override;

    /// Shows the panel now and draws it on top; posts OnShowPopup unless it is the loading overlay. No check
    /// whether it is already shown, nothing else is hidden and no sound is played.
    void ShowPopup(POP_UP _popup) override;
    /// Shows the panel after `_timedelay` seconds of game time (stands still while the time scale is 0). A scene
    /// load cancels it.
    void ShowPopup(POP_UP _popup, float _timedelay) override;
    /// Hides the panel; posts OnHidePopup unless it is the loading overlay, also when it was hidden already.
    void HidePopup(POP_UP _popup);
    /// Hides every panel except the loading overlay and the shield offer, without events.
    void HideAll();
    /// True when that popup's panel is active in the hierarchy.
    bool isShowing(POP_UP _poup) const override;
    /// True when any popup other than the loading overlay is shown (the shield offer counts).
    bool isShowing() const override;
    /// True when `panel` is the registered manager's panel for `popup`. A window whose panel is not (one waking
    /// while its manager is being built, or in a copy brought by a later scene) is not being shown to the player.
    static bool IsRegisteredPanel(POP_UP popup, const engine::GameObject& panel);

    /// Changes scene behind the loading overlay; a request while another load runs is dropped, not queued.
    void LoadScene(SCENE _scene);
    /// Hands the link unchanged to the platform's URL opener.
    void LoadLink(const std::string& _link);
    /// Opens the mail client with a prepared bug report addressed to the game information's report address.
    void ReportEmail();
    /// The bug-report link ReportEmail opens: "mailto:" + address + "?subject=" + subject + "&body=" + body, by
    /// plain concatenation without escaping.
    std::string ReportEmailLink() const;

    /// Fits the camera's viewport to 16:9 in the current screen, with a black background camera behind the bars.
    void SetCameraForPopupCanvas(engine::Camera& _cam);
    /// Creates the camera "BlackCamera" that paints the bars, unless one exists.
    void CreateBackgroundCamera();
    /// Gives every record the ePopup equal to its index (a set-up tool; nothing calls it while the game runs).
    void AutoUpdateListEnum();

    /// The shield offer's close button.
    void hideAd();
    /// The shield offer's watch button: a rewarded video with placement "D"; the reward stores two charges, makes
    /// the raise-shield ability available in this battle and closes the offer.
    void watchAd();

  private:
    engine::GameObject* Panel(POP_UP popup) const;
    engine::Routine IeShowPopup(POP_UP popup, float delaySeconds);
    engine::Routine IeLoadScene(SCENE scene);
    static void HandleShieldVideoWatched();
    void InstallHooks();
    void RemoveHooks();
};

template <>
std::span<const EnumEntry<TheUiManager::POP_UP>> EnumTable();
template <>
std::span<const EnumEntry<TheUiManager::SCENE>> EnumTable();

}  // namespace game
