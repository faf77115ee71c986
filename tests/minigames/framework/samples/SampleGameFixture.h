#pragma once

#include "data/serialization/Factory.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/ThreadingMode.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "tests/minigames/framework/minigame/MiniGameFixture.h"
#include "tests/world/stage/SampleStageServices.h"
#include "world/stage/Stage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class ZMKCamera;

// A sample minigame made by its registered name and loaded as the manager loads it: its data through the
// loader's entry, then Initialize (Init inline) over the sample stages with the show's moderator on the
// manager; then started with the first frame, the intro skipped and player 1 ready. Frames hold an action
// for one frame. The stage and the sound engine are shut down at the end.
class SampleGameFixture : public MiniGameFixture
{
protected:
    SampleGameFixture() { Manager().SetModerator(&m_moderator); }
    ~SampleGameFixture() override
    {
        Manager().SetModerator(nullptr);
        Stage::DestroyGlobal();
        g_randomGenerator->SetSeed(1);
    }

    static std::unique_ptr<MiniGame> Create(const char* name)
    {
        return std::unique_ptr<MiniGame>(Factory::Create(MiniGameRegistry::Get(), String(name), false));
    }

    // The manager's loading calls, inline: the data of platform 1 from the folder, then Initialize with
    // the game camera.
    static void LoadAndInitialize(MiniGame& game, const char* name, const String& folder, ZMKCamera* camera = nullptr)
    {
        const ScopedThreadingMode inlineMode(ThreadingMode::Inline);
        game.LoadDataAsync(new MiniGame::LoadDataRequest{String(name), folder, 1});
        game.Initialize(camera);
    }

    // Frames of FRAME until done answers true (true) or the seconds have run out (false).
    static bool RunUntil(MiniGame& game, float seconds, const std::function<bool()>& done)
    {
        for (float time = 0.0f; time < seconds; time += FRAME)
        {
            if (done())
                return true;
            game.Update(FRAME);
        }
        return done();
    }

    static std::string StateOf(const MiniGame& game)
    {
        const State* state = game.GetCurrentState();
        return state != nullptr ? state->GetName().GetCString() : std::string();
    }

    void PlayToReadyUp(MiniGame& game)
    {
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

    SampleStageServices m_stageServices;
};
