#pragma once
// A fixed label that the shared table of localised keys does not have (link captions, a window title): it keeps
// its own English and Chinese text and follows the data manager's language changes like a bound key does.

#include <string>

#include "engine/core/Behaviour.hpp"

namespace game {

class BilingualText : public engine::Behaviour {
  public:
    // Set with the scene.
    std::string en;
    std::string cn;

    /// Listens to language changes from creation to destruction.
    void Awake() override;
    /// Fills the text in the data manager's current language.
    void Start() override;
    void OnDestroy() override;

    /// Writes the text for `languageType` ("en" or "cn"); any other name leaves it as it is.
    void onLanguageChanged(const std::string& languageType);

  private:
    bool listening_ = false;
};

}  // namespace game
