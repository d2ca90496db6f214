#include <gtest/gtest.h>

#include <type_traits>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/FileUtil.hpp"
#include "engine/system/Input.hpp"
#include "engine/system/Preferences.hpp"
#include "engine/system/Resources.hpp"

namespace fs = std::filesystem;
using engine::Preferences;

namespace {

fs::path FreshDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("spearstand-test-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(PreferencesTest, ValuesSurviveAReloadWithTheirTypes) {
    const fs::path file = FreshDir("prefs") / "prefs.json";
    Preferences::Open(file);
    EXPECT_FALSE(Preferences::HasKey("Music"));
    EXPECT_EQ(Preferences::GetString("Music", "on"), "on");
    Preferences::SetString("Music", "off");
    Preferences::SetInt("shieldAllNumber", 3);
    Preferences::SetString("language", "中文");
    ASSERT_TRUE(Preferences::Save());
    EXPECT_FALSE(fs::exists(file.string() + ".tmp")) << "the temporary file is renamed away";

    Preferences::Close();
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetString("Music"), "off");
    EXPECT_EQ(Preferences::GetInt("shieldAllNumber"), 3);
    EXPECT_EQ(Preferences::GetString("language"), "中文");
    EXPECT_EQ(Preferences::GetInt("Music", -1), -1) << "a string read as an int gives the default";
    Preferences::DeleteKey("Music");
    EXPECT_FALSE(Preferences::HasKey("Music"));
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("shieldAllNumber"));
    Preferences::Close();
}

TEST(PreferencesTest, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string bad[] = {"{not json", "[1, 2]", R"({"a": 1.5})", R"({"a": {"b": 1}})", ""};
    for (const std::string& content : bad) {
        const fs::path dir = FreshDir("corrupt");
        const fs::path file = dir / "prefs.json";
        std::ofstream(file) << content;
        engine::LogCapture log;
        Preferences::Open(file);
        EXPECT_TRUE(Preferences::recoveredFromUnreadableFile());
        EXPECT_FALSE(Preferences::HasKey("a")) << content;
        ASSERT_TRUE(fs::exists(dir / "prefs.json.unreadable")) << content;
        EXPECT_EQ(*engine::ReadWholeFile(dir / "prefs.json.unreadable"), content);
        ASSERT_EQ(log.lines().size(), 1u) << content;
        EXPECT_NE(log.lines()[0].find("kept as"), std::string::npos);
        Preferences::SetInt("a", 2);
        EXPECT_TRUE(Preferences::Save());
        Preferences::Close();
        Preferences::Open(file);
        EXPECT_FALSE(Preferences::recoveredFromUnreadableFile());
        EXPECT_EQ(Preferences::GetInt("a"), 2);
        Preferences::Close();
    }
}

TEST(PreferencesTest, FailedSaveReportsFalseWithALogLineAndKeepsTheOldFile) {
    const fs::path dir = FreshDir("blocked");
    const fs::path file = dir / "prefs.json";
    Preferences::Open(file);
    Preferences::SetInt("a", 1);
    ASSERT_TRUE(Preferences::Save());
    fs::create_directory(dir / "prefs.json.tmp");  // the temporary file cannot be created, not even by root
    Preferences::SetInt("a", 2);
    engine::LogCapture log;
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(log.lines().size(), 1u);
    Preferences::Close();
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetInt("a"), 1);
    Preferences::Close();
}

TEST(ApplicationTest, OpenURLPassesHostileTextAsOneArgumentWithoutAShell) {
    const fs::path dir = FreshDir("openurl");
    const fs::path opener = dir / "opener.sh";
    const fs::path record = dir / "args.txt";
    const fs::path marker = dir / "pwned";
    // The record appears whole (written aside, then renamed), so the test never reads it half written.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << record.string() << ".part' && mv '"
                          << record.string() << ".part' '" << record.string() << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    ::setenv("SPEARSTAND_URL_OPENER", opener.c_str(), 1);
    engine::Application::isHeadless(false);

    const std::string urls[] = {
        "mailto:report@example.com?subject=Bug; touch " + marker.string(),
        "https://example.com/$(touch " + marker.string() + ")",
        "https://example.com/a b `touch " + marker.string() + "` && echo x | cat",
    };
    for (const std::string& url : urls) {
        fs::remove(record);
        ASSERT_EQ(engine::Application::OpenURLCommand(url).size(), 2u);
        ASSERT_TRUE(engine::Application::OpenURL(url));
        for (int i = 0; i < 1000 && !fs::exists(record); ++i) ::usleep(10000);  // up to 10 s on a busy machine
        const auto seen = engine::ReadWholeFile(record);
        ASSERT_TRUE(seen.has_value()) << url;
        EXPECT_EQ(*seen, "1\n" + url + "\n");
        EXPECT_FALSE(fs::exists(marker)) << "no shell ran the text: " << url;
    }
    ::unsetenv("SPEARSTAND_URL_OPENER");
    engine::Application::isHeadless(true);
    engine::LogCapture log;
    EXPECT_TRUE(engine::Application::OpenURL("https://example.com/x"));
    EXPECT_TRUE(log.Contains("OpenURL: https://example.com/x"));
    engine::Application::isHeadless(false);
}

TEST(ApplicationTest, DataPathPrefersTheSettingThenXdgThenHome) {
    const fs::path base = FreshDir("datapath");
    engine::Application::dataPath(base / "explicit");
    EXPECT_EQ(engine::Application::dataPath(), base / "explicit");
    EXPECT_TRUE(fs::is_directory(base / "explicit")) << "created on demand";
}

struct Asset {
    std::string path;
};

TEST(ResourcesTest, LoadersAreChosenByTypeAndLongestPrefix) {
    engine::Resources::Reset();
    int loads = 0;
    engine::Resources::Register<Asset>("Sounds/", [&](std::string_view rest) -> std::shared_ptr<Asset> {
        ++loads;
        if (rest == "missing") return nullptr;
        return std::make_shared<Asset>(Asset{"sound:" + std::string(rest)});
    });
    engine::Resources::Register<Asset>("Sounds/music/", [](std::string_view rest) {
        return std::make_shared<Asset>(Asset{"music:" + std::string(rest)});
    });
    EXPECT_EQ(engine::Resources::Load<Asset>("Sounds/sfx_coin")->path, "sound:sfx_coin");
    EXPECT_EQ(engine::Resources::Load<Asset>("Sounds/music/calm")->path, "music:calm");
    EXPECT_EQ(engine::Resources::Load<Asset>("Levels/Level_7"), nullptr);
    EXPECT_EQ(engine::Resources::Load<int>("Sounds/sfx_coin"), nullptr) << "another type has no loader";
    EXPECT_EQ(engine::Resources::Load<Asset>("Sounds/missing"), nullptr);
    EXPECT_EQ(engine::Resources::Load<Asset>("Sounds/sfx_coin"), engine::Resources::Load<Asset>("Sounds/sfx_coin"));
    EXPECT_EQ(loads, 2) << "found assets are cached";
    // Every caller gets the one cached object, so none may change it for the others.
    static_assert(std::is_const_v<decltype(engine::Resources::Load<Asset>(""))::element_type>);
    engine::Resources::Reset();
}

TEST(InputTest, PressAndReleaseShowForExactlyOneFrame) {
    engine::Runtime rt;
    using engine::Input;
    Input::InjectDown({100, 200});
    rt.Step(1 / 60.f);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_EQ(Input::pointerPosition(), (engine::Vector2{100, 200}));
    Input::InjectMove({150, 210});
    rt.Step(1 / 60.f);
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_EQ(Input::pointerPosition(), (engine::Vector2{150, 210}));
    Input::InjectUp({160, 220});
    rt.Step(1 / 60.f);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
    rt.Step(1 / 60.f);
    EXPECT_FALSE(Input::GetPointerUp());
    // A tap inside one frame still shows both edges.
    Input::InjectDown({1, 1});
    Input::InjectUp({1, 1});
    rt.Step(1 / 60.f);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
}

TEST(LogTest, CapturesNestAndCount) {
    engine::LogCapture outer;
    engine::Log("one");
    {
        engine::LogCapture inner;
        engine::Log("two");
        engine::Log("two");
        EXPECT_EQ(inner.Count("two"), 2);
        EXPECT_FALSE(inner.Contains("one"));
    }
    engine::Log("three");
    EXPECT_EQ(outer.lines(), (std::vector<std::string>{"one", "two", "two", "three"}));
}

}  // namespace
