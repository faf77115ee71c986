/*
 * Drives a spot-the-difference round through a state machine in which posted events, timers and
 * two branches choose the next state. The constructor wires the states, LoadContent prepares
 * settings, questions, voices and HUD, and the state callbacks then play the rounds. The callbacks
 * share the solution, the mark and the buzzing player, and the branch conditions read what those
 * callbacks stored earlier. Pictures are requested anew for each round, and the previous ones must
 * be released first, while the widget that shows them still exists.
 */
#include "minigames/quiz/fehlerbilder/FehlerbilderMiniGame.h"

#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Factory.h"
#include "foundation/core/BranchState.h"
#include "foundation/core/Timer.h"
#include "data/files/FileSystem.h"
#include "data/xml/TextManager.h"
#include "foundation/diagnostics/Log.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/assets/AssetLoader.h"
#include "minigames/framework/assets/AssetRequestList.h"
#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/fehlerbilder/FehlerbilderEvents.h"
#include "minigames/quiz/fehlerbilder/FehlerbilderMiniGameInfo.h"
#include "minigames/quiz/fehlerbilder/FehlerbilderRound.h"
#include "ui/base/HotspotManager.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudFehlerbilder.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudQuestion.h"
#include "world/players/Player.h"

FACTORY_REGISTER(MiniGame, FehlerbilderMiniGame);

FehlerbilderMiniGame::FehlerbilderMiniGame() : m_buzzTimer(CreateTimer()), m_placementTimer(CreateTimer())
{
    // The question table has to be registered here, as LoadContent later initialises the questions
    // from it.
    GetQuizSystem().AddQuestionFile(QuestionTableOf(NAME));
    BuildStateMachine();
}

FehlerbilderMiniGame::~FehlerbilderMiniGame()
{
    // After Unload the widget pointer is null and the request list is gone, so this call merely
    // unmaps the two texture names again and clears the picture pointers.
    ReleasePictures();
}

// Creates all states first and connects them afterwards, because the graph has loops. The two
// branch states take their targets as arguments, so nextRound, locationCorrect and locationWrong
// must exist before them.
void FehlerbilderMiniGame::BuildStateMachine()
{
    using Enter = State::Callback;
    using Update = State::UpdateCallback;
    using Self = FehlerbilderMiniGame;
    namespace E = FehlerbilderEvents;
    State* nextRound = AddEventDrivenState("NEXT ROUND", Enter(this, &Self::NextRoundEnter), Update(), Enter());
    State* waitForPictures =
        AddEventDrivenState("WAIT FOR PICTURES", Enter(), Update(this, &Self::WaitForPicturesUpdate), Enter());
    State* showPictures = AddEventDrivenState("SHOW PICTURES", Enter(this, &Self::ShowPicturesEnter),
                                              Update(this, &Self::BuzzersUpdate), Enter(this, &Self::ShowPicturesExit));
    State* awaitPlacement = AddEventDrivenState("AWAIT PLACEMENT", Enter(this, &Self::AwaitPlacementEnter), Update(), Enter());
    State* circlePlaced =
        AddTimerState("CIRCLE PLACED", Enter(this, &Self::CirclePlacedEnter), Update(), Enter(), CIRCLE_SECONDS);
    State* locationCorrect = AddEventDrivenState("LOCATION CORRECT", Enter(this, &Self::LocationCorrectEnter), Update(), Enter());
    State* locationWrong = AddEventDrivenState("LOCATION WRONG", Enter(this, &Self::LocationWrongEnter), Update(), Enter());
    State* countDown =
        AddEventDrivenState("COUNT DOWN", Enter(this, &Self::CountDownEnter), Update(), Enter(this, &Self::CountDownExit));
    State* playerTimeout = AddEventDrivenState("PLAYER TIMEOUT", Enter(this, &Self::PlayerTimeoutEnter), Update(), Enter());
    State* buzzCountdown = AddEventDrivenState("BUZZ COUNTDOWN", Enter(this, &Self::BuzzCountdownEnter),
                                               Update(this, &Self::BuzzersUpdate), Enter(this, &Self::BuzzCountdownExit));
    State* buzzTimeout = AddEventDrivenState("BUZZ TIMEOUT", Enter(this, &Self::BuzzTimeoutEnter), Update(), Enter());
    State* showSolution = AddEventDrivenState("SHOW SOLUTION", Enter(this, &Self::ShowSolutionEnter), Update(), Enter());
    State* highlightLocation = AddTimerState("HIGHLIGHT LOCATION", Enter(this, &Self::HighlightLocationEnter), Update(),
                                             Enter(), HIGHLIGHT_SECONDS);
    State* isGameOver = AddBranchState("BRANCH IS GAME OVER", BranchState::Condition(this, &Self::GameOverCondition),
                                       GetFinalWideshotState(), nextRound);
    // Evaluated once CIRCLE PLACED has run its time. CirclePlacedEnter has stored m_mark by then,
    // for a human as well as for the computer.
    State* isMarkCorrect = AddBranchState("BRANCH IS ANSWER CORRECT", BranchState::Condition(this, &Self::MarkCorrectCondition),
                                          locationCorrect, locationWrong);

    // The game-over check also comes before the first round, so a table without usable questions
    // leads straight to the final wideshot.
    GetReadyUpState()->SetTransition(isGameOver, MINIGAME_EVENT_READY_UP_FINISHED);
    nextRound->SetTransition(waitForPictures, E::NEXT_ROUND_VOICE_FINISHED);
    waitForPictures->SetTransition(showPictures, E::ASSETS_LOADED);
    showPictures->SetTransition(awaitPlacement, E::PLAYER_BUZZED);
    // Waiting for a buzz has two phases: a quiet one, then a visible countdown. Both accept
    // PLAYER_BUZZED and lead to the same placement state.
    showPictures->SetTransition(buzzCountdown, E::START_BUZZ_COUNTDOWN);
    buzzCountdown->SetTransition(awaitPlacement, E::PLAYER_BUZZED);
    buzzCountdown->SetTransition(buzzTimeout, E::BUZZ_TIMEOUT);
    buzzTimeout->SetTransition(showSolution, E::BUZZ_TIMEOUT_VOICE_FINISHED);
    showSolution->SetTransition(highlightLocation, E::SHOW_SOLUTION_VOICE_FINISHED);
    // Wrong marks, missing marks and missing buzzes all come through here to the game-over check.
    // A correct mark skips the solution and goes to the check directly.
    highlightLocation->SetTransition(isGameOver, String());
    awaitPlacement->SetTransition(circlePlaced, E::LOCATION_CONFIRMED);
    awaitPlacement->SetTransition(countDown, E::COUNTDOWN_START);
    circlePlaced->SetTransition(isMarkCorrect, String());
    locationCorrect->SetTransition(isGameOver, E::CONGRATS_FINISHED);
    locationWrong->SetTransition(showSolution, E::WRONG_VOICE_FINISHED);
    // The same event as in AWAIT PLACEMENT: a mark may be confirmed before the countdown starts or
    // while it runs.
    countDown->SetTransition(circlePlaced, E::LOCATION_CONFIRMED);
    countDown->SetTransition(playerTimeout, E::COUNTDOWN_FINISHED);
    playerTimeout->SetTransition(showSolution, E::TIMEOUT_VOICE_FINISHED);
}

void FehlerbilderMiniGame::LoadContent()
{
    m_settings = SettingsOrDefaults(&m_defaultSettings, "spot-the-difference");
    // Must exist before the first round, since RequestPictures asks for nothing without it.
    m_pictureRequests = std::make_unique<AssetRequestList>();
    const String folder = GetGameFolder();
    QuizSystem& questions = GetQuizSystem();
    // The two answers are the solution's coordinates, answer 0 the x and answer 1 the y. Shuffling
    // them could swap the axes.
    questions.SetShuffleAnswers(false);
    m_questionsReady = questions.InitQuestions(-1, 1);
    // Without a usable row there is nothing to ask: the rounds would show empty questions that nobody
    // can score, so the game ends at once (the data problem reaches standard error).
    if (!m_questionsReady)
        LogDataProblem("%s: '%s' holds no usable picture; the game ends without points", NAME,
                       questions.GetQuestionFile().GetCString());
    // The computer's answer posts the same event as a human's confirmation, so both take the same
    // transitions to CIRCLE PLACED.
    GetAi().SetAnswerCallback(GetPostEventDelegate(), String(FehlerbilderEvents::LOCATION_CONFIRMED));
    const String voiceFolder = String::Format("%s/VoiceOvers", folder.GetCString());
    GetVoiceApparatus().LoadVoiceOvers(String::Format("%s/%s", voiceFolder.GetCString(), VOICE_TABLE), voiceFolder, true);

    m_questionHud = new HudQuestion(HudQuestion::TOP_SMALL);
    if (const TextManager* texts = TextManager::GetInstance())
        m_questionHud->SetQuestionText(texts->GetText(QUESTION_TEXT, 1));
    m_questionHud->SetVisible(false);
    AddHudElement(m_questionHud);
    m_picturesHud = new HudFehlerbilder();
    m_picturesHud->SetVisible(false);
    m_picturesHud->SetDrawOrder(PICTURES_DRAW_ORDER);
    // The widget reports a human's confirmation through this delegate, which OnMarkConfirmed turns
    // into the state machine's event.
    m_picturesHud->onConfirmed = Delegate<void>(this, &FehlerbilderMiniGame::OnMarkConfirmed);
    AddHudElement(m_picturesHud);
    SetShowBackground(false);
    for (std::int32_t index = 0; index < 2; ++index)
        if (HudPlayer* panel = GetHudPlayer(index))
            panel->SetMaxPoints(WINNING_POINTS);
}

// Hotspot handling starts afresh: only the pictures widget's own points are navigated.
void FehlerbilderMiniGame::OnTutorialClosed()
{
    HotspotManager::GetInstance()->ClearHotspots();
    HotspotManager::GetInstance()->SetActiveElement(m_picturesHud);
}

void FehlerbilderMiniGame::UpdateScene()
{
    QuizMiniGame::UpdateScene();
    // Copies the settings again on every update, so the opponent's parameter sets keep following
    // the current picture difficulty. NextRoundEnter also does it at once when the difficulty
    // changes.
    ApplyAiSettings();
}

void FehlerbilderMiniGame::ApplyAiSettings()
{
    m_settings->ApplyTo(GetAi(), m_pictureDifficulty);
}

void FehlerbilderMiniGame::OnFinalWideshot()
{
    // The pictures go while the widget is still there, so that ReleasePictures can take the
    // textures out of it.
    ReleasePictures();
    if (m_picturesHud != nullptr)
        m_picturesHud->SetVisible(false);
    if (m_questionHud != nullptr)
        m_questionHud->SetVisible(false);
    SetShowBackground(false);
}

void FehlerbilderMiniGame::Unload()
{
    // The framework has deleted the HUD elements by now (the minigame's exit releases its content
    // first): only the pictures and their movie textures are left to release.
    m_picturesHud = nullptr;
    m_questionHud = nullptr;
    ReleasePictures();
    m_pictureRequests.reset();
}

// Can be called repeatedly and at any stage, as the widget and the request list are checked for
// null. The order matters: the movie lets go of the textures and their names are unmapped before
// the request list gives up the references that keep the pictures loaded.
void FehlerbilderMiniGame::ReleasePictures()
{
    if (m_picturesHud != nullptr)
        m_picturesHud->RemoveTexture();
    FlashFile::UnmapTexture(String(FIRST_TEXTURE));
    FlashFile::UnmapTexture(String(SECOND_TEXTURE));
    if (m_pictureRequests != nullptr)
        m_pictureRequests->ReleaseAll();
    // These pointers own nothing, so they must not outlast the references released above.
    m_pictures[0] = nullptr;
    m_pictures[1] = nullptr;
    // A cancelled request must not let WaitForPicturesUpdate announce pictures that are no longer
    // there.
    m_picturesPending = false;
}

// The request list holds the one reference of each picture until the next round or the end.
void FehlerbilderMiniGame::RequestPictures(const FehlerbilderRound& round)
{
    m_pictureNames = round.firstPicture;
    // Set ahead of the early return on purpose: WaitForPicturesUpdate does nothing while the flag
    // is false, so a round without loader or request list would otherwise never leave WAIT FOR
    // PICTURES.
    m_picturesPending = true;
    AssetLoader* loader = AssetLoader::GetInstance();
    if (loader == nullptr || m_pictureRequests == nullptr)
        return;
    const String* names[2] = {&round.firstPicture, &round.secondPicture};
    FileSystem* files = FileSystem::GetInstance();
    for (std::int32_t i = 0; i < 2; ++i)
    {
        // For a first picture "a.png" the path is the game folder followed by "/Images/a.png".
        const String path = String::Format("%s/Images/%s", GetGameFolder().GetCString(), names[i]->GetCString());
        // Problems with data reach standard error: the loader shows its placeholder without a word.
        if (files != nullptr && !files->FileExists(path))
            LogDataProblem("%s: picture '%s' does not exist; the placeholder shows instead", NAME, path.GetCString());
        m_pictures[i] = m_pictureRequests->AddTexture(loader->RequestTexture(path, PICTURE_TEXTURE_MODE));
    }
}

void FehlerbilderMiniGame::OnMarkConfirmed()
{
    PostEvent(String(FehlerbilderEvents::LOCATION_CONFIRMED));
}

// Asked before each round, the first one included, so a point scored in the last round is already
// counted.
bool FehlerbilderMiniGame::IsGameOver() const
{
    if (!m_questionsReady)
        return true;
    // ShowPicturesEnter counts a round when its pictures appear. After the third round the count
    // is 3, and 3 >= 3 ends the tryout.
    if (IsTryout() && m_roundsStarted >= TRYOUT_ROUNDS)
        return true;
    for (std::int32_t index = 0; index < 2; ++index)
        if (const Player* player = GetPlayer(index); player != nullptr && player->GetPoints() >= WINNING_POINTS)
            return true;
    return false;
}

bool FehlerbilderMiniGame::IsMarkCorrect() const
{
    // The distance must be below 35 pixels. A mark 20 across and 28 down from the solution is
    // about 34.4 away and counts; one 21 across and 28 down is exactly 35 away and does not.
    return IsFehlerbilderMarkCorrect(m_solution, m_mark);
}

bool FehlerbilderMiniGame::IsClearLead() const
{
    return HasClearLead(WINNING_POINTS);
}
