/*
 * Fills in the buzzer quiz's hooks with a guest in the moderator's place and a question that
 * appears letter by letter. LoadContent brings the guest in, and Unload or the destructor takes
 * him out again. For each question, BeginQuestion moves to the next row, ShowQuestion resets the
 * typewriter for it and UpdateQuestionView advances it; the solution hook reads the same row
 * again.
 */
#include "minigames/quiz/tovesk/ToveskMiniGame.h"

#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Factory.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/common/buzzer/BuzzerQuizEvents.h"
#include "minigames/quiz/common/quizopponent/QuizOpponentMiniGameInfos.h"
#include "minigames/quiz/tovesk/ToveskRound.h"
#include "ui/hud/HudQuestion.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"

#include <cstring>

namespace
{
const BuzzerQuizEvents TOVESK_EVENTS("TOVESK");
} // namespace

FACTORY_REGISTER(MiniGame, ToveskMiniGame);

ToveskMiniGame::ToveskMiniGame() : BuzzerQuizMiniGame(TOVESK_EVENTS)
{
    GetQuizSystem().AddQuestionFile(QuestionTableOf(NAME));
}

// Does nothing after an Unload, which has already cleared the guest.
ToveskMiniGame::~ToveskMiniGame()
{
    SendGuestAway();
}

void ToveskMiniGame::LoadContent()
{
    m_settings = SettingsOrDefaults(&m_defaultSettings, "guest-quiz");
    BringInGuest();
    LoadBuzzerContent(VOICE_TABLE, HudQuestion::TOP, 0);
}

// The guest says the players' names in his own voice.
void ToveskMiniGame::PrepareVoiceOvers()
{
    GetVoiceApparatus().SetNamePrefixes(NAME_PREFIX, SHORT_NAME_PREFIX);
}

void ToveskMiniGame::Unload()
{
    SendGuestAway();
}

// The guest speaks for the show while the game runs and holds his animations as the framework's
// moderator does.
void ToveskMiniGame::BringInGuest()
{
    // The name fills both places of the format, giving "[CHARP]/Dorel/Dorel.gr2".
    m_guest = std::make_unique<Character>(GUEST_ID, String::Format(GUEST_MODEL_FORMAT, GUEST_ID, GUEST_ID), "Default");
    m_guest->Load();
    // Read before the guest is set, or the guest would be saved as his own predecessor. The saved
    // pointer is not owned here.
    m_savedModerator = GetMiniGameHost().GetModerator();
    GetMiniGameHost().SetModerator(m_guest.get());
    m_moderator = m_guest.get();
    GetVoiceApparatus().SetSpeakers(m_guest.get(), GetPlayer(0), GetPlayer(1));
    m_guest->SetStateGraphEnabled(true);
}

void ToveskMiniGame::SendGuestAway()
{
    if (m_guest == nullptr)
        return;
    // Puts the old moderator back only where the guest still stands, so one set in the meantime is
    // kept.
    if (GetMiniGameHost().GetModerator() == m_guest.get())
        GetMiniGameHost().SetModerator(m_savedModerator);
    if (m_moderator == m_guest.get())
        m_moderator = m_savedModerator;
    // Last, because the comparisons above need the pointer and neither place may be left pointing
    // to the deleted guest.
    m_guest.reset();
}

const QuizOpponentTunables& ToveskMiniGame::GetTunables() const
{
    return m_settings->opponent;
}

VoiceOverId ToveskMiniGame::GetFirstQuestionVoiceOver() const
{
    return IsTryout() ? VoiceOverId::ID_PROBE : VoiceOverId::ID_FIRST;
}

void ToveskMiniGame::BeginQuestion()
{
    GetQuizSystem().NextQuestion();
}

void ToveskMiniGame::ShowQuestion()
{
    const ToveskRound round = ReadToveskRound(GetQuizSystem());
    m_typewriterPosition = 0.0f;
    m_charactersShown = 0;
    m_questionLength = round.questionText.GetLength();
    PlayVoiceOver(round.questionVoiceOver);
    GetQuestionHud()->SetQuestionText(Text(round.questionText.GetCString()));
    // Hides the whole new text until the typewriter counts up.
    GetQuestionHud()->SetCharacterCount(0);
}

// The typewriter: the widget hears of a new count only when the whole count changes.
void ToveskMiniGame::UpdateQuestionView(float dt)
{
    if (m_typewriterPosition >= static_cast<float>(m_questionLength))
        return;
    // The fraction is kept between frames: at 20 characters per second and 0.016 s a frame, the
    // position runs 0.32, 0.64, 0.96, 1.28, so the first character appears in the fourth frame.
    m_typewriterPosition += static_cast<float>(m_settings->charactersPerSecond) * dt;
    const auto shown = static_cast<std::int32_t>(m_typewriterPosition);
    if (shown != m_charactersShown)
    {
        m_charactersShown = shown;
        GetQuestionHud()->SetCharacterCount(shown);
    }
}

VoiceOverId ToveskMiniGame::GetCorrectVoiceOver() const
{
    const bool second = IsSecondChance();
    // Without an answering player the ordinary lines are used.
    if (GetAnsweringPlayer() != nullptr && GetAnsweringPlayer()->IsTamo())
        return second ? VoiceOverId::ID_TWIN2 : VoiceOverId::ID_TWIN1;
    return second ? VoiceOverId::ID_PWIN2 : VoiceOverId::ID_PWIN1;
}

std::optional<String> ToveskMiniGame::GetSolutionVoiceOverFile() const
{
    return ReadToveskRound(GetQuizSystem()).GetSolutionVoiceOver();
}
