// Renders one sprite of the content to a square PNG on a plain backdrop: the application icon the install ships.
//
//   spearstand_icon --content content --sprite logo_en --size 256 -o spearstand.png

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/render/Display.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/system/Application.hpp"

namespace {

// The game's night-sky blue, so the light logo reads on any desktop theme.
constexpr engine::Color kBackdrop{0.09f, 0.13f, 0.24f, 1.0f};
// Share of the side left free around the sprite.
constexpr float kMargin = 0.08f;

bool RenderIcon(const engine::Sprite& sprite, int size, const std::filesystem::path& out) {
    engine::RenderBackend& backend = engine::Display::backend();
    if (!backend.BeginFrame()) return false;
    const float side = static_cast<float>(size);
    backend.Clear({0.0f, 0.0f, side, side}, kBackdrop);
    const float inset = side * kMargin;
    backend.DrawSprite(sprite, engine::FitSprite(sprite, {inset, inset, side - 2 * inset, side - 2 * inset}));
    backend.EndFrame();
    return engine::Display::Screenshot(out);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Renders a content sprite to a square PNG icon"};
    std::filesystem::path content;
    std::string spriteName;
    int size = 256;
    std::filesystem::path out;
    app.add_option("--content", content, "The content folder")->required();
    app.add_option("--sprite", spriteName, "The sprite's name")->required();
    app.add_option("--size", size, "Side in pixels")->check(CLI::Range(16, 1024));
    app.add_option("-o,--output", out, "The PNG to write")->required();
    CLI11_PARSE(app, argc, argv);

    engine::Application::contentPath(content);
    const auto sprite = engine::Sprite::Find(spriteName);
    if (!sprite) {
        std::cerr << "spearstand_icon: no sprite named " << spriteName << " in " << content << "\n";
        return 1;
    }
    if (!engine::Display::Open({.headless = false, .offscreen = true, .width = size, .height = size})) return 1;
    const bool written = RenderIcon(*sprite, size, out);
    engine::Display::Close();
    if (!written) {
        std::cerr << "spearstand_icon: could not write " << out << "\n";
        return 1;
    }
    return 0;
}
