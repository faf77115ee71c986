#pragma once

#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Factory.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "tests/minigames/framework/minigame/MiniGameFixture.h"

#include <cstdint>
#include <memory>

// A sample minigame made by its registered name and started as the manager would once it is loaded:
// the world, the general voice-overs, the HUD and ready-up prompt, then Start, the first frame, the intro
// skipped and player 1 ready. Frames hold an action for one frame.
class SampleGameFixture : public MiniGameFixture
{
protected:
    static std::unique_ptr<MiniGame> Create(const char* name)
    {
        return std::unique_ptr<MiniGame>(Factory::Create(MiniGameRegistry::Get(), String(name), false));
    }

    void PlayToReadyUp(MiniGame& game)
    {
        game.SetWorld(&m_moderator, nullptr, nullptr);
        game.GetVoiceApparatus().LoadVoiceOvers("[PP]/Common/MiniGames/Common/General.csv",
                                                "[PP]/Common/MiniGames/Common/VoiceOvers", false);
        game.CreateHud();
        game.CreateReadyUpHud();
        game.Start();
        game.PrepareFirstFrame();
        game.StartIntro();
        game.Update(0.0f);
        Frame(game, MiniGame::ACTION_SKIP);
        Frame(game);
        Frame(game, Player::ACTION_CONFIRM);
    }

    void Frame(MiniGame& game, std::uint32_t action = 0, std::int32_t controller = 0)
    {
        if (action != 0)
            m_input->Set(action, controller, 1.0f);
        game.Update(FRAME);
        m_input->ReleaseAll();
    }
};
