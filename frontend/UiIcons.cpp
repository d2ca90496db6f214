/*
 * Finds sprites by name, first among the icons of icons.json and then through the engine's own
 * sprite lookup. The icon file is read into one shared store on the first query, whether for a
 * sprite or for the load errors.
 */
#include "frontend/UiIcons.hpp"

#include <map>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/system/Application.hpp"

namespace game {

namespace {

struct IconSet {
    bool loaded = false;
    std::map<std::string, std::shared_ptr<const engine::Sprite>, std::less<>> sprites;
    std::vector<std::string> errors;
};

IconSet& Storage() {
    static IconSet icons;
    return icons;
}

const IconSet& Icons() {
    IconSet& icons = Storage();
    if (!icons.loaded) {
        // Set before the read, so a file that fails to load is not read and logged again on every
        // lookup.
        icons.loaded = true;
        engine::SpriteLoadResult result =
            engine::SpriteLibrary::LoadFile(engine::Application::contentPath() / "ui" / "icons.json");
        // emplace keeps the first sprite of a name; a later duplicate is dropped.
        for (auto& sprite : result.sprites) icons.sprites.emplace(sprite->name(), std::move(sprite));
        icons.errors = std::move(result.errors);
        for (const std::string& error : icons.errors) engine::Log("UiIcons: " + error);
    }
    return icons;
}

}  // namespace

std::shared_ptr<const engine::Sprite> UiIcons::Find(std::string_view name) {
    const IconSet& icons = Icons();
    if (auto it = icons.sprites.find(name); it != icons.sprites.end()) return it->second;
    return engine::Sprite::Find(name);
}

std::vector<std::string> UiIcons::LoadErrors() { return Icons().errors; }

void UiIcons::Reset() { Storage() = IconSet{}; }

}  // namespace game
