/*
 * Builds a semicolon-separated voice table as one string, header first, passing each cell of a row
 * through Cell so that its text cannot break the column layout.
 */
#include "tools/voicetable/VoiceTableWriter.h"

namespace
{
constexpr const char* kSeparator = ";";
constexpr const char* kRowEnd = "\r\n";
// The readers drop a sheet's first row as its header.
constexpr const char* kHeader = "Description;Number;Mode;File;Text;Speaker;Gender;Name";

// Returns plain text unchanged. Otherwise it wraps the text in quotes and doubles the inner ones:
// a;"b" becomes "a;""b""".
std::string Cell(const std::string& text)
{
    if (text.find_first_of(";\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text)
    {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}
} // namespace

std::string VoiceTableWriter::Write(const std::vector<Row>& rows)
{
    std::string table = std::string(kHeader) + kRowEnd;
    for (const Row& row : rows)
    {
        for (const std::string* cell : {&row.kind, &row.number, &row.mode, &row.file, &row.text, &row.speaker,
                                        &row.gender})
            table += Cell(*cell) + kSeparator;
        // The last cell ends the row, so no separator follows it.
        table += Cell(row.name) + kRowEnd;
    }
    return table;
}
