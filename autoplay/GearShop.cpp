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

// The best item of one kind the player can afford and may buy, if it beats the one equipped: `strength` ranks
// the items. Bought items are equipped.
template <class Item, class Strength, class Name>
bool BuyBest(const std::vector<Item>& items, Strength strength, Name name, game::ThePlayerData& record,
             std::vector<std::string>& bought) {
    const Item* equipped = nullptr;
    for (const Item& item : items) {
        if (item.IS_CURRENT()) equipped = &item;
    }
    const Item* best = nullptr;
    for (const Item& item : items) {
        if (item.ACTIVED() || item.PRICE() > record.iCoin) continue;
        if (item.LEVEL_UNLOCK() > record.CURRENT_LEVEL_TO_UNLOCK_ITEM()) continue;
        if (equipped && strength(item) <= strength(*equipped)) continue;
        if (!best || strength(item) > strength(*best)) best = &item;
    }
    if (!best) return false;
    record.iCoin -= best->PRICE();
    best->ACTIVED(true);
    best->IS_CURRENT(true);
    bought.push_back(std::string(game::ToName(name(*best))));
    return true;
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
        catalogue->LIST_WEAPON(), [](const game::WeaponData& w) { return w.DAMAGE_FOR_CHARACTER(); },
        [](const game::WeaponData& w) { return w.eWeapon; }, record, bought);
    BuyBest(
        catalogue->LIST_ARRMO(), [](const game::ArmorData& a) { return a.iConfig_HP; },
        [](const game::ArmorData& a) { return a.eArmor; }, record, bought);
    BuyBest(
        catalogue->LIST_HAT(), [](const game::HatData& h) { return h.iConfig_Headshot; },
        [](const game::HatData& h) { return h.eHat; }, record, bought);
    BuyBest(
        catalogue->LIST_SHIELD(), [](const game::ShieldData& s) { return s.iConfig_BaseDefense; },
        [](const game::ShieldData& s) { return s.eShield; }, record, bought);
    for (const game::TheWeaponManager::Support& support : catalogue->LIST_SUPPORT()) {
        const game::SupportData* item = support._supportData;
        if (!item) continue;
        while (item->GetCurrentValue() < kSupportStock && record.iCoin >= item->iPrice) {
            record.iCoin -= item->iPrice;
            // Saves the record, the coins with it.
            item->SetValue(item->GetCurrentValue() + 1);
            bought.push_back(std::string(game::ToName(item->eSupport)));
        }
    }
    if (!bought.empty()) {
        game::TheEventManager::OnChangeOutfit.Post();
        data->SaveDataPlayer();
    }
    return bought;
}

}  // namespace autoplay
