// The states of the letter-scramble quiz, in the order a word passes them, and the drop check.
#include "minigames/quiz/buchstabensalat/BuchstabensalatMiniGame.h"

#include "audio/music/MusicManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/diagnostics/Transcript.h"
#include "minigames/framework/MiniGameSaveData.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/framework/quiz/QuizTimer.h"
#include "minigames/quiz/buchstabensalat/BuchstabensalatAi.h"
#include "minigames/quiz/buchstabensalat/BuchstabensalatEvents.h"
#include "minigames/quiz/buchstabensalat/BuchstabensalatWord.h"
#include "ui/base/HotspotManager.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudBuchstabensalat.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudQuestion.h"
#include "world/players/Player.h"
#include "world/stage/Audience.h"

#include <algorithm>
#include <string>

namespace
{
constexpr float kBuchstabensalatCheerChance = 0.5f;
constexpr float kBuchstabensalatCheerSeconds = 4.0f;
} // namespace

void BuchstabensalatMiniGame::ShowBoard()
{
    m_clueHud->SetVisible(true);
    m_board->SetVisible(true);
    SetShowBackground(true);
}

void BuchstabensalatMiniGame::SetFlashInput(bool human)
{
    FlashFile::SetInputEnabled(human);
}

// The side whose turn it is shows active, and the board knows it: against the computer that is panel
// one for the human and panel two for the host. With two people it is the panel of whoever has the
// turn: lighting panel one for every person would show player one moving on player two's turns, and
// the board's own turn marker would point at the other side from the panels.
void BuchstabensalatMiniGame::SetPanelsActive()
{
    for (std::int32_t index = 0; index < 2; ++index)
        if (HudPlayer* panel = GetHudPlayer(index))
            panel->SetActive(GetPlayer(index) == m_currentPlayer);
    m_board->SetCurrentPlayer(Side(m_currentPlayer));
}

bool BuchstabensalatMiniGame::PrepareWord()
{
    QuizSystem& questions = GetQuizSystem();
    if (!m_hasQuestions)
        return false;
    const std::int32_t tries = std::max(questions.GetQuestionCount(), 1) * WORD_SEARCH_PASSES;
    BuchstabensalatWord word;
    for (std::int32_t attempt = 0; attempt < tries; ++attempt)
    {
        questions.NextQuestion();
        word = ReadBuchstabensalatWord(questions);
        if (word.IsUsable())
            break;
        LogDataProblem("%s: the word '%s' of '%s' has %zu letters, not 1 to %zu; the row is skipped", GetName(),
                       word.solution.c_str(), word.clue.GetCString(), word.solution.size(), BuchstabensalatWord::MAX_LETTERS);
    }
    if (!word.IsUsable())
    {
        LogDataProblem("%s: the question table holds no usable word; the game ends without points", GetName());
        return false;
    }
    m_clueHud->SetQuestionText(Text(word.clue.GetCString()));
    m_solution = word.solution;
    m_scrambled = ScrambleBuchstabensalatWord(m_solution);
    m_host->SetSolution(String(m_solution));
    m_host->SetLetters(String(m_scrambled));
    m_host->ResetBonus();
    m_board->SetWord(String(m_scrambled));
    m_board->SetCorrectWord(String(m_solution));
    if (m_wordsStarted == 0)
        m_board->StartGame();
    else
        m_board->ResetGame();
    return true;
}

void BuchstabensalatMiniGame::NewRoundEnter()
{
    ShowScene("SCENE_CENTER");
    if (m_wordsStarted == 0)
    {
        m_currentPlayer = GetPlayer(g_randomGenerator->GetInt(0, 2));
        m_board->SetCurrentPlayer(Side(m_currentPlayer));
    }
    HotspotManager::GetInstance()->SetSelectedIndex(0);
    GetMiniGameHost().ClearActivePlayer();
    m_clueHud->SetVisible(false);
    m_board->SetVisible(false);
    SetShowBackground(false);
    // Without a usable row there is nothing to ask: the rounds would show boards without letters that nobody
    // can score, so the game ends at once (the data problem reaches standard error).
    if (!PrepareWord())
    {
        PostEvent(BuchstabensalatEvents::NO_WORDS);
        return;
    }
    if (MusicManager* music = MusicManager::GetInstance())
        music->PlayMusic("neutral_slow", true);
    GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_BUCH_SUCH, 0.0f, Speaker());
    QueueVoiceEvent(BuchstabensalatEvents::NEXT_ROUND_VOICE_FINISHED);
    if (m_wordsStarted == 0)
        PlayIdleOnPlayers(true);
    else
    {
        PlayWinAnimation(GetMiniGameHost().GetOpponent(m_currentPlayer));
        PlayLoseAnimation(m_currentPlayer);
    }
    m_placementClock->Reset();
    m_letterDelay->Reset();
    m_dropDelay->Reset();
    ++m_wordsStarted;
    GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_BUCH_STABE, 0.0f, Speaker());
    // The scrambled word on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("letters word %d %s scrambled %s", m_wordsStarted, m_solution.c_str(), m_scrambled.c_str());
}

void BuchstabensalatMiniGame::AwaitingEnter()
{
    ShowScene("SCENE_CENTER");
    ShowBoard();
    m_hoveredHotspot = -1;
    for (std::int32_t index = 0; index < 2; ++index)
        if (HudPlayer* panel = GetHudPlayer(index))
            panel->SetVisible(true);
    SetPanelsActive();
    const bool computer = m_currentPlayer->IsComputer();
    if (!computer)
    {
        SetFlashInput(true);
        m_board->SetFocused();
    }
    m_letterTaken = false;
    m_letterDropped = false;
    // A selection left from the turn before must not stand as this turn's letter.
    m_selectedLetter = -1;
    m_selectedPosition = -1;
    m_turnOpen = true;
    // The turn the screen shows, for the headless run's transcript (Transcript.h).
    Transcript::Record("letters turn %d", Side(m_currentPlayer));
    if (!GetPlayer(0)->IsComputer() && !GetPlayer(1)->IsComputer())
        GetMiniGameHost().ShowTutorialTexts(0, 2, false);
    else if (computer)
        GetMiniGameHost().HideTutorial();
    else
        GetMiniGameHost().ShowTutorialText(0, false);
    if (computer)
    {
        m_letterDelay->Start(LETTER_DELAY, String());
        m_dropDelay->Start(DROP_DELAY, String());
        return;
    }
    m_placementClock->Start(m_tunables->letterPlacementTime, BuchstabensalatEvents::COUNTDOWN_START);
    m_currentPlayer->SetActive();
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    hotspots.ClearHotspots();
    hotspots.SetActiveElement(m_board);
    SelectFirstEnabledHotspot();
    GetMiniGameHost().SetHotspotSetThisFrame(true);
    m_board->GetFirstHotspotPosition();
}

// The computer's turn: it takes its letter after the letter delay and drops it after the drop delay,
// both through the board, which reports them as it reports a human's.
void BuchstabensalatMiniGame::AwaitingUpdate(float /*dt*/)
{
    if (!m_currentPlayer->IsComputer() || m_host == nullptr)
        return;
    if (!m_letterTaken && !m_letterDelay->IsRunning())
    {
        m_letterTaken = true;
        if (m_host->ChooseLetter())
        {
            m_board->SetSelectedLetter(m_host->GetChosenLetter());
            m_board->SelectAiLetter();
        }
        if (!m_placementClock->IsRunning())
            m_placementClock->Start(m_tunables->letterPlacementTime, BuchstabensalatEvents::COUNTDOWN_START);
    }
    if (m_letterTaken && !m_letterDropped && !m_dropDelay->IsRunning())
    {
        m_letterDropped = true;
        if (m_host->ChoosePosition())
        {
            m_board->SetSelectedPosition(m_host->GetChosenPosition());
            m_board->SelectAiPosition();
        }
    }
}

void BuchstabensalatMiniGame::CountDownEnter()
{
    ShowBoard();
    m_currentPlayer->SetActive();
    QuizTimer& countdown = GetQuizTimer();
    countdown.SetTargets(GetHudPlayer(Side(m_currentPlayer)), nullptr);
    countdown.Start(COUNTDOWN_SECONDS, BuchstabensalatEvents::COUNTDOWN_FINISHED);
    SetFlashInput(m_currentPlayer->IsHuman());
}

void BuchstabensalatMiniGame::CountDownExit()
{
    SetFlashInput(false);
    GetMiniGameHost().HideTutorial();
}

void BuchstabensalatMiniGame::LetterPlacedEnter()
{
    SetFlashInput(false);
    FlashFile::SetFocusedFile(nullptr);
    GetMiniGameHost().HideTutorial();
    if (IsHumanPlayerOne())
    {
        // A drop during the countdown took no time of the placement clock's.
        const float seconds = m_placementClock->IsRunning() ? m_placementClock->GetElapsed() : 0.0f;
        AddToStatisticFloat(STATISTIC_SECONDS_TO_ANSWER, seconds);
    }
    GetQuizTimer().Stop();
    m_placementClock->Stop();
    CheckDrop();
}

void BuchstabensalatMiniGame::CheckDrop()
{
    const std::int32_t letter = m_selectedLetter;
    const std::int32_t position = m_selectedPosition;
    const bool inWord = letter >= 0 && position >= 0 && static_cast<std::size_t>(letter) < m_scrambled.size() &&
                        static_cast<std::size_t>(position) < m_solution.size();
    m_dropRight = inWord && m_scrambled[static_cast<std::size_t>(letter)] == m_solution[static_cast<std::size_t>(position)];
    m_board->SetLetterCorrect(m_dropRight);
    const bool human = m_currentPlayer->IsHuman();
    if (m_dropRight && human)
    {
        m_host->UseLetter(letter);
        m_host->FillPosition(position);
    }
    else if (!m_dropRight)
    {
        if (human && inWord)
            m_host->FillFirstPositionOf(m_scrambled[static_cast<std::size_t>(letter)]);
        m_host->UseLetter(letter);
    }
    // The letter dropped on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("letters drop %d letter %d position %d %s", Side(m_currentPlayer), letter, position,
                       m_dropRight ? "right" : "wrong");
    m_selectedLetter = -1;
    m_selectedPosition = -1;
}

void BuchstabensalatMiniGame::PlacementCorrectEnter()
{
    ShowBoard();
    if (Audience* audience = GetAudience())
    {
        audience->StartCheering(kBuchstabensalatCheerChance, kBuchstabensalatCheerSeconds);
        audience->PlaySound("clap_small", 0.0f);
    }
    PlayAnswerSound(true);
    QueueVoiceEvent(BuchstabensalatEvents::PLAYER_CORRECT_VOICE_FINISHED);
    // Whether the word goes on is read from the host's copy, not from the board's "resultArray": the
    // board's movie resolves the drop only when it next runs, so in this frame its array does not show
    // the drop yet, and the completing drop would be praised with ID_BUCH_CORR. The copy follows every
    // drop (CheckDrop), so an open position left in it is one left on the board.
    const std::string& open = m_host->GetOpenPositions();
    if (open.find_first_not_of(BuchstabensalatAi::BLANK) != std::string::npos)
        GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_BUCH_CORR, 0.0f, Speaker());
}

void BuchstabensalatMiniGame::PlacementWrongEnter()
{
    ShowBoard();
    if (Audience* audience = GetAudience())
        audience->PlaySound("disappointed", 0.0f);
    PlayAnswerSound(false);
    GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_BUCH_INCORR, 0.0f, Speaker());
    QueueVoiceEvent(BuchstabensalatEvents::PLAYER_WRONG_VOICE_FINISHED);
    if (IsHumanPlayerOne())
        AddToStatistic(STATISTIC_WRONG_ANSWERS, 1);
}

// The word is complete when the board holds every position solved: the side that completed it scores
// and the other side goes on.
bool BuchstabensalatMiniGame::WordCompleteCondition()
{
    for (std::size_t position = 0; position < m_solution.size(); ++position)
    {
        if (!m_board->IsPositionSolved(static_cast<std::uint32_t>(position)))
        {
            m_board->Reset();
            return false;
        }
    }
    m_currentPlayer->SetPoints(m_currentPlayer->GetPoints() + 1);
    if (HudPlayer* panel = GetHudPlayer(Side(m_currentPlayer)))
        panel->SetPoints(m_currentPlayer->GetPoints());
    GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_BUCH_SOLV, 0.0f, Speaker());
    // The solved word and points on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("letters solved %d points %d:%d", Side(m_currentPlayer), GetPlayer(0)->GetPoints(),
                       GetPlayer(1)->GetPoints());
    m_currentPlayer = GetMiniGameHost().GetOpponent(m_currentPlayer);
    SetPanelsActive();
    return true;
}

void BuchstabensalatMiniGame::PlayerChangeEnter()
{
    ShowBoard();
    m_currentPlayer = GetMiniGameHost().GetOpponent(m_currentPlayer);
    m_currentPlayer->SetActive();
    m_board->SetCurrentPlayer(Side(m_currentPlayer));
    m_board->Reset();
    SetFlashInput(m_currentPlayer->IsHuman());
}

void BuchstabensalatMiniGame::PlayerTimeoutEnter()
{
    m_turnOpen = false;
    ShowScene("SCENE_CENTER");
    ShowBoard();
    m_board->StopBlinking();
    // The turn's timeout on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("letters timeout %d", Side(m_currentPlayer));
    GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_TIMEOUT3, 0.0f, Speaker());
    QueueVoiceEvent(BuchstabensalatEvents::TIMEOUT_VOICE_FINISHED);
}
