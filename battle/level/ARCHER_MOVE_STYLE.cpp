/*
 * Pairs each archer walking style with the text that stands for it in level assets; the level
 * loader hands this table to its enum reader, so a style needs an entry here to be readable.
 */
#include "battle/level/ARCHER_MOVE_STYLE.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<EnumEntry<ARCHER_MOVE_STYLE>, 7> kArcherMoveStyle{{
    {ARCHER_MOVE_STYLE::no_move, "no_move"},
    {ARCHER_MOVE_STYLE::horizontal, "horizontal"},
    {ARCHER_MOVE_STYLE::horizontal_ziczac, "horizontal_ziczac"},
    {ARCHER_MOVE_STYLE::square, "square"},
    {ARCHER_MOVE_STYLE::triangle, "triangle"},
    {ARCHER_MOVE_STYLE::vertical, "vertical"},
    {ARCHER_MOVE_STYLE::vertical_ziczac, "vertical_ziczac"},
}};

}  // namespace

template <>
std::span<const EnumEntry<ARCHER_MOVE_STYLE>> EnumTable() {
    return kArcherMoveStyle;
}

}  // namespace game
