#pragma once

#include "foundation/text/String.h"
#include "minigames/framework/MiniGameManager.h"
#include "minigames/framework/MiniGameScreenWorld.h"
#include "minigames/framework/MiniGameUiWorld.h"
#include "scene/cameras/ZMKCamera.h"
#include "ui/game/UiGameWorld.h"
#include "ui/screens/ScreenWorld.h"
#include "world/characters/Character.h"
#include "world/stage/Stage.h"

#include <cstdint>

// What the game has in place when it opens a show on the minigame manager, for a test that opens one
// itself: the screens' view of the show and the world that makes the intro's characters installed, and
// the manager's moderator ("[CHARP]/Marvik/Marvik.gr2": the caller maps "[CHARP]") and game camera.
// The show's players and their characters are the test's. Going, it leaves a show still on (in its intro
// or in a game) as the game state does before its characters and camera go, releases the stage the intro
// switched to as the application's exit does, and gives the manager back the moderator and camera it had.
//
//   ShowIntroCast cast;
//   manager.SetMode(MiniGameManager::MODE_SHOW);
class ShowIntroCast
{
public:
    ShowIntroCast()
    {
        ScreenWorld::SetInstance(&m_screens);
        UiGameWorld::SetInstance(&m_world);
        MiniGameManager& manager = *MiniGameManager::GetInstance();
        m_previousModerator = manager.GetModerator();
        m_previousCamera = manager.GetCamera();
        manager.SetModerator(&m_moderator);
        manager.SetCamera(&m_camera);
    }
    ~ShowIntroCast()
    {
        MiniGameManager& manager = *MiniGameManager::GetInstance();
        // A running manager's show, in its intro or in a game, plays on the moderator and camera below.
        const std::int32_t state = manager.GetState();
        if (state >= MiniGameManager::STATE_READY && state < MiniGameManager::STATE_SHUTTING_DOWN)
            manager.ExitMiniGame();
        // A later show's title card hands its logo the manager's camera anew, so none reaches this one.
        manager.SetCamera(m_previousCamera);
        manager.SetModerator(m_previousModerator);
        // The intro switched to the show's stage, which the application releases at its exit.
        Stage::DestroyGlobal();
        UiGameWorld::SetInstance(nullptr);
        ScreenWorld::SetInstance(nullptr);
    }
    ShowIntroCast(const ShowIntroCast&) = delete;
    ShowIntroCast& operator=(const ShowIntroCast&) = delete;

    // For a test that swaps in a world of its own for a moment and puts this one back.
    UiGameWorld* GetWorld() { return &m_world; }

private:
    MiniGameScreenWorld m_screens;
    MiniGameUiWorld m_world;
    Character m_moderator{String("Marvik"), String("[CHARP]/Marvik/Marvik.gr2"), String("Default")};
    ZMKCamera m_camera{"GameCamera"};
    // What the manager had before, given back at the end (a test fixture's moderator, or none).
    Character* m_previousModerator = nullptr;
    ZMKCamera* m_previousCamera = nullptr;
};
