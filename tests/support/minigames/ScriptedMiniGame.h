#pragma once

#include "foundation/core/State.h"
#include "foundation/core/TimerState.h"
#include "minigames/framework/minigame/MiniGame.h"
#include "world/players/Player.h"

#include <cstdint>
#include <string>
#include <vector>

// A minigame for tests: between READY UP and FINAL WIDESHOT it plays one state, "PLAY", that ends a
// given time after it began and then gives the players the given points. It answers the name it was
// made under and writes what the framework asks of it into a diary ("idle 0 crossfade", "win 1",
// "lose 0", "scene SCENE_INTRO", "difficulty 2", "ready up", "final wideshot"); FixedUpdate and
// GameUpdate are counted.
//
//   ScriptedMiniGame game("ShuffleboardMiniGame", 5.0f, 3, 7);
//   game.Start(); game.PrepareFirstFrame(); game.StartIntro(); game.Update(0.0f);
class ScriptedMiniGame : public MiniGame
{
public:
    static constexpr const char* PLAY_STATE = "PLAY";

    ScriptedMiniGame(const char* name, float playSeconds, std::int32_t firstPoints, std::int32_t secondPoints)
        : m_name(name), m_firstPoints(firstPoints), m_secondPoints(secondPoints)
    {
        State* play = AddTimerState(PLAY_STATE, State::Callback(), State::UpdateCallback(),
                                    State::Callback(this, &ScriptedMiniGame::GivePoints), playSeconds);
        GetReadyUpState()->SetTransition(play, MINIGAME_EVENT_READY_UP_FINISHED);
        play->SetTransition(GetFinalWideshotState(), String());
    }

    const char* GetName() const override { return m_name; }
    void PlayIdleAnimation(Player* player, bool crossFade) override
    {
        Write("idle " + Index(player) + (crossFade ? " crossfade" : ""));
    }
    void PlayLoseAnimation(Player* player) override { Write("lose " + Index(player)); }
    void PlayWinAnimation(Player* player) override { Write("win " + Index(player)); }
    void OnSceneChanged(const String& sceneName) override { Write(std::string("scene ") + sceneName.GetCString()); }
    void OnDifficultyChanged(std::int32_t difficulty) override { Write("difficulty " + std::to_string(difficulty)); }
    void OnReadyUp() override { Write("ready up"); }
    void OnFinalWideshot() override
    {
        Write("final wideshot");
        if (presetWinner >= 0)
            SetWinner(presetWinner);
    }
    void FixedUpdate(float /*step*/) override { ++fixedSteps; }
    void GameUpdate(float /*dt*/) override { ++gameUpdates; }

    // The manager's start: Start, PrepareFirstFrame, StartIntro and a first update of 0 s.
    void Begin()
    {
        Start();
        PrepareFirstFrame();
        StartIntro();
        Update(0.0f);
    }
    // The name of the current state, empty for none.
    std::string CurrentState() const
    {
        return GetCurrentState() != nullptr ? GetCurrentState()->GetName().GetCString() : std::string();
    }

    std::vector<std::string> diary;
    std::int32_t fixedSteps = 0;
    std::int32_t gameUpdates = 0;
    // Set by OnFinalWideshot when 0 or 1.
    std::int32_t presetWinner = -1;

private:
    void GivePoints()
    {
        GetPlayer(0)->SetPoints(m_firstPoints);
        GetPlayer(1)->SetPoints(m_secondPoints);
    }
    std::string Index(const Player* player) const
    {
        return player == nullptr ? "none" : IsFirstPlayer(player) ? "0" : "1";
    }
    void Write(const std::string& entry) { diary.push_back(entry); }

    const char* m_name;
    std::int32_t m_firstPoints;
    std::int32_t m_secondPoints;
};
