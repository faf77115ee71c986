/*
 * Turns pairs of description and spoken text into voice table rows, then writes the table and a
 * silent wave file for each row. The rows carry the file names, so the table and the recordings on
 * disk agree as long as both come from the same row list. Sound effects need no table and are
 * written straight from their names.
 */
#include "tools/sampledata/MiniGameVoiceData.h"

#include "tools/sampledata/SampleFolder.h"
#include "tools/wavwriter/WavWriter.h"

namespace
{
constexpr WavWriter::Format kVoiceDataFormat{22050, 1};
constexpr std::uint32_t kVoiceDataLineMilliseconds = 600;
constexpr std::uint32_t kVoiceDataSoundMilliseconds = 200;
} // namespace

std::vector<VoiceTableWriter::Row> MiniGameVoiceRows(const std::vector<std::pair<std::string, std::string>>& lines,
                                                     const std::string& filePrefix)
{
    std::vector<VoiceTableWriter::Row> rows;
    for (const auto& [kind, text] : lines)
    {
        std::string file = filePrefix + kind;
        // Lowers the prefix as well as the kind, but only A to Z: "knoepfchen_" and "START" give
        // "knoepfchen_start", while digits, underscores and the bytes of umlauts stay as they are.
        // The row's description keeps its capitals.
        for (char& c : file)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        rows.push_back({kind, "0", "", file, text, "", "", ""});
    }
    return rows;
}

bool WriteMiniGameVoiceOvers(const SampleFolder& folder, const std::string& voiceFolder, const std::string& table,
                             const std::vector<VoiceTableWriter::Row>& rows)
{
    bool written = folder.WriteText(voiceFolder + table, VoiceTableWriter::Write(rows));
    // After a failed write the && skips the remaining recordings, so files written before it stay
    // on disk.
    for (const VoiceTableWriter::Row& row : rows)
        written = written && folder.WriteText(voiceFolder + row.file + ".wav",
                                              WavWriter::Silence(kVoiceDataFormat, kVoiceDataLineMilliseconds));
    return written;
}

bool WriteSilentSounds(const SampleFolder& folder, const std::string& soundFolder, const std::vector<std::string>& names)
{
    bool written = true;
    for (const std::string& name : names)
        written = written && folder.WriteText(soundFolder + name + ".wav",
                                              WavWriter::Silence(kVoiceDataFormat, kVoiceDataSoundMilliseconds));
    return written;
}
