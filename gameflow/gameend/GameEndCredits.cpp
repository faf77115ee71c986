/*
 * Feeds the credits table to a Flash movie page by page and scrolls it. LoadTable comes before
 * LoadMovie, which already takes the first page from the table. UpdateCredits moves the slider and
 * swaps pages; the movie's request for more text arrives in OnCreditsCallback, which just sets
 * m_state, and UpdateCredits then does the refill. m_cursor counts the slots handed out, empty
 * ones included, and decides when the roll ends.
 */
#include "gameflow/gameend/GameEndCredits.h"

#include "data/xml/CsvTable.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/text/Text.h"
#include "foundation/text/Utf8ToUtf16.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudGeneric.h"

#include <vector>

namespace
{
constexpr std::int32_t kHeadlineRow = 0;
constexpr std::int32_t kBodyRow = 1;
// Two pages of empty slots pass after the last filled one.
constexpr std::uint32_t kTrailingSlots = 8;

// The cell as UTF-16; a missing row or cell is empty.
Text CellText(const CsvTable& table, std::int32_t row, std::uint32_t column)
{
    const auto index = static_cast<std::int32_t>(column);
    // The row is checked first, so GetCellCount is not asked about a row beyond the table.
    if (row >= table.GetRowCount() || index >= table.GetCellCount(row))
        return Text();
    const char* cell = table.GetCell(row, index);
    // The extra element leaves room for the terminating zero.
    std::vector<char16_t> wide(Utf16LengthOfUtf8(cell) + 1);
    ConvertUtf8ToUtf16(cell, wide.data());
    return Text(wide.data());
}
} // namespace

GameEndCredits::GameEndCredits() = default;

GameEndCredits::~GameEndCredits() = default;

std::uint32_t GameEndCredits::GetEntryCount() const
{
    return m_table != nullptr ? static_cast<std::uint32_t>(m_table->GetCellCount(kHeadlineRow)) : 0;
}

void GameEndCredits::LoadTable(const String& path)
{
    m_table = std::make_unique<CsvTable>();
    if (!m_table->Load(path, false))
        LogDataProblem("GameEndCredits: the credits table '%s' cannot be read; the credits are empty", path.GetCString());
}

void GameEndCredits::LoadMovie()
{
    m_movie = std::make_unique<HudGeneric>(MOVIE_PATH, true, false);
    m_movie->SetVisible(false);
    // Bound before the first CallMethod, so that a request made during those calls is not lost.
    m_movie->onCallback = Delegate<void, const String&>(this, &GameEndCredits::OnCreditsCallback);
    FillNextCreditsPage();
    m_movie->CallMethod("updateSecondSlots");
    m_movie->CallMethod("swapTexts");
    m_movie->CallMethod("printTexts");
}

void GameEndCredits::Unload()
{
    m_movie.reset();
    m_table.reset();
}

void GameEndCredits::Show()
{
    if (m_movie != nullptr)
        m_movie->SetVisible(true);
}

bool GameEndCredits::UpdateCredits(float dt, float pageTime)
{
    m_scrollTime += dt;
    if (pageTime < m_scrollTime)
    {
        // Subtracting keeps the overshoot: at 9 seconds a page, 9.02 becomes 0.02.
        m_scrollTime -= pageTime;
        if (m_movie != nullptr)
            m_movie->CallMethod("swapTexts");
    }
    // pageTime must be above 0. Halfway through a 9-second page x is -(4.5 * 1280 / 9) = -640.
    const auto x = -static_cast<std::int32_t>(m_scrollTime * PAGE_WIDTH / pageTime);
    if (m_movie != nullptr)
    {
        m_movie->SetInt("xPosition", x);
        FlashFile::SetMemberInt(m_movie->GetMovie(), {"credits", "slider"}, "x", x);
    }
    switch (m_state)
    {
    case CREDITS_REFILL:
        FillNextCreditsPage();
        if (m_movie != nullptr)
            m_movie->CallMethod("updateSecondSlots");
        // With 6 entries the limit is 14: the cursor is 4 after LoadMovie, 8 and 12 keep the roll
        // running, and 16 finishes it. This call still returns false.
        m_state = m_cursor < GetEntryCount() + kTrailingSlots ? CREDITS_RUNNING : CREDITS_FINISHED;
        return false;
    case CREDITS_FINISHED:
        return true;
    default:
        return false;
    }
}

void GameEndCredits::FillNextCreditsPage()
{
    const std::uint32_t entries = GetEntryCount();
    for (std::uint32_t slot = 0; slot < PAGE_SLOTS; ++slot)
    {
        const std::uint32_t entry = m_cursor + slot;
        const bool filled = entry < entries && m_table != nullptr;
        const Text headline = filled ? CellText(*m_table, kHeadlineRow, entry) : Text();
        const Text body = filled ? CellText(*m_table, kBodyRow, entry) : Text();
        if (m_movie != nullptr)
        {
            m_movie->SetWideStringElement("secondHeadlineTexts", slot, headline);
            m_movie->SetWideStringElement("secondBodyTexts", slot, body);
        }
    }
    // The cursor moves on past the last entry and without a movie too, since the end of the roll
    // is judged by it.
    m_cursor += PAGE_SLOTS;
}

void GameEndCredits::OnCreditsCallback(const String& name)
{
    if (name == "UpdateSecondTexts")
        m_state = CREDITS_REFILL;
}
