#pragma once

#include <cstdint>

// The action ids that the game mapper answers. The per-player game actions (family 0x4057) are
// numbered by the games that ask for them and have no names of their own.
namespace GameInputIds
{
constexpr std::uint32_t FAMILY_ALIASES = 0x4054u;
constexpr std::uint32_t FAMILY_MENU = 0x4055u;
constexpr std::uint32_t FAMILY_POINTER = 0x4056u;
constexpr std::uint32_t FAMILY_GAME = 0x4057u;

// Menu navigation: the keyboard and pad 0, whatever the player argument.
constexpr std::uint32_t MENU_CONFIRM = 0x40554000u;
constexpr std::uint32_t MENU_BACK = 0x40554001u;
constexpr std::uint32_t MENU_SPACE = 0x40554002u;
constexpr std::uint32_t MENU_LEFT = 0x40554003u;
constexpr std::uint32_t MENU_UP = 0x40554004u;
constexpr std::uint32_t MENU_RIGHT = 0x40554005u;
constexpr std::uint32_t MENU_DOWN = 0x40554006u;
constexpr std::uint32_t MENU_STICK_UP = 0x40554007u;
constexpr std::uint32_t MENU_STICK_DOWN = 0x40554008u;
constexpr std::uint32_t MENU_STICK_LEFT = 0x40554009u;
constexpr std::uint32_t MENU_STICK_RIGHT = 0x40554010u;

// The pointer.
constexpr std::uint32_t POINTER_X = 0x40564000u;
constexpr std::uint32_t POINTER_Y = 0x40564001u;
constexpr std::uint32_t POINTER_DELTA_X = 0x40564002u;
constexpr std::uint32_t POINTER_DELTA_Y = 0x40564003u;
constexpr std::uint32_t POINTER_CLICK = 0x40564004u;
constexpr std::uint32_t POINTER_CLICK_END = 0x40564005u;
constexpr std::uint32_t POINTER_ESCAPE = 0x40564006u;
constexpr std::uint32_t POINTER_ALWAYS = 0x40564007u;

// Aliases answered by the mapper's base, each with the value of the id it names.
constexpr std::uint32_t ALIAS_UP = 0x40544000u;      // MENU_UP
constexpr std::uint32_t ALIAS_DOWN = 0x40544001u;    // MENU_DOWN
constexpr std::uint32_t ALIAS_CONFIRM = 0x40544002u; // MENU_CONFIRM
constexpr std::uint32_t ALIAS_BACK = 0x40544003u;    // MENU_BACK
constexpr std::uint32_t ALIAS_SPACE = 0x40564008u;   // MENU_SPACE
} // namespace GameInputIds
