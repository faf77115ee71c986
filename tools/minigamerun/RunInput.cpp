#include "tools/minigamerun/RunInput.h"

#include "input/InputController.h"
#include "minigames/framework/minigame/MiniGame.h"
#include "platform/swf/SwfStandIn.h"
#include "ui/base/UiBase.h"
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
    return FireMovieCallback(m_game, movie, callback);
}

bool FireMovieCallback(MiniGame& game, const std::string& movie, const std::string& callback)
{
    for (const auto& element : game.GetHudElements())
    {
        FlashFile* file = element->GetMovie();
        if (file == nullptr || file->GetPlayer() == nullptr)
            continue;
        const std::string name = file->GetName().GetCString();
        const std::size_t separator = name.find_last_of("/\\");
        const std::string fileName = separator == std::string::npos ? name : name.substr(separator + 1);
        if (fileName == movie || name == movie)
            return SwfStandIn::FireExternalCall(file->GetPlayer(), callback.c_str());
    }
    return false;
}
