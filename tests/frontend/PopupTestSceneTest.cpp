/*
 * Loads the popup test scene under the name "Menu" and works its board of buttons as a user would.
 * The fixture sets the screen size, registers the scene and loads it; the tests then find buttons
 * by popup, tap them and check which window, message or scene load follows. One test reloads the
 * scene, so the board and its buttons are looked up anew when needed and not kept.
 */
#include "frontend/PopupTestScene.hpp"

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/system/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "frontend/Note.hpp"
#include "frontend/PopupTestBoard.hpp"
#include "frontend/buttonExtension.hpp"
#include "tests/frontend/FrontendTestKit.hpp"

namespace game {
namespace {

using POP_UP = TheUiManager::POP_UP;

class PopupTestScene : public frontendtest::FrontendFixture {
  protected:
    PopupTestScene() {
        // The size is set before the scene loads so that the camera is fitted to it.
        engine::Screen::SetSize(1440, 1080);  // a 4:3 tablet
        engine::SceneManager::Register("Menu", BuildPopupTestScene);
        LoadSceneNow("Menu");
        Frames(2);
    }
    PopupTestBoard& Board() { return *engine::GameObject::Find("MenuCanvas")->GetComponent<PopupTestBoard>(); }
    // Returns null for a popup without a button, so callers must ask for one that is on the board.
    engine::Button* ButtonFor(POP_UP popup) {
        for (const auto& entry : Board().LIST_BUTTON) {
            if (entry.ePopup == popup) return entry.button;
        }
        return nullptr;
    }
    // Goes through all the runtime's objects because Find gives a single match and would not
    // reveal a duplicate.
    int Count(const std::string& name) {
        int count = 0;
        for (engine::GameObject* object : runtime->Objects()) count += object->name() == name ? 1 : 0;
        return count;
    }
};

TEST_F(PopupTestScene, BringsTheManagersAFittedCameraAndTheLogo) {
    ASSERT_NE(TheUiManager::Instance, nullptr);
    ASSERT_NE(TheDataManager::Instance, nullptr);
    const engine::Camera* camera = engine::GameObject::Find("Main Camera")->GetComponent<engine::Camera>();
    // A 16:9 picture 1440 wide is 810 high, and 810 / 1080 = 0.75 of the screen. The remaining
    // 0.25 is split into bars of 0.125 above and below.
    EXPECT_EQ(camera->rect(), (engine::ViewportRect{0.0f, 0.125f, 1.0f, 0.75f}));
    EXPECT_NE(engine::GameObject::Find("BlackCamera"), nullptr);
    const auto* logo = engine::GameObject::Find("Logo")->GetComponent<engine::Image>();
    ASSERT_NE(logo->sprite(), nullptr);
    EXPECT_EQ(logo->sprite()->name(), "logo_en");
}

TEST_F(PopupTestScene, EveryPopupHasAButtonThatOpensIt) {
    ASSERT_EQ(Board().LIST_BUTTON.size(), 14u);
    for (const auto& entry : Board().LIST_BUTTON) {
        // This button loads the scene again, which would destroy the board whose list is being
        // walked; it has a test of its own.
        if (entry.ePopup == POP_UP::loading) continue;
        SCOPED_TRACE(std::string(ToName(entry.ePopup)));
        Tap(entry.button);
        EXPECT_TRUE(Ui().isShowing(entry.ePopup));
        Ui().HideAll();
        // The ad window gets its own call, so the next button does not depend on HideAll closing
        // it.
        Ui().HidePopup(POP_UP::ad);
    }
}

TEST_F(PopupTestScene, TheMessageButtonWalksThroughEveryMessage) {
    // Each tap moves the board one message further, so the loop also checks that the order equals
    // MessageIds, starting at the first.
    for (const char* id : PopupTestBoard::MessageIds()) {
        Tap(ButtonFor(POP_UP::note));
        EXPECT_EQ(Note::NOTE_CONTENT, id);
        Ui().HidePopup(POP_UP::note);
    }
}

TEST_F(PopupTestScene, TheLoadingButtonReloadsTheMenuWithoutDoublingAnything) {
    // Two rounds, because the reload has to work from a reloaded scene too. The 90 frames cover
    // the load and the overlay's whole fade.
    for (int reload = 0; reload < 2; ++reload) {
        Tap(ButtonFor(POP_UP::loading));
        EXPECT_TRUE(Ui().bLoadingScene);
        Frames(90);
        EXPECT_FALSE(Ui().isShowing(POP_UP::loading));
    }
    for (const char* name : {"TheUiManager", "TheDataManager", "ASSDK", "MenuCanvas", "Main Camera", "BlackCamera"}) {
        EXPECT_EQ(Count(name), 1) << name;
    }
    Tap(ButtonFor(POP_UP::rate));
    EXPECT_TRUE(Ui().isShowing(POP_UP::rate)) << "the new board works";
}

TEST_F(PopupTestScene, TheShieldButtonWakesUpWithTheOfferAndReportsClicksAndPresses) {
    engine::GameObject& shield = *engine::GameObject::Find("shieldAll");
    buttonExtension& effect = *shield.GetComponent<buttonExtension>();
    EXPECT_TRUE(effect.isDisable);
    // Watching the video from the ad window is what enables the shield button. The 20 frames let
    // the window open before its button is tapped.
    Tap(ButtonFor(POP_UP::ad));
    Frames(20);
    Tap(Find(POP_UP::ad, "Board/buWatch"));
    EXPECT_FALSE(effect.isDisable);
    const engine::Text& status = *Board().txtShieldAll;
    Tap(shield);
    // A single tap is reported only after a pause, since a second tap could still make it a double
    // click. The two taps below come without a frame between them and count as one double click.
    Frames(31);
    EXPECT_EQ(status.text(), "click");
    Tap(shield);
    Tap(shield);
    Frames(31);
    EXPECT_EQ(status.text(), "double click");
    const engine::Vector2 centre = shield.GetComponent<engine::RectTransform>()->screenRect().center();
    engine::Input::InjectDown(centre);
    // The finger is still down when the text is read, so a long press is reported during the hold
    // and not on release. InjectUp then ends the press, so it does not stay in the input state.
    Frames(70);
    EXPECT_EQ(status.text(), "long press");
    engine::Input::InjectUp(centre);
    Frames(1);
}

}  // namespace
}  // namespace game
