/*
 * Carries a quiz played in turns from announcing a question to resolving a pick, with the game's
 * events as the links between the steps. AnnounceQuestion and ReadQuestion each end by queueing an
 * event behind the speech, so the game moves on after the voice-over. The caller's questionsRead
 * count ties them together: AnnounceQuestion tests it before ReadQuestion raises it, and
 * IsGameOver uses it to end a tryout.
 */
#include "minigames/quiz/common/turns/QuizTurns.h"

#include "audio/music/MusicManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Transcript.h"
#include "minigames/framework/bases/QuizMiniGame.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/common/buzzer/QuizSides.h"
#include "ui/base/HotspotManager.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudQuestion.h"
#include "world/players/Player.h"
#include "world/stage/Audience.h"

void QuizTurns::LoadVoiceOvers(QuizMiniGame& game, const char* voiceTable)
{
    const String voiceFolder = String::Format("%s/VoiceOvers", game.GetGameFolder().GetCString());
    game.GetVoiceApparatus().LoadVoiceOvers(String::Format("%s/%s", voiceFolder.GetCString(), voiceTable), voiceFolder, true);
}

void QuizTurns::SetUpPanels(const MiniGame& game)
{
    for (std::int32_t index = 0; index < 2; ++index)
        if (HudPlayer* panel = game.GetHudPlayer(index))
        {
            panel->SetMaxPoints(MAX_POINTS);
            panel->SetPointStyle(1);
        }
}

void QuizTurns::FocusBoard(UiBase* board)
{
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    // The old hotspots are cleared before the board becomes the active element, so none of them
    // stay beside the board's.
    hotspots.ClearHotspots();
    hotspots.SetActiveElement(board);
}

void QuizTurns::HideBoards(MiniGame& game, UiBase* board, UiBase* question)
{
    if (board != nullptr)
        board->SetVisible(false);
    if (question != nullptr)
        question->SetVisible(false);
    game.SetShowBackground(false);
}

bool QuizTurns::IsHumanFirstPlayer(const MiniGame& game, const Player* player)
{
    return player != nullptr && player->IsHuman() && game.IsFirstPlayer(player);
}

bool QuizTurns::IsGameOver(const MiniGame& game, std::int32_t questionsRead)
{
    // The count must be above zero, so a tryout checked before its first question still goes on.
    if (game.IsTryout() && questionsRead > 0)
        return true;
    // The comparison is strict: a side with 3 points plays on, and the fourth point, which is also
    // MAX_POINTS on the panel, ends the game.
    for (std::int32_t index = 0; index < 2; ++index)
        if (const Player* player = game.GetPlayer(index); player != nullptr && player->GetPoints() > POINTS_TO_PASS)
            return true;
    return false;
}

void QuizTurns::QueueVoiceEvent(MiniGame& game, const char* event)
{
    game.GetVoiceApparatus().QueueEvent(event, VOICE_EVENT_OFFSET);
}

void QuizTurns::PlayThenPost(MiniGame& game, VoiceOverId id, std::int32_t speaker, const char* event)
{
    // The voice-over has to come first, because the event is timed from the speech that precedes
    // it.
    game.GetVoiceApparatus().PlayVoiceOver(id, 0.0f, speaker);
    QueueVoiceEvent(game, event);
}

void QuizTurns::AnnounceQuestion(MiniGame& game, std::int32_t questionsRead, const char* music, const char* event)
{
    VoiceOverId voiceOver = VoiceOverId::ID_NEXT;
    // ReadQuestion has not yet counted the question being announced, so zero means it is the first
    // one.
    if (questionsRead == 0)
    {
        if (MusicManager* player = MusicManager::GetInstance())
            player->PlayMusic(music, true);
        voiceOver = VoiceOverId::ID_FIRST;
    }
    PlayThenPost(game, voiceOver, 0, event);
}

void QuizTurns::ReadQuestion(QuizMiniGame& game, HudQuestion& hud, std::int32_t& questionsRead, const char* kind,
                             const char* event)
{
    hud.SetVisible(true);
    // Raised in the caller's variable before the transcript line, so the first question is
    // recorded as number 1.
    ++questionsRead;
    game.SetShowBackground(true);
    const QuizQuestion& question = game.GetQuizSystem().GetCurrentQuestion();
    // The question on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("%s question %d %s", kind, questionsRead, question.text);
    game.PlayVoiceOver(question.text1 != nullptr ? question.text1 : "");
    QueueVoiceEvent(game, event);
}

void QuizTurns::StopTurnClock(const MiniGame& game, Player* player, Timer& clock)
{
    // This check also rules out a null player, which makes the dereference below valid. For anyone
    // else the clock is left as it is.
    if (!IsHumanFirstPlayer(game, player))
        return;
    // The elapsed time is taken while the clock still runs, so the statistic does not depend on
    // what Stop does to it.
    QuizSides::AddSecondsToAnswer(game, *player, clock.GetElapsed());
    clock.Stop();
}

void QuizTurns::ToCenter(MiniGame& game, MiniGameHost& host)
{
    game.ShowScene("SCENE_CENTER");
    host.ClearActivePlayer();
}

void QuizTurns::React(QuizMiniGame& game, bool right)
{
    game.PlayAnswerSound(right);
    // A right pick cheers for 4 seconds at a chance of 0.75 along with the clapping; the zero
    // seconds of a wrong pick make QuizSides::React skip the cheer.
    if (right)
        QuizSides::React(game.GetAudience(), "clap_med", 0.75f, 4.0f);
    else
        QuizSides::React(game.GetAudience(), "disappointed", 0.0f, 0.0f);
}

void QuizTurns::PointToOtherSide(const MiniGame& game, MiniGameHost& host, Player& picker)
{
    Player* other = host.GetOpponent(&picker);
    other->SetPoints(other->GetPoints() + 1);
    if (HudPlayer* panel = game.GetHudPlayer(game.IsFirstPlayer(&picker) ? 0 : 1))
        panel->SetPoints(other->GetPoints());
}
