/*
 * Checks that a label bound to a key gets its text when it starts and again whenever the language
 * changes. There are two paths: a handler that starts reads currentName from TheDataManager, while
 * SetupLanguage raises onLanguageChanged and rewrites the handlers already listening, hidden ones
 * included. That event is static and shared by the tests, so the fixture clears it before and
 * after each one. A label needs one Frame before its first text can be read.
 */
#include "frontend/localisation/multiLangHandler.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/Preferences.hpp"
#include "engine/ui/Text.hpp"
#include "persistence/TheDataManager.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

class HandlerFixture : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "spearstand-lang-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable string. The folder is
        // taken over only if this succeeds.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        engine::Application::isHeadless(true);
        // The data path and the preferences point to the temporary folder before TheDataManager is
        // created, so what it reads or saves stays there.
        engine::Application::dataPath(folder_);
        engine::Preferences::Open(folder_ / "prefs.json");
        TheDataManager::onLanguageChanged.Clear();
        runtime_.emplace();
        data_ = &engine::GameObject::Create("TheDataManager").AddComponent<TheDataManager>();
    }
    void TearDown() override {
        // The runtime goes first, so that components are destroyed while the preferences are still
        // open; the folder is removed last.
        runtime_.reset();
        engine::Preferences::Close();
        TheDataManager::onLanguageChanged.Clear();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // A label with its handler, awake at once unless its panel is inactive.
    engine::Text& Label(const std::string& key, engine::GameObject* panel = nullptr, const char* initial = "") {
        auto& object = engine::GameObject::Create("label_" + key);
        // Parented before the components are added, so that under an inactive panel they do not
        // wake yet.
        if (panel) object.transform().SetParent(&panel->transform(), false);
        auto& text = object.AddComponent<engine::Text>();
        text.text(initial);
        // On an active object the handler wakes inside AddComponent, before LangKey is set. This
        // works because the key is first needed when it starts, in the next frame.
        object.AddComponent<multiLangHandler>().LangKey = key;
        return text;
    }

    void Frame() { runtime_->Step(1.0f / 60.0f); }

    fs::path folder_;
    engine::LogCapture log_;
    std::optional<engine::Runtime> runtime_;
    TheDataManager* data_ = nullptr;
};

TEST_F(HandlerFixture, AStartingLabelShowsTheCurrentLanguage) {
    // Set directly, without raising the event, so the text can only come from the handler's start.
    data_->currentName = TheDataManager::languageName::cn;
    engine::Text& chinese = Label("setting");
    Frame();
    EXPECT_EQ(chinese.text(), "设置");

    data_->currentName = TheDataManager::languageName::en;
    engine::Text& english = Label("setting");
    Frame();
    EXPECT_EQ(english.text(), "setting");
}

TEST_F(HandlerFixture, SwitchingTheLanguageRewritesEveryBoundTextOnShownAndHiddenPanels) {
    data_->currentName = TheDataManager::languageName::cn;
    auto& shown = engine::GameObject::Create("ShownPanel");
    auto& hidden = engine::GameObject::Create("HiddenPanel");
    engine::Text& ok = Label("ok", &shown);
    engine::Text& pause = Label("pause", &hidden);
    engine::Text& revive = Label("explain3", &hidden);
    Frame();
    hidden.SetActive(false);  // a panel that was shown once and closed again

    data_->SetupLanguage("en");
    // Read without a frame in between: the switch writes the texts during the call, on the
    // inactive panel too.
    EXPECT_EQ(ok.text(), "ok");
    EXPECT_EQ(pause.text(), "pause");
    EXPECT_EQ(revive.text(), "do you want to watch ad to revive");

    data_->SetupLanguage("cn");
    EXPECT_EQ(ok.text(), "确定");
    EXPECT_EQ(pause.text(), "暂停");
    EXPECT_EQ(revive.text(), "观看广告以复活继续本关？");
}

TEST_F(HandlerFixture, APanelOpenedLaterFillsItsTextFromTheCurrentLanguageWhenItStarts) {
    auto& panel = engine::GameObject::Create("Shop");
    panel.SetActive(false);
    engine::Text& title = Label("shop_weapons", &panel, "placeholder");
    data_->currentName = TheDataManager::languageName::cn;
    Frame();
    // The panel has never been active, so its handler has not started and the placeholder stays.
    EXPECT_EQ(title.text(), "placeholder");

    panel.SetActive(true);
    Frame();
    EXPECT_EQ(title.text(), "武器商店");
}

TEST_F(HandlerFixture, AnUnknownLanguageNameWritesNotAvailable) {
    engine::Text& text = Label("ok");
    Frame();
    data_->SetupLanguage("fr");
    EXPECT_EQ(text.text(), "N/A");
}

TEST_F(HandlerFixture, AKeyOutsideTheTableLeavesTheTextAsItWasAndIsLogged) {
    engine::Text& text = Label("no_such_key", nullptr, "previous");
    Frame();
    // A missing key keeps the old text, unlike an unknown language, which writes "N/A" over it.
    // The log names the key and the object, so the faulty label can be found.
    data_->SetupLanguage("en");
    EXPECT_EQ(text.text(), "previous");
    EXPECT_TRUE(log_.Contains("multiLangHandler: no text for the key \"no_such_key\" on \"label_no_such_key\""));
}

TEST_F(HandlerFixture, AnObjectWithoutAUiTextIsLeftAlone) {
    auto& object = engine::GameObject::Create("NoText");
    auto& handler = object.AddComponent<multiLangHandler>();
    handler.LangKey = "ok";
    Frame();
    // Start and language change both have to cope with the missing Text.
    data_->SetupLanguage("cn");
    EXPECT_EQ(object.GetComponent<engine::Text>(), nullptr);
}

TEST_F(HandlerFixture, ADestroyedLabelStopsListening) {
    Label("ok");
    engine::Text& stays = Label("menu");
    // No frame has run yet, so handlers join the event when they wake and not when they start.
    EXPECT_EQ(TheDataManager::onLanguageChanged.size(), 2u);
    engine::Destroy(engine::GameObject::Find("label_ok"));
    // The count is read only after this frame, in which the destroyed handler has left the event.
    Frame();
    EXPECT_EQ(TheDataManager::onLanguageChanged.size(), 1u);
    data_->SetupLanguage("cn");  // must not reach the destroyed handler
    EXPECT_EQ(stays.text(), "主菜单");
}

}  // namespace
}  // namespace game
