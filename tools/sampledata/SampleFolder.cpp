/*
 * Saves the sample data below a root folder and refuses CSV tables of the wrong shape before they
 * reach the disk. WriteBytes hands its data to WriteText, so text and binary files take the same
 * path: check, write, and for model and graph files a second copy in the PC tree. Failures are
 * reported on the error stream and returned as false.
 */
#include "tools/sampledata/SampleFolder.h"

#include <fstream>
#include <iostream>
#include <system_error>

namespace
{
// The length of the UTF-8 sequence at the position, 0 when none starts there.
std::size_t Utf8Length(const std::string& text, std::size_t at)
{
    // Where char is signed, bytes from 0x80 up would be negative and pass the first comparison as
    // ASCII; the cast prevents that.
    const auto byte = static_cast<unsigned char>(text[at]);
    const std::size_t length = byte < 0x80 ? 1 : (byte & 0xE0) == 0xC0 ? 2 : (byte & 0xF0) == 0xE0 ? 3 : (byte & 0xF8) == 0xF0 ? 4 : 0;
    // The lead bytes 0xC0 and 0xC1 could only encode ASCII in two bytes, so they are refused, as
    // is a sequence running past the end of the text.
    if (length == 0 || (length == 2 && byte < 0xC2) || at + length > text.size())
        return 0;
    for (std::size_t next = 1; next < length; ++next)
        if ((static_cast<unsigned char>(text[at + next]) & 0xC0) != 0x80)
            return 0;
    return length;
}

constexpr const char* kCommonTree = "DvdPc/Common/";
constexpr const char* kPcTree = "DvdPc/Pc/";

bool WriteWholeFile(const std::filesystem::path& target, const std::string& text)
{
    std::error_code error;
    // The error is not looked at here: if the folder is missing, opening the file fails and the
    // stream test below reports it.
    std::filesystem::create_directories(target.parent_path(), error);
    // Binary mode keeps CR LF pairs and model bytes as given; text mode would change line ends on
    // Windows.
    std::ofstream stream(target, std::ios::binary | std::ios::trunc);
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!stream)
    {
        std::cerr << "sampledata: cannot write " << target.string() << "\n";
        return false;
    }
    return true;
}
} // namespace

bool CheckCsvShape(const std::string& text, std::string& problem)
{
    std::size_t row = 1;
    std::size_t cells = 1;
    // 0 means no row has ended yet; a real row has at least one cell.
    std::size_t firstRowCells = 0;
    bool quoted = false;
    for (std::size_t at = 0; at < text.size();)
    {
        const std::size_t length = Utf8Length(text, at);
        if (length == 0)
        {
            problem = "row " + std::to_string(row) + " is not UTF-8";
            return false;
        }
        const char c = text[at];
        at += length;
        if (quoted)
        {
            // A doubled quote inside a quoted cell is a literal quote, so both are passed over and
            // the cell stays open.
            if (c == '"' && at < text.size() && text[at] == '"')
                ++at;
            else if (c == '"')
                quoted = false;
            // Semicolons and line breaks within quotes belong to the cell and neither count nor
            // end a row.
            continue;
        }
        if (c == '"')
            quoted = true;
        else if (c == ';')
            ++cells;
        else if (c == '\n' || (c == '\r' && (at == text.size() || text[at] != '\n')))
        {
            problem = "row " + std::to_string(row) + " does not end with CR LF";
            return false;
        }
        else if (c == '\r')
        {
            ++at;
            // The first row sets the width: "a;b" followed by a row "c" fails with "row 2 has 1
            // cells, the first 2".
            if (firstRowCells == 0)
                firstRowCells = cells;
            else if (cells != firstRowCells)
            {
                problem = "row " + std::to_string(row) + " has " + std::to_string(cells) + " cells, the first " +
                          std::to_string(firstRowCells);
                return false;
            }
            ++row;
            cells = 1;
        }
    }
    // Catches a quote left open and a last row without its line end. An empty text passes.
    if (quoted || (!text.empty() && text.back() != '\n'))
    {
        problem = "row " + std::to_string(row) + " does not end with CR LF";
        return false;
    }
    return true;
}


bool SampleFolder::WriteText(const std::string& path, const std::string& text) const
{
    std::string problem;
    if (path.ends_with(".csv") && !CheckCsvShape(text, problem))
    {
        std::cerr << "sampledata: " << path << ": " << problem << "\n";
        return false;
    }
    if (!WriteWholeFile(m_root / path, text))
        return false;
    // "DvdPc/Common/Characters/Beau/Beau.gr2" is also written to
    // "DvdPc/Pc/Characters/Beau/Beau.gr2"; other file types stay in the common tree alone.
    if (path.starts_with(kCommonTree) && (path.ends_with(".gr2") || path.ends_with(".gsf")))
        return WriteWholeFile(m_root / (kPcTree + path.substr(std::string(kCommonTree).size())), text);
    return true;
}

bool SampleFolder::WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) const
{
    // The string takes its length from the range, so zero bytes in the data are kept.
    return WriteText(path, std::string(bytes.begin(), bytes.end()));
}
