#pragma once

#include "data/serialization/Factory.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/ThreadingMode.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "tests/minigames/framework/minigame/MiniGameFixture.h"
#include "tests/world/stage/SampleStageServices.h"
#include "world/stage/Stage.h"

#include <cstdint>
#include <memory>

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

    // The manager's loading calls, inline: the data of platform 1 from the folder, then Initialize.
    static void LoadAndInitialize(MiniGame& game, const char* name, const String& folder)
    {
        const ScopedThreadingMode inlineMode(ThreadingMode::Inline);
        game.LoadDataAsync(new MiniGame::LoadDataRequest{String(name), folder, 1});
        game.Initialize(nullptr);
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
