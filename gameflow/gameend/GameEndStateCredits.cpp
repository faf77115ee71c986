/*
 * Runs the scrolling credits. The table's entries go to the Flash movie four at a time through its
 * second text slots, one page ahead of the swap that needs them. UpdateCredits moves the scroll
 * and asks for a swap once a page time has passed; the movie's callback only marks a refill, which
 * UpdateCredits then carries out. The cursor, the state and the scroll time hold the progress
 * between frames, and the table has to be loaded before the movie, because the first page is
 * filled from it.
 */
#include "gameflow/gameend/GameEndState.h"

#include "data/xml/CsvTable.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/text/Text.h"
#include "foundation/text/Utf8ToUtf16.h"
#include "gameflow/gameend/GameEndInfo.h"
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
    if (row >= table.GetRowCount() || index >= table.GetCellCount(row))
        return Text();
    const char* cell = table.GetCell(row, index);
    std::vector<char16_t> wide(Utf16LengthOfUtf8(cell) + 1);
    ConvertUtf8ToUtf16(cell, wide.data());
    return Text(wide.data());
}
} // namespace

// Only the headline row counts, so a body beyond the last headline is not shown.
std::uint32_t GameEndState::GetCreditsEntryCount() const
{
    return static_cast<std::uint32_t>(m_credits->GetCellCount(kHeadlineRow));
}

void GameEndState::LoadCreditsTable(const String& path)
{
    m_credits = std::make_unique<CsvTable>();
    if (!m_credits->Load(path, false))
        LogDataProblem("GameEndState: the credits table '%s' cannot be read; the credits are empty", path.GetCString());
}

void GameEndState::LoadCreditsMovie()
{
    m_creditsMovie = std::make_unique<HudGeneric>(CREDITS_MOVIE, true, false);
    m_creditsMovie->SetVisible(false);
    // Bound before the first swapTexts below, so that a request for the next page made during it
    // is not lost.
    m_creditsMovie->onCallback = Delegate<void, const String&>(this, &GameEndState::OnCreditsCallback);
    FillNextCreditsPage();
    m_creditsMovie->CallMethod("updateSecondSlots");
    m_creditsMovie->CallMethod("swapTexts");
    m_creditsMovie->CallMethod("printTexts");
}

bool GameEndState::UpdateCredits(float dt)
{
    const float pageTime = m_info->scrollTime;
    m_scrollTime += dt;
    if (pageTime < m_scrollTime)
    {
        // Subtracting keeps the overshoot: with a page time of 10, a scroll time of 10.2 goes on
        // at 0.2.
        m_scrollTime -= pageTime;
        m_creditsMovie->CallMethod("swapTexts");
    }
    // With a page time of 10 and 2.5 elapsed, x is -320, a quarter of a page.
    const auto x = -static_cast<std::int32_t>(m_scrollTime * CREDITS_PAGE_WIDTH / pageTime);
    m_creditsMovie->SetInt("xPosition", x);
    FlashFile::SetMemberInt(m_creditsMovie->GetMovie(), {"credits", "slider"}, "x", x);
    switch (m_creditsState)
    {
    case CREDITS_REFILL:
        FillNextCreditsPage();
        m_creditsMovie->CallMethod("updateSecondSlots");
        // With 10 entries the limit is 18: the cursor stands at 4 after loading, and the fourth
        // refill takes it to 20 and finishes.
        m_creditsState = m_creditsCursor < GetCreditsEntryCount() + kTrailingSlots ? CREDITS_RUNNING : CREDITS_FINISHED;
        return false;
    case CREDITS_FINISHED:
        return true;
    default:
        return false;
    }
}

void GameEndState::FillNextCreditsPage()
{
    const std::uint32_t entries = GetCreditsEntryCount();
    for (std::uint32_t slot = 0; slot < CREDITS_PAGE_SLOTS; ++slot)
    {
        const std::uint32_t entry = m_creditsCursor + slot;
        const bool filled = entry < entries;
        const Text headline = filled ? CellText(*m_credits, kHeadlineRow, entry) : Text();
        const Text body = filled ? CellText(*m_credits, kBodyRow, entry) : Text();
        m_creditsMovie->SetWideStringElement("secondHeadlineTexts", slot, headline);
        m_creditsMovie->SetWideStringElement("secondBodyTexts", slot, body);
    }
    m_creditsCursor += CREDITS_PAGE_SLOTS;
}

void GameEndState::OnCreditsCallback(const String& name)
{
    if (name == "UpdateSecondTexts")
        m_creditsState = CREDITS_REFILL;
}
