#include "ui/menu/NamesTable.h"

#include "data/xml/CsvTable.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/text/String.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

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

std::int32_t NamesTable::NameNumber(std::int32_t row) const
{
    if (!IsKind(row, kNameKind) || Cell(row, kTextColumn) == nullptr || !HasNameId(Cell(row, kIdColumn)))
        return NO_VOICE;
    return static_cast<std::int32_t>(std::strtol(Cell(row, kIdColumn) + kNameIdPrefixLength, nullptr, 10));
}

std::vector<Text> NamesTable::GetPlayerNames() const
{
    std::vector<Text> names;
    for (std::int32_t row = 0; row < m_table.GetRowCount(); ++row)
    {
        if (NameNumber(row) != NO_VOICE)
            names.emplace_back(Cell(row, kTextColumn));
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
            return Text(Cell(row, kTextColumn));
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
    std::vector<Text> names(kDefaultTeamCount);
    std::int32_t team = 0;
    while (team < m_table.GetRowCount() && !IsKind(team, kTeamKind))
        ++team;
    for (std::int32_t i = 0; i < kDefaultTeamCount; ++i)
    {
        const char* text = Cell(team + 1 + i, kTextColumn);
        if (text != nullptr)
            names[static_cast<std::size_t>(i)] = Text(text);
        else
            Log("NamesTable: no default name for team %d", i + 1);
    }
    return names;
}

std::vector<Text> NamesTable::GetDefaultPlayerNames(std::int32_t count) const
{
    std::vector<Text> names;
    for (std::int32_t row = 0; row < m_table.GetRowCount(); ++row)
    {
        if (IsKind(row, kPlayerKind) && Cell(row, kTextColumn) != nullptr)
            names.emplace_back(Cell(row, kTextColumn));
    }
    if (static_cast<std::int32_t>(names.size()) < count)
    {
        Log("NamesTable: %d default player names for %d players", static_cast<std::int32_t>(names.size()), count);
        names.resize(static_cast<std::size_t>(count));
    }
    return names;
}
