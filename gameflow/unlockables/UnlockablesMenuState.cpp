/*
 * Runs the shop, where the player spends cash on unlockable items and opens pictures, sound clips
 * and facts. Load creates four Flash movies and the price table; from then on m_screen decides
 * which movie is current and which handler gets a callback. The movies' callbacks are only queued
 * when they arrive, and Update works through the queue at the end of its frame. Purchases change
 * the current save data at once, but the save is made in Shutdown. One lock guards the queue, the
 * flags and the pictures, and movies must be called without holding it.
 */
#include "gameflow/unlockables/UnlockablesMenuState.h"

#include "audio/effects/UiSoundManager.h"
#include "audio/engine/SoundControl.h"
#include "audio/engine/SoundEngine.h"
#include "audio/engine/SoundSampleData.h"
#include "audio/music/MusicManager.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/Factory.h"
#include "app/gamestates/GameStateStack.h"
#include "foundation/diagnostics/Log.h"
#include "gameflow/save/SaveGame.h"
#include "gameflow/save/ZMK3SaveData.h"
#include "input/InputController.h"
#include "input/mappers/GameInputIds.h"
#include "minigames/framework/assets/AssetLoader.h"
#include "render/device/LockScope.h"
#include "render/cameras/OrthogonalCamera.h"
#include "render/device/TextureBase.h"
#include "ui/base/HotspotManager.h"
#include "ui/base/UiBase.h"
#include "ui/cursor/FlashCursor.h"
#include "ui/flash/FlashFile.h"

#include <array>
#include <cstdlib>
#include <utility>

FACTORY_REGISTER(GameState, UnlockablesMenuState);

namespace
{
constexpr const char* kUpdateMenuElement = "UpdateMenuElement";
constexpr const char* kButtonPress = "sfx_buttonpress";
constexpr const char* kUnlockSound = "sfx_unlock";
// The movies' directions in the order the cursor asks them: up, down, left, right.
constexpr std::array<std::uint32_t, 4> kShopDirections = {GameInputIds::MENU_UP, GameInputIds::MENU_DOWN,
                                                          GameInputIds::MENU_LEFT, GameInputIds::MENU_RIGHT};

void PlayShopSound(const char* name)
{
    UiSoundManager::GetInstance()->PlaySound(name, 0.0f, 1);
}

// Callers compare keys, buttons and pointer movement with 0, and read POINTER_X and POINTER_Y as
// coordinates.
float ShopInput(std::uint32_t id)
{
    return InputController::GetInstance()->GetValue(id, -1, 0);
}

bool IsName(const String& name, const char* expected)
{
    return name.CompareNoCase(expected) == 0;
}

// The length is compared first, so a name shorter than the prefix is refused. A bare "buyItem"
// does match "buyItem"; NumberedIndex then turns it down for having no number.
bool HasPrefix(const String& name, const char* prefix)
{
    const String start(prefix);
    return name.GetLength() >= start.GetLength() && name.Left(start.GetLength()).CompareNoCase(prefix) == 0;
}

// The index (from 0) of a numbered callback ("buyItem3" is 2), read as "%d" after the prefix; -1 when
// there is no number or it is not 1 to count. The number comes from the movie, outside input, and
// indexes tables of count entries: a number outside them would read past their ends.
std::int32_t NumberedIndex(const String& name, const char* prefix, std::int32_t count)
{
    const String digits = name.Mid(String(prefix).GetLength());
    char* end = nullptr;
    // Reading stops at the first character that is no digit, so "buyItem3x" also gives 2. A number
    // too large for a long comes back as the largest long, which is above count and is refused
    // like any other.
    const long number = std::strtol(digits.GetCString(), &end, 10);
    if (end == digits.GetCString() || number < 1 || number > count)
        return -1;
    return static_cast<std::int32_t>(number) - 1;
}

// The movie's callbacks go to the shop's queue (a movie that did not load sends none).
void ListenTo(UiBase& movie, const FlashFile::Callback& callback)
{
    if (movie.HasMovie())
        FlashFile::RegisterCallback(movie.GetMovie(), callback);
}

template <typename Handle>
AssetLoadState LoadStateOf(const Handle* handle)
{
    return AssetLoader::GetInstance()->GetLoadState(handle);
}
} // namespace

// Made at its first use, not by a static initialiser: C++ leaves open the order in which files' statics
// are made, and a menu made by another file's static initialiser would otherwise enter a lock not
// yet built; the first use itself is thread-safe.
CriticalSection& UnlockablesMenuLock()
{
    static CriticalSection lock;
    return lock;
}

UnlockablesMenuState::UnlockablesMenuState() = default;

UnlockablesMenuState::~UnlockablesMenuState() = default;

void UnlockablesMenuState::Initialize(GameStateParameters& /*parameters*/)
{
    // Stays 1 until Leave sets it to 0, which Update learns through IsLeaving.
    m_active = 1;
    HotspotManager::GetInstance()->SetSelectedIndex(0);
}

void UnlockablesMenuState::Load(GameStateParameters& /*parameters*/)
{
    m_background = std::make_unique<UiBase>();
    m_background->Init(BACKGROUND_MOVIE, true, true);
    m_categories = std::make_unique<UiBase>();
    m_categories->Init(CATEGORIES_MOVIE, true, true);
    m_details = std::make_unique<UiBase>();
    m_details->Init(DETAILS_MOVIE, true, true);
    m_fullscreen = std::make_unique<UiBase>();
    m_fullscreen->Init(FULLSCREEN_MOVIE, true, true);
    // Registered once all four movies exist, because each handler puts its own movie's pointer in
    // the queue. The background movie gets no handler.
    ListenTo(*m_details, FlashFile::Callback(this, &UnlockablesMenuState::OnDetailsCallback));
    ListenTo(*m_fullscreen, FlashFile::Callback(this, &UnlockablesMenuState::OnFullscreenCallback));
    ListenTo(*m_categories, FlashFile::Callback(this, &UnlockablesMenuState::OnCategoriesCallback));
    // The details and the viewer start hidden, leaving the category movie over the background;
    // SelectCategory and OpenViewer show them later.
    m_details->SetVisible(false);
    m_fullscreen->SetVisible(false);

    m_info = std::make_unique<UnlockablesInfo>();
    CastManager& casts = *CastManager::GetInstance();
    Cast* cast = casts.GetOrCreateCast(UnlockablesInfo::CAST_NAME, 1);
    cast->SetFileName(UnlockablesInfo::FILE_PATH);
    // The table must be a member of the cast before LoadCast runs, or the file's prices would have
    // no object to go into.
    cast->CreateMember(m_info.get(), 1);
    casts.LoadCast(UnlockablesInfo::CAST_NAME);
    FlashCursor::PushCursorType(FlashCursor::DEFAULT);
}

void UnlockablesMenuState::OnLoaded(GameStateParameters& /*parameters*/)
{
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    hotspots.ClearHotspots();
    hotspots.SetActiveElement(m_categories.get());
    // Sends something only on the details and viewer screens; on the category screen it does
    // nothing.
    UpdateDetails();
}

void UnlockablesMenuState::Shutdown()
{
    // Buy sets this flag, so a visit with several purchases saves once and a visit without any
    // does not save here.
    if (m_saveOnExit)
    {
        m_saveOnExit = false;
        SaveGame::SaveCurrent();
    }
    ReleasePictures();
    StopClip();
    ReleaseLoadingClip();
    m_background.reset();
    m_fullscreen.reset();
    m_details.reset();
    m_categories.reset();
    // The cast was given a plain pointer to the table, so the cast is removed before the table is
    // destroyed.
    CastManager::GetInstance()->RemoveCast(String(UnlockablesInfo::CAST_NAME));
    m_info.reset();
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    hotspots.ClearHotspots();
    hotspots.SetActiveElement(nullptr);
    FlashCursor::PopCursorType();
}

// One frame goes in a fixed order: finished loads and requested refreshes first, then the movies,
// then leaving, then input, and the queued callbacks last. A callback the movie raises during the
// mouse injection is therefore handled in the same frame.
void UnlockablesMenuState::Update(float dt, bool isTop)
{
    // Under another state the shop stands still: callbacks that arrive meanwhile stay queued until
    // it is on top again.
    if (!isTop)
        return;
    UpdateClip();
    if (OrthogonalCamera* camera = GetOrthogonalCamera())
        camera->Update(dt);
    UpdatePicture();
    m_background->Update();
    CurrentMovie()->Update();
    if (IsLeaving())
    {
        // While a save is under way the frame ends here, so a shop that is leaving takes no more
        // input or callbacks, and the check is repeated on the next frame.
        if (!SaveGame::IsIdle())
            return;
        // Outside the shop's lock, as every call of a movie: its callbacks take that lock under the Flash
        // lock.
        FlashFile::Hide(m_categories->GetMovie());
        GetStack()->QueuePop(this);
    }
    UpdateCursor();
    if (ShopInput(GameInputIds::MENU_BACK) != 0.0f)
        Back();
    const bool press = ShopInput(GameInputIds::POINTER_CLICK) != 0.0f;
    const bool release = ShopInput(GameInputIds::POINTER_CLICK_END) != 0.0f;
    // Set from the same coordinates as the injected mouse input below, so the drawn cursor and the
    // movie agree on where a click lands.
    FlashCursor::SetPosition(m_cursorX, m_cursorY);
    FlashFile::InjectMouseInput(press, release, static_cast<float>(m_cursorX), static_cast<float>(m_cursorY));
    ProcessCallbacks();
}

// Follows a clip through its two stages. While it loads, each frame only asks the loader for its
// state; once it has a control, any state other than PLAYING counts as the end, which frees the
// clip and brings the menu music back.
void UnlockablesMenuState::UpdateClip()
{
    if (m_clipLoading)
    {
        const AssetLoadState state = LoadStateOf(m_loadingClip);
        if (state == AssetLoadState::Pending)
            return;
        m_clipLoading = false;
        // A clip whose file is missing or damaged has no sample to play, so none is started. Music that an
        // earlier clip stopped comes back, so that the shop does not fall silent; music still playing is
        // left as it is.
        if (state == AssetLoadState::Failed || !m_loadingClip->IsLoaded())
        {
            Log("UnlockablesMenuState: the clip '%s' did not load", m_loadingClip->GetName().GetCString());
            ReleaseLoadingClip();
            ResumeMenuMusic();
            return;
        }
        // The reference taken by the request moves along with the pointer, so there is no
        // AddReference here; StopClip gives it back. TriggerItem called StopClip before making the
        // request, so m_clipSound holds nothing that could be lost.
        m_clipSound = m_loadingClip;
        m_loadingClip = nullptr;
        StartClip();
    }
    else if (m_clipControl != nullptr && m_clipControl->GetState() != SoundControl::PLAYING)
    {
        StopClip();
        ResumeMenuMusic();
    }
}

void UnlockablesMenuState::UpdatePicture()
{
    // The shop's lock guards the flags and the pictures; the movies are called outside it, since their
    // callbacks take it under the Flash lock.
    bool refresh = false;
    // These carry the pointers out of the locked block, so that the movie calls and the release
    // below can happen without the lock.
    Texture* loaded = nullptr;
    Texture* replaced = nullptr;
    {
        LockScope hold(UnlockablesMenuLock());
        // Reading and clearing are one step under the lock, so a request that comes in afterwards
        // sets the flag anew and is served on the next frame.
        refresh = std::exchange(m_refresh, false);
        // A picture that never loads keeps the viewer waiting; the back key still closes it (Back).
        if (m_pictureLoading && LoadStateOf(m_loadingPicture) == AssetLoadState::Settled)
        {
            m_pictureLoading = false;
            replaced = m_shownPicture;
            m_shownPicture = loaded = m_loadingPicture;
            m_loadingPicture = nullptr;
        }
    }
    if (refresh)
        UpdateDetails();
    // The bitmap is unmapped before the replaced picture is released, so it is not left pointing
    // at a texture already given back. The new picture is mapped after that, and ReplaceTexture is
    // called once the mapping stands.
    if (loaded != nullptr)
        FlashFile::UnmapTexture(PICTURE_BITMAP);
    if (replaced != nullptr)
        replaced->Release();
    if (loaded == nullptr)
        return;
    FlashFile::SubstituteTexture(PICTURE_BITMAP, loaded);
    m_fullscreen->CallFunction("ReplaceTexture");
}

// Pointer movement takes precedence over the direction keys. Without movement, the first active
// direction in the order of kShopDirections moves the hotspot selection, and the cursor jumps to
// the selected hotspot; with up and left held together, only up counts. If neither applies, the
// cursor stays where it is.
void UnlockablesMenuState::UpdateCursor()
{
    if (ShopInput(GameInputIds::POINTER_DELTA_X) != 0.0f || ShopInput(GameInputIds::POINTER_DELTA_Y) != 0.0f)
    {
        m_cursorX = static_cast<std::int32_t>(ShopInput(GameInputIds::POINTER_X));
        m_cursorY = static_cast<std::int32_t>(ShopInput(GameInputIds::POINTER_Y));
        return;
    }
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    if (hotspots.GetEnabledHotspotCount() == 0)
        return;
    for (std::int32_t direction = 0; direction < static_cast<std::int32_t>(kShopDirections.size()); ++direction)
    {
        if (ShopInput(kShopDirections[static_cast<std::size_t>(direction)]) == 0.0f)
            continue;
        // The direction is the index in kShopDirections (0 up, 1 down, 2 left, 3 right), so the
        // order of that table must match what MoveSelection expects.
        hotspots.MoveSelection(direction, true);
        const Hotspot selected = hotspots.GetHotspot(false);
        m_cursorX = selected.x;
        m_cursorY = selected.y;
        return;
    }
}

// Answers the back key according to the screen. For an open popup or the facts only the movie is
// told to close: m_popupOpen and m_screen change later, when its "closePopup" callback has come
// through the queue. The category list, the details without a popup and the viewer are left
// directly.
void UnlockablesMenuState::Back()
{
    switch (m_screen)
    {
    case SCREEN_CATEGORIES:
        Leave();
        break;
    case SCREEN_DETAILS:
        if (m_popupOpen)
            m_details->CallFunction("ClosePopup");
        else
            BackToCategories();
        break;
    case SCREEN_VIEWER:
        CloseViewer();
        break;
    default:
        m_details->CallFunction("CloseFactsPopup");
        break;
    }
    PlayShopSound(kButtonPress);
}

void UnlockablesMenuState::OnCategoriesCallback(const String& name)
{
    Queue(m_categories.get(), name);
}

void UnlockablesMenuState::OnDetailsCallback(const String& name)
{
    Queue(m_details.get(), name);
}

void UnlockablesMenuState::OnFullscreenCallback(const String& name)
{
    Queue(m_fullscreen.get(), name);
}

// Called from the movies' callbacks, which already run under the Flash lock. It only appends, and
// calls no movie while holding the shop's lock; the work itself is left to ProcessCallbacks.
void UnlockablesMenuState::Queue(UiBase* movie, const String& name)
{
    LockScope hold(UnlockablesMenuLock());
    m_pendingCallbacks.push_back({movie, name});
}

void UnlockablesMenuState::ProcessCallbacks()
{
    // The whole queue is swapped out under the lock and handled without it, since the handlers
    // call movies and take the lock themselves. Callbacks raised while this batch is handled go
    // into the emptied queue and wait for the next frame.
    std::vector<PendingCallback> callbacks;
    {
        LockScope hold(UnlockablesMenuLock());
        callbacks.swap(m_pendingCallbacks);
    }
    for (const PendingCallback& callback : callbacks)
    {
        Log("Flash Call: %s\n", callback.name.GetCString());
        // Hotspots and the standard sounds, then the screen's own names, like every other callback.
        callback.movie->HandleCommonCallback(callback.name);
        bool stop = false;
        // The screen is looked up again for each callback and decides the handler, not the movie
        // that sent the name. After "showFacts2", for example, the next name in the same batch
        // already goes to HandleFactsCallback.
        switch (m_screen)
        {
        case SCREEN_CATEGORIES:
            stop = HandleCategoriesCallback(callback.name);
            break;
        case SCREEN_DETAILS:
            stop = HandleDetailsCallback(callback.name);
            break;
        case SCREEN_VIEWER:
            stop = HandleViewerCallback(callback.name);
            break;
        default:
            stop = HandleFactsCallback(callback.name);
            break;
        }
        // A handler returns true when the back button or a chosen category ends the batch. The
        // names still left in it were raised for the screen as it was, so they are dropped and not
        // given to another screen's handler.
        if (stop)
            break;
    }
}

bool UnlockablesMenuState::HandleCategoriesCallback(const String& name)
{
    if (IsName(name, "triggerBack"))
    {
        PlayShopSound(kButtonPress);
        Leave();
        return true;
    }
    // Only the six categories' names are handled; any other number is another name, echoed as such.
    const std::int32_t category = HasPrefix(name, "triggerCategory")
                                      ? NumberedIndex(name, "triggerCategory", UnlockablesInfo::CATEGORY_COUNT)
                                      : -1;
    if (category >= 0)
    {
        PlayShopSound(kButtonPress);
        SelectCategory(category);
        return true;
    }
    // A name the shop does not know is called as a function of the current movie. The details,
    // facts and viewer handlers end the same way.
    CurrentMovie()->CallFunction(name);
    return false;
}

// Returns true only for "triggerBack"; every other name lets the rest of the batch run. Names that
// carry a number go through ItemOf, and one outside the current category is logged and has no
// further effect.
bool UnlockablesMenuState::HandleDetailsCallback(const String& name)
{
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    if (IsName(name, "triggerBack"))
    {
        PlayShopSound(kButtonPress);
        BackToCategories();
        return true;
    }
    if (HasPrefix(name, "buyItem"))
    {
        const std::int32_t item = ItemOf(name, "buyItem");
        if (item >= 0)
        {
            m_item = item;
            if (Buy(m_category, m_item))
                PlayShopSound(kUnlockSound);
        }
    }
    else if (IsName(name, "openPopup"))
    {
        hotspots.SetSelectedIndex(ReadInt("buttonIdPopupRight"));
        InjectAtCursor();
        // Remembered so that "closePopup" can put the selection back on the button the popup was
        // opened from.
        m_currentItemId = ReadInt("currentItemId");
        PlayShopSound(kButtonPress);
        m_popupOpen = true;
    }
    else if (IsName(name, "closePopup"))
    {
        hotspots.SetSelectedIndex(m_currentItemId);
        InjectAtCursor();
        // Only sets a flag: UpdatePicture has already run in this frame, so the prices and states
        // are sent to the movie on the next one.
        RequestRefresh();
        PlayShopSound(kButtonPress);
        m_popupOpen = false;
    }
    else if (HasPrefix(name, "showFacts"))
    {
        const std::int32_t item = ItemOf(name, "showFacts");
        if (item >= 0)
        {
            m_item = item;
            // The facts have no movie of their own. CurrentMovie still gives the details movie,
            // and only the handler for its callbacks changes.
            m_screen = SCREEN_FACTS;
            hotspots.SetSelectedIndex(ReadInt("buttonIdPopupMiddle"));
            RequestRefresh();
            PlayShopSound(kButtonPress);
        }
    }
    else if (HasPrefix(name, "triggerItem"))
    {
        const std::int32_t item = ItemOf(name, "triggerItem");
        if (item >= 0)
            TriggerItem(item);
    }
    else
    {
        CurrentMovie()->CallFunction(name);
    }
    return false;
}

// What a click does depends on the category: artwork and photos open the viewer, a clip starts to
// load, and the other categories only make the button sound. A clip gets no button sound.
void UnlockablesMenuState::TriggerItem(std::int32_t item)
{
    m_item = item;
    if (m_category == CATEGORY_ARTWORK || m_category == CATEGORY_PHOTOS)
    {
        OpenViewer(item);
        PlayShopSound(kButtonPress);
    }
    else if (m_category == CATEGORY_CLIPS)
    {
        // The music is not resumed here, as another clip is about to take over.
        // m_musicStoppedForClip keeps its value, so the music still returns when the new clip ends
        // or fails to load.
        StopClip();
        // A clip still loading from an earlier click would otherwise be lost with its reference held.
        ReleaseLoadingClip();
        m_loadingClip = AssetLoader::GetInstance()->RequestSoundSample(
            String::Format("[CP]/Gui/Unlockables/AudioClip%02d.wav", item + 1));
        // A loader that could not make the sample's stub hands back none: there is nothing to wait for, and
        // the next frame's look at the clip would reach through null.
        m_clipLoading = m_loadingClip != nullptr;
    }
    else
    {
        PlayShopSound(kButtonPress);
    }
}

// Both ways out lead to CloseFacts, but only "triggerBack" drops the rest of the batch; after
// "closePopup" the remaining names go to the details handler.
bool UnlockablesMenuState::HandleFactsCallback(const String& name)
{
    if (IsName(name, "triggerBack"))
    {
        PlayShopSound(kButtonPress);
        CloseFacts();
        return true;
    }
    if (IsName(name, "closePopup"))
    {
        CloseFacts();
        PlayShopSound(kButtonPress);
        return false;
    }
    CurrentMovie()->CallFunction(name);
    return false;
}

bool UnlockablesMenuState::HandleViewerCallback(const String& name)
{
    if (IsName(name, "triggerBack"))
    {
        // While a picture loads, the movie's back and arrow buttons are swallowed without a sound.
        // The back key is not held up by this, as Back calls CloseViewer directly.
        if (!m_pictureLoading)
        {
            CloseViewer();
            PlayShopSound(kButtonPress);
        }
        return true;
    }
    const bool left = IsName(name, "triggerLeft");
    if (left || IsName(name, "triggerRight"))
    {
        if (!m_pictureLoading)
        {
            // With no other item unlocked this gives the same item again, and its picture is
            // simply requested once more.
            m_item = NextUnlockedItem(m_item, left ? -1 : 1);
            if (m_category == CATEGORY_ARTWORK || m_category == CATEGORY_PHOTOS)
                LoadPicture(m_item);
            PlayShopSound(kButtonPress);
        }
        return false;
    }
    CurrentMovie()->CallFunction(name);
    return false;
}

std::int32_t UnlockablesMenuState::ItemOf(const String& name, const char* prefix) const
{
    // The limit is the item count of the category now open: with the five photos, "triggerItem5"
    // gives 4 and "triggerItem6" gives -1.
    const std::int32_t item = NumberedIndex(name, prefix, UnlockablesInfo::GetItemCount(m_category));
    if (item < 0)
        Log("UnlockablesMenuState: ignoring the callback '%s': it names no item of the category", name.GetCString());
    return item;
}

UiBase* UnlockablesMenuState::CurrentMovie() const
{
    switch (m_screen)
    {
    case SCREEN_CATEGORIES:
        return m_categories.get();
    case SCREEN_VIEWER:
        return m_fullscreen.get();
    default:
        return m_details.get();
    }
}

// Sends the shop's numbers to the movie: all values are set first and UpdateMenuElement is called
// last, so the movie has the complete set by then. On the category and facts screens it does
// nothing.
void UnlockablesMenuState::UpdateDetails()
{
    if (m_screen == SCREEN_DETAILS)
    {
        ZMK3SaveData& data = *ZMK3SaveData::GetCurrent();
        const std::uint32_t cash = data.GetAvailableCash();
        const UnlockablesData& unlocks = data.GetUnlockables();
        m_details->SetInt("moneyAvailable", static_cast<std::int32_t>(cash));
        // The movie counts categories from 1, the code from 0.
        m_details->SetInt("category", m_category + 1);
        for (std::int32_t item = 0; item < UnlockablesInfo::GetItemCount(m_category); ++item)
        {
            const auto index = static_cast<std::uint32_t>(item);
            const std::uint32_t price = m_info->GetPrice(m_category, item);
            const bool unlocked = unlocks.IsUnlocked(m_category, item);
            // For a locked item this says whether the cash is enough: with 12,000, a fact at
            // 10,000 is available and an artwork at 15,000 is not. For an owned item it is true
            // where a click can still open something, so it is false for minigames and outfits.
            const bool available = unlocked ? m_category != CATEGORY_MINIGAMES && m_category != CATEGORY_OUTFITS
                                             : cash >= price;
            m_details->SetIntElement("itemPrices", index, static_cast<std::int32_t>(price));
            m_details->SetBoolElement("itemStates", index, unlocked);
            m_details->SetBoolElement("itemAvailable", index, available);
        }
        m_details->CallFunction(kUpdateMenuElement);
    }
    else if (m_screen == SCREEN_VIEWER)
    {
        m_details->SetInt("itemId", m_item);
        m_fullscreen->CallFunction(kUpdateMenuElement);
    }
}

void UnlockablesMenuState::SelectCategory(std::int32_t category)
{
    // The screen and the category must be set before UpdateDetails below, which reads both to
    // decide what to send.
    m_screen = SCREEN_DETAILS;
    m_category = category;
    m_categories->SetVisible(false);
    m_details->SetVisible(true);
    Activate(m_details.get(), 0);
    UpdateDetails();
}

void UnlockablesMenuState::BackToCategories()
{
    // Without a control no clip has been started that needs stopping, so the music is left alone.
    if (m_clipControl != nullptr)
    {
        StopClip();
        ResumeMenuMusic();
    }
    m_screen = SCREEN_CATEGORIES;
    m_categories->SetVisible(true);
    m_details->SetVisible(false);
    // Puts the selection on the category just left; category 0 is at index 1.
    Activate(m_categories.get(), m_category + 1);
    InjectAtCursor();
}

// Checks the item, its state and the cash before changing anything, so a refused purchase leaves
// the save data as it was. Returns true only when the item has been paid for and unlocked; the
// caller plays the unlock sound on that.
bool UnlockablesMenuState::Buy(std::int32_t category, std::int32_t item)
{
    if (!UnlockablesInfo::IsItem(category, item))
    {
        Log("UnlockablesMenuState::Buy: there is no item %d in category %d", item, category);
        return false;
    }
    ZMK3SaveData& data = *ZMK3SaveData::GetCurrent();
    UnlockablesData& unlocks = data.GetUnlockables();
    const std::uint32_t cash = data.GetAvailableCash();
    const std::uint32_t price = m_info->GetPrice(category, item);
    // A movie that offers an owned or too dear item must not take the cash: an owned item would be paid twice,
    // and the unsigned cash less a larger price would wrap round to a fortune in the save file.
    if (unlocks.IsUnlocked(category, item))
    {
        Log("UnlockablesMenuState::Buy: item %d of category %d is already unlocked", item, category);
        return false;
    }
    if (cash < price)
    {
        Log("UnlockablesMenuState::Buy: item %d of category %d costs %u, the cash is %u", item, category, price, cash);
        return false;
    }
    // The first three outfits are the host's: buying one makes him a character to play.
    if (category == CATEGORY_OUTFITS && item <= 2)
        unlocks.SetTamoUnlocked(true);
    // The check above makes sure this cannot go below 0: 25,000 less the 20,000 of a dear artwork
    // leaves 5,000.
    data.SetAvailableCash(cash - price);
    unlocks.Unlock(category, item);
    // Taken only for the two flags. The first makes the next frame send the new cash and states to
    // the movie, the second makes Shutdown save.
    LockScope hold(UnlockablesMenuLock());
    m_refresh = true;
    m_saveOnExit = true;
    return true;
}

// Walks from the item in steps of -1 or 1, going round at the ends, and stops at the first
// unlocked one. After count steps it is back where it began, so if nothing is unlocked the item
// comes back unchanged.
std::int32_t UnlockablesMenuState::NextUnlockedItem(std::int32_t item, std::int32_t step) const
{
    const std::int32_t count = UnlockablesInfo::GetItemCount(m_category);
    if (count == 0)
        return item;
    const UnlockablesData& unlocks = ZMK3SaveData::GetCurrent()->GetUnlockables();
    for (std::int32_t tries = 0; tries < count; ++tries)
    {
        // Adding count keeps the left side from going negative, where % would give a negative
        // index: with 5 items, item 0 and step -1 give (0 + 5 - 1) % 5 = 4.
        item = (item + count + step) % count;
        if (unlocks.IsUnlocked(m_category, item))
            break;
    }
    return item;
}

void UnlockablesMenuState::OpenViewer(std::int32_t item)
{
    m_fullscreen->SetBool("showCopyright", m_category == CATEGORY_PHOTOS);
    m_fullscreen->CallFunction(kUpdateMenuElement);
    m_screen = SCREEN_VIEWER;
    m_details->SetVisible(false);
    m_fullscreen->SetVisible(true);
    Activate(m_fullscreen.get(), 0);
    RequestRefresh();
    LoadPicture(item);
}

void UnlockablesMenuState::LoadPicture(std::int32_t item)
{
    const char* format = m_category == CATEGORY_ARTWORK ? "[CP]/Gui/Unlockables/Artwork%02d.tga"
                                                        : "[CP]/Gui/Unlockables/Foto%02d.tga";
    // File numbers count from 1 with two digits, so item 0 of the artwork is Artwork01.tga. The
    // request is made before the lock is taken, and the picture now shown stays until
    // UpdatePicture swaps it.
    Texture* picture = AssetLoader::GetInstance()->RequestTexture(String::Format(format, item + 1), 0);
    LockScope hold(UnlockablesMenuLock());
    // A picture still loading from an earlier request is given back, or its reference would be lost; a
    // request that gave no texture leaves nothing to wait for.
    if (m_loadingPicture != nullptr)
        m_loadingPicture->Release();
    m_loadingPicture = picture;
    m_pictureLoading = picture != nullptr;
}

void UnlockablesMenuState::CloseViewer()
{
    m_fullscreen->SetBool("showCopyright", false);
    m_fullscreen->CallFunction(kUpdateMenuElement);
    // The movie is told to clear its picture before ReleasePictures, at the end, unmaps the bitmap
    // and gives the textures back.
    m_fullscreen->CallFunction("ClearTexture");
    m_screen = SCREEN_DETAILS;
    m_details->SetVisible(true);
    m_fullscreen->SetVisible(false);
    // m_item follows the viewer's arrows, so the selection lands on the item last looked at, not
    // the one first opened. With an offset of 4, item 2 is at index 6.
    Activate(m_details.get(), m_item + ButtonIndexOffset());
    InjectAtCursor();
    ReleasePictures();
}

// The facts are part of the details movie, so no movie is shown or hidden; only the screen and the
// selection go back.
void UnlockablesMenuState::CloseFacts()
{
    m_screen = SCREEN_DETAILS;
    HotspotManager::GetInstance()->SetSelectedIndex(m_item + ButtonIndexOffset());
    InjectAtCursor();
}

void UnlockablesMenuState::StartClip()
{
    m_clipControl = SoundEngine::GetInstance()->CreateControl(m_clipSound, CLIP_CHANNEL);
    MusicManager::GetInstance()->StopMusic(false);
    // Set even if the music was already stopped for an earlier clip; ResumeMenuMusic clears it, so
    // one resume serves several clips played in a row.
    m_musicStoppedForClip = true;
    // Without a sound driver (a run with no audio device) there is no control, and playing would go through null.
    if (m_clipControl != nullptr)
        m_clipControl->Play();
}

void UnlockablesMenuState::ResumeMenuMusic()
{
    // Only music that a clip stopped comes back: started again while it plays, it would restart from its beginning.
    if (!m_musicStoppedForClip)
        return;
    m_musicStoppedForClip = false;
    MusicManager::GetInstance()->PlayMusic(MENU_MUSIC, true);
}

// Frees the control before the sample it plays, and may be called when there is neither. It leaves
// the music alone: callers that want it back call ResumeMenuMusic afterwards.
void UnlockablesMenuState::StopClip()
{
    SoundEngine& engine = *SoundEngine::GetInstance();
    if (m_clipControl != nullptr)
    {
        if (m_clipControl->GetState() == SoundControl::PLAYING)
            m_clipControl->Stop();
        engine.ReleaseControl(&m_clipControl);
    }
    m_clipControl = nullptr;
    if (m_clipSound != nullptr)
    {
        engine.UnloadSound(m_clipSound);
        m_clipSound->Release();
        m_clipSound = nullptr;
    }
}

void UnlockablesMenuState::RequestRefresh()
{
    LockScope hold(UnlockablesMenuLock());
    m_refresh = true;
}

void UnlockablesMenuState::Leave()
{
    LockScope hold(UnlockablesMenuLock());
    // Only marks the wish to leave. Both the back key and the callbacks come after the check in
    // Update, so the shop is closed on a later frame, when no save is running.
    m_active = 0;
}

bool UnlockablesMenuState::IsLeaving() const
{
    LockScope hold(UnlockablesMenuLock());
    return m_active == 0;
}

void UnlockablesMenuState::Activate(UiBase* element, std::int32_t selection)
{
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    hotspots.SetActiveElement(element);
    hotspots.SetSelectedIndex(selection);
}

// Repeats the cursor's position without a press or release, so the movie gets a mouse event at
// that place that cannot count as a click.
void UnlockablesMenuState::InjectAtCursor() const
{
    FlashFile::InjectMouseInput(false, false, static_cast<float>(m_cursorX), static_cast<float>(m_cursorY));
}

// The movie keeps one offset per category, the index of that category's first item button. It
// starts at 0, which is what callers get if the call leaves it untouched.
std::int32_t UnlockablesMenuState::ButtonIndexOffset() const
{
    std::int32_t offset = 0;
    m_details->GetIntElement("buttonIndexOffset", static_cast<std::uint32_t>(m_category), offset);
    return offset;
}

std::int32_t UnlockablesMenuState::ReadInt(const char* name) const
{
    std::int32_t value = 0;
    m_details->GetInt(name, value);
    return value;
}

// Takes both pointers and clears the loading flag in one locked step, so UpdatePicture cannot look
// at a picture already given back. The movie call and the releases follow without the lock, with
// the unmapping ahead of the releases.
void UnlockablesMenuState::ReleasePictures()
{
    Texture* shown = nullptr;
    Texture* loading = nullptr;
    {
        LockScope hold(UnlockablesMenuLock());
        shown = std::exchange(m_shownPicture, nullptr);
        loading = std::exchange(m_loadingPicture, nullptr);
        m_pictureLoading = false;
    }
    FlashFile::UnmapTexture(PICTURE_BITMAP);
    if (shown != nullptr)
        shown->Release();
    if (loading != nullptr)
        loading->Release();
}

// Leaves m_clipLoading alone: UpdateClip clears it before calling this, and TriggerItem sets it
// anew afterwards. Any other caller that keeps the shop running must clear it too, or UpdateClip
// would go on asking about a null clip.
void UnlockablesMenuState::ReleaseLoadingClip()
{
    if (m_loadingClip == nullptr)
        return;
    m_loadingClip->Release();
    m_loadingClip = nullptr;
}
