/*
 * Turns a separated text into a flat list of cells that point into the text's own buffer. Load
 * reads the bytes and hands the block to Parse, which unquotes and compacts the fields in place;
 * GetCellText then searches the list. Cells hold offsets into m_text, so block and list are
 * replaced together.
 */
#include "data/xml/TextSheet.h"

#include "data/files/File.h"
#include "data/files/FileBlock.h"
#include "data/files/FileUtil.h"

TextSheet::~TextSheet()
{
    FreeFileBlock(m_text);
}

bool TextSheet::Load(const String& path)
{
    File file;
    if (!file.Open(path, FileMode::Read))
        return false;
    std::uint32_t size = 0;
    char* text = FileUtil::ReadToEnd(file, &size);
    // A file too large for one block, or no memory left for it, is read as one that cannot be opened:
    // the sheet stays empty instead of parsing through a null pointer.
    if (text == nullptr)
        return false;
    m_fileSize = size;
    Parse(text);
    return true;
}

void TextSheet::Parse(char* text)
{
    FreeFileBlock(m_text);
    m_text = text;
    m_cells.clear();
    const char* read = text;
    char* write = text;
    char* fieldStart = text;
    bool inQuotes = false;
    bool inComment = false;
    std::int32_t row = 0;
    std::int32_t column = 0;
    // An empty field gets no cell but still counts as a column: "7;;Hi" gives column 0 at offset 0
    // and column 2 at offset 3, with lengths 2 and 3.
    const auto endField = [&]() {
        *write = '\0';
        const std::int32_t length = static_cast<std::int32_t>(write - fieldStart);
        if (length > 0)
            m_cells.push_back({column, row, static_cast<std::int32_t>(fieldStart - text), length + 1});
        fieldStart = ++write;
        ++column;
    };
    while (*read != '\0')
    {
        const char c = *read;
        const bool lineEnd = c == '\r' && read[1] == '\n';
        if (inComment)
        {
            inComment = !lineEnd;
            // The open field carries on after the comment: "A#x", CR LF, "B;" gives one cell "AB".
            read += lineEnd ? 2 : 1;
        }
        else if (c == '#')
        {
            inComment = true;
            ++read;
        }
        else if (c == '"')
        {
            const bool doubled = read[1] == '"';
            if (doubled)
                *write++ = '"';
            else
                inQuotes = !inQuotes;
            read += doubled ? 2 : 1;
        }
        else if (c == ';' && !inQuotes)
        {
            endField();
            ++read;
        }
        else if (lineEnd)
        {
            endField();
            ++row;
            column = 0;
            read += 2;
        }
        else if (c == '\n')
        {
            ++read;
        }
        else
        {
            *write++ = c;
            ++read;
        }
    }
    // A last field without a CR LF behind it is still open here.
    if (write > fieldStart)
        endField();
}

void TextSheet::GetCellText(Text& text, std::int32_t row, std::int32_t column) const
{
    text.SetManagerMark(true);
    for (const Cell& cell : m_cells)
    {
        if (cell.row != row || cell.column != column)
            continue;
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(m_text + cell.offset);
        // Going through unsigned char keeps byte 0xE4 as U+00E4 instead of sign-extending it; the
        // length includes the NUL that Assign needs.
        std::vector<char16_t> wide(bytes, bytes + cell.length);
        text.Assign(wide.data());
        return;
    }
    text = u"***NOT*FOUND***";
}
