#pragma once
// The vector icons of the popup windows (close, check, music, sound, globe, links, play, star, ...), authored in
// content/ui/icons.json in the sprite format, and the game's own sprites (supports, logos) by the same lookup.

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Sprite;
}

namespace game {

class UiIcons {
  public:
    /// The icon of that name from content/ui/icons.json, else the game sprite of that name; nullptr (logged once
    /// by the sprite library) when neither exists. The file is read on first use; its errors are logged once.
    static std::shared_ptr<const engine::Sprite> Find(std::string_view name);
    /// Every problem found in content/ui/icons.json (empty when it loads cleanly).
    static std::vector<std::string> LoadErrors();
    /// Forgets the loaded icons (tests that change the content folder).
    static void Reset();
};

}  // namespace game
