#include "ui/screens/ScoreScreen.h"

#include "audio/effects/UiSoundManager.h"
#include "data/files/File.h"
#include "data/files/FileImpl.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "foundation/memory/MemoryOperators.h"
#include "foundation/text/Text.h"
#include "ui/base/HotspotManager.h"
#include "ui/cursor/FlashCursor.h"
#include "ui/flash/FlashFile.h"

#include <cstddef>

namespace
{
constexpr const char* PLAYED_VARIABLE = "gamesPlayed";
constexpr const char* WON_VARIABLE = "gamesWon";
constexpr const char* FIRST_NAME_VARIABLE = "name1";
constexpr const char* SECOND_NAME_VARIABLE = "name2";
constexpr const char* UPDATE_MENU_FUNCTION = "UpdateMenuElement";
constexpr const char* NEXT_GAME_MESSAGE = "TriggerNextGame";
constexpr const char* NEXT_SCREEN_MESSAGE = "TriggerNextScreen";
constexpr const char* PRESS_SOUND = "sfx_buttonpress";

std::uint32_t ScoreScreenRoundedBufferSize(std::uint32_t size)
{
    constexpr std::uint64_t mask = ScoreScreen::BUFFER_ALIGNMENT - 1;
    return static_cast<std::uint32_t>((std::uint64_t{size} + mask) & ~mask);
}

void PlayPressSound()
{
    UiSoundManager::GetInstance()->PlaySound(PRESS_SOUND, 0.0f, 1);
}
} // namespace

ScoreScreen::~ScoreScreen()
{
    FreeMovieBytes();
    // A screen destroyed while shown (the show left from the score) must not leave its movie loaded with
    // a callback into freed memory, nor its cursor type on the stack of a screen that is gone.
    Close();
}

bool ScoreScreen::PreloadMovie()
{
    FreeMovieBytes();
    File file;
    // Data problems reach standard error. A file that cannot be read whole keeps no bytes at all: the
    // rest of a short read is uninitialised memory, which the Flash player must never be handed as a
    // movie; Show then makes no movie, as it would from bytes that are not one.
    if (!file.Open(String(MOVIE_PATH), FileMode::Read))
    {
        LogDataProblem("ScoreScreen::PreloadMovie: cannot open %s", MOVIE_PATH);
        return false;
    }
    const std::uint32_t size = file.GetSize();
    MemoryHint hint(Memory::DefaultHeapId, Memory::DefaultHeapId);
    m_movieBytes = new (Alignment{BUFFER_ALIGNMENT}) char[ScoreScreenRoundedBufferSize(size)];
    const bool read = file.Read(m_movieBytes, size) == size;
    file.Close();
    if (!read)
    {
        LogDataProblem("ScoreScreen::PreloadMovie: could not read %s whole", MOVIE_PATH);
        FreeMovieBytes();
        return false;
    }
    m_movieSize = size;
    return true;
}

void ScoreScreen::Show(const Text& firstName, const Text& secondName, const std::vector<std::int32_t>& winners,
                       std::int32_t gamesPlayed)
{
    ShowMovie(firstName, secondName, winners, gamesPlayed);
    m_nextGameRequested = false;
}

void ScoreScreen::ShowMovie(const Text& firstName, const Text& secondName, const std::vector<std::int32_t>& winners,
                            std::int32_t gamesPlayed)
{
    if (m_movieBytes == nullptr)
    {
        Log("ScoreScreen::Show: no movie bytes; %s was not preloaded", MOVIE_PATH);
        return;
    }
    InitFromMemory(m_movieBytes, m_movieSize, String(MOVIE_PATH), false, false);
    if (!HasMovie())
        return;
    SetDrawOrder(DRAW_ORDER);
    // The movie is among the shown ones from here on, so that the input switched on below reaches it as
    // the movie on top; the screen itself turns visible (OnShow) only at the end.
    FlashFile::Show(GetMovie());
    CallFunction(INIT_FUNCTION);
    // Set straight on the movie, which redraws through its own "UpdateMenuElement": the element stays
    // clean, so the owner's per-frame Update calls nothing on a movie that has no "UpdateHudElement".
    FlashFile* movie = GetMovie();
    FlashFile::SetInt(movie, PLAYED_VARIABLE, gamesPlayed);
    for (std::size_t slot = 0; slot < winners.size(); ++slot)
        FlashFile::SetIntElement(movie, WON_VARIABLE, static_cast<std::uint32_t>(slot), winners[slot]);
    FlashFile::SetWideString(movie, FIRST_NAME_VARIABLE, firstName);
    FlashFile::SetWideString(movie, SECOND_NAME_VARIABLE, secondName);
    CallFunction(UPDATE_MENU_FUNCTION);
    FlashFile::SetInputEnabled(true);
    PlaceCursorOnFirstHotspot();
    HotspotManager::GetInstance()->SetActiveElement(this);
    SetVisible(true);
}

void ScoreScreen::Close()
{
    // The hotspot list stays: every Show adds those the new movie registers after those of the earlier
    // shows, so hotspot 0, where Show places the cursor, remains the one registered first.
    ReleaseMovie();
    if (m_cursorPushed)
        FlashCursor::PopCursorType();
    m_cursorPushed = false;
}

void ScoreScreen::OnFlashCallback(const String& message)
{
    if (HandleCommonCallback(message))
        return;
    if (message.Compare(NEXT_GAME_MESSAGE) == 0)
    {
        PlayPressSound();
        m_nextGameRequested = true;
    }
    else if (message.Compare(NEXT_SCREEN_MESSAGE) == 0)
    {
        PlayPressSound();
    }
}

void ScoreScreen::PlaceCursorOnFirstHotspot()
{
    // The movie registers its hotspots while "Init" runs; without one there is nowhere to point.
    if (GetHotspotCount() == 0)
        return;
    const Hotspot first = GetHotspot(0);
    FlashFile::InjectMouseInput(false, false, static_cast<float>(first.x), static_cast<float>(first.y));
    // Shown again without Close: the type pushed before still stands for this screen.
    if (!m_cursorPushed)
        FlashCursor::PushCursorType(FlashCursor::DEFAULT);
    m_cursorPushed = true;
    FlashCursor::SetPosition(first.x, first.y);
}

void ScoreScreen::FreeMovieBytes()
{
    delete[] m_movieBytes;
    m_movieBytes = nullptr;
    m_movieSize = 0;
}
