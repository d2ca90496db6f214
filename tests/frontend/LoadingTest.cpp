/*
 * Steps the loading overlay's fade frame by frame and checks its alpha and its effect on other
 * popups. The tests take the Loading component from the loading popup, set fSpeed, show the popup
 * directly or through LoadScene, then advance frames by hand. The component holds its alpha in
 * _color.a and its direction in bFadeIn, so fSpeed has to be set before the first frame runs.
 */
#include "frontend/Loading.hpp"

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "tests/frontend/FrontendTestKit.hpp"

namespace game {
namespace {

using POP_UP = TheUiManager::POP_UP;

struct FadeCase {
    float fSpeed;
    int framesToOpaque;  // from the first frame shown
    float opaqueAlpha;
    int framesToHidden;  // after the opaque frame
    float hiddenAlpha;
};

void PrintTo(const FadeCase& c, std::ostream* os) { *os << "fSpeed " << c.fSpeed; }

class LoadingFade : public frontendtest::FrontendFixture, public ::testing::WithParamInterface<FadeCase> {
  protected:
    LoadingFade() {
        BuildManagers();
        loading = Panel(POP_UP::loading).GetComponent<Loading>();
    }
    Loading* loading = nullptr;
};

TEST_P(LoadingFade, FadesInByFixedStepsHidesTheOthersThenFadesOutAndHidesItself) {
    const FadeCase& fade = GetParam();
    loading->fSpeed = fade.fSpeed;
    ASSERT_EQ(loading->_color.a, 0.0f) << "the overlay starts transparent";
    Ui().ShowPopup(POP_UP::setting);
    Ui().ShowPopup(POP_UP::ad);
    Ui().ShowPopup(POP_UP::loading);
    int frames = 0;
    // bFadeIn drops on the frame that reaches full alpha. The cap of 1000 turns a fade that never
    // ends into a failed count instead of a hang.
    while (loading->bFadeIn && frames < 1000) {
        EXPECT_TRUE(Ui().isShowing(POP_UP::setting)) << "hidden only once opaque";
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, fade.framesToOpaque);
    EXPECT_NEAR(loading->_color.a, fade.opaqueAlpha, 1e-4f);
    EXPECT_NEAR(loading->imaLoading->color().a, fade.opaqueAlpha, 1e-4f) << "unclamped on the image";
    EXPECT_FALSE(Ui().isShowing(POP_UP::setting));
    EXPECT_TRUE(Ui().isShowing(POP_UP::ad)) << "the shield offer stays";
    frames = 0;
    while (Ui().isShowing(POP_UP::loading) && frames < 1000) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, fade.framesToHidden);
    EXPECT_NEAR(loading->_color.a, fade.hiddenAlpha, 1e-4f);
}

// Alpha rises by 3.5 * fSpeed a frame until it passes 1, then falls by fSpeed until it is below 0.
// At 0.1 it goes 0.35, 0.70, 1.05 in 3 frames, and 1.05 - 11 * 0.1 = -0.05 takes 11 more. Neither
// end is clamped, so a speed of 2 overshoots to 7.
INSTANTIATE_TEST_SUITE_P(Speeds, LoadingFade,
                         ::testing::Values(FadeCase{2.0f, 1, 7.0f, 4, -1.0f}, FadeCase{0.02f, 15, 1.05f, 53, -0.01f},
                                           FadeCase{0.1f, 3, 1.05f, 11, -0.05f}));

TEST_F(LoadingFade, ShowingAgainFadesInFromTheAlphaItWasLeftAt) {
    loading->fSpeed = 0.1f;
    Ui().ShowPopup(POP_UP::loading);
    Frames(14);  // opaque after 3 frames, hidden 11 frames later at -0.05
    ASSERT_FALSE(Ui().isShowing(POP_UP::loading));
    EXPECT_NEAR(loading->_color.a, -0.05f, 1e-5f);
    Ui().ShowPopup(POP_UP::loading);
    EXPECT_TRUE(loading->bFadeIn);
    Frames(1);
    EXPECT_NEAR(loading->_color.a, -0.05f + 0.35f, 1e-5f) << "not from 0";
}

TEST_F(LoadingFade, TheSceneChangeDoesNotWaitForTheFade) {
    loading->fSpeed = 0.02f;  // 68 frames of fade in all
    Ui().LoadScene(TheUiManager::SCENE::Gameplay);
    // 30 frames are past the 15 of fading in but short of the full 68, so the overlay must still
    // be up when the load is over.
    Frames(30);
    EXPECT_FALSE(Ui().bLoadingScene);
    EXPECT_TRUE(Ui().isShowing(POP_UP::loading)) << "still fading";
}

}  // namespace
}  // namespace game
