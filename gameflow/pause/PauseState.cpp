/*
 * Drives the pause menu as a small state machine: movie callbacks and the Back action only write
 * m_requestedScreen, and the next Update that finds it different from m_shownScreen carries out
 * the change once. Initialize makes the previews, Load gathers pages and fills the movie's
 * variables, and OnLoaded takes over focus, hotspots, cursor and sound, each saved first. Update
 * then turns pages, moves one cursor from mouse or direction keys and feeds it to the movie as
 * mouse input. The volume members hold the last accepted levels, while the sliders write straight
 * to the sound channels, so Back can undo them.
 */
#include "gameflow/pause/PauseState.h"

#include "app/gamestates/GameStateParameters.h"
#include "app/gamestates/GameStateStack.h"
#include "audio/effects/UiSoundManager.h"
#include "audio/engine/SoundChannel.h"
#include "audio/engine/SoundControl.h"
#include "audio/engine/SoundEngine.h"
#include "audio/engine/SoundSampleData.h"
#include "data/serialization/Factory.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/diagnostics/Log.h"
#include "gameflow/pause/PauseFlashLoader.h"
#include "gameflow/save/ZMK3SaveData.h"
#include "input/InputController.h"
#include "minigames/framework/MiniGameManager.h"
#include "render/textures/TextureManager.h"
#include "ui/base/HotspotManager.h"
#include "ui/cursor/FlashCursor.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudGeneric.h"

#include <cmath>
#include <cstdio>

FACTORY_REGISTER(GameState, PauseState);

namespace
{
// Game input actions.
constexpr std::uint32_t kActionBack = 0x40554001;
constexpr std::uint32_t kActionUp = 0x40554004;
constexpr std::uint32_t kActionDown = 0x40554006;
constexpr std::uint32_t kActionLeft = 0x40554003;
constexpr std::uint32_t kActionRight = 0x40554005;
constexpr std::uint32_t kActionPointerX = 0x40564000;
constexpr std::uint32_t kActionPointerY = 0x40564001;
constexpr std::uint32_t kActionPointerMoveX = 0x40564002;
constexpr std::uint32_t kActionPointerMoveY = 0x40564003;
constexpr std::uint32_t kActionPointerPressed = 0x40564004;
constexpr std::uint32_t kActionPointerReleased = 0x40564005;

// Sound channels.
constexpr std::int32_t kChannelEffects = 0;
constexpr std::int32_t kChannelVoice = 1;
constexpr std::int32_t kChannelMusic = 2;
// Shares the one "soundVolume" slider with kChannelEffects: both are set together, and only
// channel 0 is read back to stand for the pair.
constexpr std::int32_t kChannelEffects2 = 3;

constexpr std::int32_t kVoicePreviewFirst = 1;
constexpr std::int32_t kVoicePreviewEnd = 16;
constexpr std::int32_t kArrowCursor = 0;
constexpr std::size_t kPathSize = 256;
// The name under which the pages are substituted into the movie; Shutdown has to unmap this same
// name.
const char* const kPauseTexture = "pauseTexture";
const char* const kMainMenuState = "MainMenuState";

float Action(std::uint32_t action, std::int32_t player)
{
    return InputController::GetInstance()->GetValue(action, player, 0);
}

// The direction asked by player 0 (0 up, 1 down, 2 left, 3 right), or -1.
std::int32_t AskedDirection()
{
    // The position in this array is the direction code that FindHotspot receives, so the order
    // must stay up, down, left, right. With several held the first one wins: up and right together
    // give 0.
    const std::uint32_t actions[] = {kActionUp, kActionDown, kActionLeft, kActionRight};
    for (std::int32_t direction = 0; direction < 4; ++direction)
    {
        if (Action(actions[direction], 0) != 0.0f)
            return direction;
    }
    return -1;
}
} // namespace

PauseState::~PauseState()
{
    // A state deleted without Shutdown (never loaded) still gives back its sounds and pages.
    ReleasePreviews();
    ReleasePages();
}

// Stops what plays before its control goes, and gives back the controls before the samples they
// were made from. Both Shutdown and the destructor come through here, so the sample pointers are
// nulled to keep a second run from releasing them again.
void PauseState::ReleasePreviews()
{
    StopPreviews();
    SoundEngine& engine = *SoundEngine::GetInstance();
    for (SoundControl** control : {&m_musicControl, &m_voiceControl})
    {
        if (*control != nullptr)
            engine.ReleaseControl(control);
    }
    for (SoundSampleData** sound : {&m_musicPreview, &m_voicePreview})
    {
        if (*sound != nullptr)
            (*sound)->Release();
        *sound = nullptr;
    }
}

// Each entry in m_pages stands for one texture reference to give back. Clearing the list makes a
// repeated call, from the destructor after Shutdown, do nothing.
void PauseState::ReleasePages()
{
    for (Texture* page : m_pages)
        page->Release();
    m_pages.clear();
}

void PauseState::Initialize(GameStateParameters& /*parameters*/)
{
    SoundEngine* engine = SoundEngine::GetInstance();
    // Each preview plays on the channel whose slider it demonstrates, so the player hears the
    // level being set. A sample that fails to load leaves its control null too, and the menu then
    // works without that preview.
    m_musicPreview = engine->LoadSound(MUSIC_PREVIEW);
    m_musicControl = m_musicPreview != nullptr ? engine->CreateControl(m_musicPreview, kChannelMusic) : nullptr;
    char path[kPathSize];
    std::snprintf(path, sizeof(path), VOICE_PREVIEW_PATTERN,
                  g_randomGenerator->GetInt(kVoicePreviewFirst, kVoicePreviewEnd));
    m_voicePreview = engine->LoadSound(path);
    m_voiceControl = m_voicePreview != nullptr ? engine->CreateControl(m_voicePreview, kChannelVoice) : nullptr;
}

void PauseState::Load(GameStateParameters& parameters)
{
    // Borrowed from the loader, which must have loaded it already: the movie is used below without
    // a null check.
    m_movie = PauseFlashLoader::GetInstance()->GetMovie();
    // Only the exact value 1 means a tryout, while "isMove" and "isPractice" accept any number
    // above 0. Parameters that are absent leave the number and name members at their defaults.
    m_isTryout = parameters.Has("isTryout") && parameters.GetInt("isTryout") == 1;
    if (parameters.Has("minigameNumber"))
        m_minigameNumber = parameters.GetInt("minigameNumber");
    if (parameters.Has("minigameName"))
        m_minigameName = parameters.GetString("minigameName");
    const bool motionPictures =
        (parameters.Has("isMove") && parameters.GetInt("isMove") > 0) ||
        MiniGameManager::GetInstance()->GetPlatform() == MiniGameManager::PLATFORM_MOTION_CONTROLLER;
    m_isPractice = parameters.Has("isPractice") && parameters.GetInt("isPractice") > 0;
    LoadPages(motionPictures);
    m_pageTimer = 0.0f;
    m_pageIndex = 0;
    m_movie->SetBool("isTryoutMode", m_isTryout);
    m_movie->SetInt("minigameIndex", m_minigameNumber);
    // The popup is offered in a normal game only; practice or a tryout, either one, turns it off.
    m_movie->SetBool("showMenuPopup", !(m_isPractice || m_isTryout));
    m_movie->SetWideChars("platform", u"pc");
    KeepVolumes();
}

// Fills m_pages from numbered pictures, starting at 01 and at most MAXIMUM_PAGES of them. For
// "ToveskMiniGame" the first path is "[PFP]/Tutorials/ToveskMiniGame_01.tga", or
// "[PFP]/Tutorials/Move/ToveskMiniGame_01.tga" with motionPictures set.
void PauseState::LoadPages(bool motionPictures)
{
    TextureManager* textures = TextureManager::GetInstance();
    char path[kPathSize];
    for (std::size_t page = 1; page <= MAXIMUM_PAGES; ++page)
    {
        std::snprintf(path, sizeof(path), "[PFP]/Tutorials/%s%s_%02i.tga", motionPictures ? "Move/" : "",
                      m_minigameName.GetCString(), static_cast<int>(page));
        // The first gap in the numbering ends the search: with 01, 02 and 04 present, two pages
        // are loaded.
        if (!textures->TextureExists(path))
            break;
        Log("Load Tutorial Texture: %s", path);
        // A missing or damaged picture comes back as the placeholder, reported by the texture manager; null
        // means memory for the texture ran out. Releasing the pages would go through a null page, so it is
        // left out and the pages after it still show.
        if (Texture* texture = textures->LoadTexture(path, 0))
            m_pages.push_back(texture);
    }
    if (!m_pages.empty())
        return;
    // The placeholder comes with a count raised for this page; it is null when memory for it ran out at
    // start-up, and a null page would be released in Shutdown.
    if (Texture* missing = textures->GetMissingTexture())
        m_pages.push_back(missing);
    std::snprintf(path, sizeof(path), "[PFP]/Tutorials/%s_01.tga", m_minigameName.GetCString());
    Log("Cannot find tutorial textures! There has to be at least 1 image!!! (%s)", path);
}

void PauseState::OnLoaded(GameStateParameters& /*parameters*/)
{
    // The focus and the hotspots change here on the main thread, where the state below uses them too.
    FlashFile::SortByDrawOrder();
    // Must be read before SetFocused replaces it, since Shutdown hands the focus back to this
    // file.
    m_savedFocusFile = FlashFile::GetFocusedFile();
    m_movie->SetFocused();
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    // The hotspots of the state below are pushed before they are cleared; PopState in Shutdown
    // brings them back.
    hotspots.PushState();
    hotspots.ClearHotspots();
    hotspots.ClearDelegate();
    hotspots.SetActiveElement(m_movie);
    hotspots.SetSelectedIndex(1);
    ResetHotspotSelection();

    m_savedFlashRendering = FlashFile::IsRenderingEnabled();
    FlashFile::SetRenderingEnabled(true);
    FlashCursor::PushCursorType(kArrowCursor);
    // Bound to this object, so from here on the movie can call into the state until Shutdown puts
    // an empty delegate in its place.
    m_movie->onCallback = Delegate<void, const String&>(this, &PauseState::OnMenuCallback);
    m_savedFlashInput = FlashFile::IsInputEnabled();
    FlashFile::SetInputEnabled(true);
    // The movie is kept between pauses, so a popup left open by an earlier one may still be
    // showing.
    CloseBackToMenuPopup();
    // Without pictures and without the placeholder (memory for it ran out at start-up) there is no page 0.
    if (!m_pages.empty())
        FlashFile::SubstituteTexture(kPauseTexture, m_pages[0]);
    m_movie->CallMethod("updateMenu");
    m_movie->CallMethod("replaceTexture");
    SoundEngine& engine = *SoundEngine::GetInstance();
    // Records whether this state is the one that paused the engine. If sound was already paused on
    // entry, Shutdown leaves it paused.
    m_pausedSound = !engine.IsPaused();
    if (m_pausedSound)
        engine.SetPaused(true);
    m_movie->SetVisible(true);
    // Set last, once everything Shutdown undoes under this flag has been done.
    m_shown = true;
}

void PauseState::Shutdown()
{
    // A pause still loading when the program exits is shut down without OnLoaded: then there is no menu
    // to take down, and popping the hotspots, the cursor type and the focus it never took would take
    // them from the state below.
    if (m_shown)
    {
        FlashFile::SetRenderingEnabled(m_savedFlashRendering);
        if (m_pausedSound)
            SoundEngine::GetInstance()->SetPaused(false);
        m_pausedSound = false;
        FlashCursor::PopCursorType();
        m_movie->CallMethod("removeTexture");
        // The movie lets go of the picture and the mapping is removed before ReleasePages gives
        // the textures back; in the other order the mapping would still name released pages.
        FlashFile::UnmapTexture(kPauseTexture);
    }
    ReleasePages();
    if (m_shown)
    {
        HotspotManager::GetInstance()->PopState();
        FlashFile::SetInputEnabled(m_savedFlashInput);
        FlashFile::SetFocusedFile(m_savedFocusFile);
        // The movie outlives this state in the pause loader: a callback still bound here would reach a
        // state that is gone the next time the movie fires one.
        m_movie->onCallback = Delegate<void, const String&>();
        m_movie->SetVisible(false);
        // Keeps a second Shutdown from popping the hotspots and cursor type twice.
        m_shown = false;
    }
    ReleasePreviews();
}

// Handles one frame in a fixed order: pages, Back, screen change, cursor, movie. A request made
// after the screen test, for instance by a callback during the movie's own update, waits for the
// next call. When another state lies on top nothing runs, so the page timer stands still too.
void PauseState::Update(float dt, bool isTop)
{
    if (!isTop)
        return;
    // The screen camera only; the menu shows no scene of its own.
    GetStack()->GetCameras().UpdateCameras(nullptr, GetOrthogonalCamera(), dt);
    UpdatePages(dt);
    // Either of players 0 and 1 can go back, but the cursor and directions listen to player 0
    // alone.
    if (Action(kActionBack, 0) != 0.0f || Action(kActionBack, 1) != 0.0f)
    {
        BackOrResume();
        ResetHotspotSelection();
    }
    // Making the two equal afterwards means a screen's entry actions, such as queueing the pop,
    // run once per change and not every frame.
    if (m_requestedScreen != m_shownScreen)
    {
        ShowRequestedScreen();
        m_shownScreen = m_requestedScreen;
    }
    // Once resuming has begun, no further pointer input is sent to the movie.
    if (m_shownScreen != SCREEN_RESUME)
        UpdateCursor();
    m_movie->Update();
}

void PauseState::UpdatePages(float dt)
{
    m_pageTimer += dt;
    // A single page has nothing to cycle to, and the size test also keeps the modulo below from
    // dividing by zero when there are no pages.
    if (m_pageTimer < PAGE_TIME || m_pages.size() < 2)
        return;
    m_pageIndex = static_cast<std::uint32_t>((m_pageIndex + 1) % m_pages.size());
    FlashFile::SubstituteTexture(kPauseTexture, m_pages[m_pageIndex]);
    // Subtracting, not zeroing, carries the excess over: 1.49 s plus a 0.02 s frame turns the page
    // and leaves 0.01 s. At most one page turns per call, so after a 3.2 s frame 1.7 s remain and
    // the next call turns another.
    m_pageTimer -= PAGE_TIME;
    m_movie->CallMethod("replaceTexture");
}

void PauseState::ShowRequestedScreen()
{
    MiniGameManager& manager = *MiniGameManager::GetInstance();
    switch (m_requestedScreen)
    {
    case SCREEN_MAIN:
        m_movie->CallMethod("disableOptions");
        ResetHotspotSelection();
        break;
    case SCREEN_OPTIONS:
        // Takes the current levels as the ones to return to if the options are left without
        // confirming.
        KeepVolumes();
        // Volumes of 0 to 1 become whole percentages for the sliders. Adding 0.5 rounds to the
        // nearest: 0.297 gives 30.2 and so 30, where plain truncation would give 29.
        m_movie->SetInt("soundVolume", static_cast<std::int32_t>(m_soundVolume * 100.0f + 0.5f));
        m_movie->SetInt("voiceOverVolume", static_cast<std::int32_t>(m_voiceOverVolume * 100.0f + 0.5f));
        m_movie->SetInt("musicVolume", static_cast<std::int32_t>(m_musicVolume * 100.0f + 0.5f));
        m_movie->CallMethod("setAllSliderPositions");
        m_movie->CallMethod("enableOptions");
        ResetHotspotSelection();
        break;
    case SCREEN_RESUME:
        GetStack()->QueuePop(this);
        break;
    case SCREEN_EXIT:
        // Flash drawing stays on for the menu that follows.
        m_savedFlashRendering = true;
        // A tryout removes only this state and reports the minigame finished. Otherwise the whole
        // stack goes and the main menu is told, with 1, when the game was in practice mode.
        if (m_isTryout)
        {
            GetStack()->QueuePop(this);
            manager.FinishMiniGame();
        }
        else
        {
            LeaveForMainMenu(manager.GetMode() == MiniGameManager::MODE_PRACTICE ? 1 : 0);
        }
        break;
    }
}

void PauseState::LeaveForMainMenu(std::int32_t startMinigame)
{
    MiniGameManager& manager = *MiniGameManager::GetInstance();
    manager.ExitMiniGame();
    GameStateStack& stack = *GetStack();
    // The pop of all states is queued before the push, so that the main menu is not among the
    // states removed.
    stack.QueuePopAll();
    auto* parameters = new GameStateParameters(kMainMenuState);
    parameters->SetInt("startMinigame", startMinigame);
    stack.QueuePush(parameters);
    manager.ClearShowEndRequest();
}

// Passes 0 whatever the mode, unlike SCREEN_EXIT, which passes 1 from practice.
void PauseState::OnControllerAbort() { LeaveForMainMenu(0); }

// Lets mouse and direction keys share one cursor. Mouse movement takes the pointer's position and
// drops the selection; without movement, a direction or a pending reselection puts the cursor on a
// hotspot. The result is injected as mouse input every time, so a press after key navigation lands
// on the selected hotspot.
void PauseState::UpdateCursor()
{
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    // The casts cut toward zero, so movement of less than one unit counts as none and leaves the
    // keys in charge.
    const auto moveX = static_cast<std::int32_t>(Action(kActionPointerMoveX, 0));
    const auto moveY = static_cast<std::int32_t>(Action(kActionPointerMoveY, 0));
    if (moveX != 0 || moveY != 0)
    {
        m_cursorX = static_cast<std::int32_t>(Action(kActionPointerX, 0));
        m_cursorY = static_cast<std::int32_t>(Action(kActionPointerY, 0));
        hotspots.SetSelectedIndex(HotspotManager::NO_SELECTION);
    }
    else if (hotspots.GetEnabledHotspotCount() > 0)
    {
        const std::int32_t direction = AskedDirection();
        if (direction >= 0 || m_reselectHotspot)
        {
            Hotspot target;
            // After mouse use nothing is selected, so the first direction press picks the hotspot
            // nearest the cursor and does not step from it.
            if (hotspots.GetSelectedIndex() == HotspotManager::NO_SELECTION)
            {
                const std::int32_t nearest = hotspots.FindNearestHotspot(Vector2i(m_cursorX, m_cursorY));
                hotspots.SetSelectedIndex(nearest);
                target = hotspots.GetHotspotAt(nearest);
            }
            else if (m_reselectHotspot)
            {
                target = hotspots.GetHotspotAt(hotspots.GetSelectedIndex());
                m_reselectHotspot = false;
            }
            else
            {
                // Reached only with a direction of 0 to 3: -1 gets past the outer test only when a
                // reselection is pending, which the branch above takes.
                target = hotspots.FindHotspot(direction, false);
            }
            m_cursorX = target.x;
            m_cursorY = target.y;
        }
    }
    const bool press = Action(kActionPointerPressed, 0) != 0.0f;
    const bool release = Action(kActionPointerReleased, 0) != 0.0f;
    FlashCursor::SetPosition(m_cursorX, m_cursorY);
    FlashFile::InjectMouseInput(press, release, static_cast<float>(m_cursorX), static_cast<float>(m_cursorY));
}

// Translates the names the movie fires into screen requests, volume changes and sounds. No screen
// is changed from inside the callback; Update does that afterwards.
void PauseState::OnMenuCallback(const String& name)
{
    if (name == "triggerResume")
    {
        BackOrResume();
    }
    else if (name == "triggerExit")
    {
        PlayGuiSound("sfx_buttonpress");
        m_requestedScreen = SCREEN_EXIT;
    }
    else if (name == "triggerConfirm")
    {
        m_requestedScreen = SCREEN_MAIN;
        StopPreviews();
        // The sliders have already changed the channels, so reading them back makes the new levels
        // the accepted ones. Without this the save data below would receive the levels from before
        // the options were opened.
        KeepVolumes();
        ZMK3SaveData& data = *ZMK3SaveData::GetCurrent();
        data.SetSoundVolumes(m_voiceOverVolume, m_musicVolume, m_soundVolume);
        data.ApplySoundSettings();
        PlayGuiSound("sfx_confirm");
    }
    else if (name == "triggerOptions")
    {
        PlayGuiSound("sfx_buttonpress");
        m_requestedScreen = SCREEN_OPTIONS;
    }
    else if (name == "triggerBack")
    {
        StopPreviews();
        BackOrResume();
    }
    else if (name == "UpdateSoundVolume")
    {
        SetChannelFromSlider("soundVolume", {kChannelEffects, kChannelEffects2});
    }
    else if (name == "UpdateMusicVolume")
    {
        SetChannelFromSlider("musicVolume", {kChannelMusic});
        // Whichever preview is playing stops first, so moving one slider after the other never
        // leaves both flags set.
        StopPreviews();
        PlayPreview(m_musicPreview, m_musicControl, kChannelMusic, m_musicPreviewPlaying);
    }
    else if (name == "UpdateVoiceOverVolume")
    {
        SetChannelFromSlider("voiceOverVolume", {kChannelVoice});
        StopPreviews();
        PlayPreview(m_voicePreview, m_voiceControl, kChannelVoice, m_voicePreviewPlaying);
    }
    else if (name == "playOnOverSfx")
    {
        PlayGuiSound("sfx_buttonrollover");
    }
    else if (name == "sfx_buttonpress")
    {
        PlayGuiSound("sfx_buttonpress");
    }
    else if (name == "playArrowButtonClickSfx")
    {
        PlayGuiSound("sfx_arrows");
    }
    else if (name == "openPopup")
    {
        PlayGuiSound("sfx_popupopen");
    }
    else if (name == "closePopup")
    {
        PlayGuiSound("sfx_popupclose");
    }
    else
    {
        Log("Unhandled flash callback! (%s)", name.GetCString());
    }
}

// Decides by the screen that is shown, not by one merely requested. On the main screen an open
// popup uses up the press: the request stays SCREEN_MAIN, equal to the shown screen, and nothing
// changes until the next Back resumes. Leaving the options this way discards the slider changes.
void PauseState::BackOrResume()
{
    PlayGuiSound("sfx_buttonpress");
    switch (m_shownScreen)
    {
    case SCREEN_MAIN:
        m_requestedScreen = CloseBackToMenuPopup() ? SCREEN_MAIN : SCREEN_RESUME;
        break;
    case SCREEN_OPTIONS:
        RestoreVolumes();
        m_requestedScreen = SCREEN_MAIN;
        break;
    default:
        m_requestedScreen = SCREEN_MAIN;
        break;
    }
}

bool PauseState::CloseBackToMenuPopup()
{
    bool open = false;
    // A variable that cannot be read counts as a closed popup, the same as one that is false.
    if (!m_movie->GetBool("isMenuPopUpOpen", open) || !open)
        return false;
    m_movie->CallMethod("closeBackToMenuPopUp");
    return true;
}

// Selects the first enabled hotspot from index 1 on, or 0 when there is none: with 1 disabled and
// 2 enabled the result is 2. The flag makes UpdateCursor carry the cursor there without a key
// press, unless the mouse moves first.
void PauseState::ResetHotspotSelection()
{
    m_reselectHotspot = true;
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    std::int32_t selection = 0;
    for (std::int32_t index = 1; index < hotspots.GetHotspotCount(); ++index)
    {
        if (hotspots.GetHotspotAt(index).enabled)
        {
            selection = index;
            break;
        }
    }
    hotspots.SetSelectedIndex(selection);
}

void PauseState::KeepVolumes()
{
    m_soundVolume = ChannelVolume(kChannelEffects);
    m_voiceOverVolume = ChannelVolume(kChannelVoice);
    m_musicVolume = ChannelVolume(kChannelMusic);
}

void PauseState::RestoreVolumes() const
{
    SetChannelVolume(kChannelEffects, m_soundVolume);
    SetChannelVolume(kChannelMusic, m_musicVolume);
    SetChannelVolume(kChannelVoice, m_voiceOverVolume);
    // KeepVolumes has no separate level for this channel, so it gets the one read from channel 0.
    SetChannelVolume(kChannelEffects2, m_soundVolume);
}

// The flags mean started and not stopped since; a preview that runs out by itself keeps its flag
// until this call.
void PauseState::StopPreviews()
{
    if (m_musicPreviewPlaying && m_musicControl != nullptr)
        m_musicControl->Stop();
    m_musicPreviewPlaying = false;
    if (m_voicePreviewPlaying && m_voiceControl != nullptr)
        m_voiceControl->Stop();
    m_voicePreviewPlaying = false;
}

// Plays the sample through a newly made control in place of the old one. The control is passed by
// reference so that the member follows the replacement and ReleasePreviews later releases the
// current one. If the sample or the new control is null, the playing flag is left untouched.
void PauseState::PlayPreview(SoundSampleData* sound, SoundControl*& control, std::int32_t channel, bool& playing)
{
    SoundEngine* engine = SoundEngine::GetInstance();
    if (sound == nullptr)
        return;
    if (control != nullptr)
        engine->ReleaseControl(&control);
    control = engine->CreateControl(sound, channel);
    if (control == nullptr)
        return;
    // The control itself runs at full level, which leaves the channel's volume, the one the slider
    // sets, to decide the loudness.
    control->SetVolume(1.0f);
    control->Play();
    playing = true;
}

void PauseState::SetChannelFromSlider(const char* slider, std::initializer_list<std::int32_t> channels) const
{
    float value = 0.0f;
    m_movie->GetFloat(slider, value);
    // The inverse of the percentages set for SCREEN_OPTIONS: a slider at 75 gives the channels
    // 0.75.
    for (const std::int32_t channel : channels)
        SetChannelVolume(channel, value * 0.01f);
}

// The application makes the four channels at start-up, before any menu can be paused.
float PauseState::ChannelVolume(std::int32_t channel)
{
    return SoundEngine::GetInstance()->FindChannel(channel)->GetVolume();
}

void PauseState::SetChannelVolume(std::int32_t channel, float volume)
{
    SoundEngine::GetInstance()->FindChannel(channel)->SetVolume(volume);
}

void PauseState::PlayGuiSound(const char* name)
{
    UiSoundManager::GetInstance()->PlaySound(name, 0.0f, 1);
}
