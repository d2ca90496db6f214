#include "autoplay/GearShop.hpp"

#include "foundation/ArmorData.hpp"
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

// The item in use of one kind, or none.
template <class Item>
const Item* Equipped(const std::vector<Item>& items) {
    for (const Item& item : items) {
        if (item.IS_CURRENT()) return &item;
    }
    return nullptr;
}

// Not owned yet, open at the player's level, and stronger than the one in use (`strength` ranks the items).
template <class Item, class Strength>
bool IsUpgrade(const Item& item, const Item* equipped, Strength strength, const game::ThePlayerData& record) {
    if (item.ACTIVED() || item.LEVEL_UNLOCK() > record.CURRENT_LEVEL_TO_UNLOCK_ITEM()) return false;
    return !equipped || strength(item) > strength(*equipped);
}

// The strongest upgrade of one kind the coins pay for, bought and equipped.
template <class Item, class Strength, class Name>
bool BuyBest(const std::vector<Item>& items, Strength strength, Name name, game::ThePlayerData& record,
             std::vector<std::string>& bought) {
    const Item* equipped = Equipped(items);
    const Item* best = nullptr;
    for (const Item& item : items) {
        if (item.PRICE() > record.iCoin || !IsUpgrade(item, equipped, strength, record)) continue;
        if (!best || strength(item) > strength(*best)) best = &item;
    }
    if (!best) return false;
    record.iCoin -= best->PRICE();
    best->ACTIVED(true);
    best->IS_CURRENT(true);
    bought.push_back(std::string(game::ToName(name(*best))));
    return true;
}

// Lowers `cheapest` to the price of the cheapest upgrade of one kind still to buy (-1: none yet).
template <class Item, class Strength>
void CheapestUpgrade(const std::vector<Item>& items, Strength strength, const game::ThePlayerData& record,
                     int& cheapest) {
    const Item* equipped = Equipped(items);
    for (const Item& item : items) {
        if (IsUpgrade(item, equipped, strength, record) && (cheapest < 0 || item.PRICE() < cheapest))
            cheapest = item.PRICE();
    }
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
    game::ThePlayerData& record = data->THE_DATA_PLAYER;
    // A new player's starting supports first, as the shop and the battle give them, so none is bought twice.
    for (const game::TheWeaponManager::Support& support : catalogue->LIST_SUPPORT()) support.Init();
    BuyBest(
        catalogue->LIST_WEAPON(), kWeaponStrength, [](const game::WeaponData& w) { return w.eWeapon; }, record, bought);
    BuyBest(
        catalogue->LIST_ARRMO(), kArmorStrength, [](const game::ArmorData& a) { return a.eArmor; }, record, bought);
    BuyBest(
        catalogue->LIST_HAT(), kHatStrength, [](const game::HatData& h) { return h.eHat; }, record, bought);
    BuyBest(
        catalogue->LIST_SHIELD(), kShieldStrength, [](const game::ShieldData& s) { return s.eShield; }, record, bought);
    // Supports only from coins that no upgrade still to buy needs: the upgrades last, the supports are spent.
    int reserve = -1;
    CheapestUpgrade(catalogue->LIST_WEAPON(), kWeaponStrength, record, reserve);
    CheapestUpgrade(catalogue->LIST_ARRMO(), kArmorStrength, record, reserve);
    CheapestUpgrade(catalogue->LIST_HAT(), kHatStrength, record, reserve);
    CheapestUpgrade(catalogue->LIST_SHIELD(), kShieldStrength, record, reserve);
    BuySupports(*catalogue, kSupportStock, reserve < 0 ? 0 : reserve, record, bought);
    if (!bought.empty()) {
        game::TheEventManager::OnChangeOutfit.Post();
        data->SaveDataPlayer();
    }
    return bought;
}

}  // namespace autoplay
