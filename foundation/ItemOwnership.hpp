#pragma once
// The owned/equipped bookkeeping that every item record of the catalogue shares: ownership lives in the live
// player record's per-kind lists, the equipped item in one slot field per kind. Every change is saved at once.
// Without a data manager nothing is owned or worn and nothing is written.

#include <optional>

#include "foundation/CurrentPlayer.hpp"
#include "persistence/ThePlayerData.hpp"

namespace game {

class ItemOwnership {
  public:
    /// Whether the player record lists `item` as owned.
    template <class Item>
    static bool IsOwned(Item item) {
        const ThePlayerData* record = CurrentPlayer::Record();
        return record && record->IsItemActived(item);
    }

    /// Marks `item` owned or not and saves.
    template <class Item>
    static void SetOwned(Item item, bool owned) {
        ThePlayerData* record = CurrentPlayer::Record();
        if (!record) return;
        record->SetItemActive(item, owned);
        CurrentPlayer::Save();
    }

    /// Whether the record's `slot` holds `item`.
    template <class Item>
    static bool IsWorn(Item ThePlayerData::*slot, Item item) {
        const ThePlayerData* record = CurrentPlayer::Record();
        return record && record->*slot == item;
    }

    /// Puts `item` in `slot` (true) or empties it to `empty` (false) and saves. A kind without an empty value
    /// (the weapon, always carried) ignores false and saves nothing.
    template <class Item>
    static void Wear(Item ThePlayerData::*slot, Item item, bool worn, std::optional<Item> empty) {
        ThePlayerData* record = CurrentPlayer::Record();
        if (!record || (!worn && !empty)) return;
        record->*slot = worn ? item : *empty;
        CurrentPlayer::Save();
    }
};

}  // namespace game
