// The states of the statement quiz, in the order a round passes them.
#include "minigames/quiz/werluegt/WerLuegtMiniGame.h"

#include "audio/music/MusicManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/diagnostics/Transcript.h"
#include "minigames/framework/MiniGameSaveData.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/werluegt/WerLuegtAi.h"
#include "minigames/quiz/werluegt/WerLuegtEvents.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudQuestion.h"
#include "ui/hud/HudStatement.h"
#include "world/players/Player.h"
#include "world/stage/Audience.h"

#include <cstring>

namespace
{
// The host's mood by difficulty: stressed at Easy, normal at Medium, relaxed at Hard.
constexpr std::int32_t kWerLuegtHostMoods[WerLuegtMiniGameInfo::DIFFICULTY_COUNT] = {3, 2, 1};

// Turns a missing cell into an empty text, as strlen and the %s of the transcript need a real
// string.
const char* WerLuegtCellText(const char* cell)
{
    return cell != nullptr ? cell : "";
}
} // namespace

// Opens a round: scene, widgets, new question, the host's plan and the spoken question. Apart from
// the early way out, the state is left when the event queued at the end arrives.
void WerLuegtMiniGame::StartRoundEnter()
{
    QuizSystem& questions = GetQuizSystem();
    // Without a usable row there is nothing to ask: the rounds would show empty answers that nobody
    // can score, so the game ends at once (the data problem reaches standard error).
    if (questions.GetAnswerCount() == 0)
    {
        PostEvent(WerLuegtEvents::NO_QUESTIONS);
        return;
    }
    ShowScene("SCENE_CENTER");
    PlayBuzzerAnimation(GetPlayer(0));
    PlayBuzzerAnimation(GetPlayer(1));
    if (GetPlayer(0)->IsComputer() || GetPlayer(1)->IsComputer())
        GetMiniGameHost().ShowTutorialText(0, false);
    else
        GetMiniGameHost().ShowTutorialTexts(0, 1, false);
    // The music starts in the first round only; later rounds find the flag cleared and let it play
    // on.
    if (m_firstRound)
    {
        if (MusicManager* music = MusicManager::GetInstance())
            music->PlayMusic("tension_01", true);
        m_firstRound = false;
    }
    // Has to come before the question text is read and before PlanRound, which both work on the
    // current question.
    questions.NextQuestion();
    GetMiniGameHost().ClearActivePlayer();
    for (std::int32_t index = 0; index < 2; ++index)
        if (HudPlayer* panel = GetHudPlayer(index))
            panel->SetVisible(true);
    const QuizQuestion& question = questions.GetCurrentQuestion();
    const char* text = WerLuegtCellText(question.text);
    m_questionHud->SetQuestionText(Text(text));
    m_questionHud->SetCharacterCount(static_cast<std::int32_t>(std::strlen(text)));
    m_questionHud->SetVisible(true);
    SetShowBackground(true);
    // Counted up before it is recorded, so the first round is round 1. A game without questions
    // returns above and stays at 0.
    ++m_round;
    // The question on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("quiz round %d %s", m_round, text);
    const Player* first = GetPlayer(0);
    const Player* second = GetPlayer(1);
    // The plan is made once here and holds for all answers of the round; the later states only
    // tell the host which answer is on screen.
    m_host->PlanRound(first->GetPoints(), second->GetPoints());
    if (second->IsComputer())
        GetPlayer(1)->SetMood(kWerLuegtHostMoods[static_cast<std::size_t>(m_host->GetDifficulty())]);
    PlayVoiceOver(WerLuegtCellText(question.text1));
    QueueVoiceEvent(WerLuegtEvents::QUESTION_VOICE_OVER);
}

// Reads the answer at m_answerIndex, so callers set the index first. They use the returned answer
// for its voice-over and for its number, which goes to the host.
QuizAnswer WerLuegtMiniGame::ShowAnswerText()
{
    const QuizAnswer answer = GetQuizSystem().GetAnswer(m_answerIndex);
    m_statementHud->SetStatementText(Text(WerLuegtCellText(answer.text)));
    // The statement on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("quiz statement %d #%d %s", m_answerIndex, answer.number, WerLuegtCellText(answer.text));
    return answer;
}

// Started while an answer is being put up, but its BUZZ_TIMEOUT is handled by WAITING FOR BUZZ, so
// the countdown runs on across that change of state. With the default 5 seconds, ten answers
// without a buzz take about 50 seconds.
void WerLuegtMiniGame::StartAnswerTimer()
{
    GetStateTimer()->Start(static_cast<float>(m_tunables->secondsPerAnswer), WerLuegtEvents::BUZZ_TIMEOUT);
}

void WerLuegtMiniGame::FirstAnswerEnter()
{
    // The index still stands where the last round stopped, so it goes back to the first answer
    // before anything is shown.
    m_answerIndex = 0;
    const QuizAnswer answer = ShowAnswerText();
    m_statementHud->SetVisible(true);
    m_statementHud->SetTimePercent(0.0f);
    PlayVoiceOver(WerLuegtCellText(answer.secondText));
    // Told before the buzzers open in WaitingEnter, so that ShouldBuzz is asked about this answer
    // and not the one before.
    m_host->OnAnswerShown(answer.number);
    GetMiniGameHost().SetBothPlayersActive();
    StartAnswerTimer();
}

void WerLuegtMiniGame::WaitingEnter()
{
    m_buzzersOpen = true;
    // A second clock with an empty event name: it only measures. It restarts with each answer, so
    // the time read in PlayerBuzzedEnter counts from the buzzed answer and not from the start of
    // the round.
    m_reactionClock->Start(static_cast<float>(m_tunables->secondsPerAnswer), String());
}

void WerLuegtMiniGame::WaitingUpdate(float /*dt*/)
{
    // The timer gives percent and the widget takes a fraction: 40 becomes 0.4.
    m_statementHud->SetTimePercent(GetStateTimer()->GetProgressPercent() / 100.0f);
}

void WerLuegtMiniGame::WaitingExit()
{
    // Runs on both ways out, buzz and timeout, so no further buzz is taken until the next answer
    // waits.
    m_buzzersOpen = false;
}

void WerLuegtMiniGame::NextAnswerEnter()
{
    // Stays inside the board because WAS LAST ANSWER leads here only if another answer follows:
    // from index 8 it goes to 9, and from 9 to the timeout instead.
    ++m_answerIndex;
    m_statementHud->SetTimePercent(1.0f);
    const QuizAnswer answer = ShowAnswerText();
    m_host->OnAnswerShown(answer.number);
    PlayVoiceOver(WerLuegtCellText(answer.secondText));
    StartAnswerTimer();
}

// Reached when the last answer has run out without a buzz. Nobody scores; the screen is cleared
// and the next round follows once the voice event arrives.
void WerLuegtMiniGame::TimeoutLastAnswerEnter()
{
    HideQuestionWidgets();
    PlayIdleOnPlayers(true);
    GetMiniGameHost().ClearActivePlayer();
    GetMiniGameHost().HideTutorial();
    // The timeout the screen shows when nobody buzzed, for the headless run's transcript (Transcript.h).
    Transcript::Record("quiz nobody buzzed");
    GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_TIMEOUT1, 0.0f, 0);
    QueueVoiceEvent(WerLuegtEvents::TIMEOUT_VOICE_FINISHED);
}

// Shows who buzzed while the verdict is held back: the point is given in CorrectAnswerEnter or
// WrongAnswerEnter, after this state has run its time. HandleInput has set m_buzzingPlayer before
// the event that leads here.
void WerLuegtMiniGame::PlayerBuzzedEnter()
{
    const bool firstBuzzed = IsFirstPlayer(m_buzzingPlayer);
    // Only a human first player enters the statistics, here and for wrong answers. The elapsed
    // time is read before the clock is stopped below.
    if (firstBuzzed && m_buzzingPlayer->IsHuman())
    {
        // From the moment the buzzed answer appeared.
        AddToStatisticFloat(STATISTIC_SECONDS_TO_ANSWER, m_reactionClock->GetElapsed());
    }
    m_reactionClock->Stop();
    // Ends the answer's countdown, so its BUZZ_TIMEOUT does not come up after the buzz.
    GetStateTimer()->Stop();
    // The buzz the screen shows, for the headless run's transcript (Transcript.h).
    Transcript::Record("quiz buzz %d", firstBuzzed ? 0 : 1);
    ShowScene(firstBuzzed ? "SCENE_PLAYER_1" : "SCENE_PLAYER_2");
    PlayBuzzerHitAnimation(m_buzzingPlayer);
    PlayIdleOn(GetMiniGameHost().GetOpponent(m_buzzingPlayer));
    PlayBuzzerSound(firstBuzzed);
    m_buzzingPlayer->SetActive();
    if (Audience* audience = GetAudience())
    {
        // The audience already reacts to the result here, ahead of the spoken verdict; the answer
        // index no longer changes, so the branch after this state decides the same way.
        if (IsAnswerCorrect())
        {
            audience->PlaySound("clap_med", 0.0f);
            audience->StartCheering(0.75f, 5.0f);
        }
        else
        {
            audience->PlaySound("clap_small", 0.0f);
            audience->PlaySound("disappointed", 0.0f);
            audience->StartCheering(0.2f, 5.0f);
        }
    }
    GetMiniGameHost().HideTutorial();
}

void WerLuegtMiniGame::CorrectAnswerEnter()
{
    const QuizAnswer answer = GetQuizSystem().GetAnswer(m_answerIndex);
    // The right answer the screen shows, for the headless run's transcript (Transcript.h).
    Transcript::Record("quiz answer %d #%d right", BuzzingSpeaker(), answer.number);
    PlayWinAnimation(m_buzzingPlayer);
    PlayIdleOn(GetMiniGameHost().GetOpponent(m_buzzingPlayer));
    // Given on entering, so that IS GAME OVER, reached by the event queued below, already counts
    // this point.
    AddPoint(m_buzzingPlayer);
    GetVoiceApparatus().PlayVoiceOver(m_buzzingPlayer->IsTamo() ? VoiceOverId::ID_TWIN1 : VoiceOverId::ID_PWIN1, 0.0f,
                                      BuzzingSpeaker());
    QueueVoiceEvent(WerLuegtEvents::RESULT_VOICE_FINISHED);
}

// A wrong buzz gives the point to the opponent, who also gets the win animation. At 4:4 a wrong
// answer by player one makes it 4:5 and ends the game.
void WerLuegtMiniGame::WrongAnswerEnter()
{
    const QuizAnswer answer = GetQuizSystem().GetAnswer(m_answerIndex);
    // The wrong answer the screen shows, for the headless run's transcript (Transcript.h).
    Transcript::Record("quiz answer %d #%d wrong", BuzzingSpeaker(), answer.number);
    Player* other = GetMiniGameHost().GetOpponent(m_buzzingPlayer);
    PlayWinAnimation(other);
    PlayLoseAnimation(m_buzzingPlayer);
    AddPoint(other);
    // The line is chosen by and spoken for the side that buzzed, although the other side scores.
    GetVoiceApparatus().PlayVoiceOver(
        m_buzzingPlayer->IsTamo() ? VoiceOverId::ID_TANSWERWRONG1 : VoiceOverId::ID_PANSWERWRONG1, 0.0f, BuzzingSpeaker());
    QueueVoiceEvent(WerLuegtEvents::RESULT_VOICE_FINISHED);
    if (IsFirstPlayer(m_buzzingPlayer) && m_buzzingPlayer->IsHuman())
        AddToStatistic(STATISTIC_WRONG_ANSWERS, 1);
}

// Follows a result that did not end the game, or a timeout. After a buzz this is where the
// question and statement leave the screen and the view returns from the buzzing side to the
// centre; after a timeout the widgets are already hidden.
void WerLuegtMiniGame::NextRoundEnter()
{
    ShowScene("SCENE_CENTER");
    GetMiniGameHost().ClearActivePlayer();
    HideQuestionWidgets();
    PlayIdleOnPlayers(true);
    GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_NEXT, 0.0f, 0);
    // Leads back to START ROUND, which loads the next question.
    QueueVoiceEvent(WerLuegtEvents::NEXT_ROUND_VOICE_FINISHED);
}
