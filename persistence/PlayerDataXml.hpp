#pragma once
// The player record as the save file's XML document (before encryption), and back.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/ThePlayerData.hpp"

namespace game {

class PlayerDataXml {
  public:
    /// A UTF-8 XML document with root ThePlayerData, one element per field in field order, then HIGH_SCORE and
    /// CURRENT_LEVEL. Enumerations are written by name, so a field holding a number that names no value cannot
    /// be written: the result is empty and `error` names the field.
    static std::optional<std::string> Write(const ThePlayerData& record, std::string& error);

    /// Starts from a new record and applies the root's child elements in document order by name; missing
    /// elements keep the new record's values, other names and all attributes are ignored, HIGH_SCORE and
    /// CURRENT_LEVEL go through their setters after everything else. Malformed XML, another root or a value text
    /// that does not parse gives an empty result with `error` saying what and where.
    /// A list entry whose value does not read (an unknown item name) is dropped, as is everything past 1000
    /// entries in one list; levels are kept within 1 .. 1000000 and coins, best scores and support counts at 0 or
    /// more. Each such correction adds one line to `notes`.
    static std::optional<ThePlayerData> Read(std::string_view xml, std::string& error, std::vector<std::string>& notes);
    static std::optional<ThePlayerData> Read(std::string_view xml, std::string& error);
};

}  // namespace game
