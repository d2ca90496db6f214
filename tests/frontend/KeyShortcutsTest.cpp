// Escape and Enter on the popups: the key presses the window's own back or confirming button.

#include "frontend/KeyShortcuts.hpp"

#include <gtest/gtest.h>

#include "engine/system/Input.hpp"
#include "frontend/Note.hpp"
#include "tests/frontend/FrontendTestKit.hpp"

namespace game {
namespace {

using POP_UP = TheUiManager::POP_UP;
using Key = engine::KeyCode;

class KeyShortcutsTest : public frontendtest::FrontendFixture {
  protected:
    KeyShortcutsTest() { BuildManagers(); }
    // Holds the key for one frame and releases it for another, so a following press of the same
    // key counts as new.
    void Press(Key key) {
        engine::Input::InjectKey(key, true);
        Frames(1);
        engine::Input::InjectKey(key, false);
        Frames(1);
    }
};

TEST_F(KeyShortcutsTest, EscapeAndEnterPressTheTopWindowsOwnButtons) {
    struct Case {
        const char* name;
        POP_UP popup;
        Key key;
        bool closes;
        std::vector<std::string> sounds;
    };
    // The expected sound is that of the button pressed, not of the key: Escape on the free rewards
    // plays "ui_click_next", while on the settings it plays "ui_click_back".
    const Case cases[] = {
        {"settings, escape", POP_UP::setting, Key::Escape, true, {"ui_click_back"}},
        {"settings, enter does nothing", POP_UP::setting, Key::Return, false, {}},
        {"coin shop, escape", POP_UP::shop, Key::Escape, true, {"ui_click_back"}},
        {"free rewards, escape", POP_UP::video_reward, Key::Escape, true, {"ui_click_next"}},
        {"message, enter confirms", POP_UP::note, Key::Return, true, {"ui_click_next"}},
        {"message, keypad enter confirms", POP_UP::note, Key::KeypadEnter, true, {"ui_click_next"}},
        {"tutorial, enter presses its only button", POP_UP::tutorial, Key::Return, true, {"ui_click_next"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case where Enter does nothing leaves its window open, and it would otherwise still
        // be showing in the next case.
        Ui().HideAll();
        Open(c.popup);
        // The message is filled in after the popup is open, through the static Instance.
        if (c.popup == POP_UP::note) Note::Instance->SetNote("not_enough_coin");
        // Drops the sounds of hiding and opening, so only those caused by the key are compared.
        TakeSounds();
        Press(c.key);
        EXPECT_EQ(Ui().isShowing(c.popup), !c.closes);
        EXPECT_EQ(TakeSounds(), c.sounds);
    }
}

TEST_F(KeyShortcutsTest, EscapeClosesOnlyThePopupDrawnOnTop) {
    Open(POP_UP::setting);
    // Opened second, so it lies on top and must take the first Escape alone.
    Open(POP_UP::about_us);
    Press(Key::Escape);
    EXPECT_FALSE(Ui().isShowing(POP_UP::about_us));
    EXPECT_TRUE(Ui().isShowing(POP_UP::setting));
    Press(Key::Escape);
    EXPECT_FALSE(Ui().isShowing(POP_UP::setting));
    // With no popup showing there is no top window, and the Escape that follows must cope with
    // that.
    EXPECT_EQ(KeyShortcuts::TopWindow(), nullptr) << "nothing left to close";
    Press(Key::Escape);  // and nothing happens
}

TEST_F(KeyShortcutsTest, TheConfirmedMessageGrantsItsRewardAsTheButtonWould) {
    Open(POP_UP::note);
    Note::Instance->SetNote("free_gem");
    // Read before the key press, so the test holds whatever balance the record starts with.
    const int coins = Record().iCoin;
    Press(Key::Return);
    // The reward comes from the confirming button's own action, so pressing Enter must both add
    // the 100 coins and close the message.
    EXPECT_EQ(Record().iCoin, coins + 100);
    EXPECT_FALSE(Ui().isShowing(POP_UP::note));
}

}  // namespace
}  // namespace game
