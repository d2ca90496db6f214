/*
 * Answers questions about the progress record and changes it in memory. Scores and levels are
 * picked by the current game mode, while owned items and supports are found by a linear search
 * that stops at the first match. Setters edit that same first match, so a duplicate further down a
 * list has no effect. The four item kinds share two templates, told apart by a pointer to the key
 * member. A raised best score is announced through the event manager.
 */
#include "persistence/ThePlayerData.hpp"

#include <limits>

#include <algorithm>
#include <ctime>

#include "foundation/TheEventManager.hpp"

namespace game {

namespace {

// An absent list, a missing entry and an entry switched off all read as not owned.
template <class Entry, class Item, class Key>
bool IsOwned(const std::optional<std::vector<Entry>>& list, Item item, Key Entry::*key) {
    if (!list) return false;
    const auto found = std::find_if(list->begin(), list->end(), [&](const Entry& entry) { return entry.*key == item; });
    return found != list->end() && found->IsActived;
}

// Switching an item off keeps its entry with a false flag instead of erasing it. Doing so for an
// item never seen before still creates the list and the entry, and both then belong to the saved
// record.
template <class Entry, class Item, class Key>
void SetOwned(std::optional<std::vector<Entry>>& list, Item item, bool active, Key Entry::*key) {
    if (!list) list.emplace();
    const auto found = std::find_if(list->begin(), list->end(), [&](const Entry& entry) { return entry.*key == item; });
    if (found != list->end()) {
        found->IsActived = active;
    } else {
        Entry entry;
        entry.*key = item;
        entry.IsActived = active;
        list->push_back(entry);
    }
}

// localtime_r fills the caller's own buffer, unlike localtime with its shared one. The result
// counts years from 1900 and months from 0, so callers add 1900 and 1.
std::tm LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace

// Any mode other than nightmare reads the campaign score, whereas the setter ignores modes it does
// not know.
std::int32_t ThePlayerData::HIGH_SCORE() const {
    return eGAME_MODE == GAME_MODE::nightmare ? iNightmare_HighScore : iCampaint_HighScore;
}

void ThePlayerData::HIGH_SCORE(std::int32_t value) {
    std::int32_t* best = nullptr;
    if (eGAME_MODE == GAME_MODE::campain) best = &iCampaint_HighScore;
    if (eGAME_MODE == GAME_MODE::nightmare) best = &iNightmare_HighScore;
    // An equal score changes nothing and posts nothing: with a best of 500, 500 returns here and
    // 501 goes on.
    if (!best || value <= *best) return;
    *best = value;
    // Posted after the new value is stored, so a listener that reads HIGH_SCORE gets the raised
    // score.
    TheEventManager::PostGameEvent_OnHighScore();
}

std::int32_t ThePlayerData::CURRENT_LEVEL() const {
    return eGAME_MODE == GAME_MODE::nightmare ? iNightmare_CurrentLevel : iCampaint_CurrentLevel;
}

// Unlike the best score, the level is simply replaced, so it can also go down.
void ThePlayerData::CURRENT_LEVEL(std::int32_t value) {
    if (eGAME_MODE == GAME_MODE::campain) iCampaint_CurrentLevel = value;
    if (eGAME_MODE == GAME_MODE::nightmare) iNightmare_CurrentLevel = value;
}

// Independent of the mode being played: levels 7 and 3 give 7 in both modes.
std::int32_t ThePlayerData::CURRENT_LEVEL_TO_UNLOCK_ITEM() const {
    return std::max(iCampaint_CurrentLevel, iNightmare_CurrentLevel);
}

bool ThePlayerData::IsItemActived(WEAPON _items) const {
    return IsOwned(LIST_WEAPON_ACTIVED, _items, &WeaponActived::_weapon);
}
bool ThePlayerData::IsItemActived(SHIELD _items) const {
    return IsOwned(LIST_SHIELD_ACTIVED, _items, &ShieldActived::_shield);
}
bool ThePlayerData::IsItemActived(HAT _items) const { return IsOwned(LIST_HAT_ACTIVED, _items, &HatActived::_hat); }
bool ThePlayerData::IsItemActived(ARMOR _items) const {
    return IsOwned(LIST_ARMOR_ACTIVED, _items, &ArmorActived::_armor);
}

void ThePlayerData::SetItemActive(WEAPON _items, bool _active) {
    SetOwned(LIST_WEAPON_ACTIVED, _items, _active, &WeaponActived::_weapon);
}
void ThePlayerData::SetItemActive(SHIELD _items, bool _active) {
    SetOwned(LIST_SHIELD_ACTIVED, _items, _active, &ShieldActived::_shield);
}
void ThePlayerData::SetItemActive(HAT _items, bool _active) {
    SetOwned(LIST_HAT_ACTIVED, _items, _active, &HatActived::_hat);
}
void ThePlayerData::SetItemActive(ARMOR _items, bool _active) {
    SetOwned(LIST_ARMOR_ACTIVED, _items, _active, &ArmorActived::_armor);
}

ThePlayerData::Support* ThePlayerData::GetSupport(SUPPORT _support) {
    const auto found = std::find_if(LIST_SUPPORT.begin(), LIST_SUPPORT.end(),
                                    [&](const Support& entry) { return entry._support == _support; });
    return found == LIST_SUPPORT.end() ? nullptr : &*found;
}

// Shares the search of the other overload. Casting const away is harmless because that search only
// reads.
const ThePlayerData::Support* ThePlayerData::GetSupport(SUPPORT _support) const {
    return const_cast<ThePlayerData*>(this)->GetSupport(_support);
}

// The value replaces the stored amount. To add 2 units to 3 held, the caller passes 5.
void ThePlayerData::SetSupport(SUPPORT _support, std::int32_t _value) {
    if (Support* entry = GetSupport(_support)) {
        entry->iValue = _value;
        return;
    }
    LIST_SUPPORT.push_back(Support{_support, _value});
}

// Takes all three parts from one clock reading, so they cannot straddle midnight.
bool ThePlayerData::IsReadyToGetCheckIn() {
    const std::tm today = LocalToday();
    return IsReadyToGetCheckIn(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday);
}

// Asking also books, so call it once per claim: a second call with the same date returns false. A
// new record holds date 0/0/0 and iCurrentDay -1, so its first check-in succeeds and moves the
// counter to 0.
bool ThePlayerData::IsReadyToGetCheckIn(std::int32_t year, std::int32_t month, std::int32_t day) {
    // Each part is compared on its own, so a clock set back to an earlier month but a later day still counts.
    const bool ready = year > iCheckInYear || month > iCheckInMonth || day > iCheckInDay;
    if (!ready) return false;
    // A counter read from a damaged file may already sit at the top; it stays there instead of wrapping.
    if (iCurrentDay < std::numeric_limits<std::int32_t>::max()) iCurrentDay += 1;
    iCheckInDay = day;
    iCheckInMonth = month;
    iCheckInYear = year;
    return true;
}

// Each of these three reads the clock again, so values from separate calls around midnight may
// belong to different days.
std::int32_t ThePlayerData::GetCurrentYear() { return LocalToday().tm_year + 1900; }
std::int32_t ThePlayerData::GetCurrentMonth() { return LocalToday().tm_mon + 1; }
std::int32_t ThePlayerData::GetCurrentDay() { return LocalToday().tm_mday; }

}  // namespace game
