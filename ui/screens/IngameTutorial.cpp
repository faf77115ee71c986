#include "ui/screens/IngameTutorial.h"

#include "data/xml/CsvTable.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/diagnostics/Transcript.h"
#include "ui/flash/FlashFile.h"
#include "ui/game/UiMiniGames.h"

#include <cstddef>

namespace
{
constexpr const char* COUNT_VARIABLE = "numberOfTutorials";
constexpr const char* ICONS_VARIABLE = "tutorialIcons";
constexpr const char* TEXTS_VARIABLE = "tutorialText";
// The table's first row is its header.
constexpr bool SKIP_FIRST_ROW = true;
} // namespace

IngameTutorial::IngameTutorial() : m_loader(String(LOADER_NAME))
{
}

IngameTutorial::~IngameTutorial()
{
    m_loader.Stop();
}

void IngameTutorial::LoadAsync()
{
    // A second load while the first still runs would initialise the same movie and fill the same pages
    // twice at once; the running load already brings the tutorial to its ready state.
    if (!m_loader.IsIdle())
        return;
    // The minigame manager's input platform belongs to the main thread, which may change it while the
    // worker runs: the movie is chosen here, before the worker starts, not on the worker.
    const bool move = UiMiniGames::Current().GetInputPlatform() == TutorialPages::MOVE_PLATFORM;
    m_moviePath = move ? MOVE_MOVIE_PATH : MOVIE_PATH;
    m_state.store(LOADING, std::memory_order_relaxed);
    m_loader.Call(AsyncCall(this, &IngameTutorial::Load), nullptr);
}

void IngameTutorial::Load(void*)
{
    Init(m_moviePath, false, true);
    CsvTable table;
    if (table.Load(String(TutorialPages::TABLE_PATH), SKIP_FIRST_ROW))
        m_pages = TutorialPages::Read(table);
    else // data problems reach standard error as well as the log
        LogDataProblem("IngameTutorial: the tutorial table '%s' cannot be read; the tutorials show no pages",
                       TutorialPages::TABLE_PATH);
    m_state.store(LOADED, std::memory_order_release);
}

void IngameTutorial::Hide()
{
    SetDrawOrder(BELOW_DRAW_ORDER);
    HidePages();
    m_state.store(READY, std::memory_order_relaxed);
}

void IngameTutorial::HidePages()
{
    // A hidden pair that kept taking turns would show itself again at its next switch.
    m_alternating = false;
    // A load still running writes the movie; it has shown nothing yet, so there is nothing to hide.
    if (GetState() != LOADING)
        SetVisible(false);
}

void IngameTutorial::Unload()
{
    // A load still running writes the movie and the pages: they are released only once it has finished,
    // never under the worker's hands.
    m_loader.Stop();
    ReleaseMovie();
    ClearHotspots();
    m_pages.clear();
    m_alternating = false;
    m_state.store(NOT_LOADED, std::memory_order_relaxed);
}

void IngameTutorial::ShowPage(std::int32_t id)
{
    const std::int32_t platform = UiMiniGames::Current().GetInputPlatform();
    const TutorialPage* page = nullptr;
    for (const TutorialPage& candidate : m_pages)
    {
        if (candidate.platform == platform && candidate.id == id)
        {
            page = &candidate;
            break;
        }
    }
    if (page == nullptr)
    {
        HidePages();
        return;
    }
    if (FlashFile* movie = GetMovie())
    {
        FlashFile::SetInt(movie, COUNT_VARIABLE, page->count);
        for (std::size_t hint = 0; hint < page->icons.size(); ++hint)
        {
            FlashFile::SetIntElement(movie, ICONS_VARIABLE, static_cast<std::uint32_t>(hint), page->icons[hint]);
            FlashFile::SetWideStringElement(movie, TEXTS_VARIABLE, static_cast<std::uint32_t>(hint),
                                            page->texts[hint]);
        }
    }
    CallFunction(UPDATE_FUNCTION);
    SetVisible(true);
    SetDrawOrder(m_onTop ? ON_TOP_DRAW_ORDER : BELOW_DRAW_ORDER);
}

void IngameTutorial::ShowTutorial(std::int32_t id, bool onTop)
{
    // The tutorial page on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("tutorial show %d", id);
    m_pageIds = {id, 0};
    m_onTop = onTop;
    m_alternating = false;
    ShowPage(id);
}

void IngameTutorial::ShowAlternating(std::int32_t firstId, std::int32_t secondId, bool onTop)
{
    // Two tutorial pages taking turns on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("tutorial show %d %d", firstId, secondId);
    m_timer = 0.0f;
    m_pageIds = {firstId, secondId};
    m_currentSlot = 0;
    m_onTop = onTop;
    m_alternating = true;
    ShowPage(firstId);
}

void IngameTutorial::UpdateTimer(float dt)
{
    if (GetState() != READY || !m_alternating)
        return;
    m_timer += dt;
    if (m_timer < SWITCH_TIME)
        return;
    m_timer -= SWITCH_TIME;
    m_currentSlot = 1 - m_currentSlot;
    ShowPage(m_pageIds[static_cast<std::size_t>(m_currentSlot)]);
}
