/*
 * Compares the game's text table in English and Chinese with a full copy kept here. The copy is
 * read twice: once through GetValue, as a caller would, and once against the two language maps
 * position by position, so a changed text, a missing key or a moved row fails. The other tests fix
 * what a lookup gives when the language or the key is unknown. A new key needs a row here, at the
 * same place as in the maps, and a larger array size.
 */
#include "frontend/localisation/multiLangConst.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace game {
namespace {

// One key with both texts. Plain pointers to literals let the whole table be constexpr.
struct Row {
    const char* key;
    const char* en;
    const char* cn;
};

// The whole table as the screens expect it, in order.
constexpr std::array<Row, 58> kExpected{{
    {"language_name", "english", "中文"},
    {"setting", "setting", "设置"},
    {"sound_on", "sound on", "音效 开"},
    {"sound_off", "sound off", "音效 关"},
    {"music_on", "music on", "背景音 开"},
    {"music_off", "music off", "背景音 关"},
    {"items", "items", "装备"},
    {"armor", "armor", "护甲"},
    {"battle", "battle", "战斗"},
    {"support", "support", "道具"},
    {"freecoin", "free coin", "免费金币"},
    {"campaign", "campaign", "普通关卡"},
    {"nightmare", "nightmare", "噩梦关卡"},
    {"videoreward", "gift", "礼盒"},
    {"shop_coins", "shop", "金币商店"},
    {"watchvideo", "watch video", "观看视频"},
    {"watch", "get", "獲取"},
    {"shop_weapons", "weapons", "武器商店"},
    {"shop_shields", "shields", "盾牌商店"},
    {"shop_hats", "hats", "头盔商店"},
    {"braves", "braves some hits", "勇敢的面对敌人"},
    {"protect", "protect the head from some spears", "提防长矛攻击头部"},
    {"shop_armor", "armor", "铠甲商店"},
    {"shop_prop", "store", "道具商店"},
    {"prop1", "super arrow", "多重长矛"},
    {"prop2", "freeze", "冰冻敌人"},
    {"prop3", "heart", "治疗生命"},
    {"prop4", "shield", "无敌护盾"},
    {"content1", "5 arrows to fire at the same time", "同时射出5把长矛"},
    {"content2", "Enemies froze for 10s", "冻住敌人10秒"},
    {"content3", "You have 100% Hp", "恢复生命100%"},
    {"content4", "You are protected for 10 seconds", "无敌10秒"},
    {"tutorial", "tutorial", "教学"},
    {"pause", "pause", "暂停"},
    {"menu", "menu", "主菜单"},
    {"replay", "replay", "重玩"},
    {"victory", "victory", "胜利"},
    {"continue", "continue", "继续"},
    {"double", "watch ad", "双倍金币"},
    {"explain", "WATCH AD TO GET\nx2 GiftCOIN", "观看视频\n获得双倍金币"},
    {"high", "new\nhigh score", "刷新\n最高分"},
    {"note", "note", "提示"},
    {"ok", "ok", "确定"},
    {"explain2", "slide right/left to control power\nslide up and down to adjust the angle",
     "向右/向左滑动以控制投掷距离\n向上/向下滑动以调整投掷角度"},
    {"gameover", "gameover", "失败"},
    {"explain3", "do you want to watch ad to revive", "观看广告以复活继续本关？"},
    {"agreement", "agreement", "隐私条款"},
    {"offerBuy", "buy", "購買"},
    {"offerTitle", "offer", "特惠禮包"},
    {"offerItem1", "Abyssinian Shield", "阿比西尼亚之盾"},
    {"offerItem2", "Domed Helmet", "圆顶头盔"},
    {"offerItem3", "Abyssinian Armor", "阿比西尼亚铠甲"},
    {"superShieldTitle", "Super Shield", "超级盾牌"},
    {"superShieldContent", "Watch video to get \nsuper shield", "观看视频获取\n超级盾牌"},
    {"yes", "Yes", "好"},
    {"watchVideoGetX2Coins", "X2 coin", "雙倍金幣"},
    {"revive", "revive", "復活"},
    {"get", "get", "獲取"},
}};

TEST(multiLangConst, EveryKeyHasItsTextInBothLanguages) {
    for (const Row& row : kExpected) {
        // Streaming the key names the failing row, which the two texts alone might not reveal.
        EXPECT_EQ(multiLangConst::GetValue("en", row.key), row.en) << row.key;
        EXPECT_EQ(multiLangConst::GetValue("cn", row.key), row.cn) << row.key;
    }
}

TEST(multiLangConst, BothMapsHoldTheSameKeysInTableOrder) {
    const auto& en = multiLangConst::LangMap_en();
    const auto& cn = multiLangConst::LangMap_cn();
    // The sizes are asserted first because the loop indexes both maps by the positions of
    // kExpected; a shorter map would be read past its end.
    ASSERT_EQ(en.size(), kExpected.size());
    ASSERT_EQ(cn.size(), kExpected.size());
    for (std::size_t i = 0; i < kExpected.size(); ++i) {
        EXPECT_EQ(en[i].first, kExpected[i].key) << i;
        EXPECT_EQ(cn[i].first, kExpected[i].key) << i;
        EXPECT_EQ(en[i].second, kExpected[i].en) << i;
        EXPECT_EQ(cn[i].second, kExpected[i].cn) << i;
    }
}

// Repeats one row of the table on purpose: if the text and kExpected were changed together, this
// test would still fail.
TEST(multiLangConst, TheReviveQuestionReadsAsWritten) {
    EXPECT_EQ(multiLangConst::GetValue("en", "explain3"), "do you want to watch ad to revive");
    EXPECT_EQ(multiLangConst::GetValue("cn", "explain3"), "观看广告以复活继续本关？");
}

// Only the exact codes "en" and "cn" count; case matters, and the display names "english" and "中文"
// are no codes. Find returns the text "N/A" here and not nullopt, so an empty result cannot be
// used to detect an unknown language.
TEST(multiLangConst, AnyOtherLanguageNameGivesNotAvailable) {
    for (const char* language : {"fr", "", "EN", "Cn", "english", "中文"}) {
        EXPECT_EQ(multiLangConst::GetValue(language, "ok"), "N/A") << language;
        EXPECT_EQ(multiLangConst::Find(language, "ok"), "N/A") << language;
    }
}

// Keys are matched as they stand, with no change of case and no trimming, so "OK" and "ok " both
// miss. Find reports a miss as nullopt while GetValue turns it into "N/A", so a caller that must
// tell the two apart needs Find.
TEST(multiLangConst, AKeyOutsideTheTableIsNotFound) {
    for (const char* key : {"unknown", "", "OK", "ok "}) {
        EXPECT_EQ(multiLangConst::Find("en", key), std::nullopt) << key;
        EXPECT_EQ(multiLangConst::Find("cn", key), std::nullopt) << key;
        EXPECT_EQ(multiLangConst::GetValue("en", key), "N/A") << key;
    }
}

}  // namespace
}  // namespace game
