#include "minigames/quiz/wasistdas/WasIstDasMiniGame.h"

#include "data/serialization/Factory.h"
#include "data/xml/TextManager.h"
#include "foundation/core/Timer.h"
#include "foundation/core/TimerState.h"
#include "foundation/diagnostics/Transcript.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/MiniGameSaveData.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "minigames/framework/minigame/MiniGameScreen.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/common/buzzer/BuzzerQuizEvents.h"
#include "minigames/quiz/wasistdas/PixelPanel.h"
#include "minigames/quiz/wasistdas/WasIstDasMiniGameInfo.h"
#include "minigames/quiz/wasistdas/WasIstDasRound.h"
#include "ui/base/HotspotManager.h"
#include "ui/hud/HudAnswers.h"
#include "ui/hud/HudQuestion.h"
#include "world/players/Player.h"

namespace
{
BuzzerQuizEvents WasIstDasEvents()
{
    BuzzerQuizEvents events("WASISTDAS");
    events.nextQuestionVoiceFinished = String("WASISTDAS_EVENT_NEXT_IMAGE_VOICE_FINISHED");
    return events;
}

const BuzzerQuizEvents WASISTDAS_EVENTS = WasIstDasEvents();
// Built with the game's other events and never posted: no state of the game waits for it.
const String WASISTDAS_SOLUTION_VOICE_FINISHED("WASISTDAS_EVENT_SOLUTION_VOICE_FINISHED");
} // namespace

FACTORY_REGISTER(MiniGame, WasIstDasMiniGame);

// The solution and a right answer both end on the sharp picture.
WasIstDasMiniGame::WasIstDasMiniGame() : BuzzerQuizMiniGame(WASISTDAS_EVENTS, "NEXT IMAGE", NO_ANSWER)
{
    GetQuizSystem().AddQuestionFile(QuestionTableOf(NAME));
    // The photo quiz's own tunables reach its opponent on each scene update only: the every-frame hand-over
    // belongs to the quizzes that share the guest quiz's tunables.
    m_tunablesEveryFrame = false;
    using Self = WasIstDasMiniGame;
    State* revealImage = AddTimerState("REVEAL IMAGE", State::Callback(this, &Self::RevealImageEnter), State::UpdateCallback(),
                                       State::Callback(this, &Self::RevealImageExit), REVEAL_SECONDS);
    revealImage->SetTransition(GetGameOverBranch(), String());
    GetHighlightAnswerState()->SetTransition(revealImage, WASISTDAS_EVENTS.correctAnswerVoiceFinished);
    GetAnswerCorrectState()->SetTransition(revealImage, WASISTDAS_EVENTS.congratsFinished);
}

WasIstDasMiniGame::~WasIstDasMiniGame() = default;

void WasIstDasMiniGame::LoadContent()
{
    m_settings = SettingsOrDefaults(&m_defaultSettings, "photo-quiz");
    // The tables and widgets load as the other buzzer quizzes load theirs (one flow for the three): the
    // voice-over table after the questions, and the first question and the widget's fixed text once the
    // widgets exist. Nothing is shown or said before READY UP, so the order is never seen.
    LoadBuzzerContent(VOICE_TABLE, HudQuestion::TOP, 0);
    if (HasQuestions())
        GetQuizSystem().NextQuestion();
    HudQuestion* question = GetQuestionHud();
    question->SetCharacterCount(HudQuestion::WHOLE_TEXT);
    if (const TextManager* texts = TextManager::GetInstance())
        question->SetQuestionText(texts->GetText(QUESTION_TEXT, 1));
    m_panel = std::make_unique<PixelPanel>();
    m_panel->SetDuration(PANEL_DURATION);
    m_panel->SetExponent(PANEL_EXPONENT);
    LoadCurrentPicture();
}

void WasIstDasMiniGame::OnTutorialClosed()
{
    HotspotManager::GetInstance()->ClearHotspots();
    BuzzerQuizMiniGame::OnTutorialClosed();
}

void WasIstDasMiniGame::Unload()
{
    m_panel.reset();
    m_panelVisible = false;
}

const QuizOpponentTunables& WasIstDasMiniGame::GetTunables() const
{
    return m_settings->opponent;
}

void WasIstDasMiniGame::UpdateScene()
{
    BuzzerQuizMiniGame::UpdateScene();
    if (m_panel != nullptr)
        m_panel->SetDuration(m_settings->resolveTime);
}

void WasIstDasMiniGame::GameUpdate(float dt)
{
    QuizMiniGame::GameUpdate(dt);
    if (m_panel != nullptr)
        m_panel->Update(dt);
}

void WasIstDasMiniGame::DrawOverlay()
{
    BuzzerQuizMiniGame::DrawOverlay();
    if (m_panelVisible && m_panel != nullptr)
        m_panel->Draw();
}

void WasIstDasMiniGame::LoadCurrentPicture()
{
    if (!HasQuestions() || m_panel == nullptr)
        return;
    const WasIstDasRound round = ReadWasIstDasRound(GetQuizSystem());
    m_panel->LoadNext(String::Format("%s/Images/%s", GetGameFolder().GetCString(), round.pictureFile.GetCString()));
}

void WasIstDasMiniGame::PrepareNextQuestion()
{
    m_panel->SetRectangle(PixelRect{ScreenLayout::ScaleX(PICTURE_LEFT), ScreenLayout::ScaleY(PICTURE_TOP),
                                    ScreenLayout::ScaleX(PICTURE_WIDTH), ScreenLayout::ScaleY(PICTURE_HEIGHT)},
                          false);
    m_panelVisible = false;
}

void WasIstDasMiniGame::BeginQuestion()
{
    const bool swapped = m_panel->SwapToNext();
    m_panel->Start();
    m_panelVisible = true;
    // The photo on the screen, for the headless run's transcript (Transcript.h).
    if (swapped)
        Transcript::Record("photo picture %s", ReadWasIstDasRound(GetQuizSystem()).pictureFile.GetCString());
    else
        Transcript::Record("photo picture not loaded; the last one stays");
}

// The question system moves on at once, so the next picture loads while this one shows. The shared
// flow sets up the opponent, the widgets, the tutorial and the count before this (one flow for the
// three buzzer quizzes); all of it happens in one frame, and the opponent's right answers are taken
// from the current question before it moves on.
void WasIstDasMiniGame::EndQuestionSetup()
{
    GetQuizSystem().NextQuestion();
    LoadCurrentPicture();
}

// The shared buzz check starts the post-buzz delay before it tells the game (one flow for the three
// buzzer quizzes); the reveal stops in the same frame, so it freezes at the same point.
void WasIstDasMiniGame::OnBuzz(Player* /*player*/)
{
    m_panel->Stop();
    // How much of the photo the screen shows, for the headless run's transcript (Transcript.h).
    Transcript::Record("photo reveal %.2f", static_cast<double>(m_panel->GetProgress()));
}

// The panel shows again once the shared countdown has started; the flow also keeps the answers
// widget hidden, as it already is while a question shows (one flow for the three buzzer quizzes).
void WasIstDasMiniGame::OnBuzzCountdown()
{
    m_panelVisible = true;
}

void WasIstDasMiniGame::OnQuestionHidden()
{
    m_panelVisible = false;
}

void WasIstDasMiniGame::OnBuzzTimeout()
{
    m_panel->SetProgress(1.0f);
    GetMiniGameHost().HideTutorial();
}

// The reveal goes on behind the answers, restarted once the shared flow has opened the answers (one
// flow for the three buzzer quizzes, in the same frame, so the reveal loses no time).
void WasIstDasMiniGame::OnAnswersShown()
{
    m_panel->Start();
}

VoiceOverId WasIstDasMiniGame::GetCorrectVoiceOver() const
{
    const bool second = IsSecondChance();
    if (GetAnsweringPlayer() != nullptr && GetAnsweringPlayer()->IsTamo())
        return second ? VoiceOverId::ID_TWIN2 : VoiceOverId::ID_TWIN1;
    return second ? VoiceOverId::ID_PWIN2 : VoiceOverId::ID_PWIN1;
}

// The count of answers is the int of the total's name, the summed seconds its float.
void WasIstDasMiniGame::RecordAnswerTime(float seconds)
{
    MiniGameSaveData& save = MiniGameSaveData::Current();
    const String totalName(STATISTIC_BUZZ_TIME);
    const float total = save.GetStatisticFloat(totalName) + seconds;
    const std::int32_t count = save.GetStatisticInt(totalName) + 1;
    save.SetStatisticFloat(String(STATISTIC_AVERAGE_BUZZ_TIME), total / static_cast<float>(count));
    save.SetStatisticFloat(totalName, total);
    save.SetStatisticInt(totalName, count);
}

void WasIstDasMiniGame::EndHighlight(const String& event)
{
    GetAnswersHud()->SetVisible(true);
    GetStateTimer()->Start(HIGHLIGHT_SECONDS, event);
}

void WasIstDasMiniGame::RevealImageEnter()
{
    GetAnswersHud()->SetVisible(false);
    m_panel->SetProgress(1.0f);
    m_panelVisible = true;
}

void WasIstDasMiniGame::RevealImageExit()
{
    m_panelVisible = false;
}
