/*
 * Turns the rows of a loaded tutorial table into pages, keeping file order. Read filters the rows
 * by length and platform, then fills each page through two helpers that supply an empty text or a
 * 0 where a cell is absent.
 */
#include "ui/screens/TutorialPages.h"

#include "data/xml/CsvTable.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/text/StringConversions.h"

#include <cstring>

namespace
{
enum Column : std::int32_t
{
    ID = 0,
    PLATFORM = 1,
    FIRST_ICON = 2,
    FIRST_TEXT = 3,
    SECOND_ICON = 4,
    SECOND_TEXT = 5,
};

// The cell, or "" when the row does not reach the column.
const char* CellOrEmpty(const CsvTable& table, std::int32_t row, std::int32_t column)
{
    return column < table.GetCellCount(row) ? table.GetCell(row, column) : "";
}

// A missing or malformed number (an icon, a page id) reads as 0.
std::int32_t Number(const CsvTable& table, std::int32_t row, std::int32_t column)
{
    std::int32_t number = 0;
    ReadInt(CellOrEmpty(table, row, column), number);
    return number;
}
} // namespace

std::vector<TutorialPage> TutorialPages::Read(const CsvTable& table)
{
    std::vector<TutorialPage> pages;
    for (std::int32_t row = 0; row < table.GetRowCount(); ++row)
    {
        if (table.GetCellCount(row) < MINIMUM_CELLS)
            continue;
        // Read directly, because the length check above guarantees this column. The match is
        // exact, so "PC" does not count.
        if (std::strcmp(table.GetCell(row, PLATFORM), PC_WORD) != 0)
            continue;
        TutorialPage page;
        page.platform = PC_PLATFORM;
        page.id = Number(table, row, ID);
        page.icons = {Number(table, row, FIRST_ICON), Number(table, row, SECOND_ICON)};
        page.texts = {Text(CellOrEmpty(table, row, FIRST_TEXT)), Text(CellOrEmpty(table, row, SECOND_TEXT))};
        // The second icon alone decides: icons 7 and 0 make a one-hint page even if a second text
        // is given.
        page.count = page.icons[1] > 0 ? 2 : 1;
        pages.push_back(std::move(page));
    }
    return pages;
}
