/*
 * Answers name lookups by walking the sheet row by row on each call, with nothing cached. The
 * lookups choose rows through IsKind, IsPlayerNameRow or NextRowOfKind and read them through Cell,
 * which ends in a fatal error when a cell is absent, so the loops carry no error handling of their
 * own. Results are returned by value and in file order, except for the prefix search, which sorts
 * them.
 */
#include "ui/menu/NamesTable.h"

#include "data/xml/CsvTable.h"
#include "foundation/diagnostics/FatalError.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/text/String.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace
{
constexpr std::int32_t kKindColumn = 0;
constexpr std::int32_t kIdColumn = 3;
constexpr std::int32_t kTextColumn = 4;
constexpr std::int32_t kGenderColumn = 6;
constexpr const char* kNameKind = "NAME";
constexpr const char* kTeamKind = "TEAM";
constexpr const char* kPlayerKind = "PLAYER";
constexpr const char* kNameIdPrefix = "GEN_NAME_";
// Must equal the length of the prefix above: HasNameId compares this many characters, and
// NameNumber and FindVoice skip as many.
constexpr std::size_t kNameIdPrefixLength = 9;
constexpr std::int32_t kDefaultTeamCount = 2;

bool HasNameId(const char* id)
{
    return std::strncmp(id, kNameIdPrefix, kNameIdPrefixLength) == 0;
}

// The name in 8 bits for the log: every character from 128 upwards as "_".
String LogName(const Text& name)
{
    std::string bytes;
    for (const char16_t* c = name.GetWideCString(); *c != u'\0'; ++c)
        bytes.push_back(*c < 128 ? static_cast<char>(*c) : '_');
    return String(bytes.c_str());
}
} // namespace

// The sheet ships with the game and every name in it has its recording, so a cell that a lookup reads and
// the sheet lacks is a damaged installation: going on would offer players names without a voice and teams
// without a name.
const char* NamesTable::Cell(std::int32_t row, std::int32_t column) const
{
    // Rows past the end have to be caught here too, because the default-name lookups read them
    // without a check. This needs GetCellCount to give such a row no more cells than the column
    // asked for.
    if (column >= m_table.GetCellCount(row))
        ReportMissingCell(row, column);
    return m_table.GetCell(row, column);
}

void NamesTable::ReportMissingCell(std::int32_t row, std::int32_t column) const
{
    if (row < m_table.GetRowCount())
        ReportFatalError("The names table \"%s\" is damaged: line %d has no column %d.", FILE_NAME, m_table.GetLine(row),
                         column);
    ReportFatalError("The names table \"%s\" is damaged: the menu reads row %d, column %d (counted from 0), past its "
                     "end (row count %d).",
                     FILE_NAME, row, column, m_table.GetRowCount());
}

bool NamesTable::IsKind(std::int32_t row, const char* kind) const
{
    return std::strcmp(Cell(row, kKindColumn), kind) == 0;
}

Text NamesTable::DisplayText(std::int32_t row) const
{
    return Text(Cell(row, kTextColumn));
}

bool NamesTable::IsPlayerNameRow(std::int32_t row) const
{
    return IsKind(row, kNameKind) && HasNameId(Cell(row, kIdColumn));
}

std::int32_t NamesTable::NameNumber(std::int32_t row) const
{
    // Call this for player-name rows only: the pointer moves nine characters on without looking at
    // them. "GEN_NAME_12" gives 12, and reading stops at the first character that is no digit.
    return static_cast<std::int32_t>(std::strtol(Cell(row, kIdColumn) + kNameIdPrefixLength, nullptr, 10));
}

std::int32_t NamesTable::NextRowOfKind(std::int32_t row, const char* kind) const
{
    // The end test comes first, so that IsKind does not ask for a cell past the sheet and raise
    // the fatal error.
    while (row < m_table.GetRowCount() && !IsKind(row, kind))
        ++row;
    return row;
}

std::vector<Text> NamesTable::GetPlayerNames() const
{
    std::vector<Text> names;
    for (std::int32_t row = 0; row < m_table.GetRowCount(); ++row)
    {
        if (IsPlayerNameRow(row))
            names.push_back(DisplayText(row));
    }
    return names;
}

std::vector<Text> NamesTable::GetNamesStartingWith(const Text& prefix) const
{
    std::vector<Text> names;
    for (std::int32_t row = 0; row < m_table.GetRowCount(); ++row)
    {
        if (!IsKind(row, kNameKind))
            continue;
        Text name = DisplayText(row);
        if (name.StartsWith(prefix))
            names.push_back(std::move(name));
    }
    // std::unique drops only neighbouring duplicates, so the sort has to come first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

Text NamesTable::GetNameByIndex(std::int32_t index) const
{
    // In 64 bits, so that the number after the largest index is one as well.
    const std::int64_t number = std::int64_t{index} + 1;
    for (std::int32_t row = 0; row < m_table.GetRowCount(); ++row)
    {
        // The number in the id decides, not the position in the sheet: index 0 finds "GEN_NAME_1"
        // wherever it stands. The kind and prefix test must run before NameNumber.
        if (IsPlayerNameRow(row) && NameNumber(row) == number)
            return DisplayText(row);
    }
    return Text();
}

std::int32_t NamesTable::FindVoice(const Text& name, Gender& gender) const
{
    for (std::int32_t row = 0; row < m_table.GetRowCount(); ++row)
    {
        if (!IsKind(row, kNameKind) || !(DisplayText(row) == name))
            continue;
        const char* id = Cell(row, kIdColumn);
        // An id without the prefix is read from its first character: "GEN_NAME_5" gives 5, "17"
        // gives 17, and a text that starts with no number gives 0.
        const char* number = HasNameId(id) ? id + kNameIdPrefixLength : id;
        const auto voice = static_cast<std::int32_t>(std::strtol(number, nullptr, 10));
        const char genderLetter = Cell(row, kGenderColumn)[0];
        if (genderLetter == 'f')
            gender = Gender::Female;
        else if (genderLetter == 'm')
            gender = Gender::Male;
        Log("Found id for name '%s': %d %d", LogName(name).GetCString(), voice, static_cast<std::int32_t>(gender));
        return voice;
    }
    Log("Couldn't find id for name '%s'!", LogName(name).GetCString());
    return NO_VOICE;
}

std::vector<Text> NamesTable::GetDefaultTeamNames() const
{
    // The first "TEAM" row itself is skipped: if it is row 4, the names come from rows 5 and 6.
    // Without such a row, the reads land past the end and Cell reports it.
    const std::int32_t first = NextRowOfKind(0, kTeamKind) + 1;
    std::vector<Text> names;
    for (std::int32_t i = 0; i < kDefaultTeamCount; ++i)
        names.push_back(DisplayText(first + i));
    return names;
}

std::vector<Text> NamesTable::GetDefaultPlayerNames(std::int32_t count) const
{
    std::vector<Text> names;
    // Only count ends this loop. When the "PLAYER" rows run out, NextRowOfKind returns the row
    // count and DisplayText raises the fatal error. A count of 0 or less gives an empty list.
    for (std::int32_t row = NextRowOfKind(0, kPlayerKind); static_cast<std::int32_t>(names.size()) < count;
         row = NextRowOfKind(row + 1, kPlayerKind))
        names.push_back(DisplayText(row));
    return names;
}
