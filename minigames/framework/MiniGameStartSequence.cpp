// The start sequence of a loading minigame (run states 1 and 2): the title card, the tutorial screen
// with its start, try-out and back choices, and the start of the game once it has loaded.
#include "audio/voice/VoiceApparatus.h"
#include "data/xml/Settings.h"
#include "minigames/framework/MiniGameManager.h"
#include "minigames/framework/minigame/MiniGame.h"
#include "platform/windows/Clock.h"
#include "scene/mirrors/MirrorMapper.h"
#include "scene/queue/RenderQueue.h"
#include "scene/queue/RenderQueueParameters.h"
#include "ui/base/HotspotManager.h"
#include "ui/flash/FlashFile.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/screens/IngameTutorial.h"
#include "ui/screens/TutorialScreen.h"

namespace
{
constexpr float kStartBackdropFade = 0.25f;
constexpr float kStartRingFade = 1.0f;
constexpr const char* kGameWithoutPracticeIntro = "ToveskMiniGame";

bool IsIntroSkipped()
{
    const Settings* settings = Settings::Instance();
    return settings != nullptr && settings->HasVariable(IntroLogo::SKIP_INTRO_SETTING) &&
           settings->GetBool(IntroLogo::SKIP_INTRO_SETTING);
}

void FadeBackdropOut()
{
    LoadingScreen::GetInstance()->FadeOutLogo(kStartBackdropFade);
}
} // namespace

void MiniGameManager::StartSequenceStep(float dt)
{
    Sleep(START_STEP_SLEEP_MILLISECONDS);
    MiniGame& game = *m_runningMiniGame;
    const bool loaded = game.GetRunState() == MiniGame::RUN_STATE_INITIALIZED;
    if (loaded)
        LoadingScreen::GetInstance()->HideRing(kStartRingFade);
    switch (m_startStep)
    {
    case START_STEP_BEGIN:
        m_startStep = IsIntroSkipped() ? START_STEP_START : START_STEP_TITLE_CARD;
        break;
    case START_STEP_TITLE_CARD:
        m_introLogo.Update(dt);
        if (m_introLogo.IsFinished())
        {
            m_introLogo.Finish();
            m_titleCardFinished = true;
            m_startStep = START_STEP_TUTORIAL;
            FlashFile::SetInputEnabled(true);
            FlashFile::SetRenderingEnabled(true);
        }
        break;
    case START_STEP_TUTORIAL:
        TutorialStep(dt);
        break;
    case START_STEP_START:
        if (loaded)
            StartGame();
        break;
    default:
        break;
    }
}

void MiniGameManager::TutorialStep(float dt)
{
    MiniGame& game = *m_runningMiniGame;
    bool tutorialReady = true;
    if (m_ingameTutorial != nullptr)
    {
        if (m_ingameTutorial->GetState() == IngameTutorial::NOT_LOADED)
            m_ingameTutorial->LoadAsync();
        if (m_ingameTutorial->GetState() == IngameTutorial::LOADED)
            m_ingameTutorial->Hide();
        tutorialReady = m_ingameTutorial->GetState() == IngameTutorial::READY;
    }
    TutorialScreen& screen = *m_tutorialScreen;
    switch (screen.GetState())
    {
    case TutorialScreen::NOT_LOADED:
        screen.LoadAsync();
        break;
    case TutorialScreen::LOADED:
        if (!tutorialReady)
            break;
        screen.Prepare();
        if (const MiniGameDescription* description = FindCurrentDescription())
            screen.SetMinigame(description->id);
        screen.SetMenuPopupShown(m_mode != MODE_PRACTICE);
        screen.Show();
        screen.PushCursor();
        screen.TakeInput();
        FadeBackdropOut();
        break;
    case TutorialScreen::START_CHOSEN:
    case TutorialScreen::TRYOUT_CHOSEN:
    {
        const bool tryout = screen.GetState() == TutorialScreen::TRYOUT_CHOSEN;
        if (!tryout)
            ++m_gameCounter;
        CloseTutorialScreen();
        m_startStep = START_STEP_START;
        game.SetTryout(tryout);
        game.OnTutorialClosed();
        return;
    }
    case TutorialScreen::BACK_CHOSEN:
        CloseTutorialScreen();
        game.SetRunState(MiniGame::RUN_STATE_EXITING);
        RequestShowEnd();
        return;
    default:
        break;
    }
    if (screen.GetState() < TutorialScreen::BUTTONS_DISABLED)
        return;
    screen.UpdateTimer(dt);
    if (game.GetRunState() == MiniGame::RUN_STATE_INITIALIZED && screen.AreButtonsDisabled())
    {
        screen.EnableButtons();
        screen.Show();
        screen.SetState(TutorialScreen::BUTTONS_ENABLED);
        screen.SetCursorPlaced(false);
    }
}

void MiniGameManager::CloseTutorialScreen()
{
    TutorialScreen& screen = *m_tutorialScreen;
    screen.HideScreen();
    screen.PopCursor();
    screen.RestoreInput();
    screen.Reset();
    screen.Unload();
}

// The queue's lock covers the reset alone, not the start around it: the game's start creates casts,
// Flash movies and device objects, whose locks rank above the queue's (render/device/DeviceLock.h), so
// holding it across the start could deadlock against the frame loop. The parameters take the lock
// themselves when they are applied.
void MiniGameManager::StartGame()
{
    MiniGame& game = *m_runningMiniGame;
    FadeBackdropOut();
    ResetRenderQueue();
    // The mirror mapper comes with a stage's reflections file: a stage without one has no reflection maps
    // to draw again. The maps are redrawn at once (RequestUpdate, as the minigames' services have it)
    // rather than cleared: a cleared map stays empty until its plane's next turn, and the game's first
    // frames would show blank mirrors.
    if (MirrorMapper* mirrors = MirrorMapper::GetInstance())
        mirrors->RequestUpdate();
    game.SetRunState(RUN_STATE_RUNNING);
    if (m_mode == MODE_PRACTICE && String(game.GetName()) != kGameWithoutPracticeIntro)
        game.GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_INTROUEB, 0.0f, 0);
    game.Start();
    game.PrepareFirstFrame();
    game.StartIntro();
    game.Update(0.0f);
    ApplyRenderQueueParameters();
}

void MiniGameManager::ResetRenderQueue()
{
    m_renderQueue->GetLock().Lock();
    m_renderQueue->Reset();
    m_renderQueue->GetLock().Unlock();
}

// Apply rather than a reset alone: the queue's reset forgets the states groups' ids, and the next frame
// would hand them out in order of first use, losing the draw order the game state's "Rendering" cast set.
// Apply resets the queue and lays the keys and the groups' ids out again in that order.
void MiniGameManager::ApplyRenderQueueParameters()
{
    if (m_renderQueueParameters != nullptr)
        m_renderQueueParameters->Apply();
}
