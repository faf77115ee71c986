#pragma once

#include "foundation/core/AsyncCaller.h"
#include "ui/base/UiBase.h"

#include <atomic>
#include <cstdint>
#include <vector>

class TextureImpl;
template <typename Impl>
class TextureBase;

// The screen before every minigame, "[CP]/Gui/menu/Pregame.swf": up to MAXIMUM_PICTURES pictures of
// the game ("[PFP]/Tutorials/<class name>_01.tga" and on, below "Move/" for the motion controller),
// substituted one after the other for the movie's bitmap "tutorialTexture" every PICTURE_TIME seconds,
// and three buttons: try out, start, and back to the menu. The minigame manager owns one: it loads it in
// the background while the minigame loads, prepares and shows it with the buttons disabled, enables
// them once the minigame is ready and reads the player's choice from the state.
//
//   TutorialScreen screen;
//   screen.LoadAsync();
//   ... once screen.GetState() == TutorialScreen::LOADED:
//   screen.Prepare(); screen.SetMinigame(3); screen.Show(); screen.PushCursor(); screen.TakeInput();
//   screen.UpdateTimer(dt);                  // every frame
//   ... screen.EnableButtons(); screen.Show(); screen.SetState(TutorialScreen::BUTTONS_ENABLED);
//   ... screen.GetState() == TutorialScreen::START_CHOSEN: screen.Unload(); ...
//
// The loader's thread writes the movie and the pictures and then publishes LOADED (release); the
// owner's thread reads them only after it has seen LOADED (acquire). A screen whose movie failed to load
// keeps its states and flags, and its movie operations do nothing.
class TutorialScreen : public UiBase
{
public:
    using Texture = TextureBase<TextureImpl>;

    static constexpr const char* MOVIE_PATH = "[CP]/Gui/menu/Pregame.swf";
    static constexpr const char* PICTURE_PATH_FORMAT = "[PFP]/Tutorials/%s%s_%02i.tga";
    static constexpr const char* MOVE_FOLDER = "Move/";
    // The first picture's path as the missing-pictures message names it, for every input platform.
    static constexpr const char* FIRST_PICTURE_FORMAT = "[PFP]/Tutorials/%s_01.tga";
    static constexpr const char* PICTURE_NAME = "tutorialTexture";
    static constexpr const char* LOADER_NAME = "TutorialScreen Async Caller";
    static constexpr std::int32_t MAXIMUM_PICTURES = 5;
    static constexpr float PICTURE_TIME = 2.0f;
    static constexpr std::int32_t DRAW_ORDER = 999;
    // The hotspot selected when the screen takes input.
    static constexpr std::int32_t FIRST_SELECTED_HOTSPOT = 1;

    enum State : std::int32_t
    {
        NOT_LOADED = 0,
        LOADING = 1,
        LOADED = 2,
        BUTTONS_DISABLED = 3,
        BUTTONS_ENABLED = 4,
        START_CHOSEN = 5,
        TRYOUT_CHOSEN = 6,
        BACK_CHOSEN = 7,
    };

    TutorialScreen();
    // Waits for a load that still runs, then unloads.
    ~TutorialScreen() override;

    // LOADING, and the movie and the pictures load on the loader's thread; then LOADED. Does nothing
    // while a load runs.
    void LoadAsync();
    // Places the movie (whole screen, DRAW_ORDER), shows the first picture, calls "Init" and disables
    // the buttons; BUTTONS_DISABLED. The run's transcript notes the game's pictures found
    // ("tutorial pictures <class> <count>", 0 when the placeholder stands in).
    virtual void Prepare();
    // Gives the pictures back and unloads the movie, then forgets the hotspots.
    virtual void Unload();

    // Hides the screen, empties the hotspot manager's own list, clears its active element and sends the
    // number; when Flash input is off, the screen takes input as TakeInput does.
    void SetMinigame(std::int32_t number);
    void EnableButtons();
    void DisableButtons();
    void SetMenuPopupShown(bool shown);

    // Shown and navigated; the cursor is to be placed again.
    void Show();
    // Hidden and navigated no more.
    void HideScreen();

    // Remembers the Flash input flag, switches input on and navigates the screen from hotspot 1.
    void TakeInput();
    // Puts the remembered input flag back.
    void RestoreInput();
    void PushCursor();
    void PopCursor();

    // From BUTTONS_DISABLED on: the next picture every PICTURE_TIME seconds (with two or more), and the
    // pending refresh of the movie.
    void UpdateTimer(float dt);
    void CloseBackToMenuPopup();
    // True when the hotspot manager's selection is not one of this screen's hotspots, so one is to be picked.
    bool IsSelectionOutside() const;
    // The number, the flags and the state back to their start.
    void Reset();

    State GetState() const { return m_state.load(std::memory_order_acquire); }
    void SetState(State state) { m_state.store(state, std::memory_order_release); }
    bool IsCursorPlaced() const { return m_cursorPlaced; }
    void SetCursorPlaced(bool placed) { m_cursorPlaced = placed; }
    bool AreButtonsDisabled() const { return m_buttonsDisabled; }
    std::int32_t GetMinigameNumber() const { return m_minigameNumber; }
    // Read them once the state has reached LOADED.
    const std::vector<Texture*>& GetPictures() const { return m_pictures; }
    std::int32_t GetCurrentPicture() const { return m_currentPicture; }

    // The screen's own messages; the hotspot commands as every element has them.
    void OnFlashCallback(const String& message) override;
    // Steps go to the nearest hotspot in the direction, as the directional search does.
    std::int32_t NextHotspot(std::int32_t index, std::int32_t direction) const override;
    // The screen refreshes its movie in UpdateTimer.
    void Update() override {}

private:
    // The loading job (on the loader's thread).
    void Load(void*);
    void TakeInputWhenDisabled();
    void ShowPicture();
    void ReleasePictures();

    std::int32_t m_minigameNumber = 0;
    bool m_refreshPending = false;
    bool m_buttonsDisabled = false;
    bool m_savedInputEnabled = false;
    bool m_cursorPlaced = false;
    std::atomic<State> m_state = NOT_LOADED;
    std::vector<Texture*> m_pictures;
    // The pictures of the game found (the placeholder apart).
    std::int32_t m_picturesFound = 0;
    std::int32_t m_currentPicture = 0;
    float m_timer = 0.0f;
    // Taken when the load starts.
    String m_className;
    std::int32_t m_platform = 0;
    // Last: destroyed first, so a running load ends before the pictures go.
    AsyncCaller m_loader;
};
