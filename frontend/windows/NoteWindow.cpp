/*
 * Builds the note window: a ribbon, a close button, a body text and one confirm button. The
 * free-coin amount is stored on the Note component along with pointers to the controls. The body
 * label gets a style but no words or key here, unlike the ribbon and the confirm caption, which
 * are bound by key.
 */
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "frontend/Note.hpp"
#include "frontend/WindowKit.hpp"
#include "frontend/windows/PopupWindows.hpp"

namespace game {

namespace {
using Colors = WindowKit::Colors;
constexpr engine::Vector2 kBoard{1040.0f, 620.0f};
constexpr engine::Vector2 kDone{380.0f, 132.0f};
}  // namespace

engine::GameObject& PopupWindows::BuildNote(engine::GameObject& canvas, int freeCoin) {
    const WindowKit::Window window = WindowKit::MakeWindow(canvas, "Note", kBoard);
    engine::GameObject& board = *window.board;
    WindowKit::BindKey(WindowKit::AddRibbon(window), "note");

    auto& note = window.panel->AddComponent<Note>();
    note.iFreeCoin = freeCoin;
    note.buBack = &WindowKit::AddCloseButton(window, "buBack");
    WindowKit::LabelStyle body;
    body.size = 50.0f;
    body.bold = true;
    note.txtContent = &WindowKit::Label(board, "txtContent", {0.0f, 44.0f}, {880.0f, 270.0f}, body);
    note.buDone = &WindowKit::MakeButton(board, "buDone", {0.0f, -196.0f}, kDone, Colors::confirm);
    engine::Text& ok = WindowKit::AddButtonLabel(*note.buDone, 56.0f, {34.0f, 0.0f}, 0.6f);
    WindowKit::BindKey(ok, "ok");
    // The tick sits 78 in from the button's left edge, at x = -190 + 78 = -112, and the caption
    // above is shifted 34 right to balance it.
    WindowKit::AddIcon(note.buDone->gameObject(), "icon_check", {-kDone.x * 0.5f + 78.0f, 4.0f}, 76.0f);
    return *window.panel;
}

}  // namespace game
