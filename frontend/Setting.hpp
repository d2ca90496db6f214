#pragma once
// The settings window: music and sound switches, the language switch, links, the bug report, the about window
// and the privacy agreement.

#include <memory>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Button;
class Sprite;
}  // namespace engine

namespace game {

class Setting : public engine::Behaviour {
  public:
    // Set with the scene. The first child of buMusic and of buSound is its label, bound to a localised key.
    std::shared_ptr<const engine::Sprite> logoCn;
    std::shared_ptr<const engine::Sprite> logoEn;
    engine::Button* buBack = nullptr;
    /// The language switch.
    engine::Button* buMenu = nullptr;
    engine::Button* buMusic = nullptr;
    engine::Button* buSound = nullptr;
    engine::Button* buFacebook = nullptr;
    engine::Button* buLikeUs = nullptr;
    engine::Button* buReport = nullptr;
    engine::Button* buAbout = nullptr;
    engine::Button* buMoregame = nullptr;
    engine::Button* buAgreement = nullptr;
    /// Colour of the music and sound labels while switched on.
    engine::Color m_ColorOfAudioText = engine::Color::white();

    /// Binds every button to SetButton.
    void Awake() override;
    /// Shown: remembers the labels' "on" colour and refreshes both switches.
    void OnEnable() override;

    /// Shows each switch's state: image, label key and label colour, the label rewritten in the current language.
    void Init();
    void SetButton(engine::Button* _bu);

  private:
    void SwitchLanguage();
    bool audioColorTaken_ = false;
};

}  // namespace game
