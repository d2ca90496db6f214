/*
 * Checks the camera's conversions between screen and world, its viewport fitting, and how the main
 * camera and the drawing order are chosen. Nothing is drawn: a test sets the screen size, creates
 * cameras inside a live runtime and compares the computed points and rectangles. The screen size
 * is shared static state that the conversions depend on, so it is set before converting and
 * restored after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/system/Input.hpp"

namespace {

using engine::Camera;
using engine::Vector3;
using engine::ViewportRect;

class CameraMaths : public ::testing::Test {
  protected:
    // The screen size outlives the fixture, and the tests here change it, so a later test would
    // otherwise start with the size of the last case.
    void TearDown() override { engine::Screen::SetSize(1280, 720); }
    Camera& MakeCamera(const char* name, Vector3 position = {0, 0, -10}) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.transform().position(position);
        return go.AddComponent<Camera>();
    }
    engine::Runtime rt;
};

TEST_F(CameraMaths, DefaultCameraShowsTheBattlefieldOnA16By9Window) {
    engine::Screen::SetSize(1280, 720);
    Camera& cam = MakeCamera("Main Camera");
    // With a half height of 6.75 and a 16:9 window, the half width is 6.75 × 16 / 9 = 12, so these
    // two world corners must land exactly on the window's corners.
    const Vector3 lowerLeft = cam.WorldToScreenPoint({-12.0f, -6.75f, 0.0f});
    const Vector3 upperRight = cam.WorldToScreenPoint({12.0f, 6.75f, 0.0f});
    EXPECT_NEAR(lowerLeft.x, 0.0f, 1e-3f);
    EXPECT_NEAR(lowerLeft.y, 0.0f, 1e-3f);
    EXPECT_NEAR(upperRight.x, 1280.0f, 1e-3f);
    EXPECT_NEAR(upperRight.y, 720.0f, 1e-3f);
    EXPECT_NEAR(lowerLeft.z, 10.0f, 1e-5f);  // distance in front of the camera
}

// The viewport rectangle is in fractions of the window, and the orthographic size is half the
// visible height in world units.
struct ViewportCase {
    int screenWidth, screenHeight;
    ViewportRect rect;
    Vector3 cameraPosition;
    float orthographicSize;
    float rotationDegrees;
};

class CameraRoundTrip : public CameraMaths, public ::testing::WithParamInterface<ViewportCase> {};

TEST_P(CameraRoundTrip, ScreenToWorldAndBackAgree) {
    const ViewportCase& c = GetParam();
    engine::Screen::SetSize(c.screenWidth, c.screenHeight);
    Camera& cam = MakeCamera("Main Camera", c.cameraPosition);
    cam.rect(c.rect);
    cam.orthographicSize(c.orthographicSize);
    cam.transform().localEulerAngles({0, 0, c.rotationDegrees});
    const engine::RectPixels r = cam.pixelRect();
    ASSERT_GT(r.width, 0.0f);
    for (float u : {0.0f, 0.25f, 0.5f, 1.0f}) {
        for (float v : {0.0f, 0.6f, 1.0f}) {
            // u and v run from edge to edge of the camera's pixel rectangle, corners included. The
            // z of 10 is a distance ahead of the camera, which is why the world point must lie at
            // the camera's z plus 10.
            const Vector3 screen{r.x + u * r.width, r.y + v * r.height, 10.0f};
            const Vector3 world = cam.ScreenToWorldPoint(screen);
            const Vector3 back = cam.WorldToScreenPoint(world);
            EXPECT_NEAR(back.x, screen.x, 1e-2f);
            EXPECT_NEAR(back.y, screen.y, 1e-2f);
            EXPECT_NEAR(world.z, c.cameraPosition.z + 10.0f, 1e-4f);
        }
    }
    // The centre of the pixel rectangle is the camera's position; the top edge is orthographicSize above it.
    const Vector3 centre = cam.ScreenToWorldPoint({r.center().x, r.center().y, 0});
    EXPECT_NEAR(centre.x, c.cameraPosition.x, 1e-3f);
    EXPECT_NEAR(centre.y, c.cameraPosition.y, 1e-3f);
    // Turned about z, the camera keeps its centre but its top edge is no longer straight above it,
    // so the height check holds only for the unrotated cases.
    if (c.rotationDegrees == 0.0f) {
        const Vector3 top = cam.ScreenToWorldPoint({r.center().x, r.yMax(), 0});
        EXPECT_NEAR(top.y - c.cameraPosition.y, c.orthographicSize, 1e-3f);
    }
}

// The cases vary one thing after another: the full window, an off-centre part of it, 4:3 and 2:1
// screens with fitted rectangles, and a quarter window with the camera turned 30°.
INSTANTIATE_TEST_SUITE_P(Viewports, CameraRoundTrip,
                         ::testing::Values(ViewportCase{1280, 720, {0, 0, 1, 1}, {0, 0, -10}, 6.75f, 0},
                                           ViewportCase{1280, 720, {0.25f, 0.1f, 0.5f, 0.5f}, {3, -2, -10}, 6.75f, 0},
                                           ViewportCase{1024, 768, {0, 0.125f, 1, 0.75f}, {-4, 1, -5}, 5.0f, 0},
                                           ViewportCase{
                                               1440, 720, {0.0555556f, 0, 0.8888889f, 1}, {0, 0, -10}, 6.75f, 0},
                                           ViewportCase{1920, 1080, {0.5f, 0.5f, 0.5f, 0.5f}, {7, 3, -1}, 2.0f, 30}));

TEST_F(CameraMaths, LetterboxAndAFittedViewportGiveTheSameArea) {
    struct Case {
        int width, height;
        ViewportRect fitted;  // what the game computes for this screen
        engine::RectPixels expected;
    };
    // For 1024×768, a 16:9 picture is 1024 × 9 / 16 = 576 high, leaving two bars of 96: 96 / 768 =
    // 0.125 and 576 / 768 = 0.75. For 1440×720 it is 1280 wide with bars of 80, and 80 / 1440 =
    // 0.0555556.
    const Case cases[] = {
        {1024, 768, {0, 0.125f, 1, 0.75f}, {0, 96, 1024, 576}},
        {1440, 720, {0.0555556f, 0, 0.8888889f, 1}, {80, 0, 1280, 720}},
        {1280, 720, {0, 0, 1, 1}, {0, 0, 1280, 720}},
    };
    Camera& cam = MakeCamera("Main Camera");
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        // With the full rectangle the camera has to fit the 16:9 area by itself. The fitted
        // rectangle set next already has that shape, so it must come out unchanged and not be
        // shrunk a second time.
        cam.rect({0, 0, 1, 1});
        const engine::RectPixels byWindow = cam.pixelRect();
        cam.rect(c.fitted);
        const engine::RectPixels byGame = cam.pixelRect();
        for (const engine::RectPixels& r : {byWindow, byGame}) {
            EXPECT_NEAR(r.x, c.expected.x, 0.01f) << c.width << "x" << c.height;
            EXPECT_NEAR(r.y, c.expected.y, 0.01f) << c.width << "x" << c.height;
            EXPECT_NEAR(r.width, c.expected.width, 0.01f) << c.width << "x" << c.height;
            EXPECT_NEAR(r.height, c.expected.height, 0.01f) << c.width << "x" << c.height;
        }
        // The battlefield still spans x −12…12 inside the bars.
        EXPECT_NEAR(cam.ScreenToWorldPoint({byGame.x, byGame.y, 0}).x, -12.0f, 1e-2f);
        EXPECT_NEAR(cam.ScreenToWorldPoint({byGame.xMax(), byGame.y, 0}).x, 12.0f, 1e-2f);
    }
}

TEST_F(CameraMaths, MainIsTheTaggedCameraElseTheOneNamedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& named = MakeCamera("Main Camera");
    Camera& other = MakeCamera("Other");
    EXPECT_EQ(Camera::main(), &named);
    // The tag wins over the name even though the named camera was created first. Disabling the
    // tagged one brings the named one back, and once that object is inactive too, no camera
    // qualifies and the result is null.
    other.gameObject().tag("MainCamera");
    EXPECT_EQ(Camera::main(), &other);
    other.enabled(false);
    EXPECT_EQ(Camera::main(), &named);
    named.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraMaths, CamerasAreListedInDepthOrder) {
    Camera& a = MakeCamera("a");
    Camera& b = MakeCamera("b");
    Camera& c = MakeCamera("c");
    // Depths 1, -3 and 1 for a, b and c give the order b, a, c: lowest first, with the tie between
    // a and c left as created.
    a.depth(1);
    b.depth(-3);
    c.depth(1);
    const auto order = Camera::allCameras();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], &b);
    EXPECT_EQ(order[1], &a);  // equal depths keep creation order
    EXPECT_EQ(order[2], &c);
}

}  // namespace
