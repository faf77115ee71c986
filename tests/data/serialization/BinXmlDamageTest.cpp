/*
 * Feeds damaged byte streams to the BinXml reader and checks that the damage is found before the
 * first lookup, is logged with an offset and a reason, and leaves a reader whose lookups fail
 * without touching the caller's variables. The streams are a small valid one with a byte changed
 * or cut, or tokens put together by the helpers. Two further tests cover the limits that still
 * pass and a file that yields too few bytes.
 */
#include "data/files/File.h"
#include "data/serialization/BinXmlFormat.h"
#include "foundation/diagnostics/Log.h"
#include "tests/data/serialization/BinXmlTestSupport.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ThreadsafeDeathTests.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
using Bytes = std::vector<std::uint8_t>;

// Magic, "A" = 0, section A, "x" = 1, int32 x = 7, end of A.
Bytes ValidStream()
{
    return WriteBinXml([](Serializer& s) {
        std::int32_t x = 7;
        s.BeginSection("A");
        s.Serialize("x", x);
        s.EndSection();
    });
}

Bytes Magic()
{
    return Bytes{0x00, 0x6C, 0x6D, 0x62};
}

// A name definition for index 0: the token byte, a 16-bit index, then the length with its highest
// byte first. The length includes the closing zero, so NameTag(2, 'A') ends in 00 00 00 02 41 00.
Bytes NameTag(std::uint32_t length, char fill)
{
    Bytes bytes{0x1D, 0x00, 0x00, static_cast<std::uint8_t>(length >> 24), static_cast<std::uint8_t>(length >> 16),
                static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)};
    bytes.insert(bytes.end(), length > 0 ? length - 1 : 0, static_cast<std::uint8_t>(fill));
    if (length > 0)
    {
        bytes.push_back(0);
    }
    return bytes;
}

Bytes Append(Bytes first, const Bytes& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

struct DamageCase
{
    const char* what;
    Bytes bytes;
    const char* problem;
};
} // namespace

TEST(BinXmlDamageTest, DamagedStreamsAreReportedAndReadAsEmpty)
{
    Bytes nameIndexOutside = ValidStream();
    // The magic takes 4 bytes, each name definition 9 and the section token 3, so the int32 token
    // starts at 4 + 9 + 3 + 9 = 25 and the low byte of its index is at 27.
    nameIndexOutside[27] = 0x05; // the int32 token names index 5 of a table of 2

    Bytes cutOff = ValidStream();
    cutOff.resize(cutOff.size() - 3); // inside the int32 payload, the end token gone

    Bytes deep = Append(Magic(), NameTag(2, 'A'));
    // The <= opens one section more than the limit.
    for (std::uint32_t i = 0; i <= BinXml::MAX_NESTING_DEPTH; ++i)
    {
        deep.insert(deep.end(), {0x00, 0x00, 0x00});
    }

    // The count 0xFFFFFFF0 is near the 32-bit limit: added to the payload's offset 20 in 32 bits
    // it would wrap to 4 and seem to fit, so the case also catches a check done that way.
    Bytes bigBlock = Append(Append(Magic(), NameTag(2, 'b')), Bytes{0x05, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xF0, 1, 2, 3});
    Bytes textIndexOutside = Append(Append(Magic(), NameTag(2, 's')), Bytes{0x11, 0x00, 0x00, 0x00, 0x09});

    const DamageCase cases[] = {
        {"name index outside the table", nameIndexOutside, "name index outside the name table"},
        {"text index outside the table", textIndexOutside, "name index outside the name table"},
        {"token cut off", cutOff, "token cut off"},
        {"over-long name", Append(Magic(), NameTag(BinXml::MAX_NAME_LENGTH + 1, 'n')), "name definition of a length"},
        {"empty name definition", Append(Magic(), NameTag(0, 'n')), "name definition of a length"},
        {"byte block beyond the end", bigBlock, "byte count beyond the end of the stream"},
        {"nesting too deep", deep, "nesting too deep"},
        {"unknown token type", Append(Magic(), Bytes{0x22}), "unknown token type"},
        {"no magic", Bytes{0x00, 0x6C}, "no magic"},
    };
    for (const DamageCase& damage : cases)
    {
        SCOPED_TRACE(damage.what);
        CapturedLog log;
        // The log has to exist before the reader, since the damage is already reported by the time
        // IsDamaged has answered.
        BinXmlBytesReader reader(damage.bytes);
        EXPECT_TRUE(reader->IsDamaged());
        EXPECT_TRUE(log.Contains(std::string("BinXmlReader: damaged stream at offset ")));
        EXPECT_TRUE(log.Contains(damage.problem));
        // Names defined before the damage are dropped too.
        EXPECT_EQ(reader->GetNameCount(), 0u);

        std::int32_t x = -1;
        std::uint8_t* block = nullptr;
        std::uint32_t size = 0;
        reader->BeginSection("A");
        EXPECT_FALSE(reader->Serialize("x", x));
        EXPECT_FALSE(reader->SerializeBlob("b", block, size));
        EXPECT_EQ(reader->BeginContainer("A", 0, 0), 0u);
        reader->EndContainer();
        reader->EndSection();
        EXPECT_EQ(x, -1);
        EXPECT_EQ(block, nullptr);
    }
}

TEST(BinXmlDamageTest, LongestNameAndDeepestNestingAreAccepted)
{
    // The stored length includes the zero, hence MAX_NAME_LENGTH - 1 characters below. The
    // sections are never closed, and that alone is no damage.
    Bytes bytes = Append(Magic(), NameTag(BinXml::MAX_NAME_LENGTH, 'n'));
    for (std::uint32_t i = 0; i < BinXml::MAX_NESTING_DEPTH; ++i)
    {
        bytes.insert(bytes.end(), {0x00, 0x00, 0x00});
    }
    BinXmlBytesReader reader(bytes);
    EXPECT_FALSE(reader->IsDamaged());
    EXPECT_EQ(reader->GetName(0).GetLength(), static_cast<std::int32_t>(BinXml::MAX_NAME_LENGTH - 1));
}

// A file that gives fewer bytes than its size is a loss a player must hear of even with logging off.
TEST(BinXmlDamageTest, FileCutShortIsToldOnStandardError)
{
    const auto readCutFile = [] {
        // This runs in the death test's child process. With the log's own output off, the text on
        // standard error has to come by another way; exit code 0 stands for a reader that saw the
        // damage.
        EnableLogToStandardError(false);
        Bytes bytes = ValidStream();
        File file;
        file.OpenMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), false);
        file.Seek(4, SeekOrigin::Begin); // the read starts past the magic and comes up 4 bytes short
        BinXmlSerializerToObject reader(file, 0);
        std::exit(reader.IsDamaged() ? 0 : 1);
    };
    const std::string told = "velmora: BinXmlReader: read " + std::to_string(ValidStream().size() - 4) + " of " +
                             std::to_string(ValidStream().size()) + " bytes; the file is cut short";
    ScopedThreadsafeDeathTests threadsafe;
    EXPECT_EXIT(readCutFile(), ::testing::ExitedWithCode(0), told);
}
