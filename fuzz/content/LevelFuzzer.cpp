// Feeds the level loader arbitrary text, as a campaign boss level and as the random level by turns.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "battle/level/LevelLoader.hpp"
#include "fuzz/content/LoaderCheck.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using KIND = game::TheEnumManager::KIND_OF_CHARACTER;
    static const game::LevelLoader::Templates templates{
        {KIND::enemy_archer, {"Archer_1", "Archer_2"}},
        {KIND::enemy_soldier, {"Soldier_1"}},
        {KIND::enemy_magic, {"Magic_1"}},
    };
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const char* file = size % 2 == 0 ? "levels/Level_5.json" : "levels/Level_Defaul.json";
    const auto result = game::LevelLoader::Parse(text, file, templates);
    fuzzcheck::RecordOrErrors(result.level != nullptr, result.errors, file);
    return 0;
}
