/*
 * Taps the settings window's buttons and checks what follows in the managers, the stored
 * preferences and the look of the buttons. The fixture builds the managers, fills GAME_INFO, opens
 * the window and saves the label colour before a test can mute anything. The language tests reach
 * beyond the window: they compare the bound labels under the whole popup canvas with the language
 * table, and look at the menu, the battle and the logo as well.
 */
#include "frontend/Setting.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/MusicManager.hpp"
#include "audio/TheSoundManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/system/Preferences.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "frontend/BilingualText.hpp"
#include "frontend/PopupManagerBuilder.hpp"
#include "frontend/localisation/multiLangConst.hpp"
#include "frontend/localisation/multiLangHandler.hpp"
#include "tests/frontend/FrontendTestKit.hpp"

namespace game {
namespace {

using engine::Color;
using frontendtest::FakeBattle;
using frontendtest::FakeMenu;
using POP_UP = TheUiManager::POP_UP;
using languageName = TheDataManager::languageName;

// The off look uses two colours: kGrey tints the button's image and kPale its label. The on look
// is a white image with the label in the colour saved as onColor.
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Color kPale{0.9f, 0.9f, 0.9f, 0.9f};

class SettingsWindow : public frontendtest::FrontendFixture {
  protected:
    SettingsWindow() {
        BuildManagers();
        // Filled by position, so the order matters: the link test expects the first entry behind
        // buMoregame, the second behind buLikeUs, the third behind buFacebook and the last behind
        // buReport.
        TheDataManager::Instance->GAME_INFO = {
            "https://more.example.org", "https://like.example.org", "https://social.example.org", "logo_en", "1 Lane",
            "hi@example.org",           "bugs@example.org"};
        Open(POP_UP::setting);
        setting = Panel(POP_UP::setting).GetComponent<Setting>();
        // Taken before any tap, so later checks compare with the original label colour and not
        // with one that muting has changed.
        onColor = setting->m_ColorOfAudioText;
        TakeSounds();
    }
    engine::Text& LabelOf(engine::Button* button) {
        // Relies on the label being the button's first child; KeyOf reads the multiLangHandler
        // from that same child, so another child placed before it would break both helpers.
        return *button->transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
    }
    std::string KeyOf(engine::Button* button) {
        return button->transform().GetChild(0)->gameObject().GetComponent<multiLangHandler>()->LangKey;
    }
    Color ImageOf(engine::Button* button) { return button->GetComponent<engine::Image>()->color(); }
    /// Every label bound to the current language, on shown and hidden panels alike.
    void ExpectEveryBoundTextIn(const std::string& language) {
        engine::GameObject& canvas = Ui().transform().Find(PopupManagerBuilder::kCanvasName)->gameObject();
        int checked = 0;
        // The true argument takes in inactive objects. Without it the labels of closed windows
        // would be skipped, and a language change that missed them would pass.
        for (auto* handler : canvas.GetComponentsInChildren<multiLangHandler>(true)) {
            EXPECT_EQ(handler->GetComponent<engine::Text>()->text(),
                      multiLangConst::GetValue(language, handler->LangKey))
                << handler->gameObject().name() << " " << handler->LangKey;
            ++checked;
        }
        // These labels carry both strings themselves instead of a key, so they are compared
        // without the table; any language other than "en" expects cn.
        for (auto* bilingual : canvas.GetComponentsInChildren<BilingualText>(true)) {
            EXPECT_EQ(bilingual->GetComponent<engine::Text>()->text(),
                      language == "en" ? bilingual->en : bilingual->cn);
            ++checked;
        }
        // Keeps the check from passing on nothing: had the searches found no labels, the loops
        // above would have compared nothing and reported no failure.
        EXPECT_GT(checked, 40);
    }
    Setting* setting = nullptr;
    Color onColor;
};

TEST_F(SettingsWindow, OpensWithBothSwitchesOnInTheirOnLook) {
    for (engine::Button* button : {setting->buMusic, setting->buSound}) {
        EXPECT_EQ(ImageOf(button), Color::white());
        EXPECT_EQ(LabelOf(button).color(), onColor);
    }
    EXPECT_EQ(KeyOf(setting->buMusic), "music_on");
    EXPECT_EQ(LabelOf(setting->buMusic).text(), "music on");
    EXPECT_EQ(LabelOf(setting->buSound).text(), "sound on");
}

TEST_F(SettingsWindow, TheMusicSwitchMutesStoresAndShowsTheOffLook) {
    Tap(setting->buMusic);
    EXPECT_TRUE(MusicManager::Instance->Mute());
    EXPECT_EQ(engine::Preferences::GetString("Music"), "off");
    EXPECT_EQ(ImageOf(setting->buMusic), kGrey);
    EXPECT_EQ(KeyOf(setting->buMusic), "music_off");
    EXPECT_EQ(LabelOf(setting->buMusic).text(), "music off");
    EXPECT_EQ(LabelOf(setting->buMusic).color(), kPale);
    EXPECT_EQ(ImageOf(setting->buSound), Color::white()) << "the other switch is untouched";
    // The second tap has to undo the mute flag, the stored string and the label together.
    Tap(setting->buMusic);
    EXPECT_FALSE(MusicManager::Instance->Mute());
    EXPECT_EQ(engine::Preferences::GetString("Music"), "on");
    EXPECT_EQ(LabelOf(setting->buMusic).text(), "music on");
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"ui_click_next", "ui_click_next"}));
}

TEST_F(SettingsWindow, TheSoundSwitchMutesTheEffectsAndPostsTheEvent) {
    // Set up before the tap, so that the post it causes is counted.
    frontendtest::EventCounter posts(TheEventManager::OnSoundOnOff);
    Tap(setting->buSound);
    EXPECT_TRUE(TheSoundManager::Instance->Mute());
    EXPECT_EQ(engine::Preferences::GetString("Sound"), "off");
    EXPECT_EQ(posts.posts, 1);
    EXPECT_EQ(LabelOf(setting->buSound).text(), "sound off");
    EXPECT_EQ(ImageOf(setting->buSound), kGrey);
}

TEST_F(SettingsWindow, ASwitchTurnedBackOnAfterReopeningGetsItsOwnLabelColourBack) {
    // The window next opens with this label already pale. If it took its on colour from the label
    // at each opening, the last tap would bring back kPale instead of onColor.
    Tap(setting->buMusic);  // muted
    Ui().HidePopup(POP_UP::setting);
    Open(POP_UP::setting);
    EXPECT_EQ(LabelOf(setting->buMusic).color(), kPale) << "still muted";
    Tap(setting->buMusic);
    EXPECT_EQ(LabelOf(setting->buMusic).color(), onColor) << "not the pale colour it had when the window opened";
}

TEST_F(SettingsWindow, ASwitchShowsTheStoredStateWhenTheWindowOpens) {
    Ui().HidePopup(POP_UP::setting);
    // Changed through the manager while the window is closed, so the off look can come only from
    // the window reading the state as it opens.
    TheSoundManager::Instance->Mute(true);
    Open(POP_UP::setting);
    EXPECT_EQ(KeyOf(setting->buSound), "sound_off");
    EXPECT_EQ(ImageOf(setting->buSound), kGrey);
}

TEST_F(SettingsWindow, TheLanguageSwitchAlternatesRewritingEveryBoundTextAndStoresTheChoice) {
    ASSERT_EQ(TheDataManager::Instance->currentName, languageName::en);
    Open(POP_UP::tutorial);  // one panel shown on top; the rest hidden
    Ui().HidePopup(POP_UP::tutorial);
    Tap(setting->buMenu);
    EXPECT_EQ(TheDataManager::Instance->currentName, languageName::cn);
    // The default of -1 differs from both stored values, 0 for cn and 1 for en, so a missing entry
    // cannot pass for a saved choice.
    EXPECT_EQ(engine::Preferences::GetInt("language", -1), 0);
    ExpectEveryBoundTextIn("cn");
    EXPECT_EQ(LabelOf(setting->buMenu).text(), "中文");
    Tap(setting->buMenu);
    EXPECT_EQ(TheDataManager::Instance->currentName, languageName::en);
    EXPECT_EQ(engine::Preferences::GetInt("language", -1), 1);
    ExpectEveryBoundTextIn("en");
    EXPECT_TRUE(TakeSounds().empty()) << "the language button has no sound";
}

TEST_F(SettingsWindow, ALanguageValueThatNamesNoneSwitchesToTheFirstWithoutOverflow) {
    // The last two values are the limits of a 32-bit int, where stepping to a next or previous
    // language by plain arithmetic could overflow. The lower one is written as a subtraction
    // because 2147483648 does not fit an int before the minus applies.
    for (const int odd : {2, -5, 2147483647, -2147483647 - 1}) {
        SCOPED_TRACE(odd);
        // Set again on each pass, because the tap before it left the language at cn.
        TheDataManager::Instance->currentName = static_cast<languageName>(odd);
        Tap(setting->buMenu);
        EXPECT_EQ(TheDataManager::Instance->currentName, languageName::cn);
        EXPECT_EQ(engine::Preferences::GetInt("language", -1), 0);
    }
}

TEST_F(SettingsWindow, TheSwitchesFollowTheLanguageWithTheirCurrentKeys) {
    Tap(setting->buSound);
    Tap(setting->buMenu);
    // The sound was switched off before the language changed, so its label must come from the off
    // key while the music still uses the on key. Falling back to the keys from the opening would
    // show both as on.
    EXPECT_EQ(LabelOf(setting->buSound).text(), "音效 关");
    EXPECT_EQ(LabelOf(setting->buMusic).text(), "背景音 开");
}

TEST_F(SettingsWindow, TheLanguageSwitchRefreshesTheMenuOrElseTheBattle) {
    {
        // The inner scope destroys both fakes at its end, which leaves the second half with a
        // battle and no menu.
        FakeMenu menu;
        FakeBattle battle;
        Tap(setting->buMenu);
        EXPECT_EQ(menu.languageInits, 1);
        EXPECT_EQ(battle.languageChanges, 0) << "the menu's own refresh reaches the battle";
    }
    FakeBattle battle;
    Tap(setting->buMenu);
    EXPECT_EQ(battle.languageChanges, 1);
}

TEST_F(SettingsWindow, TheLogoFollowsTheLanguageOnlyInTheMenuScene) {
    auto& logo = engine::GameObject::Create("Logo").AddComponent<engine::Image>();
    Tap(setting->buMenu);
    EXPECT_EQ(logo.sprite(), nullptr) << "no scene named Menu is active";
    LoadSceneNow("Menu");
    Open(POP_UP::setting);
    auto& menuLogo = engine::GameObject::Create("Logo").AddComponent<engine::Image>();
    // The earlier tap moved the language from en to cn although the logo stayed blank, so this one
    // leads to en and the next to cn again.
    Tap(setting->buMenu);  // back to English
    ASSERT_NE(menuLogo.sprite(), nullptr);
    EXPECT_EQ(menuLogo.sprite()->name(), "logo_en");
    Tap(setting->buMenu);
    EXPECT_EQ(menuLogo.sprite()->name(), "logo_cn");
}

TEST_F(SettingsWindow, TheLinkButtonsOpenTheGameInformationsLinks) {
    Tap(setting->buFacebook);
    Tap(setting->buLikeUs);
    Tap(setting->buMoregame);
    Tap(setting->buReport);
    const auto urls = OpenedUrls();
    // Stops the test before the indexing below if a tap opened nothing, since reading past the end
    // of the vector is undefined.
    ASSERT_EQ(urls.size(), 4u);
    EXPECT_EQ(urls[0], "https://social.example.org");
    EXPECT_EQ(urls[1], "https://like.example.org");
    EXPECT_EQ(urls[2], "https://more.example.org");
    EXPECT_EQ(urls[3].rfind("mailto:bugs@example.org?subject=", 0), 0u);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>(4, "ui_click_next"));
}

TEST_F(SettingsWindow, AboutOpensOnTopAgreementAsksTheBridgeAndBackCloses) {
    Tap(setting->buAgreement);
    EXPECT_TRUE(log.Contains("显示协议"));
    Tap(setting->buAbout);
    EXPECT_TRUE(Ui().isShowing(POP_UP::about_us));
    EXPECT_TRUE(Ui().isShowing(POP_UP::setting));
    // Closed through the manager rather than a button, so it adds no click to the list below:
    // agreement and about give one ui_click_next each, and back gives ui_click_back.
    Ui().HidePopup(POP_UP::about_us);
    Tap(setting->buBack);
    EXPECT_FALSE(Ui().isShowing(POP_UP::setting));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"ui_click_next", "ui_click_next", "ui_click_back"}));
}

}  // namespace
}  // namespace game
