#pragma once
// The player's whole progress: one plain record, written to the save file after every change that must
// survive. None of its operations saves; the callers decide when to save.

#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/TheEnumManager.hpp"

namespace game {

class ThePlayerData {
  public:
    using GAME_MODE = TheEnumManager::GAME_MODE;
    using WEAPON = TheEnumManager::WEAPON;
    using SHIELD = TheEnumManager::SHIELD;
    using HAT = TheEnumManager::HAT;
    using ARMOR = TheEnumManager::ARMOR;
    using SUPPORT = TheEnumManager::SUPPORT;

    // Ownership entries, one list per kind.
    struct WeaponActived {
        WEAPON _weapon = WEAPON::weapon_defaul;
        bool IsActived = false;
        bool operator==(const WeaponActived&) const = default;
    };
    struct ShieldActived {
        SHIELD _shield = SHIELD::none;
        bool IsActived = false;
        bool operator==(const ShieldActived&) const = default;
    };
    struct HatActived {
        HAT _hat = HAT::none;
        bool IsActived = false;
        bool operator==(const HatActived&) const = default;
    };
    struct ArmorActived {
        ARMOR _armor = ARMOR::none;
        bool IsActived = false;
        bool operator==(const ArmorActived&) const = default;
    };
    /// How many units of one support item the player holds.
    struct Support {
        SUPPORT _support = SUPPORT::supper_arrow;
        std::int32_t iValue = 0;
        bool operator==(const Support&) const = default;
    };

    // Fields in save-file order; the initialisers are the values of a new record.
    GAME_MODE eGAME_MODE = GAME_MODE::campain;
    bool bFirstGame = false;
    std::int32_t iCampaint_CurrentLevel = 1;
    std::int32_t iNightmare_CurrentLevel = 1;
    std::int32_t iCampaint_HighScore = 0;
    std::int32_t iNightmare_HighScore = 0;
    std::int32_t iCoin = 200;
    // An ownership list does not exist until the first SetItemActive of its kind; an absent list is left out of
    // the file, an empty one is written empty.
    std::optional<std::vector<WeaponActived>> LIST_WEAPON_ACTIVED;
    std::optional<std::vector<ShieldActived>> LIST_SHIELD_ACTIVED;
    std::optional<std::vector<HatActived>> LIST_HAT_ACTIVED;
    std::optional<std::vector<ArmorActived>> LIST_ARMOR_ACTIVED;
    WEAPON WEAPON_IN_USE = WEAPON::weapon_defaul;
    SHIELD SHIELD_IN_USE = SHIELD::shield_1;
    HAT HAT_N_USE = HAT::none;
    ARMOR CURRENT_ARMOR = ARMOR::none;
    std::vector<Support> LIST_SUPPORT;
    std::int32_t iCurrentDay = -1;
    std::int32_t iCheckInDay = 0;
    std::int32_t iCheckInMonth = 0;
    std::int32_t iCheckInYear = 0;

    /// Best score of the current mode.
    std::int32_t HIGH_SCORE() const;
    /// Only raises the current mode's best score; a raise posts OnHighScore.
    void HIGH_SCORE(std::int32_t value);
    /// Level number of the current mode.
    std::int32_t CURRENT_LEVEL() const;
    void CURRENT_LEVEL(std::int32_t value);
    /// The larger of the two modes' levels.
    std::int32_t CURRENT_LEVEL_TO_UNLOCK_ITEM() const;

    bool IsItemActived(WEAPON _items) const;
    bool IsItemActived(SHIELD _items) const;
    bool IsItemActived(HAT _items) const;
    bool IsItemActived(ARMOR _items) const;
    /// Creates the kind's list when absent; updates the first entry of the item or appends a new one.
    void SetItemActive(WEAPON _items, bool _active);
    void SetItemActive(SHIELD _items, bool _active);
    void SetItemActive(HAT _items, bool _active);
    void SetItemActive(ARMOR _items, bool _active);

    /// The first entry for the support, or nullptr. The pointer is valid until LIST_SUPPORT changes.
    Support* GetSupport(SUPPORT _support);
    const Support* GetSupport(SUPPORT _support) const;
    /// Updates the first entry of the support or appends a new one.
    void SetSupport(SUPPORT _support, std::int32_t _value);

    /// The daily check-in on today's local date; see the overload.
    bool IsReadyToGetCheckIn();
    /// True when year, month or day (each compared on its own) is past the last check-in; then the check-in is
    /// booked (iCurrentDay + 1 and the date stored). The record is not saved here.
    bool IsReadyToGetCheckIn(std::int32_t year, std::int32_t month, std::int32_t day);

    // Today's date on the device clock, local time; month 1-12.
    static std::int32_t GetCurrentYear();
    static std::int32_t GetCurrentMonth();
    static std::int32_t GetCurrentDay();

    bool operator==(const ThePlayerData&) const = default;
};

}  // namespace game
