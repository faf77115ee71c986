/*
 * Checks what the WAVE header reader makes of whole, cut and altered files. The files are built in
 * memory, and some have single fields overwritten. The reader gets the bytes at hand and the full
 * file size separately, so it can tell a damaged file from one whose header isn't fully loaded
 * yet. The table covers validity, length and damage; the second test covers the format fields and
 * where the data lies.
 */
#include "platform/sndlib/WaveHeader.h"
#include "tools/wavwriter/WavWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
const WavWriter::Format kMono{22050, 1};

// A one-second mono file with a four-byte field replaced.
std::string Patched(std::size_t offset, const char* bytes)
{
    std::string file = WavWriter::Silence(kMono, 1000);
    file.replace(offset, 4, bytes, 4);
    return file;
}

// The one-second file with a three-byte chunk (and its pad byte) before "fmt ".
std::string WithOddChunkFirst()
{
    const std::string file = WavWriter::Silence(kMono, 1000);
    // Adds 12 bytes: a name of 4, a size of 4 that says 3, the 3 bytes and one pad byte. The size
    // leaves out the pad byte, so a reader that skips by the size alone would land one byte before
    // "fmt ".
    return file.substr(0, 12) + std::string("LIST\x03\0\0\0abc\0", 12) + file.substr(12);
}

struct HeaderCase
{
    const char* name;
    std::string bytes;
    // Bytes handed to the reader (all when negative) and the file size (the bytes' size when negative).
    long available;
    long fileSize;
    bool valid;
    std::uint32_t lengthMs;
    // The header breaks a rule of the format (a damaged file, not merely one of an unknown format).
    bool damaged;
};
} // namespace

TEST(WaveHeaderTest, LengthComesFromTheHeaderAndDamageGivesLengthZero)
{
    const std::string second = WavWriter::Silence(kMono, 1000);
    // Invalid and damaged are separate answers. With 30 bytes at hand from a whole file, the
    // header can't be read yet but nothing is wrong with it; a file that is itself 30 bytes long
    // is damaged. An unknown format is likewise invalid without being damaged. In the row on
    // channels, the header claims two while its byte rate still fits one.
    const HeaderCase cases[] = {
        {"mono second", second, -1, -1, true, 1000, false},
        {"stereo 48 kHz", WavWriter::Silence({48000, 2}, 250), -1, -1, true, 250, false},
        {"header only, rest on disk", second, 44, -1, true, 1000, false},
        {"chunk before fmt with pad byte", WithOddChunkFirst(), -1, -1, true, 1000, false},
        {"shorter than RIFF header", second.substr(0, 11), -1, -1, false, 0, true},
        {"cut to 30 bytes", second.substr(0, 30), -1, -1, false, 0, true},
        {"not RIFF", Patched(0, "RIFX"), -1, -1, false, 0, true},
        {"not WAVE", Patched(8, "AVI "), -1, -1, false, 0, true},
        {"data claims more than the file", second.substr(0, 100), -1, -1, false, 0, true},
        {"fmt claims more than the file", Patched(16, "\xF0\xFF\xFF\xFF"), -1, -1, false, 0, true},
        {"fmt shorter than its fields", Patched(16, "\x0C\0\0\0"), -1, -1, false, 0, true},
        {"fmt beyond the bytes given", second, 30, -1, false, 0, false},
        {"no fmt chunk", Patched(12, "JUNK"), -1, -1, false, 0, true},
        {"no data chunk", Patched(36, "JUNK"), -1, -1, false, 0, true},
        {"unknown format", Patched(20, "\x02\0\x01\0"), -1, -1, false, 0, false},
        {"no channels", Patched(20, "\x01\0\0\0"), -1, -1, false, 0, true},
        {"channels the byte rate does not fit", Patched(20, "\x01\0\x02\0"), -1, -1, false, 0, true},
        {"bits of no whole byte", Patched(32, "\x02\0\x0C\0"), -1, -1, false, 0, true},
        {"file size below the bytes", second, -1, 40, false, 0, true},
    };
    for (const HeaderCase& c : cases)
    {
        const std::size_t available = c.available < 0 ? c.bytes.size() : static_cast<std::size_t>(c.available);
        const std::uint64_t fileSize = c.fileSize < 0 ? c.bytes.size() : static_cast<std::uint64_t>(c.fileSize);
        const WaveInfo info = ReadWaveHeader(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), available, fileSize);
        EXPECT_EQ(info.valid, c.valid) << c.name;
        EXPECT_EQ(info.lengthMs, c.lengthMs) << c.name;
        // The problem text is set for damaged files and null for the rest, so a caller can use it
        // to tell damage from a format it doesn't know.
        EXPECT_EQ(info.problem != nullptr, c.damaged) << c.name;
    }
}

TEST(WaveHeaderTest, ReportsTheFormatAndWhereTheDataLies)
{
    const std::string file = WithOddChunkFirst();
    const WaveInfo info = ReadWaveHeader(reinterpret_cast<const std::uint8_t*>(file.data()), file.size(), file.size());
    EXPECT_EQ(info.format, WAVE_FORMAT_PCM);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.sampleRate, 22050u);
    EXPECT_EQ(info.bitsPerSample, 16);
    // The extra chunk moves the data from byte 44 to 56, so a reader that assumed the usual fixed
    // offset would fail here.
    EXPECT_EQ(info.dataOffset, 44u + 12u);
    EXPECT_EQ(info.dataSize, 44100u);
}
