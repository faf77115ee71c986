#include "data/xml/TextManager.h"

#include "data/files/File.h"
#include "data/files/FileBlock.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "foundation/text/StringConversions.h"

#include <utility>

namespace
{
const Text g_textNotFound(u"***TEXT*NOT*FOUND***");
// Receives the composed marker of a missing id.
Text g_missingIdText = []() {
    Text text;
    text.Reserve(256);
    return text;
}();

// One pass over a text file, compacting each field in place and ending it with a NUL.
class TextFileParser
{
public:
    explicit TextFileParser(char* text) : m_read(text), m_write(text), m_fieldStart(text) {}

    std::multimap<std::int32_t, TextManager::Row> Parse()
    {
        for (;;)
        {
            const char c = *m_read;
            if (c == '\0')
            {
                // The NUL behind the data (or inside it) ends the text; a row still open ends with it, also
                // when its last field is empty ("12;Text;" without a line break). Many editors save a sheet
                // without the last line break, and the last row's texts would otherwise be lost without a
                // word, showing only as missing texts somewhere in the game.
                if (m_write == m_fieldStart && m_column == 0)
                    break;
                EndField();
                EndRow();
            }
            else if (c == '"')
            {
                const bool doubled = m_read[1] == '"';
                if (doubled)
                    *m_write++ = '"';
                else
                    m_inQuotes = !m_inQuotes;
                m_read += doubled ? 2 : 1;
            }
            else if (c == '\r' && m_read[1] == '\n')
            {
                m_read += 2;
                if (*m_read == '\n')
                    ++m_read;
                EndField();
                EndRow();
            }
            else if (c == '\n')
            {
                ++m_read;
            }
            else if (c == ';' && !m_inQuotes)
            {
                ++m_read;
                EndField();
            }
            else
            {
                *m_write++ = c;
                ++m_read;
            }
        }
        return std::move(m_rows);
    }

    const std::vector<std::int32_t>& GetIds() const { return m_ids; }
    // Where the parse stopped, counted from the text's start: at its NUL, or at the first inside it.
    std::size_t GetStop(const char* text) const { return static_cast<std::size_t>(m_read - text); }
    // Whether the text ended inside quotes: a text cut short.
    bool EndsInQuotes() const { return m_inQuotes; }

private:
    void EndField()
    {
        *m_write = '\0';
        if (m_write != m_fieldStart || m_column != 0)
        {
            if (m_column == 0)
                ReadInt(m_fieldStart, m_rowId);
            else
                m_entries.push_back({m_column, Text(m_fieldStart)});
        }
        ++m_column;
        // The field's NUL may stand where the reading stopped: the next field starts behind it, and the
        // reading never looks at what lies before its own position.
        m_fieldStart = m_write = m_write + (m_write < m_read ? 1 : 0);
    }

    void EndRow()
    {
        if (!m_entries.empty())
        {
            // The mark belongs to the Text object: set it once the row's texts have their final place.
            for (TextEntry& entry : m_entries)
                entry.text.SetManagerMark(true);
            m_ids.push_back(m_rowId);
            m_rows.emplace(m_rowId, std::move(m_entries));
            m_entries.clear();
        }
        m_column = 0;
    }

    const char* m_read;
    char* m_write;
    char* m_fieldStart;
    bool m_inQuotes = false;
    std::int32_t m_column = 0;
    std::int32_t m_rowId = 0;
    TextManager::Row m_entries;
    std::multimap<std::int32_t, TextManager::Row> m_rows;
    std::vector<std::int32_t> m_ids;
};

// The whole file in a 32-byte aligned block of its size raised to a multiple of 32 plus one byte, with a
// NUL behind the data. A size that rounds past 32 bits, or a block the allocator cannot give (it answers
// null rather than throwing), gives null: the sheet is then reported as not loaded instead of parsed
// through null.
char* ReadSheetText(File& file, std::uint32_t* size)
{
    std::uint32_t rounded = 0;
    if (!RoundUpToFileBlockSize(file.GetSize(), &rounded))
        return nullptr;
    char* text = static_cast<char*>(AllocateFileBlock(rounded + 1));
    if (text == nullptr)
        return nullptr;
    *size = file.Read(text, file.GetSize());
    text[*size] = '\0';
    return text;
}
} // namespace

bool TextManager::LoadTextFile(const String& name, const String& group, bool isFullPath)
{
    const String path = isFullPath ? name : m_textRoot + name + "_" + m_language + ".csv";
    File file;
    std::uint32_t size = 0;
    char* text = nullptr;
    {
        // Only the file and its buffer come from the TEMP heap: the rows and their texts live as long as
        // the manager, which outlives the TEMP block.
        const MemoryHint hint(Memory::TempHeapId, Memory::DefaultHeapId);
        if (file.Open(path, FileMode::Read))
            text = ReadSheetText(file, &size);
    }
    if (text == nullptr)
    {
        // Problems with the data reach standard error: the texts of a sheet that cannot be read are
        // missing from every screen.
        LogDataProblem("Couldn't load text sheet '%s'!", path.GetCString());
        return false;
    }
    TextFileParser parser(text);
    std::multimap<std::int32_t, Row> rows = parser.Parse();
    const std::size_t stop = parser.GetStop(text);
    FreeFileBlock(text);
    file.Close();
    // Problems with the data reach standard error: a sheet that a NUL byte ends early or that ends inside
    // quotes was damaged or cut short, and the texts behind the damage are missing.
    if (stop < size)
        LogDataProblem("Text sheet '%s' is damaged: a NUL byte at offset %u ends it early (%d rows read)",
                       path.GetCString(), static_cast<std::uint32_t>(stop), static_cast<std::int32_t>(rows.size()));
    else if (parser.EndsInQuotes())
        LogDataProblem("Text sheet '%s' is damaged: it ends inside a quoted text, cut short (%d rows read)",
                       path.GetCString(), static_cast<std::int32_t>(rows.size()));
    StoreRows(rows, parser.GetIds(), group);
    return true;
}

void TextManager::ParseTextFile(char* text, const String& group)
{
    TextFileParser parser(text);
    std::multimap<std::int32_t, Row> rows = parser.Parse();
    StoreRows(rows, parser.GetIds(), group);
}

void TextManager::StoreRows(std::multimap<std::int32_t, Row>& rows, const std::vector<std::int32_t>& ids,
                            const String& group)
{
    if (!group.IsEmpty())
    {
        std::vector<std::int32_t>& groupIds = m_groups[group];
        groupIds.insert(groupIds.end(), ids.begin(), ids.end());
    }
    // Equal ids keep their order: each is inserted behind the rows already stored under it.
    for (auto& entry : rows)
        m_rows.emplace_hint(m_rows.upper_bound(entry.first), entry.first, std::move(entry.second));
}

const Text& TextManager::GetText(std::int32_t id, std::int32_t column) const
{
    const auto [first, last] = m_rows.equal_range(id);
    if (first == last)
    {
        g_missingIdText = g_textNotFound + Text(u" (id: ") + Text(id) + Text(u")");
        return g_missingIdText;
    }
    for (auto row = first; row != last; ++row)
    {
        for (const TextEntry& entry : row->second)
        {
            if (entry.column == column)
                return entry.text;
        }
    }
    return g_textNotFound;
}

bool TextManager::HasText(std::int32_t id, std::int32_t column) const
{
    const auto [first, last] = m_rows.equal_range(id);
    for (auto row = first; row != last; ++row)
    {
        for (const TextEntry& entry : row->second)
        {
            if (entry.column == column)
                return true;
        }
    }
    return false;
}

void TextManager::GetRows(std::int32_t id, std::vector<const Row*>& rows) const
{
    const auto [first, last] = m_rows.equal_range(id);
    for (auto row = first; row != last; ++row)
        rows.push_back(&row->second);
}

bool TextManager::UnloadGroup(const String& group)
{
    if (group.IsEmpty())
        return false;
    const auto found = m_groups.find(group);
    if (found == m_groups.end() || found->second.empty())
        return false;
    for (const std::int32_t id : found->second)
        m_rows.erase(id);
    m_groups.erase(found);
    return true;
}

void TextManager::UnloadAll()
{
    m_sheets.clear();
    m_rows.clear();
}

bool TextManager::LoadSheet(const String& name, const String& suffix)
{
    auto sheet = std::make_unique<TextSheet>();
    sheet->Load(m_textRoot + suffix + "_" + m_language + ".csv");
    m_sheets[name] = std::move(sheet);
    return true;
}

bool TextManager::HasSheet(const String& name) const
{
    return m_sheets.find(name) != m_sheets.end();
}

void TextManager::GetSheetText(Text& text, const String& sheet, std::int32_t row, std::int32_t column) const
{
    const auto found = m_sheets.find(sheet);
    if (found != m_sheets.end())
    {
        found->second->GetCellText(text, row, column);
        return;
    }
    text = g_textNotFound + Text(u" (#") + Text(column) + Text(u", ") + Text(row) + Text(u")");
}
