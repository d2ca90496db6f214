/*
 * Checks the about window against game information set by the test. The fixture fills GAME_INFO
 * before opening the window, so the window has the values when it is shown, and the tests then
 * read its widgets or tap its buttons.
 */
#include "frontend/AboutUs.hpp"

#include <gtest/gtest.h>

#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "tests/frontend/FrontendTestKit.hpp"

namespace game {
namespace {

using POP_UP = TheUiManager::POP_UP;

class AboutWindow : public frontendtest::FrontendFixture {
  protected:
    AboutWindow() {
        BuildManagers();
        TheDataManager::Instance->GAME_INFO = {"https://more.example.org", "https://like.example.org", "", "logo_cn",
                                               "1 Harbour Lane",           "hello@example.org",        ""};
        Open(POP_UP::about_us);
        about = Panel(POP_UP::about_us).GetComponent<AboutUs>();
        // Discards the sounds made while opening, so a test hears only its own taps.
        TakeSounds();
    }
    AboutUs* about = nullptr;
};

TEST_F(AboutWindow, ShowsTheLogoAndTheAddressLinesOfTheGameInformation) {
    EXPECT_EQ(about->txtContent->text(), "Add: 1 Harbour Lane\n Email: hello@example.org");
    ASSERT_NE(about->imaLogo->sprite(), nullptr);
    EXPECT_EQ(about->imaLogo->sprite()->name(), "logo_cn");
}

TEST_F(AboutWindow, ItsButtonsOpenTheLinksAndBackCloses) {
    Tap(about->buLikeUs);
    Tap(about->buMoregame);
    // The links appear in the order tapped, which is the reverse of their order in GAME_INFO.
    EXPECT_EQ(OpenedUrls(), (std::vector<std::string>{"https://like.example.org", "https://more.example.org"}));
    Tap(about->buBack);
    EXPECT_FALSE(Ui().isShowing(POP_UP::about_us));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"ui_click_next", "ui_click_next", "ui_click_back"}));
}

}  // namespace
}  // namespace game
