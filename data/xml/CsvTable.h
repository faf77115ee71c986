#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/text/String.h"

#include <cstdint>
#include <vector>

// A semicolon-separated text file read into rows of cells. Double quotes quote (";" inside them is
// kept; a doubled quote gives one quote character); CR LF ends a row, inside quotes too, and a LF on its
// own is dropped. The file text stays in one buffer per load and every cell is a NUL-terminated text in
// it, valid until the table is destroyed. Rows of several loads accumulate in load order.
//
//   CsvTable questions;
//   questions.Load("[PP]/Common/Quiz/questions.csv", true);
//   const char* answer = questions.GetCell(0, 2);
class CsvTable : public NonCopyable
{
public:
    CsvTable() = default;
    ~CsvTable() override;

    // Appends the file's rows, without its first row when skipFirstRow is set. False when the file cannot
    // be opened (nothing changes then). A file that is plainly damaged is reported as a problem with the
    // data, and what could be read of it is kept: one that a NUL byte ends early, one that ends inside a
    // quoted cell, one whose last row has fewer cells than its first (a file cut short).
    bool Load(const String& fileName, bool skipFirstRow);
    // Load of the first name. An empty list has no first name: taking one would read past the end of the
    // list, so it is false, as for a file that cannot be opened.
    bool LoadFirst(const std::vector<String>& fileNames, bool skipFirstRow);

    // The size of the file of the last load plus the two bytes of its closing line break; 0 before any.
    std::int32_t GetLength() const { return m_length; }
    std::int32_t GetRowCount() const { return static_cast<std::int32_t>(m_rows.size()); }
    // 0 for a row out of range: the row would be read past the end of the table's rows, and callers
    // count cells to learn how far they may read, so none is the answer that keeps them in bounds.
    std::int32_t GetCellCount(std::int32_t row) const;
    // The cell count of the first row; 0 for an empty table, which has no first row to read (a file of
    // no lines loads as one).
    std::int32_t GetColumnCount() const;
    // The line of its file at which the row starts, from 1 (for a message that points at the row); 0 for
    // a row out of range.
    std::int32_t GetLine(std::int32_t row) const;
    // The cell's text. A row or a column out of range (a row shorter than the caller expects) is a
    // problem with the data, named with the file and line of the row, and reads as "". The text is read
    // only: a cell out of range is a shared empty literal that must never be written, and the cells lie
    // one after another in the file's text, so a caller that lengthened one in place would overwrite the next.
    const char* GetCell(std::int32_t row, std::int32_t column) const;

    // Reorders the rows with the engine-wide random generator: for i from 1 on, row i is exchanged with
    // row GetInt(0, i + 1) modulo (i + 1).
    void ShuffleRows();

private:
    struct Row
    {
        std::vector<char*> cells;
        // Index into m_fileNames.
        std::uint32_t file;
        // Line of the file at which the row starts, from 1.
        std::int32_t line;
    };

    // Where a parse stopped (a NUL byte or the end of the text) and whether a quoted cell was still open.
    struct ParseEnd
    {
        std::uint32_t read;
        bool inQuotes;
    };
    ParseEnd Parse(char* text, std::uint32_t length, std::uint32_t file);
    void ReportDamage(const String& fileName, const ParseEnd& end, std::uint32_t size, bool endsWithLineBreak,
                      std::size_t firstNewRow) const;

    std::int32_t m_length = 0;
    std::vector<char*> m_buffers;
    std::vector<String> m_fileNames;
    std::vector<Row> m_rows;
};
