#include "ui/menu/NamesTable.h"

#include "data/xml/CsvTable.h"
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

const char* NamesTable::Cell(std::int32_t row, std::int32_t column) const
{
    return column < m_table.GetCellCount(row) ? m_table.GetCell(row, column) : nullptr;
}

bool NamesTable::IsKind(std::int32_t row, const char* kind) const
{
    const char* cell = Cell(row, kKindColumn);
    return cell != nullptr && std::strcmp(cell, kind) == 0;
}

Text NamesTable::DisplayText(std::int32_t row) const
{
    const char* text = Cell(row, kTextColumn);
    return text != nullptr ? Text(text) : Text();
}

// A row cut before its text id is taken for one of the numbered names, which make up the list: its place
// still counts, so the names after it keep their indices.
bool NamesTable::IsPlayerNameRow(std::int32_t row) const
{
    const char* id = Cell(row, kIdColumn);
    return IsKind(row, kNameKind) && (id == nullptr || HasNameId(id));
}

std::int32_t NamesTable::NameNumber(std::int32_t row) const
{
    const char* id = Cell(row, kIdColumn);
    if (!IsKind(row, kNameKind) || id == nullptr || !HasNameId(id))
        return NO_VOICE;
    return static_cast<std::int32_t>(std::strtol(id + kNameIdPrefixLength, nullptr, 10));
}

std::int32_t NamesTable::FirstTeamNameRow() const
{
    std::int32_t team = 0;
    while (team < m_table.GetRowCount() && !IsKind(team, kTeamKind))
        ++team;
    return team + 1;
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
        if (!IsKind(row, kNameKind) || Cell(row, kTextColumn) == nullptr)
            continue;
        Text name(Cell(row, kTextColumn));
        if (name.StartsWith(prefix))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

Text NamesTable::GetNameByIndex(std::int32_t index) const
{
    for (std::int32_t row = 0; row < m_table.GetRowCount(); ++row)
    {
        if (index >= 0 && NameNumber(row) == index + 1)
            return DisplayText(row);
    }
    return Text();
}

std::int32_t NamesTable::FindVoice(const Text& name, Gender& gender) const
{
    for (std::int32_t row = 0; row < m_table.GetRowCount(); ++row)
    {
        if (!IsKind(row, kNameKind) || Cell(row, kTextColumn) == nullptr || Cell(row, kIdColumn) == nullptr ||
            !(Text(Cell(row, kTextColumn)) == name))
            continue;
        const char* id = Cell(row, kIdColumn);
        const char* number = HasNameId(id) ? id + kNameIdPrefixLength : id;
        const auto voice = static_cast<std::int32_t>(std::strtol(number, nullptr, 10));
        const char* genderCell = Cell(row, kGenderColumn);
        if (genderCell != nullptr && genderCell[0] == 'f')
            gender = Gender::Female;
        else if (genderCell != nullptr && genderCell[0] == 'm')
            gender = Gender::Male;
        Log("Found id for name '%s': %d %d", LogName(name).GetCString(), voice, static_cast<std::int32_t>(gender));
        return voice;
    }
    Log("Couldn't find id for name '%s'!", LogName(name).GetCString());
    return NO_VOICE;
}

std::vector<Text> NamesTable::GetDefaultTeamNames() const
{
    const std::int32_t first = FirstTeamNameRow();
    std::vector<Text> names;
    for (std::int32_t i = 0; i < kDefaultTeamCount; ++i)
        names.push_back(DisplayText(first + i));
    return names;
}

std::vector<Text> NamesTable::GetDefaultPlayerNames(std::int32_t count) const
{
    std::vector<Text> names;
    for (std::int32_t row = 0; row < m_table.GetRowCount(); ++row)
    {
        if (IsKind(row, kPlayerKind))
            names.push_back(DisplayText(row));
    }
    if (static_cast<std::int32_t>(names.size()) < count)
        names.resize(static_cast<std::size_t>(count));
    return names;
}

void NamesTable::ReportDamage(const char* fileName, std::int32_t playerRows) const
{
    std::int32_t shortNames = 0;
    std::int32_t firstShortLine = 0;
    std::int32_t namedPlayers = 0;
    for (std::int32_t row = 0; row < m_table.GetRowCount(); ++row)
    {
        if (IsKind(row, kNameKind) && Cell(row, kGenderColumn) == nullptr && shortNames++ == 0)
            firstShortLine = m_table.GetLine(row);
        if (IsKind(row, kPlayerKind) && Cell(row, kTextColumn) != nullptr)
            ++namedPlayers;
    }
    std::string lacks;
    const auto add = [&lacks](const std::string& what) { lacks += (lacks.empty() ? "" : "; ") + what; };
    if (shortNames > 0)
        add("NAME rows cut short: " + std::to_string(shortNames) + " (the first at line " +
            std::to_string(firstShortLine) + ")");
    const std::int32_t firstTeamName = FirstTeamNameRow();
    if (Cell(firstTeamName, kTextColumn) == nullptr || Cell(firstTeamName + 1, kTextColumn) == nullptr)
        add("no two team names after a TEAM row");
    if (namedPlayers < playerRows)
        add("PLAYER rows with a name: " + std::to_string(namedPlayers) + " of " + std::to_string(playerRows));
    if (!lacks.empty())
        LogDataProblem("NamesTable: '%s' is damaged (%s); the menus show empty names for what is missing", fileName,
                       lacks.c_str());
}
