#pragma once
// The four support buttons of the battle screen (volley, freeze, heal, shield). Each button shows the units the
// player owns, darkens while it cools down (the overlay's fill is the share of the cooldown left) and, pressed
// while the battle is playing and the button is ready, spends one unit, saves the count, plays the support's
// sound and posts OnActivedSupport; the characters carry out the effect. Every button starts the battle cooling
// down for fTimeDelay seconds; after a use the cooldown is the support's fProccessTime. On the first visit to
// level 6 a free volley is granted (when the player owns none) and the hint under "Button" is shown.
//
// Registers itself in Instance when created and none is registered. The buttons are set with the scene
// (BattleHud builds them); the button, text and overlay of an entry may each be absent.

#include <vector>

#include "engine/core/Behaviour.hpp"
#include "foundation/TheEnumManager.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class SupportData;

class TheSupportManager : public engine::Behaviour {
  public:
    /// Seconds every button cools down from the start of the battle unless the scene sets another value.
    static constexpr float kStartDelay = 5.0f;
    /// The child of the scene object "Button" that points at the volley button.
    static constexpr int kHintChild = 2;

    /// One button. Plain record, filled in the scene; the manager drives it.
    class UnitSupport {
      public:
        TheEnumManager::SUPPORT eSupport = TheEnumManager::SUPPORT::supper_arrow;
        /// Units owned, as shown on the button.
        int iValue = 0;
        engine::Button* buActive = nullptr;
        engine::Text* txtValue = nullptr;
        /// The dark overlay; its fill is the share of the cooldown left.
        engine::Image* imaBlack = nullptr;
        /// Seconds of the current cooldown.
        float fTimeDelay = kStartDelay;
        /// Seconds of cooldown left.
        float fCountTime = 0.0f;

        /// Reads the player's count, binds the press to Active and starts the cooldown of fTimeDelay seconds.
        void Init();
        /// The count on the text; with none left, "0" and the overlay filled completely.
        void ShowInfo();
        /// The player is alive, owns a unit, the cooldown is over and, for the heal, the player is hurt.
        bool IsReady() const;
        /// The press: nothing unless the battle is playing; "Ohh.." in the log when not ready; otherwise spends a
        /// unit (saved), starts the cooldown of the support's duration, plays its sound and posts the event.
        void Active();
        /// One frame of `deltaTime` seconds: the cooldown runs down and the overlay follows. An entry with no
        /// units is left dark.
        void Tick(float deltaTime);

      private:
        const SupportData* Data() const;
    };

    static inline TheSupportManager* Instance = nullptr;

    std::vector<UnitSupport> LIST_SUPPORT;

    /// The first entry for `_support`, or nullptr.
    UnitSupport* GetSupport(TheEnumManager::SUPPORT _support);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void GrantFirstVolley();
};

}  // namespace game
