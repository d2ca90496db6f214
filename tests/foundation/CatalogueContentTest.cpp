// The authored catalogue: the lists the game expects, a fair progression, and the items other screens name.

#include <gtest/gtest.h>

#include "foundation/EnumNames.hpp"
#include "tests/foundation/GameFixture.hpp"

namespace game {
namespace {

using E = TheEnumManager;
using STRONG = E::KIND_OF_ITEM_STRONG;

// Every test gets its own fixture instance, so the lookups below search a catalogue that the tests
// only read. The lookups are plain linear searches that return references into its vectors, and
// those references stay valid for as long as the shared pointer in the fixture holds the
// catalogue.
class Content : public ::testing::Test {
  protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test dereferences a null
    // catalogue.
    void SetUp() override { ASSERT_TRUE(catalogue); }
    const CharacterData& Kind(E::KIND_OF_CHARACTER kind) {
        for (const auto& c : catalogue->characters) {
            if (c.eKindOfCharacter == kind) return c;
        }
        // A returned reference cannot say "not found", so a missing record is an exception, which
        // GoogleTest reports as a failure of the running test.
        throw std::runtime_error("missing kind");
    }
    const WeaponData& Weapon(E::WEAPON w) {
        for (const auto& r : catalogue->weapons) {
            if (r.eWeapon == w) return r;
        }
        throw std::runtime_error("missing weapon");
    }
    // Searches any record vector by any key field, passed as a pointer to member such as
    // &HatData::eHat. Key is deduced from both the field and the value, so the two must have
    // exactly the same type. With duplicate keys the first record wins.
    template <class Record, class Key>
    const Record& Find(const std::vector<Record>& records, Key Record::*key, Key value) {
        for (const auto& r : records) {
            if (r.*key == value) return r;
        }
        throw std::runtime_error("missing record");
    }
    std::shared_ptr<const Catalogue> catalogue = testing::ContentCatalogue();
};

TEST_F(Content, TheListsTheGameExpects) {
    const CharacterData& player = Kind(E::KIND_OF_CHARACTER::character);
    // This has to be a fatal check, because the loop below indexes entries 0 to 13 without any
    // bounds test.
    ASSERT_EQ(player._LIST_CONFIG_WEAPON.size(), 14u);
    // Entry i must have the enumeration value i, so the weapon list has to stay in enumeration
    // order with no gaps.
    for (int i = 0; i < 14; ++i) EXPECT_EQ(ToInt(player._LIST_CONFIG_WEAPON[static_cast<std::size_t>(i)]), i);
    EXPECT_EQ(player.LIST_CONFIG_HAT.size(), 8u);
    EXPECT_EQ(player.LIST_CONFIG_SHIELD.size(), 8u);
    EXPECT_EQ(player.LIST_CONFIG_ARMOR.size(), 6u);
    EXPECT_EQ(catalogue->hats.size(), 8u);
    EXPECT_EQ(catalogue->shields.size(), 8u);
    EXPECT_EQ(catalogue->armors.size(), 6u);
    EXPECT_EQ(catalogue->supports.size(), 4u);
    EXPECT_EQ(catalogue->characters.size(), 4u);
    // Every weapon value has a record: the player's 14, the soldiers' 7 and the four fireball kinds.
    ASSERT_EQ(catalogue->weapons.size(), 25u);
    int fireballs = 0;
    for (const auto& weapon : catalogue->weapons) {
        if (weapon.eKindOfArrow == E::KIND_OF_ARROW::fireball) {
            ++fireballs;
            // The prefix "fireball_" is nine characters long. A shorter name gives a shorter
            // substring, so it fails the comparison rather than throwing.
            EXPECT_EQ(ToName(weapon.eWeapon).substr(0, 9), "fireball_");
        }
    }
    EXPECT_EQ(fireballs, 4);
    for (auto w : Kind(E::KIND_OF_CHARACTER::enemy_soldier)._LIST_CONFIG_WEAPON) {
        EXPECT_EQ(ToName(w).substr(0, 15), "soldier_weapon_");
    }
    EXPECT_EQ(Kind(E::KIND_OF_CHARACTER::enemy_soldier)._LIST_CONFIG_WEAPON.size(), 7u);
    for (auto w : Kind(E::KIND_OF_CHARACTER::enemy_magic)._LIST_CONFIG_WEAPON) {
        EXPECT_EQ(Weapon(w).eKindOfArrow, E::KIND_OF_ARROW::fireball);
    }
}

TEST_F(Content, PricesAndStrengthRiseWithTheUnlockLevel) {
    const CharacterData& player = Kind(E::KIND_OF_CHARACTER::character);
    // Walks neighbouring pairs of a list and compares the records that lookup returns for them.
    // The lambdas passed in spell out a reference return type, since a deduced one would copy each
    // record. A list with fewer than two entries passes without any comparison, so the list sizes
    // have to be checked elsewhere, as the first test does.
    const auto rising = [](const auto& items, auto lookup, const char* kind) {
        for (std::size_t i = 1; i < items.size(); ++i) {
            const auto& before = lookup(items[i - 1]);
            const auto& after = lookup(items[i]);
            SCOPED_TRACE(std::string(kind) + " " + std::string(ToName(items[i])));
            // Unlock level and price must rise strictly at every step. Strength only must not
            // fall, because the lists are longer than the number of strength classes and
            // neighbours therefore share a class.
            EXPECT_GT(after.LEVEL_UNLOCK(), before.LEVEL_UNLOCK());
            EXPECT_GT(after.PRICE(), before.PRICE());
            EXPECT_GE(ToInt(after.eStrong), ToInt(before.eStrong));
        }
    };
    rising(
        player._LIST_CONFIG_WEAPON, [&](E::WEAPON w) -> const WeaponData& { return Weapon(w); }, "weapon");
    rising(
        player.LIST_CONFIG_HAT, [&](E::HAT h) -> const HatData& { return Find(catalogue->hats, &HatData::eHat, h); },
        "hat");
    rising(
        player.LIST_CONFIG_SHIELD,
        [&](E::SHIELD s) -> const ShieldData& { return Find(catalogue->shields, &ShieldData::eShield, s); }, "shield");
    rising(
        player.LIST_CONFIG_ARMOR,
        [&](E::ARMOR a) -> const ArmorData& { return Find(catalogue->armors, &ArmorData::eArmor, a); }, "armor");
    // Only weapons have a damage value to compare, so this check stands outside the shared lambda.
    // Equal damage on two neighbours already fails it.
    for (std::size_t i = 1; i < player._LIST_CONFIG_WEAPON.size(); ++i) {
        EXPECT_GT(Weapon(player._LIST_CONFIG_WEAPON[i]).DAMAGE_FOR_CHARACTER(),
                  Weapon(player._LIST_CONFIG_WEAPON[i - 1]).DAMAGE_FOR_CHARACTER());
    }
    // Each kind reaches from weak to strong.
    EXPECT_EQ(Weapon(E::WEAPON::weapon_defaul).eStrong, STRONG::weak);
    EXPECT_EQ(Weapon(E::WEAPON::weapon_14).eStrong, STRONG::strong);
}

TEST_F(Content, TheHintedWeaponIsNamedWeapon2) {
    // The count matters as much as the checks inside the loop: if no record had this name, the
    // loop would check nothing and only the final comparison with 1 would fail.
    int named = 0;
    for (const auto& weapon : catalogue->weapons) {
        if (weapon.name == "Weapon_2") {
            ++named;
            EXPECT_EQ(weapon.eWeapon, E::WEAPON::weapon_2);
            EXPECT_EQ(weapon.LEVEL_UNLOCK(), 5);  // the row shows "lvl 5"
        }
    }
    EXPECT_EQ(named, 1);
}

TEST_F(Content, TheVideoOfferFindsItsThreeItems) {
    // The offer grants the row at child 2 of the shield list and child 1 of the hat and armor lists; child 0 of
    // every list is the hidden row template, so these are the second shield and the first hat and armor.
    const CharacterData& player = Kind(E::KIND_OF_CHARACTER::character);
    // List index 1 is child 2 once the template is taken off. The at() calls throw on a list that
    // is too short, so a shrunken list fails the test instead of being read past its end.
    const ShieldData& shield = Find(catalogue->shields, &ShieldData::eShield, player.LIST_CONFIG_SHIELD.at(1));
    const HatData& hat = Find(catalogue->hats, &HatData::eHat, player.LIST_CONFIG_HAT.at(0));
    const ArmorData& armor = Find(catalogue->armors, &ArmorData::eArmor, player.LIST_CONFIG_ARMOR.at(0));
    EXPECT_EQ(shield.strName, "Abyssinian Shield");
    EXPECT_EQ(shield.strName2, "阿比西尼亚之盾");
    EXPECT_EQ(hat.strName, "Domed Helmet");
    EXPECT_EQ(hat.strName2, "圆顶头盔");
    EXPECT_EQ(armor.strName, "Abyssinian Armor");
    EXPECT_EQ(armor.strName2, "阿比西尼亚铠甲");
    // The first shield is always owned, so the offer never grants it.
    EXPECT_EQ(player.LIST_CONFIG_SHIELD.at(0), E::SHIELD::shield_1);
}

TEST_F(Content, SupportsLastWhatTheirDescriptionsPromise) {
    const auto seconds = [&](E::SUPPORT s) {
        return Find(catalogue->supports, &SupportData::eSupport, s).fProccessTime;
    };
    // The numbers are written out in the description texts as well, so a changed duration needs a
    // changed text.
    EXPECT_FLOAT_EQ(seconds(E::SUPPORT::freeze), 10.0f);  // "Enemies froze for 10s"
    EXPECT_FLOAT_EQ(seconds(E::SUPPORT::shield), 10.0f);  // "You are protected for 10 seconds"
    for (const auto& support : catalogue->supports) {
        // A support must cost something, but a player may start with none of it.
        EXPECT_GT(support.iPrice, 0);
        EXPECT_GE(support.iDefaultValue, 0);
    }
}

TEST_F(Content, EveryOutfitHasAnEnglishAndAChineseName) {
    std::set<std::string> english;
    // The set is shared by the three loops below, so an English name must be unique across hats,
    // shields and armors together, while Chinese names may repeat. The lead byte is cast to
    // unsigned because plain char may be signed: 阿 starts with 0xE9, which would otherwise compare
    // as a negative number.
    const auto check = [&](const std::string& en, const std::string& cn) {
        EXPECT_FALSE(en.empty());
        EXPECT_FALSE(cn.empty());
        EXPECT_NE(en, cn);
        // Chinese names are written in CJK characters (three UTF-8 bytes each).
        EXPECT_GE(static_cast<unsigned char>(cn[0]), 0xE0) << cn;
        EXPECT_TRUE(english.insert(en).second) << "two items named " << en;
    };
    for (const auto& r : catalogue->hats) check(r.strName, r.strName2);
    for (const auto& r : catalogue->shields) check(r.strName, r.strName2);
    for (const auto& r : catalogue->armors) check(r.strName, r.strName2);
}

TEST_F(Content, EnemiesFindEveryStrengthClassInTheirLists) {
    for (auto kind :
         {E::KIND_OF_CHARACTER::enemy_magic, E::KIND_OF_CHARACTER::enemy_archer, E::KIND_OF_CHARACTER::enemy_soldier}) {
        const CharacterData& enemy = Kind(kind);
        SCOPED_TRACE(std::string(ToName(kind)));
        // Sets drop repeats, so a size of 3 means that weak, medium and strong each occur at least
        // once in the list, however many items share a class.
        std::set<STRONG> weapons, hats, shields;
        for (auto w : enemy._LIST_CONFIG_WEAPON) weapons.insert(Weapon(w).eStrong);
        for (auto h : enemy.LIST_CONFIG_HAT) hats.insert(Find(catalogue->hats, &HatData::eHat, h).eStrong);
        for (auto s : enemy.LIST_CONFIG_SHIELD)
            shields.insert(Find(catalogue->shields, &ShieldData::eShield, s).eStrong);
        EXPECT_EQ(weapons.size(), 3u);
        EXPECT_EQ(hats.size(), 3u);
        EXPECT_EQ(shields.size(), 3u);
        // A strength search that finds no weapon of the wanted class returns the first list entry,
        // so the order of this list decides what the enemy then carries.
        EXPECT_EQ(Weapon(enemy._LIST_CONFIG_WEAPON.front()).eStrong, STRONG::weak);  // the fallback is the weakest
        EXPECT_TRUE(enemy.LIST_CONFIG_ARMOR.empty());
    }
}

TEST_F(Content, SpriteNamesFollowTheArtNamingConvention) {
    // Item sprites carry the item's enumeration name, with _fly, _icon or _cloak where an item has several.
    for (const auto& w : catalogue->weapons) {
        const std::string name(ToName(w.eWeapon));
        EXPECT_EQ(w.sprWeapon, name);
        // An empty flight sprite is allowed here; the loader is what insists on one for thrown
        // weapons and fireballs.
        if (!w.sprFly.empty()) {
            EXPECT_EQ(w.sprFly, name + "_fly");
        }
    }
    for (const auto& h : catalogue->hats) EXPECT_EQ(h.sprIcon, ToName(h.eHat));
    for (const auto& s : catalogue->shields) EXPECT_EQ(s.sprIcon, ToName(s.eShield));
    for (const auto& a : catalogue->armors) {
        const std::string name(ToName(a.eArmor));
        EXPECT_EQ(a.sprIcon, name + "_icon");
        EXPECT_EQ(a.sprArmor, name);
        EXPECT_EQ(a.sprCloak, name + "_cloak");
    }
    for (const auto& s : catalogue->supports) EXPECT_EQ(s.sprIcon, "support_" + std::string(ToName(s.eSupport)));
    EXPECT_EQ(catalogue->logoEn, "logo_en");
    EXPECT_EQ(catalogue->logoCn, "logo_cn");
}

TEST_F(Content, TheGameInformationIsConfigured) {
    const InfoGame& info = catalogue->gameInfo;
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // that the text begins with the prefix.
    EXPECT_EQ(info.strLinkMoreGame.rfind("https://", 0), 0u);
    EXPECT_EQ(info.strLinkLike.rfind("https://", 0), 0u);
    EXPECT_EQ(info.strFacebook.rfind("https://", 0), 0u);
    EXPECT_NE(info.strEmailContact.find('@'), std::string::npos);
    EXPECT_NE(info.strEmailReport.find('@'), std::string::npos);
    EXPECT_FALSE(info.strAddress.empty());
}

}  // namespace
}  // namespace game
