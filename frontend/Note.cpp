/*
 * Shows a message chosen by id and pays out what that id stands for when the player confirms.
 * SetNote stores the id in the static NOTE_CONTENT and writes the text; the done button later
 * makes Grant read the id back, so the message and its reward are linked only by that string.
 * Rewards go straight into the player record, or out through the battle link and the event
 * manager. SetNote must therefore run before the click, and a new id replaces the pending one.
 */
#include "frontend/Note.hpp"

#include <array>
#include <string_view>

#include "audio/TheSoundManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/TheEventManager.hpp"
#include "frontend/SceneLinks.hpp"
#include "frontend/TheUiManager.hpp"
#include "persistence/TheDataManager.hpp"

namespace game {

namespace {

using SOUND = TheSoundManager::SOUND;
using SUPPORT = TheEnumManager::SUPPORT;

// These names must match the ids in kMessages, or a NOTE turned into its name would find no text.
constexpr std::array<EnumEntry<Note::NOTE>, 3> kNote{{
    {Note::NOTE::not_enough_coin, "not_enough_coin"},
    {Note::NOTE::not_enough_level_to_unlock, "not_enough_level_to_unlock"},
    {Note::NOTE::notLevel, "notLevel"},
}};

struct Message {
    std::string_view id;
    std::string_view en;
    std::string_view cn;
};

// Shared by the four gifts and the double-coin message; only the Chinese texts list the contents.
constexpr std::string_view kGiftEn = "Congratulations! \n You have received a gift!";

// The free-coin message carries the amount and is written apart.
constexpr std::array<Message, 9> kMessages{{
    {"not_enough_coin", "You don't have enough gems.", "金币不足！"},
    {"continue_game", "Resurrection!", "复活成功！"},
    {"gift_1", kGiftEn, "恭喜！获得多重长矛和冰冻各一份！"},
    {"gift_2", kGiftEn, "恭喜！获得多重长矛、冰冻和恢复道具各一份！"},
    {"gift_3", kGiftEn, "恭喜！获得所有道具各一份！"},
    {"gift_4", kGiftEn, "恭喜！获得所有道具各一份！"},
    {"x2_giftcoin", kGiftEn, "恭喜！获得双倍金币奖励！"},
    {"not_enough_level_to_unlock", "You don't have enough level to unlock!", "你通关的关卡不足以解锁装备！"},
    {"notLevel", "you need to finish level 5", "未通過第5関"},
}};

// The contents must agree with the Chinese texts of gift_1, gift_2 and of gift_3 and gift_4, which
// name the items.
constexpr std::array<SUPPORT, 2> kGift1{SUPPORT::supper_arrow, SUPPORT::freeze};
constexpr std::array<SUPPORT, 3> kGift2{SUPPORT::supper_arrow, SUPPORT::freeze, SUPPORT::more_hp};
constexpr std::array<SUPPORT, 4> kGiftAll{SUPPORT::supper_arrow, SUPPORT::freeze, SUPPORT::more_hp, SUPPORT::shield};

void SetShown(engine::Button* button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

// Adds one of each listed item to the player record, then saves and announces the change once for
// the whole list. Without a data manager nothing is granted or announced.
void AddOneEach(std::span<const SUPPORT> supports) {
    TheDataManager* data = TheDataManager::Instance;
    if (!data) return;
    ThePlayerData& record = data->THE_DATA_PLAYER;
    for (SUPPORT support : supports) {
        const ThePlayerData::Support* entry = record.GetSupport(support);
        // A support with no entry counts as 0 and becomes 1; one holding 2 becomes 3.
        record.SetSupport(support, (entry ? entry->iValue : 0) + 1);
    }
    data->SaveDataPlayer();
    TheEventManager::PostGameEvent_OnUpdateInfo();
}

}  // namespace

template <>
std::span<const EnumEntry<Note::NOTE>> EnumTable() {
    return kNote;
}

void Note::Awake() {
    if (Instance && Instance != this) {
        // A duplicate returns before binding its buttons and leaves Instance alone; OnDestroy
        // checks for the same reason, so its removal does not unregister the first box.
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    if (buBack) buBack->onClick.AddListener([this] { SetButton(buBack); });
    if (buDone) buDone->onClick.AddListener([this] { SetButton(buDone); });
}

void Note::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Note::SetNote(const std::string& _id) {
    // Undoes the hiding done by an earlier free-coin message, as the same box is reused.
    SetShown(buBack, true);
    // Stored ahead of the early returns below, so the done button grants the right reward even
    // when no text could be written.
    NOTE_CONTENT = _id;
    if (!TheDataManager::Instance) return;
    const TheDataManager::languageName language = TheDataManager::Instance->currentName;
    if (language != TheDataManager::languageName::en && language != TheDataManager::languageName::cn) return;
    const bool english = language == TheDataManager::languageName::en;
    if (!txtContent) return;
    if (_id == "free_gem") {
        // With iFreeCoin at 100 the English text reads "You got +100 coins."
        const std::string amount = std::to_string(iFreeCoin);
        txtContent->text(english ? "You got +" + amount + " coins." : "获得 +" + amount + " 金币。");
        // Leaves the done button as the way out, so the player cannot close the box without
        // collecting the coins.
        SetShown(buBack, false);
        return;
    }
    for (const Message& message : kMessages) {
        if (message.id == _id) {
            txtContent->text(english ? message.en : message.cn);
            return;
        }
    }
}

void Note::SetButton(engine::Button* _bu) {
    if (!_bu) return;
    if (_bu == buBack) {
        TheSoundManager::PlaySound(SOUND::ui_click_back);
        if (TheUiManager::Instance) TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::note);
    } else if (_bu == buDone) {
        TheSoundManager::PlaySound(SOUND::ui_click_next);
        // Grants while the box is still open; hiding it comes last.
        Grant();
        if (TheUiManager::Instance) TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::note);
    }
}

// Maps the stored id to its reward. Ids that match no branch, such as "not_enough_coin", are plain
// messages and grant nothing.
void Note::Grant() {
    const std::string& id = NOTE_CONTENT;
    if (id == "free_gem") {
        TheSoundManager::PlaySound(SOUND::sfx_coin);
        if (TheDataManager* data = TheDataManager::Instance) {
            // 250 coins become 350 with the default amount. The save and the update event come
            // after the addition, so both see the new total.
            data->THE_DATA_PLAYER.iCoin += iFreeCoin;
            data->SaveDataPlayer();
        }
        TheEventManager::PostGameEvent_OnUpdateInfo();
        SetShown(buBack, true);
        if (MenuLink::Instance) MenuLink::Instance->testCoin();
    } else if (id == "gift_1") {
        AddOneEach(kGift1);
    } else if (id == "gift_2") {
        AddOneEach(kGift2);
    } else if (id == "gift_3" || id == "gift_4") {
        // Both ids give the full set of four supports.
        AddOneEach(kGiftAll);
    } else if (id == "continue_game") {
        if (BattleLink::Instance) BattleLink::Instance->ContinueGame();
    } else if (id == "x2_giftcoin") {
        // Only an event is posted; no coins are added here, so the doubling is up to its
        // listeners.
        TheEventManager::PostGameEvent_OnX2Coin();
    }
}

}  // namespace game
