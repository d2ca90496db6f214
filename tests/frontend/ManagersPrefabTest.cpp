/*
 * Builds the managers prefab and checks that its managers register themselves, take their data
 * from the catalogue and connect to each other through static hooks. BuildManagers has to run
 * before a test touches the Instance pointers. The later tests destroy the runtime to see the
 * hooks cleared, and open the windows in turn to see that nothing unexpected is logged.
 */
#include "frontend/ManagersPrefab.hpp"

#include <gtest/gtest.h>

#include "audio/MusicManager.hpp"
#include "audio/TheSoundManager.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "foundation/CatalogueLoader.hpp"
#include "foundation/TheWeaponManager.hpp"
#include "frontend/Note.hpp"
#include "frontend/UiIcons.hpp"
#include "platform/ASSDK.hpp"
#include "tests/frontend/FrontendTestKit.hpp"

namespace game {
namespace {

using POP_UP = TheUiManager::POP_UP;

class Managers : public frontendtest::FrontendFixture {};

TEST_F(Managers, ThePrefabBringsEveryLongLivedManagerRegistered) {
    BuildManagers();
    ASSERT_NE(TheDataManager::Instance, nullptr);
    ASSERT_NE(TheWeaponManager::Instance, nullptr);
    ASSERT_NE(TheUiManager::Instance, nullptr);
    ASSERT_NE(TheSoundManager::Instance, nullptr);
    ASSERT_NE(MusicManager::Instance, nullptr);
    ASSERT_NE(ASSDK::instance, nullptr);
    ASSERT_NE(Note::Instance, nullptr);
    EXPECT_EQ(ASSDK::instance->gameObject().name(), "ASSDK") << "the native layer calls back by this name";
    EXPECT_FALSE(ASSDK::instance->isAD) << "no native layer on this platform";
    EXPECT_TRUE(MusicManager::Instance->m_audioSource->isPlaying());
    EXPECT_EQ(TheSoundManager::Instance->LIST_SOUND.size(), static_cast<std::size_t>(TheSoundManager::kSoundCount));
    // Scene data from the catalogue.
    const auto catalogue = CatalogueLoader::Shared();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(TheDataManager::Instance->GAME_INFO.strEmailReport, catalogue->gameInfo.strEmailReport);
    EXPECT_EQ(Note::Instance->iFreeCoin, 100);
    // The catalogue has started and given every support its count.
    for (auto support : {TheEnumManager::SUPPORT::supper_arrow, TheEnumManager::SUPPORT::freeze,
                         TheEnumManager::SUPPORT::more_hp, TheEnumManager::SUPPORT::shield}) {
        EXPECT_NE(Record().GetSupport(support), nullptr);
    }
    // The popup manager hands the message box to the bridge.
    ASSERT_TRUE(ASSDK::frontEnd.showNote);
    // Both hooks are asserted, not just expected, because the next lines call them and an unset
    // one must end the test first.
    ASSERT_TRUE(ASSDK::frontEnd.setNote);
    ASSDK::frontEnd.showNote();
    ASSDK::frontEnd.setNote("gift_3");
    EXPECT_TRUE(Ui().isShowing(POP_UP::note));
    EXPECT_EQ(Note::NOTE_CONTENT, "gift_3");
}

// The hooks are static and outlive the runtime, so they must be cleared with the manager. One left
// behind would still be callable after the objects it works on are gone.
TEST_F(Managers, TheHooksGoWithTheRegisteredPopupManager) {
    BuildManagers();
    runtime.reset();
    EXPECT_EQ(TheUiManager::Instance, nullptr);
    EXPECT_FALSE(ASSDK::frontEnd.showNote);
    EXPECT_FALSE(TheDataManager::sceneLoader);
    // Refills the optional, which would otherwise be empty while the fixture is torn down.
    runtime.emplace();
}

TEST_F(Managers, BuildingAndOpeningEveryWindowLogsNothingButTheSave) {
    BuildManagers();
    // The cast relies on the POP_UP values running from 0 to kPopupCount - 1 without gaps.
    for (int i = 0; i < TheUiManager::kPopupCount; ++i) Open(static_cast<POP_UP>(i));
    EXPECT_TRUE(UiIcons::LoadErrors().empty());
    for (const std::string& line : log.lines()) {
        // Two kinds of line are allowed: those starting with the save prefix (rfind from position
        // 0 matches only at the start) and the bare path of the save file.
        const bool expected = line.rfind("SERIALZER: ", 0) == 0 || line == SaveFile().string();
        EXPECT_TRUE(expected) << line;
    }
}

}  // namespace
}  // namespace game
