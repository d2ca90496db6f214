#pragma once
// The bilingual table of the screens' fixed labels (buttons, titles, short explanations). Texts that carry
// numbers or game state are not here; their screens choose between their own English and Chinese strings.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

class multiLangConst {
  public:
    /// Key and text, in table order; the two maps hold the same keys in the same order.
    using LangMap = std::vector<std::pair<std::string_view, std::string_view>>;

    static const LangMap& LangMap_en();
    static const LangMap& LangMap_cn();

    /// The text of `key` in "en" or "cn"; "N/A" for any other language name, and for a key the table does not
    /// have (a set-up fault; see Find to tell the two apart).
    static std::string GetValue(std::string_view languageType, std::string_view key);
    /// As GetValue, but nothing for a key the table does not have (with "en" or "cn"). Texts are static.
    static std::optional<std::string_view> Find(std::string_view languageType, std::string_view key);
};

}  // namespace game
