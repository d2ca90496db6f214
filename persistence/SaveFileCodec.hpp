#pragma once
// The save file's content and the player record, both ways: Base64(AES-128-ECB(UTF-8 XML document)). No file
// access here; TheDataManager reads and writes the file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/ThePlayerData.hpp"

namespace game {

class SaveFileCodec {
  public:
    /// The text to write to the save file; empty with the reason in `error` when the record names a value that
    /// does not exist or no cipher can be set up.
    static std::optional<std::string> Encode(const ThePlayerData& record, std::string& error);
    /// The record a save file's text holds; empty with the reason in `error` when the text does not decode,
    /// decrypt or parse.
    /// `notes` gets one line for every value the reading rules corrected (see PlayerDataXml::Read).
    static std::optional<ThePlayerData> Decode(std::string_view fileText, std::string& error,
                                               std::vector<std::string>& notes);
    static std::optional<ThePlayerData> Decode(std::string_view fileText, std::string& error);
};

}  // namespace game
