#pragma once
// Binds the UI text on its object to a key of the bilingual table: the text is filled in the current language
// when the object starts and rewritten on every language change while the object exists, whether its panel
// is shown or hidden.

#include <string>

#include "engine/core/Behaviour.hpp"

namespace game {

class multiLangHandler : public engine::Behaviour {
  public:
    /// The key into the table; set per text object with the scene.
    std::string LangKey;

    /// Listens to the data manager's language changes from creation to destruction.
    void Awake() override;
    /// Fills the text in the data manager's current language.
    void Start() override;
    void OnDestroy() override;

    /// Sets the object's UI text to the key's text in `languageType` ("en" or "cn"). An object without a UI text
    /// is left alone; a key the table does not have is logged and leaves the text as it was.
    void onLanguageChanged(const std::string& languageType);

  private:
    bool listening_ = false;
};

}  // namespace game
