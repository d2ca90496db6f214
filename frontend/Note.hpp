#pragma once
// The message box: a short message in the current language, and the place where every rewarded-video reward is
// handed out. The reward is granted when the player confirms the message, never by the video callback.
//
//   TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::note);
//   Note::Instance->SetNote("not_enough_coin");

#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Behaviour.hpp"
#include "foundation/EnumNames.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class Note : public engine::Behaviour {
  public:
    enum class NOTE : std::int32_t { not_enough_coin = 0, not_enough_level_to_unlock = 1, notLevel = 2 };

    /// The first message box created; later ones remove their own object.
    static inline Note* Instance = nullptr;
    /// The id of the message last set; what the confirm button grants.
    static inline std::string NOTE_CONTENT;

    // Set with the scene.
    engine::Button* buBack = nullptr;
    engine::Button* buDone = nullptr;
    engine::Text* txtContent = nullptr;
    /// Coins one watched free-coin video grants (game data; the menu shows the same amount).
    int iFreeCoin = 100;

    /// Registers, and binds both buttons to SetButton.
    void Awake() override;
    void OnDestroy() override;

    /// Shows the message `_id` in the current language (a NOTE name or a rewarded-video name). Callers show the
    /// popup first. An id without a text leaves the text as it was; so does a language other than the two.
    void SetNote(const std::string& _id);
    /// Back: closes the box, granting nothing. Done: grants what NOTE_CONTENT names, then closes the box.
    void SetButton(engine::Button* _bu);

  private:
    void Grant();
};

template <>
std::span<const EnumEntry<Note::NOTE>> EnumTable();

}  // namespace game
