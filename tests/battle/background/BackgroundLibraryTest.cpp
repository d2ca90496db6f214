/*
 * Follows a background from its resource path to a live scene: the path is loaded as a prefab,
 * instantiated into a tree of sprite renderers, and checked for draw order and coverage. A name
 * without a file gives an empty result in silence, while a broken file gives an empty result plus
 * log lines naming the file and field. The later tests skip the files and set up a background or a
 * single drifting cloud in memory, then step the runtime before reading the camera or the
 * position.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "battle/background/BackgroundDrift.hpp"
#include "battle/background/BackgroundLibrary.hpp"
#include "battle/background/BackgroundSky.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/Resources.hpp"
#include "tests/support/ProcessState.hpp"

namespace game {
namespace {

class BackgroundLibraryTest : public ::testing::Test {
  protected:
    // Declared before the runtime, so it is constructed first and destroyed last; the runtime
    // starts and ends inside its lifetime.
    testsupport::CleanProcess clean_;
    engine::Runtime runtime_;
};

TEST_F(BackgroundLibraryTest, LoadsATemplateWhoseLayersAllDrawBehindTheCharacters) {
    auto prefab = engine::Resources::Load<engine::Prefab>("Bgs/bg_1");
    ASSERT_TRUE(prefab);
    ASSERT_TRUE(*prefab);
    engine::GameObject* background = engine::Instantiate(*prefab);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->name(), "bg_1");

    const auto renderers = background->GetComponentsInChildren<engine::SpriteRenderer>();
    ASSERT_GE(renderers.size(), 4u);  // sky, scenery, ground at least
    for (const engine::SpriteRenderer* renderer : renderers) {
        EXPECT_LT(renderer->sortingOrder(), 0) << renderer->gameObject().name();
        EXPECT_TRUE(renderer->sprite()) << renderer->gameObject().name();
    }
    // The sky covers the whole battlefield so no clear colour shows through.
    const engine::SpriteRenderer* back = renderers.front();
    // The rearmost layer is found by the lowest sorting order, so the test does not depend on the
    // order in which the renderers are listed.
    for (const engine::SpriteRenderer* renderer : renderers) {
        if (renderer->sortingOrder() < back->sortingOrder()) back = renderer;
    }
    engine::Vector2 min, max;
    // The corners are only outputs of this call, so a failure has to stop the test before they are
    // compared. The limits below are a 24 by 13.5 area, a 16:9 view centred on the origin.
    ASSERT_TRUE(back->WorldBounds(min, max));
    EXPECT_LE(min.x, -12.0f);
    EXPECT_GE(max.x, 12.0f);
    EXPECT_LE(min.y, -6.75f);
    EXPECT_GE(max.y, 6.75f);
}

TEST_F(BackgroundLibraryTest, EachInstanceIsAFreshTree) {
    auto prefab = engine::Resources::Load<engine::Prefab>("Bgs/bg_0");
    ASSERT_TRUE(prefab);
    engine::GameObject* first = engine::Instantiate(*prefab);
    engine::GameObject* second = engine::Instantiate(*prefab);
    ASSERT_NE(first, second);
    EXPECT_EQ(first->transform().childCount(), second->transform().childCount());
    // Without this check two empty trees would pass the comparison of child counts.
    EXPECT_GT(first->transform().childCount(), 0);
}

TEST_F(BackgroundLibraryTest, UnknownOrUnsafeNamesGiveEmpty) {
    engine::LogCapture log;
    // The paths cover a number with no file, a leading zero that must not be read as bg_1, a step
    // out of the folder, an empty name and an extra path segment.
    for (const char* path : {"Bgs/bg_42", "Bgs/bg_01", "Bgs/../catalogue", "Bgs/", "Bgs/bg_1/x"}) {
        EXPECT_FALSE(engine::Resources::Load<engine::Prefab>(path)) << path;
    }
    // A missing number is the battle's normal fallback case, not a fault.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(BackgroundLibraryTest, ABrokenFileGivesEmptyAndLogsFileAndField) {
    // The content path is shared by the whole process, so it is saved here and put back after the
    // loads. The checks in between are EXPECTs, because an ASSERT would return before the path is
    // restored and the scratch folder removed.
    const std::filesystem::path content = engine::Application::contentPath();
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "spearstand_bg_test";
    std::filesystem::create_directories(scratch / "bgs");
    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // the loads read it. This file breaks the rule that a layer's order is below 0; bg_8 has a
    // valid order and fails on its sprite name instead.
    std::ofstream(scratch / "bgs" / "bg_7.json")
        << R"({"name": "x", "clearColor": "#000000", "layers": [{"sprite": "nope", "sortingOrder": 3, "position": [0, 0]}]})";
    std::ofstream(scratch / "bgs" / "bg_8.json")
        << R"({"name": "x", "clearColor": "#000000", "layers": [{"sprite": "no_such_sprite", "sortingOrder": -3, "position": [0, 0]}]})";
    engine::Application::contentPath(scratch);
    engine::LogCapture log;
    EXPECT_FALSE(engine::Resources::Load<engine::Prefab>("Bgs/bg_7"));
    EXPECT_FALSE(engine::Resources::Load<engine::Prefab>("Bgs/bg_8"));
    engine::Application::contentPath(content);
    std::filesystem::remove_all(scratch);

    bool orderNamed = false;
    bool spriteNamed = false;
    for (const std::string& line : log.lines()) {
        // File and field must appear in the same log line, so that one message is enough to find
        // the mistake.
        if (line.find("bgs/bg_7.json") != std::string::npos && line.find("layers[0].sortingOrder") != std::string::npos)
            orderNamed = true;
        if (line.find("bgs/bg_8.json") != std::string::npos && line.find("layers[0].sprite") != std::string::npos)
            spriteNamed = true;
    }
    EXPECT_TRUE(orderNamed);
    EXPECT_TRUE(spriteNamed);
}

TEST_F(BackgroundLibraryTest, TheMainCameraTakesTheClearColour) {
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // The data goes straight to MakePrefab without the loader. The camera already exists when the
    // background is instantiated, and one frame is stepped before its colour is read.
    BackgroundData data{"test", {0.2f, 0.4f, 0.6f, 1.0f}, {{"bg_meadow_noon_sky", -1000, {0, 0}, 0.0f}}};
    engine::Instantiate(BackgroundLibrary::MakePrefab("bg_test", data));
    runtime_.StepFrames(1);
    EXPECT_EQ(camera.backgroundColor(), (engine::Color{0.2f, 0.4f, 0.6f, 1.0f}));
}

TEST(BackgroundDrift, MovesLeftInGameTimeAndWrapsToTheRight) {
    engine::Runtime runtime;
    engine::GameObject& cloud = engine::GameObject::Create("cloud");
    cloud.transform().localPosition({0.0f, 4.0f, 0.0f});
    auto& drift = cloud.AddComponent<BackgroundDrift>();
    drift.speed(3.0f);
    drift.wrapRange(-14.0f, 14.0f);

    runtime.StepFrames(60);  // one second
    // 3 units/s for one second is 3 units to the left; the tolerance of 0.06 leaves room for just
    // over one frame's move of 0.05.
    EXPECT_NEAR(cloud.transform().localPosition().x, -3.0f, 0.06f);
    EXPECT_FLOAT_EQ(cloud.transform().localPosition().y, 4.0f);

    runtime.StepFrames(5 * 60);  // 15 units further: past −14, so it re-enters from the right
    // From −3 the cloud reaches −14 after 11 of the 15 units, re-enters at 14 and drifts the last
    // 4 to 10. That equals −18 plus the range's width of 28.
    EXPECT_NEAR(cloud.transform().localPosition().x, -18.0f + 28.0f, 0.2f);

    engine::Time::timeScale(0.0f);  // a popup is open
    const float held = cloud.transform().localPosition().x;
    runtime.StepFrames(30);
    EXPECT_FLOAT_EQ(cloud.transform().localPosition().x, held);
    // The time scale is global and this test does not use the fixture above, so it sets the normal
    // speed again itself.
    engine::Time::timeScale(1.0f);
}

}  // namespace
}  // namespace game
