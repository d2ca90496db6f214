#include "autoplay/GearShop.hpp"

#include <functional>

#include "foundation/ArmorData.hpp"
#include "foundation/CharacterData.hpp"
#include "foundation/EnumNames.hpp"
#include "foundation/HatData.hpp"
#include "foundation/ShieldData.hpp"
#include "foundation/SupportData.hpp"
#include "foundation/TheEventManager.hpp"
#include "foundation/TheWeaponManager.hpp"
#include "foundation/WeaponData.hpp"
#include "persistence/TheDataManager.hpp"

namespace autoplay {

namespace {

// The records of one kind that the shop offers the player, in shop order.
template <class Item, class Key, class Lookup>
std::vector<const Item*> Offered(const std::vector<Key>& keys, Lookup lookup) {
    std::vector<const Item*> items;
    for (Key key : keys) {
        if (const Item* item = lookup(key)) items.push_back(item);
    }
    return items;
}

// The item in use of one kind, or none.
template <class Item>
const Item* Equipped(const std::vector<const Item*>& items) {
    for (const Item* item : items) {
        if (item->IS_CURRENT()) return item;
    }
    return nullptr;
}

// Not owned yet, open at the player's level, and stronger than the one in use (`strength` ranks the items).
template <class Item, class Strength>
bool IsUpgrade(const Item& item, const Item* equipped, Strength strength, const game::ThePlayerData& record) {
    if (item.ACTIVED() || item.LEVEL_UNLOCK() > record.CURRENT_LEVEL_TO_UNLOCK_ITEM()) return false;
    return !equipped || strength(item) > strength(*equipped);
}

// One kind of gear in the shop, as the shopper weighs it.
struct Kind {
    /// The unlock level of the item worn, -1 with none: how far the kind has fallen behind the others.
    std::function<int()> worn;
    /// The price of the cheapest upgrade open at the player's level, -1 when there is none.
    std::function<int()> cheapest;
    /// Buys and wears the strongest upgrade the coins pay for; false when they pay for none.
    std::function<bool()> buyBest;
};

template <class Item, class Strength, class Name>
Kind KindOf(const std::vector<const Item*>& items, Strength strength, Name name, game::ThePlayerData& record,
            std::vector<std::string>& bought) {
    Kind kind;
    kind.worn = [items] {
        const Item* equipped = Equipped(items);
        return equipped ? equipped->LEVEL_UNLOCK() : -1;
    };
    kind.cheapest = [items, strength, &record] {
        const Item* equipped = Equipped(items);
        int cheapest = -1;
        for (const Item* item : items) {
            if (IsUpgrade(*item, equipped, strength, record) && (cheapest < 0 || item->PRICE() < cheapest))
                cheapest = item->PRICE();
        }
        return cheapest;
    };
    kind.buyBest = [items, strength, name, &record, &bought] {
        const Item* equipped = Equipped(items);
        const Item* best = nullptr;
        for (const Item* item : items) {
            if (item->PRICE() > record.iCoin || !IsUpgrade(*item, equipped, strength, record)) continue;
            if (!best || strength(*item) > strength(*best)) best = item;
        }
        if (!best) return false;
        record.iCoin -= best->PRICE();
        best->ACTIVED(true);
        best->IS_CURRENT(true);
        bought.push_back(std::string(game::ToName(name(*best))));
        return true;
    };
    return kind;
}

// The kind furthest behind the shop's level hints that still has an upgrade open; ties go to the earlier kind.
Kind* Lagging(std::vector<Kind>& kinds) {
    Kind* lagging = nullptr;
    int laggingWorn = 0;
    for (Kind& kind : kinds) {
        if (kind.cheapest() < 0) continue;
        const int worn = kind.worn();
        if (!lagging || worn < laggingWorn) {
            lagging = &kind;
            laggingWorn = worn;
        }
    }
    return lagging;
}

const auto kWeaponStrength = [](const game::WeaponData& w) { return w.DAMAGE_FOR_CHARACTER(); };
const auto kArmorStrength = [](const game::ArmorData& a) { return a.iConfig_HP; };
const auto kHatStrength = [](const game::HatData& h) { return h.iConfig_Headshot; };
const auto kShieldStrength = [](const game::ShieldData& s) { return s.iConfig_BaseDefense; };

// Buys units of every support while it holds fewer than `stock` and the coins left stay at `reserve` or more.
void BuySupports(const game::TheWeaponManager& catalogue, int stock, int reserve, game::ThePlayerData& record,
                 std::vector<std::string>& bought) {
    for (const game::TheWeaponManager::Support& support : catalogue.LIST_SUPPORT()) {
        const game::SupportData* item = support._supportData;
        if (!item) continue;
        while (item->GetCurrentValue() < stock && record.iCoin - item->iPrice >= reserve) {
            record.iCoin -= item->iPrice;
            // Saves the record, the coins with it.
            item->SetValue(item->GetCurrentValue() + 1);
            bought.push_back(std::string(game::ToName(item->eSupport)));
        }
    }
}

}  // namespace

std::vector<std::string> GearShop::Shop() {
    std::vector<std::string> bought;
    game::TheDataManager* data = game::TheDataManager::Instance;
    const game::TheWeaponManager* catalogue = game::TheWeaponManager::Instance;
    if (!data || !catalogue) return bought;
    const game::CharacterData* player = catalogue->GetCharacterData(game::TheEnumManager::KIND_OF_CHARACTER::character);
    if (!player) return bought;
    game::ThePlayerData& record = data->THE_DATA_PLAYER;
    // A new player's starting supports first, as the shop and the battle give them, so none is bought twice.
    for (const game::TheWeaponManager::Support& support : catalogue->LIST_SUPPORT()) support.Init();
    const auto weapon = [catalogue](game::TheEnumManager::WEAPON w) { return catalogue->GetWeapon(w); };
    const auto armor = [catalogue](game::TheEnumManager::ARMOR a) { return catalogue->GetArmor(a); };
    const auto hat = [catalogue](game::TheEnumManager::HAT h) { return catalogue->GetHat(h); };
    const auto shield = [catalogue](game::TheEnumManager::SHIELD s) { return catalogue->GetShield(s); };
    std::vector<Kind> kinds;
    kinds.push_back(KindOf(
        Offered<game::WeaponData>(player->_LIST_CONFIG_WEAPON, weapon), kWeaponStrength,
        [](const game::WeaponData& w) { return w.eWeapon; }, record, bought));
    kinds.push_back(KindOf(
        Offered<game::ArmorData>(player->LIST_CONFIG_ARMOR, armor), kArmorStrength,
        [](const game::ArmorData& a) { return a.eArmor; }, record, bought));
    kinds.push_back(KindOf(
        Offered<game::HatData>(player->LIST_CONFIG_HAT, hat), kHatStrength,
        [](const game::HatData& h) { return h.eHat; }, record, bought));
    kinds.push_back(KindOf(
        Offered<game::ShieldData>(player->LIST_CONFIG_SHIELD, shield), kShieldStrength,
        [](const game::ShieldData& s) { return s.eShield; }, record, bought));
    // The gear is kept even: the kind furthest behind the shop's level hints is upgraded first, and while the
    // coins do not pay for it they are saved for it rather than spent on a kind that is ahead.
    Kind* lagging = Lagging(kinds);
    while (lagging && lagging->buyBest()) lagging = Lagging(kinds);
    // Supports only from coins that the upgrade being saved for does not need: the upgrades last, the supports
    // are spent.
    const int reserve = lagging ? lagging->cheapest() : 0;
    BuySupports(*catalogue, kSupportStock, reserve, record, bought);
    if (!bought.empty()) {
        game::TheEventManager::OnChangeOutfit.Post();
        data->SaveDataPlayer();
    }
    return bought;
}

}  // namespace autoplay
