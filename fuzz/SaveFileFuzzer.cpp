// libFuzzer target for the save-file loader. Every input is tried twice: as the save file's text (Base64 of the
// encrypted document), which exercises the Base64 and cipher checks, and as the decrypted XML document, which
// is encrypted first so that the XML reader sees it; random bytes almost never decrypt to anything.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "persistence/SaveFileCodec.hpp"
#include "persistence/TheEncryptionManager.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string error;
    game::SaveFileCodec::Decode(input, error);

    const std::optional<std::string> asFile = game::TheEncryptionManager::EncryptData(input);
    if (!asFile) __builtin_trap();  // encryption of any text must succeed with the built-in key
    const std::optional<game::ThePlayerData> record = game::SaveFileCodec::Decode(*asFile, error);
    if (record) {
        // Whatever loads must save and load back to the same record.
        const std::optional<std::string> saved = game::SaveFileCodec::Encode(*record, error);
        if (!saved) __builtin_trap();
        const std::optional<game::ThePlayerData> again = game::SaveFileCodec::Decode(*saved, error);
        if (!again || !(*again == *record)) __builtin_trap();
    }
    return 0;
}
