#pragma once
// What an archer template walks (content/enemies/archers.json): its own style and speed class, and one waypoint
// group per walking style. A level's entry picks the style; the group of that style is the walk.

#include <map>
#include <string>
#include <vector>

#include "battle/level/ARCHER_MOVE_STYLE.hpp"
#include "engine/core/Math.hpp"
#include "foundation/TheEnumManager.hpp"

namespace game {

struct ArcherTemplate {
    /// The template's name, as the catalogue's LIST_PREFAB gives it ("enemy_archer_1").
    std::string name;
    ARCHER_MOVE_STYLE eArcherMoveStyle = ARCHER_MOVE_STYLE::no_move;
    TheEnumManager::SPEED eMoveSpeed = TheEnumManager::SPEED::slow;
    /// Waypoints in world units relative to where the archer appears, +x to the right; none for no_move.
    std::map<ARCHER_MOVE_STYLE, std::vector<engine::Vector2>> paths;

    /// The group of `style`; empty when the template has none.
    const std::vector<engine::Vector2>& PathOf(ARCHER_MOVE_STYLE style) const {
        static const std::vector<engine::Vector2> none;
        const auto found = paths.find(style);
        return found == paths.end() ? none : found->second;
    }
};

}  // namespace game
