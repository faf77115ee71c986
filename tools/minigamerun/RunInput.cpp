#include "tools/minigamerun/RunInput.h"

#include "input/InputController.h"
#include "platform/swf/SwfStandIn.h"
#include "ui/flash/FlashFile.h"

#include <cmath>

RunInputMapper& RunInputMapper::Install()
{
    auto* mapper = new RunInputMapper();
    mapper->SetPriority(PRIORITY);
    InputController::GetInstance()->RegisterInputMapper(NAME, mapper);
    return *mapper;
}

void RunInputMapper::Remove()
{
    InputController::GetInstance()->UnregisterInputMapper(NAME);
}

float RunInputMapper::GetValue(std::uint32_t id, std::int32_t player, std::int32_t /*flags*/)
{
    float value = 0.0f;
    for (const auto& [key, set] : m_values)
    {
        if (key.first == id && (player < 0 || key.second == player))
            value = std::fabs(set) > std::fabs(value) ? set : value;
    }
    return value;
}

void RunSideInput::SetPointer(float x, float y)
{
    m_mapper.Set(RunInputMapper::POINTER_X, m_controller, x);
    m_mapper.Set(RunInputMapper::POINTER_Y, m_controller, y);
}

void RunSideInput::SetMotion(float dx, float dy)
{
    m_mapper.Set(RunInputMapper::MOTION_X, m_controller, dx);
    m_mapper.Set(RunInputMapper::MOTION_Y, m_controller, dy);
}

bool RunSideInput::FireCallback(const std::string& movie, const std::string& callback)
{
    return FireMovieCallback(movie, callback);
}

bool FireMovieCallback(const std::string& movie, const std::string& callback)
{
    FlashFile* file = FlashFile::FindLoaded(String(movie.c_str()));
    return file != nullptr && SwfStandIn::FireExternalCall(file->GetPlayer(), callback.c_str());
}
