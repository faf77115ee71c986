#include "data/xml/CsvTable.h"

#include "data/files/File.h"
#include "data/files/FileBlock.h"
#include "data/files/FileUtil.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/diagnostics/Log.h"

#include <utility>

CsvTable::~CsvTable()
{
    for (char* buffer : m_buffers)
        FreeFileBlock(buffer);
}

bool CsvTable::Load(const String& fileName, bool skipFirstRow)
{
    const std::size_t firstNewRow = m_rows.size();
    File file;
    if (!file.Open(fileName, FileMode::Read))
        return false;
    std::uint32_t size = 0;
    // Read by the one reader of whole files (the text sheets use it too), by our rule of one way of doing
    // each thing: its buffer is the size plus the two bytes the closing CR LF needs, raised to a multiple
    // of 32 bytes, which is never less than the larger of those two sizes; a second reader for the other
    // rounding would do the same work twice.
    char* text = FileUtil::ReadToEnd(file, &size);
    file.Close();
    // The engine's allocator answers null rather than throwing: a table whose text finds no memory is not
    // loaded, and the log names it, as a caller told only "false" could not tell it from a missing file.
    if (text == nullptr)
    {
        Log("CsvTable: could not allocate the text of '%s'\n", fileName.GetCString());
        return false;
    }
    const bool endsWithLineBreak = size > 0 && text[size - 1] == '\n';
    // The last row always ends with a line break.
    text[size] = '\r';
    text[size + 1] = '\n';
    m_length = static_cast<std::int32_t>(size + 2);
    m_buffers.push_back(text);
    m_fileNames.push_back(fileName);
    const ParseEnd end = Parse(text, size + 2, static_cast<std::uint32_t>(m_fileNames.size() - 1));
    ReportDamage(fileName, end, size, endsWithLineBreak, firstNewRow);
    if (skipFirstRow && m_rows.size() > firstNewRow)
        m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(firstNewRow));
    return true;
}

bool CsvTable::LoadFirst(const std::vector<String>& fileNames, bool skipFirstRow)
{
    return !fileNames.empty() && Load(fileNames.front(), skipFirstRow);
}

// The music table asks for the column count of whatever its file held: an empty file has no first row,
// and without this the count would be read past the end of the rows.
std::int32_t CsvTable::GetCellCount(std::int32_t row) const
{
    if (row < 0 || row >= GetRowCount())
        return 0;
    return static_cast<std::int32_t>(m_rows[static_cast<std::size_t>(row)].cells.size());
}

std::int32_t CsvTable::GetColumnCount() const
{
    return GetCellCount(0);
}

// Like the cell count, a row past the end reads as nothing rather than past the end of the rows.
std::int32_t CsvTable::GetLine(std::int32_t row) const
{
    if (row < 0 || row >= GetRowCount())
        return 0;
    return m_rows[static_cast<std::size_t>(row)].line;
}

// A cell outside the table is what a row shorter than the caller expects gives: a damaged line of a text
// table, not a fault of the program. Problems with the data reach standard error, and the game goes on
// with an empty text in that one cell rather than ending on one damaged line.
const char* CsvTable::GetCell(std::int32_t row, std::int32_t column) const
{
    if (row < 0 || row >= GetRowCount())
    {
        LogDataProblem("CsvTable: row %d asked for, the table has %d rows\n", row, GetRowCount());
        return "";
    }
    const Row& entry = m_rows[static_cast<std::size_t>(row)];
    if (column < 0 || column >= static_cast<std::int32_t>(entry.cells.size()))
    {
        LogDataProblem("CsvTable: '%s' line %d has %d cells, cell %d asked for\n",
                       m_fileNames[entry.file].GetCString(), entry.line,
                       static_cast<std::int32_t>(entry.cells.size()), column);
        return "";
    }
    return entry.cells[static_cast<std::size_t>(column)];
}

void CsvTable::ShuffleRows()
{
    for (std::size_t i = 1; i < m_rows.size(); ++i)
    {
        const std::int32_t count = static_cast<std::int32_t>(i + 1);
        const std::int32_t j = g_randomGenerator->GetInt(0, count) % count;
        std::swap(m_rows[i], m_rows[static_cast<std::size_t>(j)]);
    }
}

// Problems with the data reach standard error: a table cut short or spoilt by a NUL byte loses the rows
// behind the damage, and a quiz or screen would go on with fewer questions or texts without a word.
void CsvTable::ReportDamage(const String& fileName, const ParseEnd& end, std::uint32_t size, bool endsWithLineBreak,
                            std::size_t firstNewRow) const
{
    const auto rows = static_cast<std::int32_t>(m_rows.size() - firstNewRow);
    if (end.read < size)
    {
        LogDataProblem("CsvTable: '%s' is damaged: a NUL byte at offset %u ends it early (%d rows read)",
                       fileName.GetCString(), end.read, rows);
        return;
    }
    if (end.inQuotes)
    {
        LogDataProblem("CsvTable: '%s' is damaged: it ends inside a quoted cell, cut short (%d rows read)",
                       fileName.GetCString(), rows);
        return;
    }
    // A file cut short between two cells of a row ends without a line break, on a row with fewer cells
    // than its first (its header). Tables may have shorter rows (the tutorial's, the voice-overs'), so a
    // short last row alone is no damage: only one the file's end cuts off.
    if (rows < 2 || endsWithLineBreak)
        return;
    const auto first = static_cast<std::int32_t>(m_rows[firstNewRow].cells.size());
    const auto last = static_cast<std::int32_t>(m_rows.back().cells.size());
    if (last < first)
        LogDataProblem("CsvTable: '%s' is damaged: its last row (line %d) has %d of the %d cells of its first, "
                       "cut short",
                       fileName.GetCString(), m_rows.back().line, last, first);
}

CsvTable::ParseEnd CsvTable::Parse(char* text, std::uint32_t length, std::uint32_t file)
{
    const char* read = text;
    const char* const end = text + length;
    char* write = text;
    char* cellStart = text;
    bool inQuotes = false;
    std::int32_t line = 1;
    Row row{{}, file, line};
    while (read < end && *read != '\0')
    {
        const char c = *read;
        const bool pairFollows = read + 1 < end && read[1] == (c == '\r' ? '\n' : c);
        if (c == '"')
        {
            if (pairFollows)
                *write++ = '"';
            else
                inQuotes = !inQuotes;
            read += pairFollows ? 2 : 1;
        }
        else if (c == '\r' && pairFollows)
        {
            *write++ = '\0';
            row.cells.push_back(cellStart);
            const bool singleEmptyCell = row.cells.size() == 1 && row.cells[0][0] == '\0';
            if (!singleEmptyCell)
                m_rows.push_back(std::move(row));
            read += 2;
            ++line;
            row = Row{{}, file, line};
            cellStart = write;
        }
        else if (c == '\n')
        {
            ++read;
            ++line;
        }
        else if (c == ';' && !inQuotes)
        {
            *write++ = '\0';
            row.cells.push_back(cellStart);
            cellStart = write;
            ++read;
        }
        else
        {
            *write++ = c;
            ++read;
        }
    }
    return {static_cast<std::uint32_t>(read - text), inQuotes};
}
