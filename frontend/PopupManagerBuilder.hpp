#pragma once
// Builds the popup manager's object: the popup canvas with the fourteen panels in POP_UP order and the manager
// itself, which hides them all when it wakes.

namespace engine {
class Transform;
}

namespace game {

class TheUiManager;

struct PopupManagerBuilder {
    /// Scene data of the windows.
    struct Settings {
        /// Coins one watched free-coin video grants.
        int freeCoin = 100;
        /// The loading overlay's fade step per frame.
        float loadingFadeSpeed = 2.0f;
    };

    static constexpr const char* kObjectName = "TheUiManager";
    static constexpr const char* kCanvasName = "PopupCanvas";
    /// Above every scene canvas.
    static constexpr int kCanvasSortingOrder = 100;

    /// Adds the manager's object under `parent` (nullptr: as a root).
    static TheUiManager& Build(engine::Transform* parent, const Settings& settings);
    static TheUiManager& Build(engine::Transform* parent) { return Build(parent, Settings{}); }
};

}  // namespace game
