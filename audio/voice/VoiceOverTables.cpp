#include "audio/voice/VoiceOverTables.h"

#include "audio/voice/VoiceOverWorld.h"
#include "data/xml/CsvTable.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"

#include <cstring>

namespace
{
// The sheet's first row is its header.
constexpr bool kSkipFirstRow = true;
constexpr std::size_t kReservedNames = 1000;
constexpr const char* kNameRow = "NAME";
constexpr const char* kDescriptionPrefix = "ID_";
constexpr const char* kBothGenders = "Male/Female";

enum Column : std::int32_t
{
    COLUMN_DESCRIPTION = 0,
    COLUMN_NUMBER = 1,
    COLUMN_MODE = 2,
    COLUMN_FILE = 3,
    COLUMN_TEXT = 4,
    COLUMN_SPEAKER = 5,
    COLUMN_GENDER = 6,
    COLUMN_NAME = 7,
};
// A row that ends before its file name is damaged (a table cut short mid-row leaves one).
constexpr std::int32_t kWholeCells = COLUMN_FILE + 1;

// The folder, a separator unless it ends with one, the name and ".wav" (joined, not formatted: a
// formatted text has a length limit).
String VoiceFile(const String& folder, const char* name)
{
    const char* separator = folder.EndsWith("/") || folder.EndsWith("\\") ? "" : "/";
    return folder + String(separator) + String(name) + String(".wav");
}

std::int32_t SpeakerKind(const char* speaker)
{
    if (VoiceOverWorld::Current().GetOrvandCharacterId() == String(speaker))
        return VoiceOverVariant::SPEAKER_HOST_VOICE;
    return std::strcmp(speaker, kBothGenders) == 0 ? VoiceOverVariant::SPEAKER_PLAYER
                                                   : VoiceOverVariant::SPEAKER_DEFAULT;
}

std::int32_t Gender(const char* gender)
{
    if (gender[0] == 'f')
        return VoiceOverVariant::GENDER_FEMALE;
    return gender[0] == 'm' ? VoiceOverVariant::GENDER_MALE : VoiceOverVariant::GENDER_ANY;
}

std::int32_t Mode(const char* mode)
{
    if (mode[0] == 'x')
        return VoiceOverVariant::MODE_HOST;
    return mode[0] == 'y' ? VoiceOverVariant::MODE_NOT_HOST : VoiceOverVariant::MODE_ANY;
}

std::int32_t NameKind(const char* name)
{
    switch (name[0])
    {
    case 'x':
        return VoiceOverVariant::NAME_OPTIONAL;
    case 's':
        return VoiceOverVariant::NAME_OPTIONAL_SHORT;
    case 'X':
        return VoiceOverVariant::NAME_ALWAYS;
    case 'S':
        return VoiceOverVariant::NAME_ALWAYS_SHORT;
    default:
        return VoiceOverVariant::NAME_NONE;
    }
}
} // namespace

// One pass over the rows of a loaded sheet.
class VoiceOverTables::Reading
{
public:
    Reading(VoiceOverTables& tables, const CsvTable& table, const String& tablePath, const String& folder,
            Descriptions& descriptions)
        : m_tables(tables), m_table(table), m_tablePath(tablePath), m_folder(folder), m_descriptions(descriptions)
    {
    }

    void Run()
    {
        for (std::int32_t row = 0; row < m_table.GetRowCount(); ++row)
            ReadRow(row);
        EndLine();
    }

private:
    // The cell, or "" where the row is shorter.
    const char* Cell(std::int32_t row, std::int32_t column) const
    {
        return column < m_table.GetCellCount(row) ? m_table.GetCell(row, column) : "";
    }

    void ReadRow(std::int32_t row)
    {
        const char* description = Cell(row, COLUMN_DESCRIPTION);
        if (description[0] == '\0')
            return;
        const bool nameRow = std::strcmp(description, kNameRow) == 0;
        const VoiceOverId id =
            nameRow ? VoiceOverId::ByFile : FindVoiceOverId((String(kDescriptionPrefix) + description).GetCString());
        if (!nameRow && id == VoiceOverId::ByFile)
            return;
        // The damaged row still counts as a line, one without sound (a pause with its label), so that the
        // rotation and the numbering of the lines after it stay as the table's author wrote them. As a
        // problem with the game's data it reaches standard error even with logging off.
        if (m_table.GetCellCount(row) < kWholeCells)
            LogDataProblem("VoiceOverTables::Load: Row %d of '%s' has no file name: a line without sound.", row + 1,
                           m_tablePath.GetCString());
        if (nameRow)
            ReadName(row);
        else
            ReadLine(row, id);
    }

    VoiceOverVariant MakeVariant(std::int32_t row) const
    {
        VoiceOverVariant variant;
        variant.file = VoiceFile(m_folder, Cell(row, COLUMN_FILE));
        variant.text = Cell(row, COLUMN_TEXT);
        variant.speakerKind = SpeakerKind(Cell(row, COLUMN_SPEAKER));
        variant.gender = Gender(Cell(row, COLUMN_GENDER));
        variant.mode = Mode(Cell(row, COLUMN_MODE));
        variant.nameKind = NameKind(Cell(row, COLUMN_NAME));
        return variant;
    }

    // The number after the prefix is not read: a name's index is its place in its list.
    void ReadName(std::int32_t row)
    {
        const String file(Cell(row, COLUMN_FILE));
        if (file.StartsWith(m_tables.m_namePrefix.GetCString()))
            m_tables.m_names.push_back(MakeVariant(row));
        else if (file.StartsWith(m_tables.m_shortNamePrefix.GetCString()))
            m_tables.m_shortNames.push_back(MakeVariant(row));
    }

    void ReadLine(std::int32_t row, VoiceOverId id)
    {
        if (id != m_current)
        {
            m_current = id;
            m_number = -1;
        }
        VoiceOverVariant variant = MakeVariant(row);
        VoiceOverDescription& description = m_descriptions[static_cast<std::size_t>(id)];
        const std::int32_t number = String(Cell(row, COLUMN_NUMBER)).ToInt();
        if (number < 1)
        {
            description.push_back(variant);
        }
        else if (number == m_number)
        {
            variant.link = number;
            m_tables.m_parts.push_back(variant);
        }
        else
        {
            EndLine();
            variant.link = static_cast<std::int32_t>(m_tables.m_parts.size());
            m_number = number;
            m_line = {id, description.size(), m_tables.m_parts.size(), true};
            description.push_back(variant);
        }
    }

    // The numbered line read last is complete: its last part ends it, and a line that got no parts gets
    // no link at all. Left pointing at the end of the parts, such a line would speak the next numbered
    // line's parts after its own words, and the table's last line would run on into the parts that a
    // table merged later appends.
    void EndLine()
    {
        if (!m_line.open)
            return;
        if (m_tables.m_parts.size() > m_line.firstPart)
            m_tables.m_parts.back().link = VoiceOverVariant::NO_LINK;
        else
            m_descriptions[static_cast<std::size_t>(m_line.id)][m_line.variant].link = VoiceOverVariant::NO_LINK;
        m_line.open = false;
    }

    struct OpenLine
    {
        VoiceOverId id = VoiceOverId::ByFile;
        std::size_t variant = 0;
        std::size_t firstPart = 0;
        bool open = false;
    };

    VoiceOverTables& m_tables;
    const CsvTable& m_table;
    const String& m_tablePath;
    const String& m_folder;
    Descriptions& m_descriptions;
    VoiceOverId m_current = VoiceOverId::ByFile;
    std::int32_t m_number = -1;
    OpenLine m_line;
};

void VoiceOverTables::SetNamePrefixes(const String& namePrefix, const String& shortNamePrefix)
{
    m_namePrefix = namePrefix;
    m_shortNamePrefix = shortNamePrefix;
}

bool VoiceOverTables::Load(const String& tablePath, const String& folder, bool merge)
{
    if (!merge)
    {
        Clear();
        return Read(tablePath, folder, m_descriptions);
    }
    Descriptions fresh;
    if (!Read(tablePath, folder, fresh))
        return false;
    for (std::size_t id = 0; id < fresh.size(); ++id)
    {
        if (!fresh[id].empty())
            m_descriptions[id] = std::move(fresh[id]);
    }
    return true;
}

void VoiceOverTables::Clear()
{
    for (VoiceOverDescription& description : m_descriptions)
        description.clear();
    m_parts.clear();
    m_names.clear();
    m_shortNames.clear();
}

const VoiceOverDescription& VoiceOverTables::GetDescription(VoiceOverId id) const
{
    return m_descriptions[static_cast<std::size_t>(id)];
}

bool VoiceOverTables::Read(const String& tablePath, const String& folder, Descriptions& descriptions)
{
    CsvTable table;
    {
        MemoryHint hint(Memory::TempHeapId, Memory::DefaultHeapId);
        if (!table.Load(tablePath, kSkipFirstRow))
            return false;
    }
    m_names.reserve(kReservedNames);
    m_shortNames.reserve(kReservedNames);
    Reading(*this, table, tablePath, folder, descriptions).Run();
    return true;
}
