/*
 * Checks the popup manager's records, its stacking and event rules, its delayed popups and the
 * scene loads that run behind the loading overlay. Tests call the manager directly, move time on
 * with Frames, where one frame is 1/60 s, and read back visibility, sibling order, event counts,
 * the log and the active scene. Delayed popups wait in game time but loads wait in real time, and
 * a load cancels waiting popups and drops further scene requests, so several tests interleave the
 * two and depend on the order of calls.
 */
#include "frontend/TheUiManager.hpp"

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/system/Application.hpp"
#include "frontend/ManagersPrefab.hpp"
#include "frontend/PopupManagerBuilder.hpp"
#include "tests/frontend/FrontendTestKit.hpp"

namespace game {
namespace {

using frontendtest::EventCounter;
using POP_UP = TheUiManager::POP_UP;
using SCENE = TheUiManager::SCENE;

// The tests that loop over this list cover just what it names, so a new POP_UP value has to be
// added here as well.
constexpr POP_UP kAll[] = {POP_UP::setting,      POP_UP::pause,   POP_UP::note,     POP_UP::about_us,
                           POP_UP::shop,         POP_UP::victory, POP_UP::gameover, POP_UP::rate,
                           POP_UP::video_reward, POP_UP::loading, POP_UP::reward,   POP_UP::check_in,
                           POP_UP::tutorial,     POP_UP::ad};

class PopupManager : public frontendtest::FrontendFixture {
  protected:
    PopupManager() { BuildManagers(); }
    int Shown() {
        int shown = 0;
        for (POP_UP popup : kAll) shown += Ui().isShowing(popup) ? 1 : 0;
        return shown;
    }
    int SiblingIndex(POP_UP popup) { return Panel(popup).transform().GetSiblingIndex(); }
    // Goes through the runtime's objects by name, so a copy left behind by a scene change or a
    // second prefab shows up as a count of 2.
    int CountObjects(const std::string& name) {
        int count = 0;
        for (engine::GameObject* object : runtime->Objects()) count += object->name() == name ? 1 : 0;
        return count;
    }
};

TEST_F(PopupManager, HoldsTheFourteenRecordsInPopupOrderOnOneCanvasAllHidden) {
    TheUiManager& ui = Ui();
    ASSERT_EQ(ui.LIST_POP_UP.size(), 14u);
    EXPECT_EQ(ui.iTotalPopup, 14);
    engine::Transform* canvas = ui.transform().Find(PopupManagerBuilder::kCanvasName);
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(canvas->childCount(), 14) << "the canvas holds the panels and nothing else";
    const char* names[] = {"setting", "pause",        "note",    "about_us", "shop",     "victory",  "gameover",
                           "rate",    "video_reward", "loading", "reward",   "check_in", "tutorial", "ad"};
    // One index ties together the record, its enum value, its name and the panel's place on the
    // canvas: record 3 must have value 3, be called about_us and own the canvas's child 3.
    // Inserting a popup in just one of these places breaks the match.
    for (int i = 0; i < 14; ++i) {
        const auto& record = ui.LIST_POP_UP[static_cast<std::size_t>(i)];
        EXPECT_EQ(static_cast<int>(record.ePopup), i);
        EXPECT_EQ(ToName(record.ePopup), names[i]);
        ASSERT_TRUE(record.objPopup);
        EXPECT_EQ(&record.objPopup->transform(), canvas->GetChild(i)) << names[i];
        EXPECT_FALSE(record.objPopup->activeSelf()) << names[i] << " starts hidden";
    }
    EXPECT_EQ(ToName(SCENE::Menu), "Menu");
    EXPECT_EQ(ToName(SCENE::Gameplay), "Gameplay");
}

TEST_F(PopupManager, EveryShowAndHidePostsItsEventExceptTheLoadingOverlays) {
    for (POP_UP popup : kAll) {
        SCOPED_TRACE(std::string(ToName(popup)));
        // Show and hide are called twice each below, so the totals are 2 for an ordinary popup and
        // 0 for the overlay. The counters are created anew on each pass and start from zero.
        const int expected = popup == POP_UP::loading ? 0 : 1;
        EventCounter shown(TheEventManager::OnShowPopup);
        EventCounter hidden(TheEventManager::OnHidePopup);
        Ui().ShowPopup(popup);
        EXPECT_TRUE(Ui().isShowing(popup));
        Ui().ShowPopup(popup);  // already shown: posted again
        EXPECT_EQ(shown.posts, 2 * expected);
        Ui().HidePopup(popup);
        EXPECT_FALSE(Ui().isShowing(popup));
        Ui().HidePopup(popup);  // already hidden: posted again
        EXPECT_EQ(hidden.posts, 2 * expected);
        EXPECT_EQ(shown.posts, 2 * expected) << "hiding posts no show";
    }
}

TEST_F(PopupManager, PopupsStackWithoutHidingEachOtherAndTheLastShownIsOnTop) {
    Ui().ShowPopup(POP_UP::setting);
    Ui().ShowPopup(POP_UP::about_us);
    EXPECT_TRUE(Ui().isShowing(POP_UP::setting));
    EXPECT_TRUE(Ui().isShowing(POP_UP::about_us));
    EXPECT_GT(SiblingIndex(POP_UP::about_us), SiblingIndex(POP_UP::setting));
    Ui().ShowPopup(POP_UP::setting);
    EXPECT_GT(SiblingIndex(POP_UP::setting), SiblingIndex(POP_UP::about_us)) << "showing again re-orders";
}

TEST_F(PopupManager, APopupShownDuringLoadingGoesLastOtherwiseToTheIndexOfTheLastRecord) {
    // A fifteenth child of the canvas tells the two placements apart.
    engine::GameObject& extra = engine::GameObject::Create("extra");
    // The canvas now has fifteen children, the panels at 0 to 13 and extra at 14. Without the
    // overlay a popup goes to 13, the index of the last record, and so stays below extra; placed
    // last, it would be at 14.
    extra.transform().SetParent(Panel(POP_UP::setting).transform().parent(), false);
    Ui().ShowPopup(POP_UP::note);
    EXPECT_EQ(SiblingIndex(POP_UP::note), 13);
    Ui().ShowPopup(POP_UP::loading);
    EXPECT_EQ(SiblingIndex(POP_UP::loading), 14) << "the overlay sees itself showing";
    // The overlay is still showing, so this popup is also placed last and ends up above the
    // overlay.
    Ui().ShowPopup(POP_UP::rate);
    EXPECT_EQ(SiblingIndex(POP_UP::rate), 14);
}

TEST_F(PopupManager, HideAllLeavesTheOverlayAndTheShieldOfferAndPostsNothing) {
    for (POP_UP popup : kAll) Ui().ShowPopup(popup);
    EventCounter hidden(TheEventManager::OnHidePopup);
    Ui().HideAll();
    // HidePopup would have posted an event for each window closed; here twelve close at once, and
    // a listener to OnHidePopup hears of none.
    EXPECT_EQ(hidden.posts, 0);
    for (POP_UP popup : kAll) {
        const bool kept = popup == POP_UP::loading || popup == POP_UP::ad;
        EXPECT_EQ(Ui().isShowing(popup), kept) << ToName(popup);
    }
}

TEST_F(PopupManager, AnyPopupShowingIgnoresTheOverlayButCountsTheShieldOffer) {
    EXPECT_FALSE(Ui().isShowing());
    // Without an argument isShowing asks whether any popup is open. It answers false here,
    // although asking for POP_UP::loading by name would give true.
    Ui().ShowPopup(POP_UP::loading);
    EXPECT_FALSE(Ui().isShowing()) << "only the overlay";
    Ui().ShowPopup(POP_UP::ad);
    EXPECT_TRUE(Ui().isShowing());
    Ui().HidePopup(POP_UP::ad);
    Ui().ShowPopup(POP_UP::check_in);
    EXPECT_TRUE(Ui().isShowing());
    // A panel counts by its place in the hierarchy: a hidden canvas hides them all.
    Panel(POP_UP::check_in).transform().parent()->gameObject().SetActive(false);
    EXPECT_FALSE(Ui().isShowing(POP_UP::check_in));
    EXPECT_FALSE(Ui().isShowing());
}

TEST_F(PopupManager, ADelayedPopupWaitsInGameTimeAndLogsBothSteps) {
    engine::Time::timeScale(0.0f);
    Ui().ShowPopup(POP_UP::victory, 1.0f);
    EXPECT_TRUE(log.Contains("poup 1"));
    // Two seconds of real time, twice the requested delay, so a wait that ignored the stopped
    // clock would have ended by now.
    Frames(120);
    EXPECT_FALSE(Ui().isShowing(POP_UP::victory)) << "the clock is stopped";
    EXPECT_FALSE(log.Contains("poup 2"));
    engine::Time::timeScale(1.0f);
    // 58 frames give 0.967 s of game time, just short of the delay, and the next four bring it to
    // 1.033 s. The gap on either side leaves room for rounding in the summed frame times.
    Frames(58);
    EXPECT_FALSE(Ui().isShowing(POP_UP::victory));
    Frames(4);
    EXPECT_TRUE(Ui().isShowing(POP_UP::victory));
    EXPECT_EQ(log.Count("poup 2"), 1);
}

TEST_F(PopupManager, SceneLoadRunsBehindTheOverlayAndStartsAtNormalSpeed) {
    EventCounter shown(TheEventManager::OnShowPopup);
    // Stopped first, so that the 1.0 checked below must come from LoadScene and not from the
    // default speed.
    engine::Time::timeScale(0.0f);
    Ui().LoadScene(SCENE::Gameplay);
    EXPECT_TRUE(Ui().bLoadingScene);
    // CURRENT_SCENE names the requested scene at once, while the active scene changes only after
    // the wait of 0.25 s; between the two they disagree.
    EXPECT_EQ(Ui().CURRENT_SCENE, SCENE::Gameplay);
    EXPECT_TRUE(Ui().isShowing(POP_UP::loading));
    EXPECT_EQ(shown.posts, 0) << "the overlay posts nothing";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Frames(14);  // 0.233 s
    EXPECT_NE(engine::SceneManager::ActiveSceneName(), "Gameplay");
    Frames(2);  // past 0.25 s
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Gameplay");
    EXPECT_TRUE(Ui().bLoadingScene);
    // Seven frames are 0.117 s, just past the settling time. Until it ends bLoadingScene stays
    // set, and another scene request would be dropped.
    Frames(7);
    EXPECT_FALSE(Ui().bLoadingScene) << "settled 0.1 s after the load";
}

TEST_F(PopupManager, TheLoadWaitsInRealTimeWhateverTheClock) {
    Ui().LoadScene(SCENE::Menu);
    // Has to follow LoadScene, which sets the speed back to 1. The 17 frames after it are 0.283 s,
    // enough for the 0.25 s wait if that runs in real time.
    engine::Time::timeScale(0.0f);  // a popup stopping the clock meanwhile does not hold the load
    Frames(17);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Menu");
}

TEST_F(PopupManager, ASceneRequestDuringALoadIsDroppedNotQueued) {
    Ui().LoadScene(SCENE::Gameplay);
    Frames(3);
    Ui().LoadScene(SCENE::Menu);
    // A dropped request must leave CURRENT_SCENE alone, or it would name a scene that is not being
    // loaded.
    EXPECT_EQ(Ui().CURRENT_SCENE, SCENE::Gameplay);
    Frames(40);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Gameplay");
    EXPECT_FALSE(Ui().bLoadingScene);
    // The first load has settled by now, so a request that had been queued would get its turn
    // within these frames.
    Frames(40);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Gameplay") << "the dropped request never comes back";
}

TEST_F(PopupManager, ASceneLoadCancelsADelayedPopupStillWaiting) {
    Ui().ShowPopup(POP_UP::gameover, 2.0f);
    Ui().LoadScene(SCENE::Menu);
    // 200 frames are 3.33 s, well beyond the two seconds the popup was to wait.
    Frames(200);
    EXPECT_FALSE(Ui().isShowing(POP_UP::gameover));
    EXPECT_FALSE(log.Contains("poup 2"));
    // No routine may be left over, neither the cancelled wait nor the load's own.
    EXPECT_EQ(runtime->routineCount(), 0u);
}

TEST_F(PopupManager, ADelayedPopupDueDuringALoadStaysShut) {
    // A lost battle asks for its game-over window twice; the first opens and stops the clock, so the second is
    // still waiting when the player presses replay, and the load starts the clock again under the overlay.
    Ui().ShowPopup(POP_UP::gameover, 0.1f);
    // Stopped before a single frame has run, so the whole 0.1 s is still to come after the 60
    // frames below.
    engine::Time::timeScale(0.0f);
    Frames(60);
    // This starts the clock again, and the popup would fall due after about six frames, well
    // before the load's 0.25 s are over. It therefore has to be cancelled when the load is
    // requested, not when the scene changes.
    Ui().LoadScene(SCENE::Gameplay);
    Frames(60);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), ToName(SCENE::Gameplay));
    EXPECT_FALSE(Ui().isShowing(POP_UP::gameover)) << "the next battle opens under no window";
    EXPECT_FALSE(log.Contains("poup 2"));
}

TEST_F(PopupManager, ManagersAndPanelsSurviveSceneChangesWithoutDoubling) {
    TheUiManager* ui = &Ui();
    engine::GameObject* note = &Panel(POP_UP::note);
    // Gameplay comes up twice, so objects created again on a return to a scene would be counted.
    // The 30 frames per pass, 0.5 s, outlast the load and its settling; with fewer, the next
    // request could be dropped.
    for (SCENE scene : {SCENE::Gameplay, SCENE::Menu, SCENE::Gameplay}) {
        Ui().LoadScene(scene);
        Frames(30);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), ToName(scene));
    }
    EXPECT_EQ(TheUiManager::Instance, ui);
    EXPECT_EQ(&Panel(POP_UP::note), note);
    for (const char* name : {"TheUiManager", "TheDataManager", "TheWeaponManager", "TheSoundManager", "MusicManager",
                             "ASSDK", "Note", "Loading"}) {
        EXPECT_EQ(CountObjects(name), 1) << name;
    }
}

TEST_F(PopupManager, TheDataManagersResetGoesThroughTheSceneManagerAndIsDroppedDuringALoad) {
    Ui().LoadScene(SCENE::Gameplay);
    // Meets a running load, so its request for the menu is lost. The second reset comes 0.5 s
    // later, when bLoadingScene is clear again, and goes through.
    TheDataManager::Instance->ResetGame();
    Frames(30);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Gameplay") << "the reset's request came during a load";
    TheDataManager::Instance->ResetGame();
    EXPECT_TRUE(Ui().bLoadingScene);
    EXPECT_EQ(Ui().CURRENT_SCENE, SCENE::Menu);
    Frames(30);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Menu");
}

TEST_F(PopupManager, LinksGoToTheOpenerUnchanged) {
    // The space, the ampersand and the double quotes are characters that escaping or a shell would
    // change, so an equal string shows that nothing rewrote the link.
    const std::string link = "https://example.org/a b?x=1&y=\"2\"";
    Ui().LoadLink(link);
    ASSERT_EQ(OpenedUrls().size(), 1u);
    EXPECT_EQ(OpenedUrls()[0], link);
    // The opener gets the link as one argument of its own, never through a shell.
    const auto command = engine::Application::OpenURLCommand(link);
    ASSERT_EQ(command.size(), 2u);
    EXPECT_EQ(command[1], link);
}

TEST_F(PopupManager, TheBugReportIsOneUnescapedMailtoLink) {
    TheDataManager::Instance->GAME_INFO.strEmailReport = "bugs@spearstand.example.org";
    Ui().ReportEmail();
    // Built from the application's own name and version, so the test still holds when either
    // changes.
    const std::string expected = "mailto:bugs@spearstand.example.org?subject=" + engine::Application::productName() +
                                 "-v" + engine::Application::version() + ": Bug Report&body=Hi Corvel, \n ...";
    ASSERT_EQ(OpenedUrls().size(), 1u);
    EXPECT_EQ(OpenedUrls()[0], expected);
    EXPECT_NE(OpenedUrls()[0].find(", \n ..."), std::string::npos) << "line break and spaces as they are";
}

TEST_F(PopupManager, RenumberingTheRecordsRestoresTheirValues) {
    // Swaps the enum values alone and leaves the panels in place. Renumbering goes by position, so
    // record 3 gets value 3 back and record 7 gets 7.
    std::swap(Ui().LIST_POP_UP[3].ePopup, Ui().LIST_POP_UP[7].ePopup);
    Ui().AutoUpdateListEnum();
    for (std::size_t i = 0; i < Ui().LIST_POP_UP.size(); ++i)
        EXPECT_EQ(static_cast<std::size_t>(Ui().LIST_POP_UP[i].ePopup), i);
}

TEST_F(PopupManager, ASecondManagersPrefabRemovesItsOwnCopies) {
    TheUiManager* ui = &Ui();
    TheDataManager* data = TheDataManager::Instance;
    engine::Instantiate(ManagersPrefab());
    // The statics must still point to the first objects right after the second prefab is created,
    // before its copies are counted out.
    EXPECT_EQ(TheUiManager::Instance, ui);
    EXPECT_EQ(TheDataManager::Instance, data);
    // The copies need not be gone when Instantiate returns, so a frame passes before the objects
    // are counted.
    Frames(1);
    EXPECT_EQ(CountObjects("TheUiManager"), 1);
    EXPECT_EQ(CountObjects("Note"), 1);
    EXPECT_EQ(CountObjects("ASSDK"), 1);
    // The surviving windows still work.
    Ui().ShowPopup(POP_UP::note);
    EXPECT_TRUE(Ui().isShowing(POP_UP::note));
}

}  // namespace
}  // namespace game
