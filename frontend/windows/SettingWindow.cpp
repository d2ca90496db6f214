/*
 * Builds the settings window in three bands: music and sound switches side by side, a wide
 * language button, and a row of six tiles below a divider. SwitchButton and LinkTile make the
 * repeated controls, and the Setting component collects pointers to them together with the two
 * logo sprites. Click handlers are not attached here.
 */
#include "engine/core/GameObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "frontend/Setting.hpp"
#include "frontend/UiIcons.hpp"
#include "frontend/WindowKit.hpp"
#include "frontend/windows/PopupWindows.hpp"

namespace game {

namespace {

using Colors = WindowKit::Colors;
using engine::Vector2;

constexpr Vector2 kBoard{1280.0f, 820.0f};
constexpr Vector2 kSwitch{520.0f, 132.0f};
// Heights of the three bands, measured from the board's centre. The divider at -72 lies between
// the language button, whose lower edge is at 14 - 60 = -46, and the tiles.
constexpr float kSwitchRow = 176.0f;
constexpr float kLanguageRow = 14.0f;
constexpr float kTileRow = -190.0f;
constexpr float kTileStep = 186.0f;

// A wide button with its icon on the left and its label (the button's first child) beside it.
engine::Button& SwitchButton(engine::GameObject& board, const std::string& name, Vector2 position, Vector2 size,
                             engine::Color face, const char* icon, const std::string& key) {
    engine::Button& button = WindowKit::MakeButton(board, name, position, size, face);
    // Offsets and icon size scale with the button's height, so both sizes used below keep the same
    // look. For kSwitch the label moves 52.8 right and an icon of 81.84 sits at x = -260 + 81.84 =
    // -178.16.
    engine::Text& label = WindowKit::AddButtonLabel(button, 48.0f, {size.y * 0.4f, 0.0f}, 0.62f);
    WindowKit::BindKey(label, key);
    WindowKit::AddIcon(button.gameObject(), icon, {-size.x * 0.5f + size.y * 0.62f, 4.0f}, size.y * 0.62f);
    return button;
}

// Makes one tile of the bottom row with a caption given in both languages. Columns count from 0
// and are centred around 2.5, so column 0 lands at x = -465 and column 4 at 279; the place at 465
// is left for the agreement tile.
engine::Button& LinkTile(engine::GameObject& board, const char* name, int column, const char* icon, engine::Color face,
                         const std::string& en, const std::string& cn) {
    engine::Text* caption = nullptr;
    const Vector2 position{(static_cast<float>(column) - 2.5f) * kTileStep, kTileRow};
    engine::Button& tile = WindowKit::MakeIconTile(board, name, position, icon, face, &caption);
    WindowKit::BindBilingual(*caption, en, cn);
    return tile;
}

}  // namespace

engine::GameObject& PopupWindows::BuildSetting(engine::GameObject& canvas) {
    const WindowKit::Window window = WindowKit::MakeWindow(canvas, "Setting", kBoard);
    engine::GameObject& board = *window.board;
    WindowKit::BindKey(WindowKit::AddRibbon(window), "setting");

    auto& setting = window.panel->AddComponent<Setting>();
    setting.logoEn = UiIcons::Find("logo_en");
    setting.logoCn = UiIcons::Find("logo_cn");
    setting.buBack = &WindowKit::AddCloseButton(window, "buBack");
    setting.buMusic =
        &SwitchButton(board, "buMusic", {-284.0f, kSwitchRow}, kSwitch, Colors::info, "icon_music", "music_on");
    setting.buSound =
        &SwitchButton(board, "buSound", {284.0f, kSwitchRow}, kSwitch, Colors::info, "icon_sound", "sound_on");
    // Despite its name, buMenu holds the language button here, and its caption is bound to the
    // language_name key.
    setting.buMenu = &SwitchButton(board, "buMenu", {0.0f, kLanguageRow}, {600.0f, 120.0f}, Colors::warm,
                                   "icon_language", "language_name");

    WindowKit::Box(board, "divider", {0.0f, -72.0f}, {1080.0f, 6.0f}, Colors::parchmentDeep, 3.0f);
    setting.buFacebook = &LinkTile(board, "buFacebook", 0, "icon_share", Colors::info, "facebook", "脸书");
    setting.buLikeUs = &LinkTile(board, "buLikeUs", 1, "icon_like", Colors::decline, "like us", "点赞");
    setting.buMoregame = &LinkTile(board, "buMoregame", 2, "icon_more_games", Colors::warm, "more games", "更多游戏");
    setting.buReport = &LinkTile(board, "buReport", 3, "icon_report", Colors::confirm, "report", "反馈");
    setting.buAbout = &LinkTile(board, "buAbout", 4, "icon_about", Colors::info, "about", "关于");
    // This tile takes column 5 of the same row, 2.5 * 186 = 465. It is built apart from LinkTile
    // because its caption is bound by key and not to a pair of texts.
    engine::Text* agreement = nullptr;
    setting.buAgreement = &WindowKit::MakeIconTile(board, "buAgreement", {2.5f * kTileStep, kTileRow}, "icon_agreement",
                                                   Colors::warm, &agreement);
    WindowKit::BindKey(*agreement, "agreement");
    return *window.panel;
}

}  // namespace game
