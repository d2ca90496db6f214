#pragma once
// Name tables of the enumerations: the save file and the log lines write values by these names.

#include <optional>
#include <span>
#include <string_view>

#include "foundation/GameManager.hpp"
#include "foundation/TheEnumManager.hpp"

namespace game {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

/// Every value of E with its name, in declaration order. Specialised once per enumeration (in the file that
/// owns the enumeration); using an enumeration without a table is a link error.
template <class E>
std::span<const EnumEntry<E>> EnumTable();

/// The value's name; empty for a number that is not a value of E. Where values share a number (SCORE) the
/// first declared name is given.
template <class E>
std::string_view ToName(E value) {
    for (const auto& entry : EnumTable<E>()) {
        if (entry.value == value) return entry.name;
    }
    return {};
}

/// The value with exactly this name (case matters); nothing for an unknown name.
template <class E>
std::optional<E> FromName(std::string_view name) {
    for (const auto& entry : EnumTable<E>()) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

template <>
std::span<const EnumEntry<TheEnumManager::GAME_MODE>> EnumTable();
template <>
std::span<const EnumEntry<TheEnumManager::POOL>> EnumTable();
template <>
std::span<const EnumEntry<TheEnumManager::KIND_OF_ITEM>> EnumTable();
template <>
std::span<const EnumEntry<TheEnumManager::WEAPON>> EnumTable();
template <>
std::span<const EnumEntry<TheEnumManager::SHIELD>> EnumTable();
template <>
std::span<const EnumEntry<TheEnumManager::HAT>> EnumTable();
template <>
std::span<const EnumEntry<TheEnumManager::KIND_OF_ITEM_STRONG>> EnumTable();
template <>
std::span<const EnumEntry<TheEnumManager::ARMOR>> EnumTable();
template <>
std::span<const EnumEntry<TheEnumManager::SUPPORT>> EnumTable();
template <>
std::span<const EnumEntry<TheEnumManager::KIND_OF_CHARACTER>> EnumTable();
template <>
std::span<const EnumEntry<TheEnumManager::KIND_OF_ARROW>> EnumTable();
template <>
std::span<const EnumEntry<TheEnumManager::COLLIDER>> EnumTable();
template <>
std::span<const EnumEntry<TheEnumManager::SCORE>> EnumTable();
template <>
std::span<const EnumEntry<TheEnumManager::SPEED>> EnumTable();
template <>
std::span<const EnumEntry<GameManager::GAME_STATUS>> EnumTable();

}  // namespace game
