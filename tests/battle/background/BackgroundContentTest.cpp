#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "battle/background/BackgroundLoader.hpp"
#include "engine/render/Sprite.hpp"

namespace game {
namespace {

// The battle picks backgrounds by the tens digit of the level number, so every one of 0..9 is reached.
TEST(BackgroundContent, EveryNumberTheBattleReachesHasAFile) {
    for (int number = 0; number <= 9; ++number) {
        const auto file = BackgroundLoader::FileFor("bg_" + std::to_string(number));
        ASSERT_TRUE(file);
        EXPECT_TRUE(std::filesystem::is_regular_file(*file)) << file->string();
    }
}

TEST(BackgroundContent, EveryFileLoadsAndItsSpritesExist) {
    std::set<std::string> names;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(BackgroundLoader::Folder())) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        SCOPED_TRACE(entry.path().filename().string());
        const auto result = BackgroundLoader::LoadFile(entry.path());
        for (const ContentError& error : result.errors) ADD_FAILURE() << error.ToString();
        ASSERT_TRUE(result.background);
        const auto missing = BackgroundLoader::CheckSprites(
            *result.background, [](std::string_view name) { return engine::Sprite::Find(name) != nullptr; },
            entry.path().filename().string());
        for (const ContentError& error : missing) ADD_FAILURE() << error.ToString();
        names.insert(result.background->name);
    }
    EXPECT_GE(files, 10);
    // Variety: the files are not copies of one look.
    EXPECT_GE(names.size(), 5u);
}

}  // namespace
}  // namespace game
