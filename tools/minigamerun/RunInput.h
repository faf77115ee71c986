#pragma once

#include "input/mappers/InputMapperHeldActions.h"
#include "tools/minigamerun/AutoPlayer.h"

#include <cstdint>
#include <string>

// The driver's input: the game actions held for the coming frame (InputMapperHeldActions), registered
// with the input controller while the run lives (Install hands it over, Remove deletes it). The driver
// registers no device mapper, so every action nobody holds reads 0.
namespace RunInput
{
// Where the mouse's raw motion is held: the controller a query for player -1 reads.
constexpr std::int32_t MOUSE_CONTROLLER = 0;

InputMapperHeldActions& Install();
void Remove();
} // namespace RunInput

// One side's inputs over the driver's held actions and the loaded HUD movies.
class RunSideInput final : public SideInput
{
public:
    RunSideInput(InputMapperHeldActions& held, std::int32_t controller) : m_held(held), m_controller(controller) {}

    void SetAction(std::uint32_t action, float value) override { m_held.Hold(action, m_controller, value); }
    void SetPointer(float x, float y) override;
    void SetMotion(float dx, float dy) override;
    bool FireCallback(const std::string& movie, const std::string& callback) override;

private:
    InputMapperHeldActions& m_held;
    std::int32_t m_controller;
};

// Fires the callback from the newest loaded movie of the file name (FlashFile::FindLoaded); false without
// such a movie or when nobody answered.
bool FireMovieCallback(const std::string& movie, const std::string& callback);
