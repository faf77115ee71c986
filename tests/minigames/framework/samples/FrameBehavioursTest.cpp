// What the games rely on of a minigame's frame, shown once through a small game: the order inside
// Update (game timers on the scaled time before the state machine, HandleInput on the unscaled time,
// GameUpdate and FixedUpdate on the scaled time), an event posted by an enter callback handled in the
// same update, a timer state updated in the frame its time runs out, and an event queued behind a
// voice-over without description or sound file arriving after the stand-in's pause.
#include "audio/voice/VoiceApparatus.h"
#include "foundation/core/Timer.h"
#include "tests/minigames/framework/minigame/MiniGameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const String kProbeGo("PROBE_GO");
const String kProbeTimer("PROBE_TIMER");
const String kProbeSpoken("PROBE_SPOKEN");

// READY UP -> FIRST (its enter posts PROBE_GO) -> TIMED (0.25 s; its enter starts a game timer of
// 0.5 s) -> WAITING -> SPEAKING on the game timer's event (its enter asks for a voice-over, then queues
// PROBE_SPOKEN 1 s behind it) -> FINAL WIDESHOT. Every call is written into the diary with its frame.
class FrameProbeMiniGame final : public ScriptedMiniGame
{
public:
    FrameProbeMiniGame() : ScriptedMiniGame("FrameProbeMiniGame", 1.0f, 0, 0)
    {
        State* speaking = AddEventDrivenState("SPEAKING", State::Callback(this, &FrameProbeMiniGame::Speak),
                                              State::UpdateCallback(), State::Callback());
        speaking->SetTransition(GetFinalWideshotState(), kProbeSpoken);
        State* waiting = AddEventDrivenState("WAITING", State::Callback(), State::UpdateCallback(), State::Callback());
        waiting->SetTransition(speaking, kProbeTimer);
        State* timed = AddTimerState("TIMED", State::Callback(this, &FrameProbeMiniGame::StartGameTimer),
                                     State::UpdateCallback(this, &FrameProbeMiniGame::TimedUpdate), State::Callback(),
                                     TIMED_SECONDS);
        timed->SetTransition(waiting, String());
        State* first = AddEventDrivenState("FIRST", State::Callback(this, &FrameProbeMiniGame::PostGo),
                                           State::UpdateCallback(), State::Callback());
        first->SetTransition(timed, kProbeGo);
        GetReadyUpState()->SetTransition(first, MINIGAME_EVENT_READY_UP_FINISHED);
        m_gameTimer = CreateTimer();
    }

    static constexpr float TIMED_SECONDS = 0.25f;
    static constexpr float GAME_TIMER_SECONDS = 0.5f;

    void HandleInput(float dt) override { Note("input", dt); }
    void GameUpdate(float dt) override { Note("game", dt); }
    void FixedUpdate(float step) override { Note("fixed", step); }

    // What happened in the frame, in order: "input 0.0625", "timed 0.25", "game 0.25", "fixed ...".
    std::vector<std::string> calls;
    // The voice-over the SPEAKING state asks for: a description or a file.
    VoiceOverId voiceOver = VoiceOverId::ID_KERZ_WRONG;
    const char* voiceOverFile = nullptr;

private:
    void Note(const char* what, float value) { calls.push_back(std::string(what) + " " + std::to_string(value)); }
    void PostGo()
    {
        calls.push_back("enter FIRST");
        PostEvent(kProbeGo);
    }
    void StartGameTimer() { m_gameTimer->Start(GAME_TIMER_SECONDS, kProbeTimer); }
    void TimedUpdate(float dt) { Note("timed", dt); }
    void Speak()
    {
        if (voiceOverFile != nullptr)
            PlayVoiceOver(voiceOverFile);
        else
            GetVoiceApparatus().PlayVoiceOver(voiceOver, 0.0f, 0);
        GetVoiceApparatus().QueueEvent(kProbeSpoken, EVENT_DELAY);
    }

    Timer* m_gameTimer = nullptr;
};

class FrameBehavioursTest : public MiniGameFixture
{
protected:
    std::unique_ptr<FrameProbeMiniGame> MakeProbe()
    {
        auto game = std::make_unique<FrameProbeMiniGame>();
        Prepare(*game);
        return game;
    }

    // Into READY UP and the ready-up of player 1, until the frame before READY UP ends.
    void PlayToReadyUp(FrameProbeMiniGame& game)
    {
        game.Begin();
        Press(game, MiniGame::ACTION_SKIP, 0);
        game.Update(FRAME);
        ASSERT_EQ(game.CurrentState(), "READY UP");
        Press(game, Player::ACTION_CONFIRM, 0);
    }
};
} // namespace

TEST_F(FrameBehavioursTest, TheFrameRunsTimersInputStatesGameAndFixedStepsInOrderOnTheirTimes)
{
    std::unique_ptr<FrameProbeMiniGame> game = MakeProbe();
    PlayToReadyUp(*game);

    // The enter callback of FIRST posts its event; the same update takes it on into TIMED, whose
    // update runs in that frame as well.
    for (float time = 0.0f; game->CurrentState() == "READY UP" && time < 2.0f; time += FRAME)
    {
        game->calls.clear();
        game->Update(FRAME);
    }
    ASSERT_EQ(game->CurrentState(), "TIMED");
    EXPECT_EQ(game->calls.front(), "input " + std::to_string(FRAME));
    EXPECT_EQ(game->calls[1], "enter FIRST");
    EXPECT_EQ(game->calls[2], "timed " + std::to_string(FRAME));
    EXPECT_EQ(game->calls[3], "game " + std::to_string(FRAME));

    // TIMED lasts 0.25 s: its update runs in the frame its time runs out (the fourth), and it leaves in
    // the next.
    std::int32_t timedUpdates = 1;
    while (game->CurrentState() == "TIMED")
    {
        game->calls.clear();
        game->Update(FRAME);
        for (const std::string& call : game->calls)
            timedUpdates += call.starts_with("timed") ? 1 : 0;
    }
    EXPECT_EQ(timedUpdates, 5);
    EXPECT_EQ(game->CurrentState(), "WAITING");

    // Fast-forward: input on the frame's time; the game timer, the state machine, GameUpdate and the
    // fixed steps on four times that. The game timer's 0.5 s started with TIMED have 0.1875 s left
    // (frames of 0.0625 s while TIMED ran 5 of them): one fast frame of 0.25 s expires it, and the state
    // machine takes its event in that frame, since timers run first.
    game->ShowSkipHint(true);
    m_input->Set(MiniGame::ACTION_SKIP, 0, 1.0f);
    game->Update(0.0f);
    m_input->ReleaseAll();
    ASSERT_TRUE(game->IsFastForward());
    game->calls.clear();
    game->Update(FRAME);
    EXPECT_EQ(game->CurrentState(), "SPEAKING");
    ASSERT_GE(game->calls.size(), 2u);
    EXPECT_EQ(game->calls[0], "input " + std::to_string(FRAME));
    EXPECT_EQ(game->calls[1], "game " + std::to_string(4 * FRAME));
    EXPECT_EQ(game->calls.size(), 2u + 15u) << "15 fixed steps of 1/60 s in 0.25 s";
    EXPECT_EQ(game->calls.back(), "fixed " + std::to_string(MiniGame::FIXED_STEP));
}

TEST_F(FrameBehavioursTest, AnEventQueuedBehindAVoiceOverWithoutDescriptionOrFileStillArrives)
{
    for (const char* file : {static_cast<const char*>(nullptr), "NoSuchRecording"})
    {
        SCOPED_TRACE(file != nullptr ? file : "no description");
        std::unique_ptr<FrameProbeMiniGame> game = MakeProbe();
        game->voiceOverFile = file;
        PlayToReadyUp(*game);
        ASSERT_TRUE(RunUntilState(*game, "SPEAKING", 5.0f));
        // At least the stand-in's pause for a line it cannot play and the event's delay (the intro's own
        // event, which the skip left in the queue, goes first).
        float spoken = 0.0f;
        while (game->CurrentState() == "SPEAKING" && spoken < 10.0f)
        {
            game->Update(FRAME);
            spoken += FRAME;
        }
        EXPECT_EQ(game->CurrentState(), "FINAL WIDESHOT");
        EXPECT_GE(spoken, VoiceApparatus::PLACEHOLDER_SECONDS + MiniGame::EVENT_DELAY);
    }
}
