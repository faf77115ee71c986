/*
 * Checks the typed read and write calls of the streams by sending values through a memory stream
 * and comparing them with fixed bytes or with what an input stream of the same byte order gives
 * back. Typed values are stored without a tag, so reads have to follow the order of the writes.
 * Two small streams defined here replace the raw transfer, to show how the base classes split a
 * skip and keep an error. Other cases go past the end of the data or use odd string lengths.
 */
#include "data/files/FileBlock.h"
#include "data/files/MemoryInputStream.h"
#include "data/files/MemoryOutputStream.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using testing::ElementsAre;

namespace
{
std::vector<unsigned char> WrittenBytes(const MemoryOutputStream& stream)
{
    return std::vector<unsigned char>(stream.GetData(), stream.GetData() + stream.Tell());
}

// A generic input stream over endless zero bytes that records the length of every read.
class CountingInputStream final : public InputStream
{
public:
    bool IsEOF() const override { return false; }
    bool Read(void* buffer, std::uint32_t length) override
    {
        std::memset(buffer, 0, length);
        reads.push_back(length);
        m_position += length;
        return true;
    }
    std::uint32_t GetSize() const override { return UINT32_MAX; }
    std::uint32_t Tell() const override { return m_position; }

    std::vector<std::uint32_t> reads;

private:
    std::uint32_t m_position = 0;
};

// An output stream whose destination refuses one write.
class OnceRefusingOutputStream final : public OutputStream
{
public:
    explicit OnceRefusingOutputStream(int refusedWrite) : m_refusedWrite(refusedWrite) {}
    std::uint32_t Tell() const override { return m_written; }

protected:
    bool WriteBytes(const void*, std::uint32_t length) override
    {
        // Calls are counted from 0, and the count also moves on for the refused one, so exactly
        // one write fails and the later ones pass. A refused write adds nothing to Tell.
        if (m_writes++ == m_refusedWrite)
            return false;
        m_written += length;
        return true;
    }

private:
    int m_refusedWrite;
    int m_writes = 0;
    std::uint32_t m_written = 0;
};
} // namespace

TEST(Streams, ByteOrderSwapsEveryMultiByteValueAndSixtyFourBitValuesByHalves)
{
    struct Case
    {
        std::int32_t mode;
        std::vector<unsigned char> uint32Bytes;
        std::vector<unsigned char> uint64Bytes;
    };
    // Swapping a 64-bit value turns the bytes inside each 32-bit half but leaves the low half
    // first: 0x1122334455667788 becomes 55 66 77 88, then 11 22 33 44, which is not plain
    // big-endian. Mode 2 is neither named order and gives the same bytes as Native.
    const Case cases[] = {
        {ByteOrder::Native, {0x44, 0x33, 0x22, 0x11}, {0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11}},
        {ByteOrder::Swapped, {0x11, 0x22, 0x33, 0x44}, {0x55, 0x66, 0x77, 0x88, 0x11, 0x22, 0x33, 0x44}},
        {2, {0x44, 0x33, 0x22, 0x11}, {0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11}},
    };
    for (const Case& test : cases)
    {
        MemoryOutputStream uint32Stream;
        uint32Stream.SetByteOrder(test.mode);
        EXPECT_TRUE(uint32Stream.WriteUInt32(0x11223344u));
        EXPECT_EQ(WrittenBytes(uint32Stream), test.uint32Bytes) << "mode " << test.mode;

        MemoryOutputStream uint64Stream;
        uint64Stream.SetByteOrder(test.mode);
        EXPECT_TRUE(uint64Stream.WriteUInt64(0x1122334455667788ull));
        EXPECT_EQ(WrittenBytes(uint64Stream), test.uint64Bytes) << "mode " << test.mode;

        MemoryInputStream input(uint64Stream.GetData(), uint64Stream.Tell());
        input.SetByteOrder(test.mode);
        EXPECT_EQ(input.ReadUInt64(), 0x1122334455667788ull);
    }
}

TEST(Streams, EveryTypedValueComesBackInBothByteOrders)
{
    // Values such as 200 and 54321 do not fit the signed type of their width, so a mix-up of signs
    // would show, and the fractions are exact in binary, which allows comparing without a
    // tolerance.
    for (std::int32_t mode : {ByteOrder::Native, ByteOrder::Swapped})
    {
        MemoryOutputStream out;
        out.SetByteOrder(mode);
        out.WriteBool(true);
        out.WriteInt8(-5);
        out.WriteUInt8(200);
        out.WriteInt16(-12345);
        out.WriteUInt16(54321);
        out.WriteInt32(-123456789);
        out.WriteUInt32Pair(7, 9);
        out.WriteInt64(-1234567890123ll);
        out.WriteFloat(1.5f);
        out.WriteDouble(-2.25);
        out.WriteString("text");
        out.WriteVector2(Vector2(1, 2));
        out.WriteVector3(Vector3(1, 2, 3));
        out.WriteVector4(Vector4(1, 2, 3, 4));
        out.WriteVector2i(Vector2i(-1, 2));
        out.WriteVector3i(Vector3i(-1, 2, -3));
        out.WriteVector4i(Vector4i(-1, 2, -3, 4));
        out.WriteQuaternion(Quaternion(0.5f, 1, 2, 3));
        out.WriteColor(Color(0.25f, 0.5f, 0.75f, 1));
        out.WriteRectf(Rectf(1, 2, 3, 4));
        out.WriteRecti(Recti(-1, 2, 30, 40));
        out.WriteGuid(Guid::FromText("00112233-4455-6677-8899-aabbccddeeff"));
        // An error stays set once it occurs, so this one check covers all the writes above.
        ASSERT_FALSE(out.HasError());

        MemoryInputStream in(out.GetData(), out.Tell());
        in.SetByteOrder(mode);
        EXPECT_TRUE(in.ReadBool());
        EXPECT_EQ(in.ReadInt8(), -5);
        EXPECT_EQ(in.ReadUInt8(), 200);
        EXPECT_EQ(in.ReadInt16(), -12345);
        EXPECT_EQ(in.ReadUInt16(), 54321);
        EXPECT_EQ(in.ReadInt32(), -123456789);
        std::uint32_t second = 0;
        EXPECT_EQ(in.ReadUInt32Pair(&second), 7u);
        EXPECT_EQ(second, 9u);
        EXPECT_EQ(in.ReadInt64(), -1234567890123ll);
        EXPECT_EQ(in.ReadFloat(), 1.5f);
        EXPECT_EQ(in.ReadDouble(), -2.25);
        EXPECT_STREQ(in.ReadString().GetCString(), "text");
        EXPECT_EQ(in.ReadVector2(), Vector2(1, 2));
        EXPECT_EQ(in.ReadVector3(), Vector3(1, 2, 3));
        EXPECT_EQ(in.ReadVector4(), Vector4(1, 2, 3, 4));
        EXPECT_EQ(in.ReadVector2i(), Vector2i(-1, 2));
        EXPECT_EQ(in.ReadVector3i(), Vector3i(-1, 2, -3));
        EXPECT_EQ(in.ReadVector4i(), Vector4i(-1, 2, -3, 4));
        EXPECT_EQ(in.ReadQuaternion(), Quaternion(0.5f, 1, 2, 3));
        EXPECT_EQ(in.ReadColor(), Color(0.25f, 0.5f, 0.75f, 1));
        EXPECT_EQ(in.ReadRectf(), Rectf(1, 2, 3, 4));
        EXPECT_EQ(in.ReadRecti(), Recti(-1, 2, 30, 40));
        // The first word of the Guid is 0x00112233. Its byte 0x33 comes first in both modes, so a
        // Guid is not swapped.
        const std::uint32_t guidStart = in.Tell();
        EXPECT_EQ(in.ReadGuid(), Guid::FromText("00112233-4455-6677-8899-aabbccddeeff"));
        EXPECT_EQ(out.GetData()[guidStart], 0x33) << "the raw bytes, least significant byte of the first word first";
        EXPECT_TRUE(in.IsEOF());
    }
}

TEST(Streams, StringsCarryTheirTerminatorAndEndAtTheFirstNul)
{
    MemoryOutputStream out;
    out.WriteString("");
    EXPECT_EQ(WrittenBytes(out), (std::vector<unsigned char>{1, 0, 0, 0, 0}));

    // The length counts the terminator, and a length of 0 also gives an empty text. The last entry
    // has four bytes but ends at its first NUL; the end of the stream reached below shows that the
    // bytes after the NUL are consumed all the same.
    const unsigned char data[] = {1, 0, 0, 0, 0, /**/ 0, 0, 0, 0, /**/ 3, 0, 0, 0, 'a', 'b', 'c', /**/ 4, 0, 0, 0, 'x', 0, 'y', 0};
    MemoryInputStream in(data, sizeof(data));
    EXPECT_STREQ(in.ReadString().GetCString(), "");
    EXPECT_STREQ(in.ReadString().GetCString(), "");
    EXPECT_STREQ(in.ReadString().GetCString(), "abc") << "a text without NUL ends at its length";
    EXPECT_STREQ(in.ReadString().GetCString(), "x");
    EXPECT_TRUE(in.IsEOF());
}

TEST(Streams, AStringLongerThanTheRestOfTheStreamGivesWhatIsThereUpToItsNul)
{
    // The first length is 0x7FFFFFFF with 2 bytes left, the second is 9 with 4 left. The stream's
    // rest limits both, and the second text also ends at its NUL, while the position still moves
    // to the end.
    const std::vector<unsigned char> cases[] = {{0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'}, {9, 0, 0, 0, 'a', 'b', 0, 'c'}};
    for (const std::vector<unsigned char>& data : cases)
    {
        MemoryInputStream in(data.data(), static_cast<std::uint32_t>(data.size()));
        CapturedLog log;
        EXPECT_STREQ(in.ReadString().GetCString(), "ab");
        EXPECT_TRUE(in.IsEOF());
        EXPECT_TRUE(log.Messages().empty()) << "a read past the end is not reported";
    }
}

TEST(Streams, TypedReadsPastTheEndGiveZeroAndSkipsStayInsideTheBlock)
{
    const unsigned char data[] = {0xAA, 0xBB, 0xCC};
    MemoryInputStream in(data, sizeof(data));
    // Only 3 bytes remain, so the skip reports false but still moves to the end.
    EXPECT_FALSE(in.Skip(1000));
    EXPECT_EQ(in.Tell(), 3u);
    EXPECT_TRUE(in.IsEOF());
    EXPECT_EQ(in.ReadUInt32(), 0u);
    EXPECT_EQ(in.ReadDouble(), 0.0);

    // From offset 1 the bytes BB CC remain; they fill the low end of the value and the upper two
    // bytes stay 0.
    in.Seek(1);
    EXPECT_EQ(in.ReadUInt32(), 0xCCBBu) << "the missing bytes read as 0";
    in.Seek(100);
    EXPECT_EQ(in.Tell(), 3u);
    EXPECT_TRUE(in.Skip(0));
}

TEST(Streams, GenericSkipReadsChunksOfAtMost1024Bytes)
{
    CountingInputStream in;
    // CountingInputStream does not override Skip, so the base version runs on Read: 1024 + 1024 +
    // 452 = 2500.
    EXPECT_TRUE(in.Skip(2500));
    EXPECT_THAT(in.reads, ElementsAre(1024u, 1024u, 452u));
}

TEST(Streams, AFailedWriteIsReportedAndTheErrorStays)
{
    OnceRefusingOutputStream out(1);
    EXPECT_TRUE(out.WriteUInt16(1));
    EXPECT_FALSE(out.HasError());
    // WriteUInt16 used call 0, so the refused call 1 falls within WriteString. The next write
    // succeeds, yet HasError stays true, which lets a caller check once at the end.
    EXPECT_FALSE(out.WriteString("lost")) << "the text after its length is refused";
    EXPECT_TRUE(out.WriteUInt32(5));
    EXPECT_TRUE(out.HasError());
}

TEST(Streams, MemoryOutputGrowsAndKeepsEveryByte)
{
    MemoryOutputStream out;
    for (std::uint32_t value = 0; value < 1000; ++value)
        ASSERT_TRUE(out.WriteUInt32(value));
    ASSERT_EQ(out.Tell(), 4000u);
    MemoryInputStream in(out.GetData(), out.Tell());
    for (std::uint32_t value = 0; value < 1000; ++value)
        ASSERT_EQ(in.ReadUInt32(), value);
}

TEST(Streams, AMemoryInputStreamFreesAnOwnedBlock)
{
    void* block = AllocateFileBlock(8);
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, 8);
    // The last argument hands the block over to the stream, so the test must not free it. Two
    // bytes of 1 give 0x0101 in either byte order.
    MemoryInputStream in(block, 8, true);
    EXPECT_EQ(in.ReadUInt16(), 0x0101);
}
