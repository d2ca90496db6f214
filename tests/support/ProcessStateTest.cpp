// The reset every fixture relies on: whatever an earlier test left in the process is gone afterwards, and the
// game's content is registered again.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "audio/MusicManager.hpp"
#include "audio/TheSoundManager.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/CosmeticRandom.hpp"
#include "engine/core/Random.hpp"
#include "engine/system/Resources.hpp"
#include "foundation/AssetLookup.hpp"
#include "foundation/CatalogueLoader.hpp"
#include "foundation/CurrentProgress.hpp"
#include "foundation/TheEventManager.hpp"
#include "foundation/TheWeaponManager.hpp"
#include "foundation/pool/TheObjectPoolingManager.hpp"
#include "frontend/Note.hpp"
#include "frontend/SceneLinks.hpp"
#include "frontend/TheUiManager.hpp"
#include "frontend/VideoReward.hpp"
#include "persistence/TheDataManager.hpp"
#include "platform/ASSDK.hpp"
#include "tests/support/ProcessState.hpp"

namespace game {
namespace {

// The handlers do nothing because no event is raised; being subscribed is all that counts.
struct Receiver {
    void Handle() {}
    void HandleLanguage(const std::string&) {}
};

// Eight numbers from each stream, the gameplay one first. Comparing two such lists checks that
// both streams are at the same position.
std::vector<int> Draws() {
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(engine::Random::RangeInt(0, 1000));
    for (int i = 0; i < 8; ++i) draws.push_back(engine::CosmeticRandom::RangeInt(0, 1000));
    return draws;
}

// Stands in for a manager an earlier test left registered; only its address is ever used.
template <class T>
T* Stale() {
    // Static storage inside a template, so each type has its own buffer with a fixed address. No
    // object is ever built in it, so the pointer may be compared but not followed.
    alignas(std::max_align_t) static unsigned char storage[64];
    return reinterpret_cast<T*>(storage);
}

TEST(ProcessState, ResetLeavesNothingOfAnEarlierTestBehind) {
    // Starts from a known state, so that the draws recorded next are those of the default seed.
    testsupport::ProcessState::Reset();
    const std::vector<int> freshDraws = Draws();
    const auto firstCatalogue = CatalogueLoader::Shared();

    // A local object, while the events are static: a subscription that outlived the test would
    // point at a dead receiver.
    Receiver receiver;
    TheEventManager::OnPlayerShot.Subscribe({&receiver, &Receiver::Handle});
    TheDataManager::onLanguageChanged.Subscribe({&receiver, &Receiver::HandleLanguage});
    TheDataManager::Instance = Stale<TheDataManager>();
    // The same address as on the line above, since Stale hands out one buffer per type.
    CurrentProgress::Instance = Stale<TheDataManager>();
    TheWeaponManager::Instance = Stale<TheWeaponManager>();
    TheObjectPoolingManager::Instance = Stale<TheObjectPoolingManager>();
    TheUiManager::Instance = Stale<TheUiManager>();
    Note::Instance = Stale<Note>();
    TheSoundManager::Instance = Stale<TheSoundManager>();
    MusicManager::Instance = Stale<MusicManager>();
    ASSDK::instance = Stale<ASSDK>();
    BattleLink::Instance = Stale<BattleLink>();
    MenuLink::Instance = Stale<MenuLink>();
    ASSDK::frontEnd.showNote = [] {};
    TheDataManager::sceneLoader = [](std::string_view) {};
    VideoReward::iIndex = 4;
    Note::NOTE_CONTENT = "left over";
    // Both streams are moved to other seeds, so equal draws at the end can't come from streams
    // that were simply left alone. Reset itself calls only Random::InitState, so the comparison
    // also shows that this call restarts the cosmetic stream.
    engine::Random::InitState(99);
    engine::CosmeticRandom::InitState(5);
    // A loader under a prefix of the test's own, so that its absence afterwards can be told apart
    // from the game's loaders coming back.
    engine::Resources::Register<int>("Numbers/", [](std::string_view) { return std::make_shared<const int>(7); });
    AssetLookup::SetPrefabResolver([](std::string_view) { return engine::Prefab("stand-in", [](auto&) {}); });

    testsupport::ProcessState::Reset();

    EXPECT_TRUE(TheEventManager::OnPlayerShot.empty());
    EXPECT_TRUE(TheDataManager::onLanguageChanged.empty());
    EXPECT_EQ(TheDataManager::Instance, nullptr);
    EXPECT_EQ(CurrentProgress::Instance, nullptr);
    EXPECT_EQ(TheWeaponManager::Instance, nullptr);
    EXPECT_EQ(TheObjectPoolingManager::Instance, nullptr);
    EXPECT_EQ(TheUiManager::Instance, nullptr);
    EXPECT_EQ(Note::Instance, nullptr);
    EXPECT_EQ(TheSoundManager::Instance, nullptr);
    EXPECT_EQ(MusicManager::Instance, nullptr);
    EXPECT_EQ(ASSDK::instance, nullptr);
    EXPECT_EQ(BattleLink::Instance, nullptr);
    EXPECT_EQ(MenuLink::Instance, nullptr);
    // These hooks are callables, which test false when they hold no function.
    EXPECT_FALSE(ASSDK::frontEnd.showNote);
    EXPECT_FALSE(TheDataManager::sceneLoader);
    EXPECT_EQ(VideoReward::iIndex, 1);
    EXPECT_TRUE(Note::NOTE_CONTENT.empty());
    EXPECT_EQ(Draws(), freshDraws) << "both random streams start again from the default seed";
    EXPECT_FALSE(engine::Resources::Load<int>("Numbers/seven")) << "a test's own loader is gone";
    EXPECT_TRUE(engine::Resources::Load<engine::AudioClip>("Sounds/ui_click_next")) << "the game's loaders are back";
    EXPECT_EQ(AssetLookup::FindPrefab("character_player").name(), "character_player");
    EXPECT_NE(CatalogueLoader::Shared(), firstCatalogue) << "the shared catalogue is read again";
}

}  // namespace
}  // namespace game
