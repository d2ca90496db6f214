/*
 * Drives the pause window: opening it silences the music, resuming brings it back, and the other
 * buttons load a scene or open a further popup. The fixture starts the music at level 8 and drains
 * the sounds, so each test begins from the same running state. The button cases share one test
 * body, which branches on whether a scene load is expected.
 */
#include "frontend/results/Pause.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/MusicManager.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/system/Input.hpp"
#include "engine/ui/Button.hpp"
#include "tests/frontend/FrontendTestKit.hpp"

namespace game {
namespace {

using POP_UP = TheUiManager::POP_UP;
using SCENE = TheUiManager::SCENE;

class PauseWindow : public frontendtest::FrontendFixture {
  protected:
    PauseWindow() {
        BuildManagers();
        Record().CURRENT_LEVEL(8);
        if (MusicManager::Instance) MusicManager::Instance->Play();
        TakeSounds();
    }
    Pause& Window() { return *Panel(POP_UP::pause).GetComponent<Pause>(); }
    bool MusicPlaying() {
        const MusicManager* music = MusicManager::Instance;
        return music && music->m_audioSource && music->m_audioSource->isPlaying();
    }
};

TEST_F(PauseWindow, ShowingItSilencesTheMusicAndResumeBringsItBack) {
    // Without music at the start, the silence expected after opening would prove nothing, so the
    // test stops here in that case.
    ASSERT_TRUE(MusicPlaying());
    Open(POP_UP::pause);
    EXPECT_FALSE(MusicPlaying());
    TakeSounds();
    Tap(Window().buBack);
    EXPECT_FALSE(Ui().isShowing(POP_UP::pause));
    EXPECT_TRUE(MusicPlaying());
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"ui_click_back"});
}

struct PauseCase {
    const char* name;
    const char* button;
    // Decides which of the next two fields counts: scene is compared only when this is true and
    // opens only when it is false. The other field merely fills the row.
    bool loads;
    SCENE scene;
    POP_UP opens;
};

class PauseButtons : public PauseWindow, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseButtons, EachButtonLeadsWhereItSaysWithoutAnInterstitial) {
    const PauseCase c = GetParam();
    Open(POP_UP::pause);
    TakeSounds();
    Tap(Find(POP_UP::pause, std::string("Board/") + c.button));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"ui_click_next"});
    EXPECT_EQ(Ui().bLoadingScene, c.loads);
    if (c.loads) {
        EXPECT_EQ(Ui().CURRENT_SCENE, c.scene);
    } else {
        EXPECT_TRUE(Ui().isShowing(c.opens));
        // The new popup opens on top and the pause window stays, so closing the popup leads back
        // to it.
        EXPECT_TRUE(Ui().isShowing(POP_UP::pause));
    }
    // All four interstitial groups are looked for, since leaving from the pause window must show
    // none of them.
    for (const char* placement : {"M", "N", "O", "P"}) {
        EXPECT_FALSE(log.Contains(std::string("插屏，分组为") + placement)) << placement;
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, PauseButtons,
                         ::testing::Values(PauseCase{"menu", "buMenu", true, SCENE::Menu, POP_UP::pause},
                                           PauseCase{"replay", "buReplay", true, SCENE::Gameplay, POP_UP::pause},
                                           PauseCase{"setting", "buSetting", false, SCENE::Menu, POP_UP::setting},
                                           PauseCase{"tutorial", "buTutorial", false, SCENE::Menu, POP_UP::tutorial}),
                         [](const auto& info) { return std::string(info.param.name); });

// Escape must do the same as the back button, so the music is checked as well as the closed
// window.
TEST_F(PauseWindow, EscapeResumes) {
    Open(POP_UP::pause);
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    Frames(1);
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    Frames(1);
    EXPECT_FALSE(Ui().isShowing(POP_UP::pause));
    EXPECT_TRUE(MusicPlaying());
}

}  // namespace
}  // namespace game
