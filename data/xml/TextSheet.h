#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/text/String.h"
#include "foundation/text/Text.h"

#include <cstdint>
#include <vector>

// A text file addressed by row and column. Fields are separated by ";" and rows by CR LF (a LF on its
// own is dropped); double quotes quote, a doubled quote gives one quote character; "#" starts a comment,
// also inside quotes, that runs to the line's CR LF, which then ends neither the field nor the row.
class TextSheet : public NonCopyable
{
public:
    TextSheet() = default;
    ~TextSheet() override;

    // Reads and parses the file; an unreadable file gives an empty sheet (false).
    bool Load(const String& path);
    // Takes over a block from AllocateFileBlock holding the text followed by two NULs.
    void Parse(char* text);

    // The cell's bytes widened one to one, marked as a text of the manager; "***NOT*FOUND***" for a
    // cell the sheet does not have.
    void GetCellText(Text& text, std::int32_t row, std::int32_t column) const;
    // The size in bytes of the file the last load read; 0 before a load.
    std::uint32_t GetFileSize() const { return m_fileSize; }

private:
    struct Cell
    {
        std::int32_t column;
        std::int32_t row;
        std::int32_t offset;
        // Bytes of the text with its NUL.
        std::int32_t length;
    };

    char* m_text = nullptr;
    std::uint32_t m_fileSize = 0;
    std::vector<Cell> m_cells;
};
