#include "ui/screens/TutorialScreen.h"

#include "audio/effects/UiSoundManager.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/diagnostics/Transcript.h"
#include "render/textures/TextureManager.h"
#include "ui/UiTextures.h"
#include "ui/base/HotspotManager.h"
#include "ui/cursor/FlashCursor.h"
#include "ui/flash/FlashFile.h"
#include "ui/game/UiMiniGames.h"
#include "ui/screens/TutorialPages.h"

#include <cstddef>

namespace
{
constexpr const char* PLATFORM_VARIABLE = "platform";
constexpr const char16_t* PLATFORM_WORD = u"pc";
constexpr const char* MINIGAME_VARIABLE = "currentMinigame";
constexpr const char* BUTTON_VARIABLES[] = {"tryoutButtonEnabled", "startButtonEnabled", "exitButtonEnabled"};
constexpr const char* MENU_POPUP_VARIABLE = "showMenuPopup";
constexpr const char* POPUP_OPEN_VARIABLE = "isBackToMenuPopUpOpen";
constexpr const char* TUTORIAL_SCREEN_UPDATE_MENU_FUNCTION = "UpdateMenuElement";
constexpr const char* REPLACE_TEXTURE_METHOD = "replaceTexture";
constexpr const char* REMOVE_TEXTURE_METHOD = "removeTexture";
constexpr const char* CLOSE_POPUP_METHOD = "closeBackToMenuPopUp";

constexpr const char* TUTORIAL_SCREEN_PRESS_SOUND = "sfx_buttonpress";
constexpr const char* TUTORIAL_SCREEN_OVER_SOUND = "sfx_buttonrollover";
constexpr const char* TUTORIAL_SCREEN_POPUP_OPEN_SOUND = "sfx_popupopen";
constexpr const char* TUTORIAL_SCREEN_POPUP_CLOSE_SOUND = "sfx_popupclose";
constexpr const char* HOTSPOT_COMMANDS[] = {"RegisterHotspot:", "EnableHotspot:", "DisableHotspot:"};

// The screen's messages, as exact texts: the sound each plays and, for the buttons, the choice.
struct ScreenMessage
{
    const char* text;
    const char* sound;
    bool chooses;
    TutorialScreen::State choice;
    // The sound plays before the choice is made (the back button), else after it.
    bool soundFirst;
};

constexpr ScreenMessage SCREEN_MESSAGES[] = {
    {"triggerTryout", TUTORIAL_SCREEN_PRESS_SOUND, true, TutorialScreen::TRYOUT_CHOSEN, false},
    {"triggerStart", TUTORIAL_SCREEN_PRESS_SOUND, true, TutorialScreen::START_CHOSEN, false},
    {"triggerBack", TUTORIAL_SCREEN_PRESS_SOUND, true, TutorialScreen::BACK_CHOSEN, true},
    {"playOnOverSfx", TUTORIAL_SCREEN_OVER_SOUND, false, {}, false},
    {"playClickSfx", TUTORIAL_SCREEN_PRESS_SOUND, false, {}, false},
    {"openPopup", TUTORIAL_SCREEN_POPUP_OPEN_SOUND, false, {}, false},
    {"closePopup", TUTORIAL_SCREEN_POPUP_CLOSE_SOUND, false, {}, false},
};

void TutorialScreenPlayGuiSound(const char* name)
{
    UiSoundManager::GetInstance()->PlaySound(name, 0.0f, 1);
}

String PicturePath(std::int32_t platform, const String& className, std::int32_t number)
{
    const char* folder = platform == TutorialPages::MOVE_PLATFORM ? TutorialScreen::MOVE_FOLDER : "";
    return String::Format(TutorialScreen::PICTURE_PATH_FORMAT, folder, className.GetCString(), number);
}
} // namespace

TutorialScreen::TutorialScreen() : m_loader(String(LOADER_NAME))
{
    m_pictures.reserve(MAXIMUM_PICTURES);
}

TutorialScreen::~TutorialScreen()
{
    m_loader.Stop();
    Unload();
}

void TutorialScreen::LoadAsync()
{
    // A second load over a running one would load a second movie over the first, which nothing would
    // then unload, and append the pictures twice.
    if (!m_loader.IsIdle())
        return;
    // The minigame manager's values belong to the main thread, which may change them while the worker
    // runs: they are read here, before the worker starts, not on the worker.
    const UiMiniGames& games = UiMiniGames::Current();
    m_className = games.GetCurrentClassName();
    m_platform = games.GetInputPlatform();
    m_state.store(LOADING, std::memory_order_relaxed);
    m_loader.Call(AsyncCall(this, &TutorialScreen::Load), nullptr);
}

void TutorialScreen::Load(void*)
{
    LoadMovie(String(MOVIE_PATH));
    TextureManager& textures = *TextureManager::GetInstance();
    for (std::int32_t number = 1; number <= MAXIMUM_PICTURES; ++number)
    {
        const String path = PicturePath(m_platform, m_className, number);
        if (!textures.TextureExists(path))
            break;
        Log("Load Tutorial Texture: %s", path.GetCString());
        m_pictures.push_back(LoadUiTexture(path.GetCString(), false));
    }
    m_picturesFound = static_cast<std::int32_t>(m_pictures.size());
    if (m_pictures.empty())
    {
        m_pictures.push_back(textures.GetMissingTexture());
        // Data problems reach standard error as well as the log.
        LogDataProblem("Cannot find tutorial textures! There has to be at least 1 image!!! (%s)",
            String::Format(FIRST_PICTURE_FORMAT, m_className.GetCString()).GetCString());
    }
    m_state.store(LOADED, std::memory_order_release);
}

// The screen takes its movie's messages from here on; the hidden movie sends none while it waits to be
// prepared, as only shown movies are ticked.
void TutorialScreen::Prepare()
{
    // How many of the game's pictures the screen shows (0: the placeholder), recorded in the transcript,
    // this headless port's stand-in for the screen (Transcript.h); it changes nothing in the game.
    Transcript::Record("tutorial pictures %s %d", m_className.GetCString(), m_picturesFound);
    SetPosition(0, 0);
    SetSize(0, 0);
    SetDrawOrder(DRAW_ORDER);
    RegisterFlashCallback();
    if (FlashFile* movie = GetMovie())
        FlashFile::SetWideChars(movie, PLATFORM_VARIABLE, PLATFORM_WORD);
    m_currentPicture = 0;
    ShowPicture();
    m_timer = 0.0f;
    CallMethod(REPLACE_TEXTURE_METHOD);
    CallFunction(INIT_FUNCTION);
    DisableButtons();
    SetState(BUTTONS_DISABLED);
}

void TutorialScreen::Unload()
{
    if (HasMovie())
    {
        CallMethod(REMOVE_TEXTURE_METHOD);
        FlashFile::UnmapTexture(PICTURE_NAME);
    }
    // The pictures are given back also when the movie failed to load: the loader reads them whether or
    // not the movie came, so they would otherwise never be freed and the next load would add its own.
    ReleasePictures();
    ReleaseMovie();
    ClearHotspots();
}

void TutorialScreen::SetMinigame(std::int32_t number)
{
    SetVisible(false);
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    hotspots.ClearHotspots();
    hotspots.SetActiveElement(nullptr);
    m_minigameNumber = number;
    SetInt(MINIGAME_VARIABLE, number);
    m_refreshPending = true;
    TakeInputWhenDisabled();
}

void TutorialScreen::EnableButtons()
{
    for (const char* button : BUTTON_VARIABLES)
        SetBool(button, true);
    m_buttonsDisabled = false;
    m_refreshPending = true;
    TakeInputWhenDisabled();
}

void TutorialScreen::DisableButtons()
{
    for (const char* button : BUTTON_VARIABLES)
        SetBool(button, false);
    m_buttonsDisabled = true;
    m_refreshPending = true;
}

void TutorialScreen::SetMenuPopupShown(bool shown)
{
    SetBool(MENU_POPUP_VARIABLE, shown);
}

void TutorialScreen::Show()
{
    SetVisible(true);
    HotspotManager::GetInstance()->SetActiveElement(this);
    m_cursorPlaced = false;
}

void TutorialScreen::HideScreen()
{
    SetVisible(false);
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    hotspots.ClearHotspots();
    hotspots.SetActiveElement(nullptr);
}

void TutorialScreen::TakeInput()
{
    m_savedInputEnabled = FlashFile::IsInputEnabled();
    FlashFile::SetInputEnabled(true);
    FlashFile::SortByDrawOrder();
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    hotspots.SetActiveElement(this);
    hotspots.SetSelectedIndex(FIRST_SELECTED_HOTSPOT);
}

void TutorialScreen::TakeInputWhenDisabled()
{
    if (!FlashFile::IsInputEnabled())
        TakeInput();
}

void TutorialScreen::RestoreInput()
{
    FlashFile::SetInputEnabled(m_savedInputEnabled);
    m_savedInputEnabled = true;
}

void TutorialScreen::PushCursor()
{
    FlashCursor::PushCursorType(FlashCursor::DEFAULT);
}

void TutorialScreen::PopCursor()
{
    FlashCursor::PopCursorType();
}

void TutorialScreen::UpdateTimer(float dt)
{
    if (GetState() < BUTTONS_DISABLED)
        return;
    m_timer += dt;
    if (m_timer >= PICTURE_TIME && m_pictures.size() >= 2)
    {
        m_currentPicture = (m_currentPicture + 1) % static_cast<std::int32_t>(m_pictures.size());
        ShowPicture();
        m_timer -= PICTURE_TIME;
        CallMethod(REPLACE_TEXTURE_METHOD);
    }
    if (m_refreshPending)
    {
        FlashFile::SortByDrawOrder();
        SetInt(MINIGAME_VARIABLE, m_minigameNumber);
        CallFunction(TUTORIAL_SCREEN_UPDATE_MENU_FUNCTION);
        m_refreshPending = false;
    }
}

void TutorialScreen::CloseBackToMenuPopup()
{
    bool open = false;
    if (GetBool(POPUP_OPEN_VARIABLE, open) && open)
        CallMethod(CLOSE_POPUP_METHOD);
}

bool TutorialScreen::IsSelectionOutside() const
{
    const std::int32_t selected = HotspotManager::GetInstance()->GetSelectedIndex();
    return selected < 0 || selected >= GetHotspotCount();
}

void TutorialScreen::Reset()
{
    m_minigameNumber = 0;
    m_refreshPending = false;
    m_buttonsDisabled = false;
    m_savedInputEnabled = false;
    m_cursorPlaced = false;
    SetState(NOT_LOADED);
}

void TutorialScreen::OnFlashCallback(const String& message)
{
    for (const ScreenMessage& known : SCREEN_MESSAGES)
    {
        if (message.Compare(known.text) != 0)
            continue;
        if (known.soundFirst)
            TutorialScreenPlayGuiSound(known.sound);
        if (known.chooses)
            SetState(known.choice);
        if (!known.soundFirst)
            TutorialScreenPlayGuiSound(known.sound);
        return;
    }
    for (const char* command : HOTSPOT_COMMANDS)
    {
        if (message.StartsWith(command))
        {
            HandleCommonCallback(message);
            return;
        }
    }
    Log("Unhandled Flash Callback: %s!!!!!!!!", message.GetCString());
}

std::int32_t TutorialScreen::NextHotspot(std::int32_t index, std::int32_t direction) const
{
    return HotspotInDirection(index, direction);
}

void TutorialScreen::ShowPicture()
{
    if (!HasMovie() || m_pictures.empty())
        return;
    FlashFile::SubstituteTexture(PICTURE_NAME, m_pictures[static_cast<std::size_t>(m_currentPicture)]);
}

void TutorialScreen::ReleasePictures()
{
    for (Texture*& picture : m_pictures)
        ReleaseUiTexture(picture);
    m_pictures.clear();
    m_picturesFound = 0;
}
