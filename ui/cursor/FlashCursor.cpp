/*
 * Keeps a stack of cursor types and a hide count, and tells the cursor movie which type to show.
 * Edits go through ChangeAndRefresh, which alters the state and then has Refresh send the result
 * to the movie. Mouse positions take a separate path: SetPosition subtracts the current type's
 * offset and moves the movie. Before a movie is loaded, edits are still kept and are sent by the
 * refresh that ends the start-up.
 */
#include "ui/cursor/FlashCursor.h"

#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "foundation/core/CriticalSection.h"
#include "foundation/diagnostics/Log.h"
#include "render/device/LockScope.h"
#include "ui/base/UiBase.h"
#include "ui/cursor/CursorSettings.h"
#include "ui/flash/FlashFile.h"
#include "ui/flash/FlashManager.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr std::size_t TYPE_RESERVE = 8;
constexpr float FLASH_CURSOR_LAYOUT_WIDTH = 1280.0f;
constexpr float FLASH_CURSOR_LAYOUT_HEIGHT = 720.0f;

// The cursor's process-wide state. types, shown and hideCount are guarded by lock; movie, lastX and
// lastY by the Flash lock.
struct CursorState
{
    CriticalSection lock;
    std::vector<std::int32_t> types;
    bool shown = true;
    std::int32_t hideCount = 0;
    FlashFile* movie = nullptr;
    std::int32_t lastX = 0;
    std::int32_t lastY = 0;
    CursorSettings settings;
};

CursorState& State()
{
    static CursorState state;
    return state;
}

// The caller holds the cursor lock, since the stack may be changed by another thread.
std::int32_t TopType(const CursorState& state)
{
    return state.types.empty() ? FlashCursor::NONE : state.types.back();
}

// Sends the movie what it is to show: the top type while shown, else NONE, then "UpdateHudElement".
void Refresh()
{
    CursorState& state = State();
    LockScope flashLock(GetFlashManager().lock);
    if (state.movie == nullptr)
        return;
    LockScope cursorLock(state.lock);
    // Read afresh under both locks instead of being passed in by the change: when two threads edit
    // at once, whichever refresh runs last sends the newest state.
    const std::int32_t type = state.shown ? TopType(state) : FlashCursor::NONE;
    // Set before the call below, because the movie redraws from this variable when the function
    // runs.
    FlashFile::SetInt(state.movie, FlashCursor::TYPE_VARIABLE, type);
    FlashFile::CallFunction(state.movie, UiBase::UPDATE_FUNCTION);
}

// Runs the change under the cursor lock, then refreshes (which takes the Flash lock first).
template <typename Change>
void ChangeAndRefresh(Change change)
{
    {
        // The inner block releases the cursor lock before Refresh. Keeping it while waiting for
        // the Flash lock could deadlock with a thread that is in Refresh or SetPosition, which
        // hold the Flash lock and wait for this one.
        CursorState& state = State();
        LockScope lock(state.lock);
        change(state);
    }
    Refresh();
}

void LoadSettings(CursorSettings& settings)
{
    CastManager* manager = CastManager::GetInstance();
    Cast* cast = manager->GetOrCreateCast(FlashCursor::SETTINGS_CAST, 1);
    // The file name and the member to fill are in place before LoadCast. The member is the
    // settings object of the static state, so the offsets are loaded where SetPosition reads them.
    cast->SetFileName(FlashCursor::SETTINGS_PATH);
    settings.SetName(CursorSettings::kClassName);
    cast->CreateMember(&settings, 1);
    manager->LoadCast(FlashCursor::SETTINGS_CAST);
}
} // namespace

bool FlashCursor::InitFlashCursor()
{
    CursorState& state = State();
    {
        LockScope lock(state.lock);
        state.types.reserve(TYPE_RESERVE);
    }
    FlashFile* movie = FlashFile::Load(MOVIE_PATH);
    if (movie == nullptr)
        LogDataProblem("FlashCursor: could not load %s; the game runs without a Flash cursor", MOVIE_PATH);
    else
    {
        movie->SetPosition(0, 0);
        movie->SetSize(MOVIE_SIZE, MOVIE_SIZE);
    }
    LoadSettings(state.settings);
    {
        LockScope flashLock(GetFlashManager().lock);
        // Published only after its size and the offsets are set; until then SetPosition and
        // Refresh stop at their null tests.
        state.movie = movie;
        if (movie != nullptr)
            FlashFile::SetCursorFile(movie);
    }
    // Shows a type that was pushed before the movie existed.
    Refresh();
    return true;
}

void FlashCursor::ShutdownFlashCursor()
{
    CursorState& state = State();
    LockScope flashLock(GetFlashManager().lock);
    if (state.movie == nullptr)
        return;
    // Taken out of drawing before the unload, with the Flash lock held over both, so DrawAll
    // cannot meet an unloaded movie. Unload then nulls state.movie through its reference, which
    // turns later refreshes and moves into no-ops.
    FlashFile::SetCursorFile(nullptr);
    FlashFile::Unload(state.movie);
}

void FlashCursor::PushCursorType(std::int32_t type)
{
    ChangeAndRefresh([type](CursorState& state) { state.types.push_back(type); });
}

void FlashCursor::PopCursorType()
{
    ChangeAndRefresh([](CursorState& state) {
        // pop_back on an empty vector is undefined behaviour.
        if (!state.types.empty())
            state.types.pop_back();
    });
}

void FlashCursor::ClearCursorTypes()
{
    ChangeAndRefresh([](CursorState& state) { state.types.clear(); });
}

std::int32_t FlashCursor::GetCursorTypeUnlocked()
{
    CursorState& state = State();
    // Takes the cursor lock itself, so the caller need not hold it.
    LockScope lock(state.lock);
    return TopType(state);
}

void FlashCursor::HideFlashCursor()
{
    ChangeAndRefresh([](CursorState& state) {
        ++state.hideCount;
        state.shown = false;
    });
}

void FlashCursor::ShowFlashCursor()
{
    bool shownAgain = false;
    {
        CursorState& state = State();
        LockScope lock(state.lock);
        --state.hideCount;
        // After two hides the first show leaves 1 and the cursor stays hidden; the second reaches
        // 0 and shows it. A show without a hide gives -1, which is reset to 0 so that the next
        // single hide still works.
        if (state.hideCount <= 0)
        {
            state.hideCount = 0;
            state.shown = true;
            shownAgain = true;
        }
    }
    if (shownAgain)
        Refresh();
}

bool FlashCursor::IsShown()
{
    CursorState& state = State();
    LockScope lock(state.lock);
    return state.shown;
}

void FlashCursor::SetPosition(std::int32_t x, std::int32_t y)
{
    CursorState& state = State();
    LockScope flashLock(GetFlashManager().lock);
    if (state.movie == nullptr || (x == state.lastX && y == state.lastY))
        return;
    std::int32_t type = NONE;
    bool shown = false;
    {
        LockScope cursorLock(state.lock);
        type = TopType(state);
        shown = state.shown;
    }
    if (type == NONE || !shown)
        return;
    const Vector2i offset = state.settings.GetOffset(type);
    // std::clamp needs its low bound at or below its high one: a movie larger than the layout would give
    // a negative high bound and an undefined result, so such a movie is kept at the layout's corner.
    const float right = std::max(FLASH_CURSOR_LAYOUT_WIDTH - static_cast<float>(state.movie->GetWidth()), 0.0f);
    const float bottom = std::max(FLASH_CURSOR_LAYOUT_HEIGHT - static_cast<float>(state.movie->GetHeight()), 0.0f);
    // With the 64 x 64 movie the bounds are 1216 and 656: a mouse x of 1279 with offset 0 is
    // placed at 1216, and an x of 5 with offset 10 at 0 instead of -5. The low bound of 0 also
    // keeps the unsigned casts below valid.
    const float placedX = std::clamp(static_cast<float>(x) - static_cast<float>(offset.x), 0.0f, right);
    const float placedY = std::clamp(static_cast<float>(y) - static_cast<float>(offset.y), 0.0f, bottom);
    state.lastX = static_cast<std::int32_t>(placedX);
    state.lastY = static_cast<std::int32_t>(placedY);
    state.movie->SetPosition(static_cast<std::uint32_t>(state.lastX), static_cast<std::uint32_t>(state.lastY));
}

FlashFile* FlashCursor::GetMovie()
{
    CursorState& state = State();
    LockScope flashLock(GetFlashManager().lock);
    return state.movie;
}

CursorSettings& FlashCursor::GetSettings()
{
    return State().settings;
}
