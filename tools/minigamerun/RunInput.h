#pragma once

#include "input/InputMapper.h"
#include "tools/minigamerun/AutoPlayer.h"

#include <cstdint>
#include <map>
#include <utility>

class MiniGame;

// The driver's input: answers the game actions set for the coming frame, per controller, and claims every
// other action with 0, so that nothing of the machine's own devices reaches the game. Registered in
// front of the "game" mapper by Install, which hands it to the input controller; Remove deletes it. A
// query for any controller (-1) answers the value of the largest magnitude set for the action.
class RunInputMapper final : public InputMapper
{
public:
    static constexpr const char* NAME = "minigamerun";
    static constexpr std::int32_t PRIORITY = 1000;
    static constexpr std::uint32_t POINTER_X = 0x40564000u;
    static constexpr std::uint32_t POINTER_Y = 0x40564001u;
    static constexpr std::uint32_t MOTION_X = 0x40014005u;
    static constexpr std::uint32_t MOTION_Y = 0x40014006u;

    static RunInputMapper& Install();
    static void Remove();

    float GetValue(std::uint32_t id, std::int32_t player, std::int32_t flags) override;

    void Set(std::uint32_t id, std::int32_t controller, float value) { m_values[{id, controller}] = value; }
    // Forgets what was set for the frame.
    void Clear() { m_values.clear(); }

private:
    std::map<std::pair<std::uint32_t, std::int32_t>, float> m_values;
};

// One side's inputs over the driver's mapper and the game's HUD movies.
class RunSideInput final : public SideInput
{
public:
    RunSideInput(RunInputMapper& mapper, MiniGame& game, std::int32_t controller)
        : m_mapper(mapper), m_game(game), m_controller(controller)
    {
    }

    void SetAction(std::uint32_t action, float value) override { m_mapper.Set(action, m_controller, value); }
    void SetPointer(float x, float y) override;
    void SetMotion(float dx, float dy) override;
    bool FireCallback(const std::string& movie, const std::string& callback) override;

private:
    RunInputMapper& m_mapper;
    MiniGame& m_game;
    std::int32_t m_controller;
};

// Fires the callback from the loaded HUD movie whose file name (the part after the last separator of
// its name) is the one given; false without such a movie or when nobody answered.
bool FireMovieCallback(MiniGame& game, const std::string& movie, const std::string& callback);
