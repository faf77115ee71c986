/*
 * Passes one side's simulated inputs on to the game: actions and pointer go into the held-action
 * mapper registered with the input controller, callbacks go to a loaded Flash movie. A
 * RunSideInput keeps a reference to the mapper Install returns, so it must not be used after
 * Remove.
 */
#include "tools/minigamerun/RunInput.h"

#include "input/InputController.h"
#include "input/mappers/GameInputIds.h"
#include "input/mappers/InputIds.h"
#include "platform/swf/SwfStandIn.h"
#include "ui/flash/FlashFile.h"

#include <utility>

InputMapperHeldActions& RunInput::Install()
{
    auto* held = new InputMapperHeldActions();
    InputController::GetInstance()->RegisterInputMapper(InputMapperHeldActions::NAME, held);
    return *held;
}

void RunInput::Remove()
{
    InputController::GetInstance()->UnregisterInputMapper(InputMapperHeldActions::NAME);
}

void RunSideInput::SetPointer(float x, float y)
{
    SetAction(GameInputIds::POINTER_X, x);
    SetAction(GameInputIds::POINTER_Y, y);
}

void RunSideInput::SetMotion(float dx, float dy)
{
    // The PC has one mouse: the gestures of either side read its motion as player -1's, and the
    // motions of both sides in one frame add up.
    for (const auto& [id, delta] : {std::pair{InputIds::MOUSE_MOTION_X, dx}, std::pair{InputIds::MOUSE_MOTION_Y, dy}})
    {
        // The unmapped value is a marker and not a distance, so the sum starts from 0 in its
        // place. With 3 already held, a delta of -1 leaves 2.
        const float held = m_held.GetValue(id, RunInput::MOUSE_CONTROLLER, 0);
        m_held.Hold(id, RunInput::MOUSE_CONTROLLER, (held == INPUT_VALUE_UNMAPPED ? 0.0f : held) + delta);
    }
}

bool RunSideInput::FireCallback(const std::string& movie, const std::string& callback)
{
    return FireMovieCallback(movie, callback);
}

bool FireMovieCallback(const std::string& movie, const std::string& callback)
{
    FlashFile* file = FlashFile::FindLoaded(String(movie.c_str()));
    // The null test comes first, so GetPlayer is reached only with a loaded movie.
    return file != nullptr && SwfStandIn::FireExternalCall(file->GetPlayer(), callback.c_str());
}
