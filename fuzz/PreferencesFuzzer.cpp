// libFuzzer target for the preference file. Each input is the file's bytes. Whatever they are, opening must not
// crash; a file that does not read must be copied aside byte for byte; and what did load must save and load
// back to the same store (a second save writes the same bytes as the first), with a value set on top kept too.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/system/FileUtil.hpp"
#include "engine/system/Preferences.hpp"
#include "fuzz/FuzzFolder.hpp"

using engine::Preferences;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // Keys are the game's own spellings: plain ASCII.
    std::string key = input.ConsumeRandomLengthString(16);
    for (char& c : key) c = static_cast<char>('!' + static_cast<unsigned char>(c) % 94);
    const int number = input.ConsumeIntegral<int>();
    const bool asText = input.ConsumeBool();
    const std::string file = input.ConsumeRemainingBytesAsString();

    fuzzing::FuzzFolder folder;
    if (!folder.ok()) return 0;
    const std::filesystem::path prefs = folder.path() / "prefs.json";
    std::ofstream(prefs, std::ios::binary) << file;
    engine::LogCapture quiet;

    Preferences::Open(prefs);
    if (Preferences::recoveredFromUnreadableFile()) {
        // The damaged file stays in place and a copy of it is kept.
        if (engine::ReadWholeFile(prefs) != file) __builtin_trap();
        if (engine::ReadWholeFile(folder.path() / "prefs.json.unreadable-1") != file) __builtin_trap();
    }
    if (!Preferences::Save()) __builtin_trap();
    const auto first = engine::ReadWholeFile(prefs);
    Preferences::Close();
    Preferences::Open(prefs);
    if (Preferences::recoveredFromUnreadableFile()) __builtin_trap();
    if (!Preferences::Save()) __builtin_trap();
    if (engine::ReadWholeFile(prefs) != first) __builtin_trap();

    if (asText) {
        Preferences::SetString(key, file.substr(0, 32));
    } else {
        Preferences::SetInt(key, number);
    }
    if (!Preferences::Save()) __builtin_trap();
    const int expectedInt = Preferences::GetInt(key, -1);
    Preferences::Close();
    Preferences::Open(prefs);
    // Text that is not UTF-8 is stored with its bad bytes replaced; everything else comes back as it was set.
    if (!asText && Preferences::GetInt(key, -1) != expectedInt) __builtin_trap();
    if (asText && !Preferences::HasKey(key)) __builtin_trap();
    Preferences::Close();
    return 0;
}
