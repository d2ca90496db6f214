#pragma once
// How an enemy archer enters and walks: the style picks the start area and whether it walks at all; the shape of
// the walk comes from the waypoints, never from the style. Levels author it per archer, so it lives with the level
// records; the archer behaviour takes it over as its nested name.

#include <cstdint>
#include <span>

#include "foundation/EnumNames.hpp"

namespace game {

enum class ARCHER_MOVE_STYLE : std::int32_t {
    no_move = 0,
    horizontal = 1,
    horizontal_ziczac = 2,
    square = 3,
    triangle = 4,
    vertical = 5,
    vertical_ziczac = 6,
};

template <>
std::span<const EnumEntry<ARCHER_MOVE_STYLE>> EnumTable();

}  // namespace game
