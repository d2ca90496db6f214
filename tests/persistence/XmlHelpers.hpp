#pragma once
// Reading a save document back as (element, text) pairs, to compare it with what the format promises.

#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

namespace game::testing {

using Elements = std::vector<std::pair<std::string, std::string>>;

/// The root's child elements in order: name and text; a list element's text is its entries, each written as
/// "Entry(key=..., value=...)".
inline Elements RootElements(const std::string& xml, std::string* rootName = nullptr) {
    pugi::xml_document document;
    if (!document.load_string(xml.c_str())) return {{"(unparsable)", ""}};
    const pugi::xml_node root = document.document_element();
    if (rootName) *rootName = root.name();
    Elements elements;
    for (const pugi::xml_node& child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string text = child.text().get();
        for (const pugi::xml_node& entry : child.children()) {
            if (entry.type() != pugi::node_element) continue;
            text += std::string(entry.name()) + "(";
            bool first = true;
            for (const pugi::xml_node& field : entry.children()) {
                text += (first ? "" : ", ") + std::string(field.name()) + "=" + field.text().get();
                first = false;
            }
            text += ")";
        }
        elements.emplace_back(child.name(), text);
    }
    return elements;
}

/// What a new record's document holds.
inline Elements NewRecordElements() {
    return {{"eGAME_MODE", "campain"},
            {"bFirstGame", "false"},
            {"iCampaint_CurrentLevel", "1"},
            {"iNightmare_CurrentLevel", "1"},
            {"iCampaint_HighScore", "0"},
            {"iNightmare_HighScore", "0"},
            {"iCoin", "200"},
            {"WEAPON_IN_USE", "weapon_defaul"},
            {"SHIELD_IN_USE", "shield_1"},
            {"HAT_N_USE", "none"},
            {"CURRENT_ARMOR", "none"},
            {"LIST_SUPPORT", ""},
            {"iCurrentDay", "-1"},
            {"iCheckInDay", "0"},
            {"iCheckInMonth", "0"},
            {"iCheckInYear", "0"},
            {"HIGH_SCORE", "0"},
            {"CURRENT_LEVEL", "1"}};
}

}  // namespace game::testing
