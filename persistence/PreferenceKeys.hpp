#pragma once
// Every key the game stores in the engine's preferences, with the default a missing key reads as. The owners
// of each value are the screens named beside it; this is only the one place the spellings live.

#include <string>
#include <string_view>

namespace game {

struct PreferenceKeys {
    /// int: interface language, 0 Chinese, 1 English; defaults to the data manager's currentName.
    static constexpr std::string_view language = "language";
    /// int: 0 until the first load has run.
    static constexpr std::string_view firsttime = "firsttime";
    /// string: "off" when the music is muted, otherwise "on".
    static constexpr std::string_view Music = "Music";
    /// string: "off" when sound effects are muted, otherwise "on".
    static constexpr std::string_view Sound = "Sound";
    /// int: 1 while the shop hint after level 5 is pending.
    static constexpr std::string_view Tutorials = "Tutorials";
    /// int: 1 once the support tutorial at level 6 has been shown.
    static constexpr std::string_view Tutorials2 = "Tutorials2";
    /// int: 0 when the video offer is due, 1 after it has popped up.
    static constexpr std::string_view showOffer = "showOffer";
    static constexpr int showOfferDefault = -1;
    /// string: when the video offer was dismissed; empty while no countdown runs.
    static constexpr std::string_view offerTime = "offerTime";
    /// int: 0 after the rating prompt has been requested once.
    static constexpr std::string_view showRateUs = "showRateUs";
    static constexpr int showRateUsDefault = 1;
    /// int: stored charges of the invincible shield for coming battles.
    static constexpr std::string_view shieldAllNumber = "shieldAllNumber";

    // int: 1 when the menu has already shown its afford-hint for item `index` (the enumeration value) of the kind.
    static std::string weapon(int index) { return "weapon" + std::to_string(index); }
    static std::string hat(int index) { return "hat" + std::to_string(index); }
    static std::string shield(int index) { return "shield" + std::to_string(index); }
    static std::string armor(int index) { return "armor" + std::to_string(index); }
};

}  // namespace game
