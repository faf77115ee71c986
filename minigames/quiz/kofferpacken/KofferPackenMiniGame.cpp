#include "minigames/quiz/kofferpacken/KofferPackenMiniGame.h"

#include "audio/music/MusicManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Factory.h"
#include "data/xml/TextManager.h"
#include "foundation/core/BranchState.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/diagnostics/Transcript.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/MiniGameSaveData.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/framework/quiz/QuizTimer.h"
#include "minigames/quiz/kofferpacken/KofferPackenMiniGameInfo.h"
#include "minigames/quiz/kofferpacken/KofferPackenRules.h"
#include "ui/base/HotspotManager.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudKofferpacken.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudQuestion.h"
#include "world/players/Player.h"
#include "world/stage/Audience.h"

#include <string>

FACTORY_REGISTER(MiniGame, KofferPackenMiniGame);

namespace
{
constexpr const char* kKofferPackenNextRoundVoiceFinished = "KOFFERPACKEN_EVENT_NEXT_ROUND_VOICE_FINISHED";
constexpr const char* kKofferPackenObjectClicked = "KOFFERPACKEN_EVENT_OBJECT_CLICKED";
constexpr const char* kKofferPackenTimeout = "KOFFERPACKEN_EVENT_TIMEOUT";
constexpr const char* kKofferPackenCongratsVoiceFinished = "KOFFERPACKEN_EVENT_CONGRATS_VOICE_FINISHED";
constexpr const char* kKofferPackenTieVoiceFinished = "KOFFERPACKEN_EVENT_TIE_VOICE_FINISHED";
constexpr const char* kKofferPackenWrongVoiceFinished = "KOFFERPACKEN_EVENT_WRONG_VOICE_FINISHED";
constexpr const char* kKofferPackenTimeoutVoiceFinished = "KOFFERPACKEN_EVENT_TIMEOUT_VOICE_FINISHED";
constexpr std::int32_t kKofferPackenTextColumn = 1;
} // namespace

KofferPackenMiniGame::KofferPackenMiniGame() : m_timeoutClock(CreateTimer())
{
    GetQuizSystem().AddQuestionFile(QuestionTableOf(NAME));
    m_expected.reserve(OBJECT_COUNT);
    m_voiceFiles.reserve(OBJECT_COUNT);
    m_objectNames.reserve(OBJECT_COUNT);
    BuildStateMachine();
}

KofferPackenMiniGame::~KofferPackenMiniGame() = default;

void KofferPackenMiniGame::BuildStateMachine()
{
    using Enter = State::Callback;
    using Update = State::UpdateCallback;
    using Condition = BranchState::Condition;
    using Self = KofferPackenMiniGame;
    State* newObjects = AddTransitionState("NEW OBJECTS", Enter(this, &Self::NewObjectsEnter), Enter());
    State* nextObject = AddEventDrivenState("NEXT OBJECT", Enter(this, &Self::NextObjectEnter), Update(), Enter());
    State* waitForClick = AddEventDrivenState("WAIT FOR CLICK", Enter(this, &Self::WaitForClickEnter),
                                              Update(this, &Self::WaitForClickUpdate), Enter(this, &Self::WaitForClickExit));
    State* objectCorrect = AddTransitionState("OBJECT CORRECT", Enter(this, &Self::ObjectCorrectEnter), Enter());
    State* congratulates =
        AddEventDrivenState("HOST CONGRATULATES", Enter(this, &Self::HostCongratulatesEnter), Update(), Enter());
    State* tie = AddEventDrivenState("TIE", Enter(this, &Self::TieEnter), Update(), Enter());
    State* objectWrong = AddEventDrivenState("OBJECT WRONG", Enter(this, &Self::ObjectWrongEnter), Update(), Enter());
    State* timeout = AddEventDrivenState("TIMEOUT", Enter(this, &Self::TimeoutEnter), Update(), Enter());

    State* hasObjects =
        AddBranchState("HAS OBJECTS", Condition(this, &Self::HasObjects), newObjects, GetFinalWideshotState());
    State* isTryout =
        AddBranchState("IS TRYOUT", Condition(this, &Self::IsTryoutOver), GetFinalWideshotState(), newObjects);
    State* areObjectsLeft =
        AddBranchState("ARE OBJECTS LEFT", Condition(this, &Self::AreObjectsLeft), congratulates, tie);
    State* isListComplete =
        AddBranchState("IS LIST COMPLETE", Condition(this, &Self::IsListComplete), areObjectsLeft, waitForClick);
    State* wasCorrect = AddBranchState("WAS CORRECT", Condition(this, &Self::WasCorrect), objectCorrect, objectWrong);

    GetReadyUpState()->SetTransition(hasObjects, MINIGAME_EVENT_READY_UP_FINISHED);
    newObjects->SetTransition(nextObject, String());
    nextObject->SetTransition(waitForClick, kKofferPackenNextRoundVoiceFinished);
    waitForClick->SetTransition(wasCorrect, kKofferPackenObjectClicked);
    waitForClick->SetTransition(timeout, kKofferPackenTimeout);
    objectCorrect->SetTransition(isListComplete, String());
    congratulates->SetTransition(nextObject, kKofferPackenCongratsVoiceFinished);
    tie->SetTransition(isTryout, kKofferPackenTieVoiceFinished);
    objectWrong->SetTransition(GetFinalWideshotState(), kKofferPackenWrongVoiceFinished);
    timeout->SetTransition(GetFinalWideshotState(), kKofferPackenTimeoutVoiceFinished);
}

const KofferPackenMiniGameInfo& KofferPackenMiniGame::GetSettings() const
{
    // A game made without its own settings (a tool or a test) plays with the built-in values rather than
    // read through a missing object.
    static const KofferPackenMiniGameInfo kDefaults;
    return m_settings != nullptr ? *m_settings : kDefaults;
}

void KofferPackenMiniGame::LoadContent()
{
    m_settings = dynamic_cast<KofferPackenMiniGameInfo*>(GetInfo());
    const String folder = GetGameFolder();
    const String voiceFolder = String::Format("%s/VoiceOvers", folder.GetCString());
    GetVoiceApparatus().LoadVoiceOvers(String::Format("%s/%s", voiceFolder.GetCString(), VOICE_TABLE), voiceFolder, true);

    QuizSystem& questions = GetQuizSystem();
    // Every column after the fourth is an answer: a table of 4 columns or fewer has none and is refused.
    // A refused table leaves no object to pack, and a list that can never grow would keep the turns
    // going for ever, so the game ends at once (the problem reaches standard error).
    m_objectsReady = questions.InitQuestions(-1, 1);
    if (!m_objectsReady)
        LogDataProblem("%s: '%s' holds no usable object (it needs rows of at least 5 columns); the game ends without points",
                       GetName(), questions.GetQuestionFile().GetCString());

    m_titleHud = new HudQuestion(HudQuestion::TOP);
    m_titleHud->SetVisible(false);
    m_titleHud->SetCharacterCount(HudQuestion::WHOLE_TEXT);
    if (const TextManager* texts = TextManager::GetInstance())
        m_titleHud->SetQuestionText(texts->GetText(TEXT_TITLE, kKofferPackenTextColumn));
    AddHudElement(m_titleHud);
    m_boardHud = new HudKofferpacken();
    m_boardHud->SetVisible(false);
    m_boardHud->SetDrawOrder(BOARD_DRAW_ORDER);
    m_boardHud->onAnswer = Delegate<void, std::int32_t>(this, &KofferPackenMiniGame::OnObjectClicked);
    AddHudElement(m_boardHud);
    for (std::int32_t index = 0; index < 2; ++index)
        if (HudPlayer* panel = GetHudPlayer(index))
            panel->SetPointsVisible(false);
    m_currentPlayer = GetPlayer(g_randomGenerator->GetInt(0, 2));
}

void KofferPackenMiniGame::OnTutorialClosed()
{
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    hotspots.ClearHotspots();
    hotspots.SetActiveElement(m_boardHud);
}

bool KofferPackenMiniGame::IsClearLead() const
{
    const Player* first = GetPlayer(0);
    const Player* second = GetPlayer(1);
    return first != nullptr && second != nullptr && first->GetPoints() > second->GetPoints();
}

void KofferPackenMiniGame::OnFinalWideshot()
{
    if (m_titleHud != nullptr && m_boardHud != nullptr)
        ShowWidgets(false);
    SetShowBackground(false);
}

void KofferPackenMiniGame::OnObjectClicked(std::int32_t index)
{
    const State* state = GetCurrentState();
    if (state == nullptr || state->GetName() != String("WAIT FOR CLICK") || m_currentPlayer == nullptr ||
        m_currentPlayer->IsComputer() || m_clickTaken || index < 0 || index >= OBJECT_COUNT)
    {
        // The board echoes the computer's clicks as well; only a human's click in a wait counts.
        Log("%s: a click on object %d while no human waits for one; ignored", GetName(), index);
        return;
    }
    // The click can come in the very frame the shown board answers this turn's calls, before the
    // wait's update has read the list.
    if (m_listPending)
        BeginWait();
    if (IsFirstPlayer(m_currentPlayer))
    {
        AddToStatisticFloat(STATISTIC_SECONDS_TO_ANSWER, GetStateTimer()->GetElapsed());
        GetStateTimer()->Stop();
    }
    m_clickTaken = true;
    m_clickedObject = index;
    FlashFile::SetInputEnabled(false);
    GetMiniGameHost().ClearActivePlayer();
    GetMiniGameHost().HideTutorial();
    PostEvent(kKofferPackenObjectClicked);
}

void KofferPackenMiniGame::QueueVoiceEvent(const char* event)
{
    GetVoiceApparatus().QueueEvent(event, VOICE_EVENT_OFFSET);
}

void KofferPackenMiniGame::ShowWidgets(bool shown)
{
    m_titleHud->SetVisible(shown);
    m_boardHud->SetVisible(shown);
    SetShowBackground(shown);
}

bool KofferPackenMiniGame::IsHumanFirstPlayer(const Player* player) const
{
    return player != nullptr && player->IsHuman() && IsFirstPlayer(player);
}

// The packing list in the board's order: its first "visibleAnswers" objects by their places.
void KofferPackenMiniGame::ReadPackingList()
{
    m_expected = m_boardHud->GetAnswerOrder();
    if (static_cast<std::int32_t>(m_expected.size()) != m_listLength)
        Log("%s: the board shows %d objects in its list, the game counts %d", GetName(),
            static_cast<std::int32_t>(m_expected.size()), m_listLength);
    m_listPending = false;
    RecordTurn();
}

void KofferPackenMiniGame::RecordTurn() const
{
    std::string list;
    for (const std::int32_t object : m_expected)
    {
        list += list.empty() ? " " : ", ";
        list += m_objectNames[static_cast<std::size_t>(object)].GetCString();
    }
    // The turn and packing list on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("packing turn %d list %d:%s", IsFirstPlayer(m_currentPlayer) ? 0 : 1, m_listLength, list.c_str());
}

void KofferPackenMiniGame::ScoreForOpponent()
{
    Player* other = GetMiniGameHost().GetOpponent(m_currentPlayer);
    other->SetPoints(other->GetPoints() + 1);
}

bool KofferPackenMiniGame::WasCorrect()
{
    const bool right = !m_expected.empty() && m_clickedObject == m_expected.front();
    // The click the screen shows, for the headless run's transcript (Transcript.h).
    Transcript::Record("packing click %d %d %s", IsFirstPlayer(m_currentPlayer) ? 0 : 1, m_clickedObject,
                       right ? "right" : "wrong");
    return right;
}

void KofferPackenMiniGame::NewObjectsEnter()
{
    ShowScene("SCENE_CENTER");
    PlayIdleOnPlayers(true);
    GetMiniGameHost().ClearActivePlayer();
    FlashFile::SetInputEnabled(false);
    ShowWidgets(false);
    m_voiceFiles.clear();
    m_objectNames.clear();
    QuizSystem& questions = GetQuizSystem();
    for (std::int32_t i = 0; i < OBJECT_COUNT; ++i)
    {
        questions.NextQuestion();
        const KofferPackenObject object = ReadKofferPackenObject(questions);
        const auto slot = static_cast<std::uint32_t>(i);
        m_boardHud->SetAnswerState(slot, OBJECT_OPEN);
        m_boardHud->SetAnswerText(slot, Text(object.name.GetCString()));
        m_voiceFiles.push_back(object.voiceOver);
        m_objectNames.push_back(object.name);
    }
    m_boardHud->Reset();
    m_listLength = 0;
    // The new board on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("packing new board");
}

void KofferPackenMiniGame::NextObjectEnter()
{
    ShowScene("SCENE_CENTER");
    GetMiniGameHost().ClearActivePlayer();
    m_currentPlayer = GetMiniGameHost().GetOpponent(m_currentPlayer);
    ShowWidgets(false);
    m_boardHud->Shuffle();
    if (m_listLength > 0)
        m_boardHud->AddAnswer();
    else if (MusicManager* music = MusicManager::GetInstance())
        music->PlayMusic("tension_01", true);
    if (m_currentPlayer->IsComputer())
        GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_KOFF_TPACK, 0.0f, 1);
    else
        GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_KOFF_PPACK, 0.0f, IsSecondPlayer(m_currentPlayer) ? 1 : 0);
    QueueVoiceEvent(kKofferPackenNextRoundVoiceFinished);
    ++m_listLength;
    const KofferPackenMiniGameInfo& settings = GetSettings();
    m_timeout = settings.baseTimeout + settings.perWordTimeout * static_cast<float>(m_listLength);
    // The list is not read here: our board's movie answers "reset", "shuffle" and "addAnswer" in its own
    // frames, and only while shown, so hidden for the announcement it still holds the last turn's list.
    // The wait reads it once the shown board counts this turn's objects.
    m_listPending = true;
}

void KofferPackenMiniGame::WaitForClickEnter()
{
    const bool first = IsFirstPlayer(m_currentPlayer);
    // The list still to be read marks the turn's first wait, in which nothing is clicked yet: the
    // expected objects cannot be held against the board's count before the board has answered.
    if (m_listPending)
        ShowScene(first ? "SCENE_PLAYER_1" : "SCENE_PLAYER_2");
    else
        BeginWait();
    ShowWidgets(true);
    m_currentPlayer->SetActive();
    m_clickTaken = false;
    // No click yet: a wait that times out shows none on the board.
    m_clickedObject = -1;
    if (m_currentPlayer->IsComputer())
    {
        GetStateTimer()->Start(GetSettings().GetThinkTime(), String());
        FlashFile::SetInputEnabled(false);
        return;
    }
    if (first)
        GetStateTimer()->Start(HUMAN_CLOCK_SECONDS, String());
    GetMiniGameHost().ShowTutorialText(0, false);
    FlashFile::SetInputEnabled(true);
}

// The wait with the list known: its length before the click, and the new object named when it is the
// only one left.
void KofferPackenMiniGame::BeginWait()
{
    if (m_listPending)
        ReadPackingList();
    m_expectedBeforeClick = static_cast<std::int32_t>(m_expected.size());
    // The object named is the one the click must hit, the newest at the list's last place. That is board
    // object (list length - 1) only while the board adds its objects in board order; naming that one
    // under any other order would send the player to a wrong object.
    if (m_expected.size() == 1)
        PlayVoiceOver(m_voiceFiles[static_cast<std::size_t>(m_expected.front())]);
}

void KofferPackenMiniGame::WaitForClickUpdate(float /*dt*/)
{
    if (m_clickTaken)
        return;
    // The first frame in which the shown board counts this turn's objects (see NEXT OBJECT). A board that
    // never does leaves the list unread: the computer does not click and the wait ends by its clock, as
    // with an empty list.
    if (m_listPending && m_boardHud->GetVisibleAnswers() == m_listLength)
        BeginWait();
    if (m_currentPlayer->IsComputer() && !m_listPending && GetStateTimer()->IsExpired())
    {
        const KofferPackenMiniGameInfo& settings = GetSettings();
        const std::int32_t chance =
            settings.GetHitRate(GetDifficulty(), static_cast<std::int32_t>(m_expected.size()), m_listLength);
        const std::int32_t pick = ChooseKofferPackenClick(m_expected, chance, *g_randomGenerator);
        if (pick >= 0)
        {
            GetStateTimer()->Reset();
            m_clickTaken = true;
            m_clickedObject = pick;
            PostEvent(kKofferPackenObjectClicked);
            return;
        }
    }
    QuizTimer& countdown = GetQuizTimer();
    if (countdown.IsExpired())
    {
        m_clickTaken = true;
        PostEvent(kKofferPackenTimeout);
    }
    else if (countdown.IsRunning())
        return;
    else if (m_timeoutClock->IsExpired())
    {
        countdown.SetTargets(GetHudPlayer(IsFirstPlayer(m_currentPlayer) ? 0 : 1), nullptr);
        countdown.Start(KOFFERPACKEN_COUNTDOWN_SECONDS, String());
    }
    else if (!m_timeoutClock->IsRunning())
        m_timeoutClock->Start(
            KofferPackenClickSeconds(m_timeout, static_cast<std::int32_t>(m_expected.size()), m_listLength), String());
}

void KofferPackenMiniGame::WaitForClickExit()
{
    if (m_currentPlayer->IsComputer() && m_clickedObject >= 0)
        m_boardHud->TriggerAiAnswer(m_clickedObject);
    QuizTimer& countdown = GetQuizTimer();
    if (!KofferPackenClocksRunOn(countdown.IsExpired(), m_expectedBeforeClick))
    {
        m_timeoutClock->Stop();
        m_timeoutClock->Reset();
        countdown.Stop();
        countdown.Reset();
    }
}

void KofferPackenMiniGame::ObjectCorrectEnter()
{
    GetMiniGameHost().ClearActivePlayer();
    ShowWidgets(true);
    m_boardHud->SetAnswerState(static_cast<std::uint32_t>(m_clickedObject), OBJECT_RIGHT);
    m_expected.erase(m_expected.begin());
    // The game's own list stands for the board's "visibleAnswers": the board counts an added object
    // only in its next frame, and the two are checked against each other when the list is read.
    const auto clicked = m_listLength - static_cast<std::int32_t>(m_expected.size());
    if (!m_expected.empty() && clicked % 2 == 0)
        if (Audience* audience = GetAudience())
        {
            audience->StartCheering(0.25f, 4.0f);
            audience->PlaySound("clap_small", 0.0f);
        }
    PlayAnswerSound(true);
}

void KofferPackenMiniGame::HostCongratulatesEnter()
{
    ShowScene("SCENE_CENTER");
    GetMiniGameHost().ClearActivePlayer();
    ShowWidgets(true);
    // The game's own list length stands for the board's "visibleAnswers" (see OBJECT CORRECT).
    const bool shortList = m_listLength < 3;
    if (Audience* audience = GetAudience())
    {
        audience->StartCheering(shortList ? 0.25f : 0.75f, 4.0f);
        audience->PlaySound(shortList ? "clap_small" : "clap_med", 0.0f);
    }
    GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_PANSWEROK, 0.0f, IsSecondPlayer(m_currentPlayer) ? 1 : 0);
    QueueVoiceEvent(kKofferPackenCongratsVoiceFinished);
}

void KofferPackenMiniGame::TieEnter()
{
    ShowScene("SCENE_CENTER");
    GetMiniGameHost().ClearActivePlayer();
    ShowWidgets(true);
    GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_TIENOPOINT, 0.0f, 0);
    QueueVoiceEvent(kKofferPackenTieVoiceFinished);
}

void KofferPackenMiniGame::ObjectWrongEnter()
{
    GetMiniGameHost().ClearActivePlayer();
    ShowWidgets(true);
    if (m_clickedObject >= 0 && m_clickedObject < OBJECT_COUNT)
        m_boardHud->SetAnswerState(static_cast<std::uint32_t>(m_clickedObject), OBJECT_WRONG);
    PlayAnswerSound(false);
    if (Audience* audience = GetAudience())
        audience->PlaySound("disappointed", 0.0f);
    ScoreForOpponent();
    GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_PANSWERNO, 0.0f, IsSecondPlayer(m_currentPlayer) ? 1 : 0);
    QueueVoiceEvent(kKofferPackenWrongVoiceFinished);
    if (IsHumanFirstPlayer(m_currentPlayer))
        AddToStatistic(STATISTIC_WRONG_ANSWERS, 1);
}

void KofferPackenMiniGame::TimeoutEnter()
{
    ShowScene("SCENE_CENTER");
    GetMiniGameHost().ClearActivePlayer();
    PlayCountdownEndSound();
    FlashFile::SetInputEnabled(false);
    ScoreForOpponent();
    ShowWidgets(true);
    // The turn's timeout on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("packing timeout %d", IsFirstPlayer(m_currentPlayer) ? 0 : 1);
    GetStateTimer()->Stop();
    GetStateTimer()->Start(TIMEOUT_VOICE_SECONDS, kKofferPackenTimeoutVoiceFinished);
}
