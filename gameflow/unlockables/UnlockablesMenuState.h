#pragma once

#include "app/gamestates/GameState.h"
#include "foundation/core/CriticalSection.h"
#include "foundation/text/String.h"
#include "gameflow/unlockables/UnlockablesInfo.h"

#include <cstdint>
#include <memory>
#include <vector>

class SoundControl;
class SoundSampleData;
class TextureImpl;
class UiBase;
template <typename Impl>
class TextureBase;

// The shop: with the active profile's cash the player unlocks minigames, outfits, artwork, facts, audio
// clips and photos, looks at the bought pictures full-screen and listens to the clips. Three movies over
// the menu background make its screens: the categories, the item grid of one category (with its popup
// and the facts popup) and the full-screen picture viewer. The main menu pushes it; it pops itself when
// the player leaves, and saves in Shutdown when something was bought.
//
// The movies' callbacks only queue {movie, name} under one process-wide lock (they come from whichever
// thread ticks the movies); Update handles them on the main thread. A purchase is checked against the
// price table, the cash and the unlock record before anything changes.
//
//   stack.QueuePush(new GameStateParameters(UnlockablesMenuState::STATE_NAME));
class UnlockablesMenuState : public GameState
{
public:
    using Texture = TextureBase<TextureImpl>;

    static constexpr const char* STATE_NAME = "UnlockablesMenuState";
    static constexpr const char* BACKGROUND_MOVIE = "[CP]/Gui/menu/Background.swf";
    static constexpr const char* CATEGORIES_MOVIE = "[CP]/Gui/menu/UnlockablesCategories.swf";
    static constexpr const char* DETAILS_MOVIE = "[CP]/Gui/menu/UnlockablesDetails.swf";
    static constexpr const char* FULLSCREEN_MOVIE = "[CP]/Gui/menu/UnlockablesFullscreen.swf";
    static constexpr const char* PICTURE_BITMAP = "artwork-texture";
    static constexpr const char* MENU_MUSIC = "menu";
    static constexpr std::int32_t CLIP_CHANNEL = 0;

    enum Screen : std::int32_t
    {
        SCREEN_CATEGORIES = 0,
        SCREEN_DETAILS = 1,
        SCREEN_VIEWER = 2,
        SCREEN_FACTS = 3,
    };
    enum Category : std::int32_t
    {
        CATEGORY_MINIGAMES = 0,
        CATEGORY_OUTFITS = 1,
        CATEGORY_ARTWORK = 2,
        CATEGORY_FACTS = 3,
        CATEGORY_CLIPS = 4,
        CATEGORY_PHOTOS = 5,
    };

    UnlockablesMenuState();
    ~UnlockablesMenuState() override;

    String GetName() const override { return STATE_NAME; }
    void Initialize(GameStateParameters& parameters) override;
    // Loads the movies and the price table (on the stack's loader thread).
    void Load(GameStateParameters& parameters) override;
    // The hotspot work, on the main thread: the menu below uses the hotspot manager until now.
    void OnLoaded(GameStateParameters& parameters) override;
    void Shutdown() override;
    void Update(float dt, bool isTop) override;
    void PrepareRender() override {}
    void Render() override {}

    void ProcessCallbacks();
    void UpdateDetails();
    void SelectCategory(std::int32_t category);
    void BackToCategories();
    // False, with a log line, for an item outside the table, one already unlocked or one dearer than the
    // cash.
    bool Buy(std::int32_t category, std::int32_t item);
    std::int32_t NextUnlockedItem(std::int32_t item, std::int32_t step) const;
    void LoadPicture(std::int32_t item);
    void CloseViewer();
    void CloseFacts();
    void StartClip();
    void StopClip();
    void Leave();
    // The back action of the current screen, with the button sound.
    void Back();

    std::int32_t GetScreen() const { return m_screen; }
    std::int32_t GetCategory() const { return m_category; }
    std::int32_t GetItem() const { return m_item; }
    bool IsPopupOpen() const { return m_popupOpen; }
    bool IsPictureLoading() const { return m_pictureLoading; }
    bool IsClipLoading() const { return m_clipLoading; }
    bool HasClip() const { return m_clipControl != nullptr; }
    bool WantsSaveOnExit() const { return m_saveOnExit; }
    bool IsLeaving() const;
    const UnlockablesInfo* GetInfo() const { return m_info.get(); }
    UiBase* GetCategoriesMovie() const { return m_categories.get(); }
    UiBase* GetDetailsMovie() const { return m_details.get(); }
    UiBase* GetFullscreenMovie() const { return m_fullscreen.get(); }
    Texture* GetShownPicture() const { return m_shownPicture; }

private:
    struct PendingCallback
    {
        UiBase* movie;
        String name;
    };

    void OnCategoriesCallback(const String& name);
    void OnDetailsCallback(const String& name);
    void OnFullscreenCallback(const String& name);
    void Queue(UiBase* movie, const String& name);

    // Each answers true when the rest of the frame's callbacks is to be dropped.
    bool HandleCategoriesCallback(const String& name);
    bool HandleDetailsCallback(const String& name);
    bool HandleFactsCallback(const String& name);
    bool HandleViewerCallback(const String& name);
    // The item of a numbered callback ("buyItem3" is item 2): -1, with a log line, when the number is
    // missing or names no item of the current category.
    std::int32_t ItemOf(const String& name, const char* prefix) const;
    UiBase* CurrentMovie() const;

    void OpenViewer(std::int32_t item);
    void TriggerItem(std::int32_t item);
    void UpdateClip();
    // Starts the menu music again when a clip stopped it; music still playing is not asked again.
    void ResumeMenuMusic();
    void UpdatePicture();
    void UpdateCursor();
    // Makes the element the active hotspot element with the selection.
    void Activate(UiBase* element, std::int32_t selection);
    void InjectAtCursor() const;
    // The details are sent again in the next update.
    void RequestRefresh();
    std::int32_t ButtonIndexOffset() const;
    std::int32_t ReadInt(const char* name) const;
    void ReleasePictures();
    void ReleaseLoadingClip();

    std::unique_ptr<UiBase> m_categories;
    std::unique_ptr<UiBase> m_details;
    std::unique_ptr<UiBase> m_fullscreen;
    std::unique_ptr<UiBase> m_background;
    std::int32_t m_cursorX = 0;
    std::int32_t m_cursorY = 0;
    std::int32_t m_screen = SCREEN_CATEGORIES;
    std::int32_t m_category = 0;
    std::int32_t m_item = 0;
    std::int32_t m_currentItemId = 0;
    std::int32_t m_active = 0;
    bool m_saveOnExit = false;
    bool m_refresh = false;
    bool m_pictureLoading = false;
    Texture* m_shownPicture = nullptr;
    Texture* m_loadingPicture = nullptr;
    bool m_clipLoading = false;
    SoundSampleData* m_clipSound = nullptr;
    SoundControl* m_clipControl = nullptr;
    SoundSampleData* m_loadingClip = nullptr;
    // Set when a clip stops the menu music, cleared when the music is asked to start again.
    bool m_musicStoppedForClip = false;
    std::vector<PendingCallback> m_pendingCallbacks;
    std::unique_ptr<UnlockablesInfo> m_info;
    bool m_popupOpen = false;
};

// The one lock around the shop's callback queue, its leave and refresh flags and its picture swap.
CriticalSection& UnlockablesMenuLock();
