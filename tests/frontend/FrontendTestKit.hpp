#pragma once
// A headless game for the front-end tests: a private data folder, the rendered sounds behind a silent backend,
// a 1920 x 1080 screen, a clean event bus, the "Menu" and "Gameplay" scenes registered (each instantiates the
// managers, as the real scenes do), and pointer taps on UI elements through the real event system.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "foundation/TheEventManager.hpp"
#include "frontend/SceneLinks.hpp"
#include "frontend/TheUiManager.hpp"
#include "persistence/TheDataManager.hpp"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game::frontendtest {

/// Counts the posts of one bus event while alive.
class EventCounter {
  public:
    explicit EventCounter(EventList<>& event) : event_(event) { event_.Subscribe({this, &EventCounter::Count}); }
    ~EventCounter() { event_.Unsubscribe({this, &EventCounter::Count}); }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;
    int posts = 0;

  private:
    void Count() { ++posts; }
    EventList<>& event_;
};

/// Stands in for the battle controller.
struct FakeBattle : BattleLink {
    FakeBattle() { Instance = this; }
    ~FakeBattle() override {
        if (Instance == this) Instance = nullptr;
    }
    void ContinueGame() override { ++continued; }
    void GrantWatchAD() override { isWatchAD = true; }
    void changeLanguage() override { ++languageChanges; }
    int PlayerScore() const override { return score; }
    float EnemyBarFill() const override { return enemyBar; }
    bool AnyEnemyInScene() const override { return enemyInScene; }
    int score = 0;
    float enemyBar = 0.0f;
    bool enemyInScene = true;
    int continued = 0;
    int languageChanges = 0;
    bool isWatchAD = false;
};

/// Stands in for the main menu controller.
struct FakeMenu : MenuLink {
    FakeMenu() { Instance = this; }
    ~FakeMenu() override {
        if (Instance == this) Instance = nullptr;
    }
    void testCoin() override { ++coinTests; }
    void initLanguage() override { ++languageInits; }
    int coinTests = 0;
    int languageInits = 0;
};

class FrontendFixture : public ::testing::Test {
  protected:
    FrontendFixture();
    ~FrontendFixture() override;

    /// Builds the managers prefab, as a scene does, and lets it settle.
    void BuildManagers();
    /// Loads the scene at once (as at boot).
    void LoadSceneNow(const std::string& name);
    void Frames(int count) { runtime->StepFrames(count); }
    /// Shows the popup and waits until its board has popped open.
    void Open(TheUiManager::POP_UP popup);
    /// Presses and releases the pointer on the element's centre, a frame each, through the event system.
    void Tap(const engine::GameObject& element);
    void Tap(const engine::Button* button);

    TheUiManager& Ui() { return *TheUiManager::Instance; }
    ThePlayerData& Record() { return TheDataManager::Instance->THE_DATA_PLAYER; }
    engine::GameObject& Panel(TheUiManager::POP_UP popup);
    /// The object named `path` ('/'-separated) under the popup's panel, inactive ones included.
    engine::GameObject& Find(TheUiManager::POP_UP popup, const std::string& path);
    /// Names of the sound clips played since the last call.
    std::vector<std::string> TakeSounds();
    /// Lines logged that begin with "OpenURL: ", with the prefix removed.
    std::vector<std::string> OpenedUrls() const;
    std::filesystem::path SaveFile() const { return folder / "PlayerData.xml"; }

    std::filesystem::path folder;
    engine::LogCapture log;
    std::optional<engine::Runtime> runtime;
    std::size_t soundsSeen = 0;
};

}  // namespace game::frontendtest
