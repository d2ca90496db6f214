/*
 * Drives the message box through its life: an id picks text and back button, and confirming
 * carries out the reward that belongs to the id. Tests call Say to set the language, open the
 * popup and set the note, then tap buDone or buBack and look at the record, the save file, the
 * log, the sounds and the posted events. The id stays in the static NOTE_CONTENT between these
 * steps. Battle and menu are stood in for by fakes, which tests create only where a reward needs
 * them.
 */
#include "frontend/Note.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "persistence/TheEncryptionManager.hpp"
#include "platform/ASSDK.hpp"
#include "tests/frontend/FrontendTestKit.hpp"

namespace game {
namespace {

using frontendtest::EventCounter;
using frontendtest::FakeBattle;
using frontendtest::FakeMenu;
using POP_UP = TheUiManager::POP_UP;
using SUPPORT = TheEnumManager::SUPPORT;
using languageName = TheDataManager::languageName;

class MessageBox : public frontendtest::FrontendFixture {
  protected:
    MessageBox() { BuildManagers(); }
    Note& Box() { return *Note::Instance; }
    std::string Text() { return Box().txtContent->text(); }
    bool BackShown() { return Box().buBack->gameObject().activeSelf(); }
    // The language is set first because SetNote picks the text for the current language at the
    // moment it is called; changing it afterwards would not alter the box.
    void Say(const std::string& id, languageName language = languageName::en) {
        TheDataManager::Instance->currentName = language;
        Open(POP_UP::note);
        Box().SetNote(id);
    }
    // A support without an entry counts as 0, so a test can compare counts before and after even
    // when the entry is created in between.
    int Count(SUPPORT support) {
        const auto* entry = Record().GetSupport(support);
        return entry ? entry->iValue : 0;
    }
    // Reads the save file back from disk and decrypts it, to prove that a change was written and
    // not just made in memory. The file is read as binary so no byte is translated before
    // decryption. If decryption fails the result is empty, and a search in it finds nothing.
    std::string SavedDocument() {
        std::ifstream in(SaveFile(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        return TheEncryptionManager::DecryptData(text.str(), error).value_or("");
    }
};

struct MessageCase {
    const char* id;
    const char* en;
    const char* cn;
    bool back;
};

// Expected texts for each id. free_gem is the one message here that hides the back button, which
// leaves confirming as the way out. gift_3 and gift_4 share their texts, and the four gifts and
// x2_giftcoin share the English one.
const MessageCase kMessages[] = {
    {"not_enough_coin", "You don't have enough gems.", "金币不足！", true},
    {"free_gem", "You got +100 coins.", "获得 +100 金币。", false},
    {"continue_game", "Resurrection!", "复活成功！", true},
    {"gift_1", "Congratulations! \n You have received a gift!", "恭喜！获得多重长矛和冰冻各一份！", true},
    {"gift_2", "Congratulations! \n You have received a gift!", "恭喜！获得多重长矛、冰冻和恢复道具各一份！", true},
    {"gift_3", "Congratulations! \n You have received a gift!", "恭喜！获得所有道具各一份！", true},
    {"gift_4", "Congratulations! \n You have received a gift!", "恭喜！获得所有道具各一份！", true},
    {"x2_giftcoin", "Congratulations! \n You have received a gift!", "恭喜！获得双倍金币奖励！", true},
    {"not_enough_level_to_unlock", "You don't have enough level to unlock!", "你通关的关卡不足以解锁装备！", true},
    {"notLevel", "you need to finish level 5", "未通過第5関", true},
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.id; }

class MessageTexts : public MessageBox, public ::testing::WithParamInterface<MessageCase> {};

// The message in between puts other text in the box and shows the back button, so the second round
// cannot pass on what the first one left behind.
TEST_P(MessageTexts, EachIdHasItsTextInBothLanguagesAndItsBackButton) {
    const MessageCase& message = GetParam();
    Say(message.id, languageName::en);
    EXPECT_EQ(Text(), message.en);
    EXPECT_EQ(BackShown(), message.back);
    EXPECT_EQ(Note::NOTE_CONTENT, message.id);
    Say("not_enough_coin");  // something else in between
    Say(message.id, languageName::cn);
    EXPECT_EQ(Text(), message.cn);
    EXPECT_EQ(BackShown(), message.back);
}

// Names each case by its id instead of a number. The ids must therefore stay unique and consist of
// letters, digits and underscores, or the test framework rejects the names.
INSTANTIATE_TEST_SUITE_P(Ids, MessageTexts, ::testing::ValuesIn(kMessages),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(MessageBox, TheIdNamesAreTheNoteValues) {
    EXPECT_EQ(ToName(Note::NOTE::not_enough_coin), "not_enough_coin");
    EXPECT_EQ(ToName(Note::NOTE::not_enough_level_to_unlock), "not_enough_level_to_unlock");
    EXPECT_EQ(ToName(Note::NOTE::notLevel), "notLevel");
}

// notLevel goes first so that there is a known text to keep. The unknown id must change neither
// text nor back button, and confirming it gives no coins and posts no update.
TEST_F(MessageBox, AnUnknownIdLeavesTheTextAndConfirmingOnlyCloses) {
    Say("notLevel");
    const int coins = Record().iCoin;
    Say("no_such_message");
    EXPECT_EQ(Text(), "you need to finish level 5");
    EXPECT_TRUE(BackShown());
    EventCounter info(TheEventManager::OnUpdateInfo);
    Tap(Box().buDone);
    EXPECT_FALSE(Ui().isShowing(POP_UP::note));
    EXPECT_EQ(Record().iCoin, coins);
    EXPECT_EQ(info.posts, 0);
}

TEST_F(MessageBox, AnotherLanguageValueLeavesTheTextButTheGrantStands) {
    Say("not_enough_coin");
    // 5 is neither of the two languages tested here, so no text is chosen. The reward depends on
    // the id alone, and the 100 coins still arrive.
    Say("free_gem", static_cast<languageName>(5));
    EXPECT_EQ(Text(), "You don't have enough gems.");
    EXPECT_TRUE(BackShown()) << "the text step, which hides it, did not run";
    const int coins = Record().iCoin;
    Tap(Box().buDone);
    EXPECT_EQ(Record().iCoin, coins + 100);
}

TEST_F(MessageBox, ConfirmingFreeCoinsAddsSavesRefreshesAndBringsTheBackButtonBack) {
    FakeMenu menu;
    Say("free_gem");
    ASSERT_FALSE(BackShown());
    // Drops the sounds made by opening the box. The counters are also created only now, so
    // everything checked below comes from the confirming tap.
    TakeSounds();
    EventCounter info(TheEventManager::OnUpdateInfo);
    EventCounter hidden(TheEventManager::OnHidePopup);
    const int coins = Record().iCoin;
    Tap(Box().buDone);
    EXPECT_EQ(Record().iCoin, coins + 100);
    // Looks for the new total in the saved document itself, which shows that the coins were added
    // before the save was written.
    EXPECT_NE(SavedDocument().find("<iCoin>" + std::to_string(coins + 100) + "</iCoin>"), std::string::npos);
    EXPECT_EQ(info.posts, 1);
    EXPECT_EQ(menu.coinTests, 1);
    EXPECT_TRUE(BackShown());
    EXPECT_FALSE(Ui().isShowing(POP_UP::note));
    EXPECT_EQ(hidden.posts, 1);
    // The order matters: the button's click comes first, the reward's coin sound second.
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"ui_click_next", "sfx_coin"}));
}

// How much each support must grow when the gift is confirmed, 0 where the gift leaves it alone.
struct GiftCase {
    const char* id;
    int arrow, freeze, heart, shield;
};

void PrintTo(const GiftCase& c, std::ostream* os) { *os << c.id; }

class GiftGrants : public MessageBox, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(GiftGrants, ConfirmingAGiftRaisesItsSupportsByOneAndSaves) {
    const GiftCase& gift = GetParam();
    // The record may already hold supports, so the test compares growth, not totals. For gift_2
    // that is +1, +1, +1 and +0.
    const int before[] = {Count(SUPPORT::supper_arrow), Count(SUPPORT::freeze), Count(SUPPORT::more_hp),
                          Count(SUPPORT::shield)};
    Say(gift.id);
    EventCounter info(TheEventManager::OnUpdateInfo);
    // Forgets earlier saves, so a count of 1 below means the whole gift is stored in a single save
    // and not one per support.
    log.Clear();
    Tap(Box().buDone);
    EXPECT_EQ(Count(SUPPORT::supper_arrow), before[0] + gift.arrow);
    EXPECT_EQ(Count(SUPPORT::freeze), before[1] + gift.freeze);
    EXPECT_EQ(Count(SUPPORT::more_hp), before[2] + gift.heart);
    EXPECT_EQ(Count(SUPPORT::shield), before[3] + gift.shield);
    EXPECT_EQ(log.Count("SERIALZER: SAVE DONE!!!!"), 1);
    EXPECT_EQ(info.posts, 1);
    EXPECT_FALSE(Ui().isShowing(POP_UP::note));
}

const GiftCase kGifts[] = {
    {"gift_1", 1, 1, 0, 0},
    {"gift_2", 1, 1, 1, 0},
    {"gift_3", 1, 1, 1, 1},
    {"gift_4", 1, 1, 1, 1},
};
INSTANTIATE_TEST_SUITE_P(Gifts, GiftGrants, ::testing::ValuesIn(kGifts),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(MessageBox, AGiftForARecordWithoutThatSupportCreatesItsEntry) {
    // With the list empty, gift_1 has no entries to raise and must add its own two. more_hp is not
    // part of that gift and must stay without an entry, not get one with the value 0.
    Record().LIST_SUPPORT.clear();
    Say("gift_1");
    Tap(Box().buDone);
    EXPECT_EQ(Count(SUPPORT::supper_arrow), 1);
    EXPECT_EQ(Count(SUPPORT::freeze), 1);
    EXPECT_EQ(Record().GetSupport(SUPPORT::more_hp), nullptr);
}

// The same message is opened twice, once left by the back button and once confirmed. Only the
// second may reach the battle, as backing out is a refusal and must leave the game-over window for
// the player to choose again.
TEST_F(MessageBox, TheReviveMessageRevivesOnlyWhenConfirmed) {
    FakeBattle battle;
    Ui().ShowPopup(POP_UP::gameover);
    Say("continue_game");
    TakeSounds();
    Tap(Box().buBack);
    EXPECT_EQ(battle.continued, 0);
    EXPECT_TRUE(Ui().isShowing(POP_UP::gameover)) << "the game-over window stays";
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"ui_click_back"});
    Say("continue_game");
    Tap(Box().buDone);
    EXPECT_EQ(battle.continued, 1);
}

TEST_F(MessageBox, ConfirmingDoubleCoinsPostsTheEventAndGrantsNothingElse) {
    Say("x2_giftcoin");
    EventCounter x2(TheEventManager::OnX2Coin);
    const int coins = Record().iCoin;
    Tap(Box().buDone);
    EXPECT_EQ(x2.posts, 1);
    EXPECT_EQ(Record().iCoin, coins);
}

// No fake exists here, so there is no battle to revive and no menu to inform. Confirming must cope
// with that and still close the box.
TEST_F(MessageBox, WithoutABattleOrMenuTheirRewardsAreSkipped) {
    Say("continue_game");
    Tap(Box().buDone);
    Say("free_gem");
    Tap(Box().buDone);
    EXPECT_FALSE(Ui().isShowing(POP_UP::note));
}

TEST_F(MessageBox, AWatchedVideoOpensItsMessageHalfASecondLaterEvenWithTheClockStopped) {
    // Game time stands still from here, so the wait can only end if it is measured in unscaled
    // time.
    engine::Time::timeScale(0.0f);
    Panel(POP_UP::note).SetActive(false);
    Ui().ShowPopup(POP_UP::gameover);
    engine::GameObject& gameover = Panel(POP_UP::gameover);
    ASSDK::instance->showVideo(
        [&gameover] {
            // The coroutine needs an active object to run on. The message box is switched off at
            // this point, so the first behaviour of the open game-over window carries it.
            gameover.GetComponents<engine::Behaviour>()[0]->StartCoroutine(
                ASSDK::IeVideoAdsSeccefull(ASSDK::REWARED_VIDEO::x2_giftcoin));
        },
        "D");
    EXPECT_TRUE(log.Contains("视频，分组为D"));
    // Half a second is 30 frames at 60 a second: after 28 the box must still be closed, and after
    // 28 + 3 = 31 it must be open.
    Frames(28);
    EXPECT_FALSE(Ui().isShowing(POP_UP::note));
    Frames(3);
    EXPECT_TRUE(Ui().isShowing(POP_UP::note));
    EXPECT_EQ(Note::NOTE_CONTENT, "x2_giftcoin");
    EXPECT_EQ(Text(), "Congratulations! \n You have received a gift!");
}

}  // namespace
}  // namespace game
