// Fitting a scene camera to 16:9 with black bars.

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/system/Input.hpp"
#include "frontend/TheUiManager.hpp"
#include "tests/frontend/FrontendTestKit.hpp"

namespace game {
namespace {

struct ScreenCase {
    const char* name;
    int width;
    int height;
    // Position and size as fractions of the screen, from 0 to 1.
    engine::ViewportRect viewport;
    bool barsCamera;
};

// At 1440 x 1080 a 16:9 picture is 1440 x 810, so the height is 810 / 1080 = 0.75 and each bar is
// (1 - 0.75) / 2 = 0.125. At 2160 x 1080 the picture is 1920 wide, so the width is 1920 / 2160 =
// 0.8889 and each side bar is 0.0556.
const ScreenCase kScreens[] = {
    {"16:9", 1920, 1080, {0.0f, 0.0f, 1.0f, 1.0f}, false},
    {"16:9 small", 1280, 720, {0.0f, 0.0f, 1.0f, 1.0f}, false},
    {"4:3", 1440, 1080, {0.0f, 0.125f, 1.0f, 0.75f}, true},
    {"2:1", 2160, 1080, {0.0555556f, 0.0f, 0.8888889f, 1.0f}, true},
    {"phone 19.5:9", 2532, 1170, {0.0892575f, 0.0f, 0.8214850f, 1.0f}, true},
    {"tablet 4:3", 2048, 1536, {0.0f, 0.125f, 1.0f, 0.75f}, true},
};

// GoogleTest finds this by argument type, so it must stay in the namespace of ScreenCase.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class CameraFit : public frontendtest::FrontendFixture, public ::testing::WithParamInterface<ScreenCase> {
  protected:
    CameraFit() { BuildManagers(); }
    engine::Camera& MainCamera() { return engine::GameObject::Create("Main Camera").AddComponent<engine::Camera>(); }
};

TEST_P(CameraFit, TheViewportIsTheLargest16By9RectangleAndBarsArePaintedBlack) {
    const ScreenCase& screen = GetParam();
    // The size has to be set before the camera is fitted, as the viewport is worked out from it.
    engine::Screen::SetSize(screen.width, screen.height);
    engine::Camera& camera = MainCamera();
    Ui().SetCameraForPopupCanvas(camera);
    const engine::ViewportRect r = camera.rect();
    EXPECT_NEAR(r.x, screen.viewport.x, 1e-6f);
    EXPECT_NEAR(r.y, screen.viewport.y, 1e-6f);
    EXPECT_NEAR(r.width, screen.viewport.width, 1e-6f);
    EXPECT_NEAR(r.height, screen.viewport.height, 1e-6f);

    engine::GameObject* bars = engine::GameObject::Find("BlackCamera");
    // Checks both directions: bars need the extra camera, and an exact 16:9 screen must not create
    // one.
    ASSERT_EQ(bars != nullptr, screen.barsCamera);
    if (!bars) return;
    const engine::Camera* black = bars->GetComponent<engine::Camera>();
    ASSERT_NE(black, nullptr);
    // With an empty culling mask, the solid black clear is all this camera contributes.
    EXPECT_EQ(black->cullingMask(), 0u) << "it draws nothing";
    EXPECT_EQ(black->clearFlags(), engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(black->backgroundColor(), engine::Color::black());
    EXPECT_EQ(black->depth(), -3.0f);
    EXPECT_EQ(bars->transform().position(), engine::Vector3(0.0f, 0.0f, 0.0f));
}

// Test names may hold only letters, digits and underscores, so "phone 19.5:9" becomes
// "phone_19_5_9". Names in the table must stay distinct after this replacement.
INSTANTIATE_TEST_SUITE_P(Screens, CameraFit, ::testing::ValuesIn(kScreens), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
});

class BackgroundCamera : public frontendtest::FrontendFixture {
  protected:
    BackgroundCamera() { BuildManagers(); }
    int BlackCameras() {
        int count = 0;
        // Walks all objects because Find returns a single match and could not reveal a duplicate.
        for (engine::GameObject* object : runtime->Objects()) count += object->name() == "BlackCamera" ? 1 : 0;
        return count;
    }
};

TEST_F(BackgroundCamera, IsCreatedOnceHoweverOftenItIsAskedFor) {
    Ui().CreateBackgroundCamera();
    Ui().CreateBackgroundCamera();
    engine::Screen::SetSize(1440, 1080);
    auto& camera = engine::GameObject::Create("Main Camera").AddComponent<engine::Camera>();
    // A third request, this time through the fitting, since 4:3 needs bars.
    Ui().SetCameraForPopupCanvas(camera);
    EXPECT_EQ(BlackCameras(), 1);
}

TEST_F(BackgroundCamera, GoesWithItsSceneAndTheNextSceneMakesItsOwn) {
    engine::Screen::SetSize(2160, 1080);
    Ui().CreateBackgroundCamera();
    Ui().LoadScene(TheUiManager::SCENE::Gameplay);
    // Gives the scene change time to finish. The registered scene builds only the managers, so no
    // black camera is expected until a camera is fitted.
    Frames(30);
    EXPECT_EQ(BlackCameras(), 0);
    auto& camera = engine::GameObject::Create("Main Camera").AddComponent<engine::Camera>();
    // The screen is still 2:1, so fitting the new scene's camera has to create the bars again.
    Ui().SetCameraForPopupCanvas(camera);
    EXPECT_EQ(BlackCameras(), 1);
}

}  // namespace
}  // namespace game
