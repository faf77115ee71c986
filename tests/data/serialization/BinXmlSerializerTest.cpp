/*
 * Writes values through the binary writer and checks either the exact bytes or what the reader
 * makes of them. Writer and reader share one Serializer interface, so the same calls store a value
 * or fill it in, and the reader's results tell whether something changed. A stream is the magic
 * followed by tokens; names and texts are defined once and then used by index, while sections and
 * containers nest. The reader looks names up inside the section that is open, so Begin and End
 * calls have to pair. Further tests cover the writer's limits, object copies, stream errors and
 * hints.
 */
#include "data/serialization/BinXmlFormat.h"
#include "data/serialization/Factory.h"
#include "data/serialization/ObjectCopy.h"
#include "data/serialization/SerializerHints.h"
#include "tests/data/files/RefusingOutputStream.h"
#include "tests/data/serialization/BinXmlTestSupport.h"
#include "tests/data/serialization/SerializableSample.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/NoRoomScope.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{
using Bytes = std::vector<std::uint8_t>;

// SerializeObject puts the fields into a section of their own, which the tests open by the name
// Sample when they read the fields directly.
Bytes WriteSample(SerializableSample& sample)
{
    return WriteBinXml([&](Serializer& s) { SerializeObject(s, sample); });
}
} // namespace

TEST(BinXmlSerializerTest, WritesTheDocumentedTokens)
{
    const Bytes bytes = WriteBinXml([](Serializer& s) {
        std::int32_t x = 7;
        s.BeginSection("A");
        s.Serialize("x", x);
        s.EndSection();
    });
    // The numbers here have their highest byte first. A name is defined right before its first
    // use, with a length that counts the closing zero, and later tokens hold only its 16-bit
    // index. The end token is one byte and has no name.
    EXPECT_THAT(bytes, ElementsAreArray<std::uint8_t>({0x00, 0x6C, 0x6D, 0x62,                          // magic
                                                       0x1D, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x41, 0x00, // "A" = 0
                                                       0x00, 0x00, 0x00,                                // section A
                                                       0x1D, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x78, 0x00, // "x" = 1
                                                       0x0C, 0x00, 0x01, 0x00, 0x00, 0x00, 0x07,        // int32 x
                                                       0x01}));
}

TEST(BinXmlSerializerTest, SixtyFourBitValuesAreStoredLowHalfFirst)
{
    std::uint64_t value = 0x0102030405060708ULL;
    const Bytes bytes = WriteBinXml([&](Serializer& s) { s.Serialize("v", value); });
    // The value is at the top level, so no end token follows and its 8 bytes close the stream. The
    // low half 05060708 comes first, then 01020304, each with its highest byte first.
    const Bytes payload(bytes.end() - 8, bytes.end());
    EXPECT_THAT(payload, ElementsAre(0x05, 0x06, 0x07, 0x08, 0x01, 0x02, 0x03, 0x04));

    std::uint64_t read = 0;
    BinXmlBytesReader reader(bytes);
    EXPECT_TRUE(reader->Serialize("v", read));
    EXPECT_EQ(read, value);
}

TEST(BinXmlSerializerTest, TextValuesShareTheNameTable)
{
    // A text token (0x11) holds the index of its name and then the index of its text. For the
    // first value both are 0, for the second they are 1 and 2.
    const Bytes bytes = WriteBinXml([](Serializer& s) {
        String same = "x";
        String empty;
        s.Serialize("x", same);
        s.Serialize("y", empty);
    });
    // "x" defined once as index 0 and used as name and text; "" defined as a text of length 1.
    EXPECT_THAT(bytes, ElementsAreArray<std::uint8_t>({0x00, 0x6C, 0x6D, 0x62,
                                                       0x1D, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x78, 0x00,
                                                       0x11, 0x00, 0x00, 0x00, 0x00,
                                                       0x1D, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x79, 0x00,
                                                       0x1D, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00,
                                                       0x11, 0x00, 0x01, 0x00, 0x02}));
}

TEST(BinXmlSerializerTest, RoundTripRestoresEveryFieldAndRereadingChangesNothing)
{
    SerializableSample written;
    written.Fill();
    const Bytes bytes = WriteSample(written);

    SerializableSample read;
    BinXmlBytesReader reader(bytes);
    reader->BeginSection("Sample");
    read.Serialize(*reader);
    // EndSection tells whether a value inside the section changed. Here the defaults were
    // replaced; in the second reading below nothing is, so it returns false there.
    EXPECT_TRUE(reader->EndSection());
    EXPECT_TRUE(read.SameValues(written));

    // Every operation on the same values reports no change.
    BinXmlBytesReader again(bytes);
    again->BeginSection("Sample");
    // The operator |= calls Serialize on its right side even when a change was already seen, so
    // each field is really read; || would stop at the first change.
    bool anyChanged = false;
    Serializer& s = *again;
    anyChanged |= s.Serialize("link", read.link);
    anyChanged |= s.Serialize("guid", read.guid);
    anyChanged |= s.Serialize("recti", read.recti);
    anyChanged |= s.Serialize("rectf", read.rectf);
    anyChanged |= s.Serialize("color", read.color);
    anyChanged |= s.Serialize("quaternion", read.quaternion);
    anyChanged |= s.Serialize("vector4i", read.vector4i);
    anyChanged |= s.Serialize("vector3i", read.vector3i);
    anyChanged |= s.Serialize("vector2i", read.vector2i);
    anyChanged |= s.Serialize("vector4", read.vector4);
    anyChanged |= s.Serialize("vector3", read.vector3);
    anyChanged |= s.Serialize("vector2", read.vector2);
    anyChanged |= s.Serialize("text", read.text);
    anyChanged |= s.Serialize("f64", read.f64);
    anyChanged |= s.Serialize("s64", read.s64);
    anyChanged |= s.Serialize("u64", read.u64);
    anyChanged |= s.Serialize("f32", read.f32);
    anyChanged |= s.Serialize("s32", read.s32);
    anyChanged |= s.Serialize("u32", read.u32);
    anyChanged |= s.Serialize("s16", read.s16);
    anyChanged |= s.Serialize("u16", read.u16);
    anyChanged |= s.Serialize("s8", read.s8);
    anyChanged |= s.Serialize("u8", read.u8);
    anyChanged |= s.Serialize("flag", read.flag);
    anyChanged |= s.SerializeBlob("blob", read.blob, read.blobSize);
    EXPECT_FALSE(anyChanged);
    EXPECT_FALSE(again->EndSection());
}

TEST(BinXmlSerializerTest, ByteBlockWithoutMemoryKeepsTheFieldAndTheSearchOnTokens)
{
    // The block's bytes look like a token: uint8 "x" (name index 1) = 42.
    const Bytes bytes = WriteBinXml([](Serializer& s) {
        // The name b gets index 0 and x gets 1, so these four bytes read as a valid token for x.
        // If the reader stepped into the block after failing to allocate it, x would come out as
        // 42 instead of 5.
        std::uint8_t lookalike[] = {BinXml::SERIALIZATION_ID_U8, 0x00, 0x01, 42};
        std::uint8_t* block = lookalike;
        std::uint32_t size = sizeof(lookalike);
        std::uint8_t x = 5;
        s.SerializeBlob("b", block, size);
        s.Serialize("x", x);
    });

    BinXmlBytesReader reader(bytes);
    std::uint8_t* block = nullptr;
    std::uint32_t size = 0;
    {
        NoRoomScope noRoom;
        EXPECT_FALSE(reader->SerializeBlob("b", block, size));
    }
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(size, 0u);
    std::uint8_t x = 0;
    EXPECT_TRUE(reader->Serialize("x", x));
    EXPECT_EQ(x, 5);
}

TEST(BinXmlSerializerTest, ReaderFindsValuesInAnyOrderButOnlyInTheirOwnSection)
{
    const Bytes bytes = WriteBinXml([](Serializer& s) {
        std::int32_t a = 1, b = 2, inner = 3;
        s.BeginSection("Outer");
        s.Serialize("a", a);
        s.BeginSection("Nested");
        s.Serialize("inner", inner);
        s.EndSection();
        s.Serialize("b", b);
        s.EndSection();
    });

    CapturedLog log;
    BinXmlBytesReader reader(bytes);
    std::int32_t a = 0, b = 0, inner = 0;
    reader->BeginSection("Outer");
    // b is read before a, which comes earlier in the stream, so the search has to start again from
    // the top of the section. inner exists only in Nested: it is not found from Outer, and its
    // variable keeps 0.
    EXPECT_TRUE(reader->Serialize("b", b));
    EXPECT_TRUE(reader->Serialize("a", a));
    EXPECT_FALSE(reader->Serialize("inner", inner));
    EXPECT_TRUE(reader->EndSection());
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(inner, 0);
    EXPECT_THAT(log.Messages(), ElementsAre("Variable inner not found in section Outer"));
}

// Ending a section takes the search back to the start of the enclosing one (of the stream at the top),
// so a name written twice is found at its first place again; names are meant to be unique.
TEST(BinXmlSerializerTest, EndingASectionTakesTheSearchBackToTheEnclosingStart)
{
    const Bytes bytes = WriteBinXml([](Serializer& s) {
        std::int32_t first = 1, second = 2;
        s.BeginSection("Outer");
        s.BeginSection("Twice");
        s.Serialize("x", first);
        s.EndSection();
        s.BeginSection("Twice");
        s.Serialize("x", second);
        s.EndSection();
        s.EndSection();
        // This second Outer is empty. If the search went on from the first one instead of going
        // back, the second pass would land here and x would stay 0.
        s.BeginSection("Outer");
        s.EndSection();
    });

    BinXmlBytesReader reader(bytes);
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass);
        std::int32_t x = 0;
        reader->BeginSection("Outer");
        for (int twice = 0; twice < 2; ++twice)
        {
            reader->BeginSection("Twice");
            reader->Serialize("x", x);
            reader->EndSection();
            // A search that went on after the first Twice would give 2 in the second turn.
            EXPECT_EQ(x, 1);
        }
        reader->EndSection();
    }
}

TEST(BinXmlSerializerTest, MissingSectionsReadAsEmpty)
{
    const Bytes bytes = WriteBinXml([](Serializer& s) {
        std::int32_t x = 5;
        s.BeginSection("A");
        s.EndSection();
        s.Serialize("x", x);
    });

    CapturedLog log;
    BinXmlBytesReader reader(bytes);
    std::int32_t x = 0;
    // A section that is missing is still entered: x exists at the top level but is not found from
    // here, and the matching EndSection leads back to where it can be found. The failed read
    // inside adds no message of its own.
    reader->BeginSection("Unknown");
    EXPECT_FALSE(reader->Serialize("x", x));
    EXPECT_FALSE(reader->EndSection());
    EXPECT_EQ(x, 0);
    EXPECT_TRUE(reader->Serialize("x", x));
    EXPECT_THAT(log.Messages(), ElementsAre("Unknown section not found"));
}

TEST(BinXmlSerializerTest, ContainerCountsItsEntriesButNotNameDefinitions)
{
    const Bytes bytes = WriteBinXml([](Serializer& s) {
        std::int32_t value = 9;
        s.BeginContainer("List", 3, 0);
        s.BeginSection("Entry");
        s.Serialize("value", value);
        s.EndSection();
        s.BeginSection("Entry");
        s.EndSection();
        s.BeginSection("Entry");
        s.EndSection();
        s.EndContainer();
        s.Serialize("after", value);
    });

    BinXmlBytesReader reader(bytes);
    // When reading, the count comes from the stream: 0 goes in and 3 comes out. The definitions of
    // Entry and value lie among the entries and must not raise it.
    EXPECT_EQ(reader->BeginContainer("List", 0, 0), 3u);
    std::int32_t value = 0;
    reader->BeginSection("Entry");
    EXPECT_TRUE(reader->Serialize("value", value));
    EXPECT_TRUE(reader->EndSection());
    // EndContainer returns false although value changed inside an entry, so callers have to take
    // that from the entry's EndSection.
    EXPECT_FALSE(reader->EndContainer());
    EXPECT_EQ(value, 9);
}

TEST(BinXmlSerializerTest, MissingContainerReturnsZeroAndKeepsThePosition)
{
    const Bytes bytes = WriteBinXml([](Serializer& s) {
        std::int32_t x = 4;
        s.BeginSection("Top");
        s.Serialize("x", x);
        s.EndSection();
    });

    CapturedLog log;
    BinXmlBytesReader reader(bytes);
    reader->BeginSection("Top");
    EXPECT_EQ(reader->BeginContainer("Absent", 3, 0), 0u);
    EXPECT_FALSE(reader->EndContainer());
    // x is an int32 and not a container, so this gives 0 as well. Both failed calls are still
    // closed with EndContainer, and the later read of x shows that the search stayed in Top.
    EXPECT_EQ(reader->BeginContainer("x", 3, 0), 0u);
    EXPECT_FALSE(reader->EndContainer());
    std::int32_t x = 0;
    EXPECT_TRUE(reader->Serialize("x", x));
    EXPECT_THAT(log.Messages(), ElementsAre("Absent section not found", "Variable x not found in section Top",
                                            "x container not found"));
}

TEST(BinXmlSerializerTest, StringMapReadReplacesTheMap)
{
    const Bytes bytes = WriteBinXml([](Serializer& s) {
        Serializer::StringMap empty;
        s.SerializeStringMap("None", empty);
        // Two pairs with the same key, as a hand-made file might hold them.
        String key = "k", first = "1", second = "2";
        // This is the layout that the reader of a string map expects: a container with a section
        // per pair, named after the map with _pair and the number, and holding Key and Value.
        s.BeginContainer("Dup", 2, 2);
        s.BeginSection("Dup_pair0");
        s.Serialize("Key", key);
        s.Serialize("Value", first);
        s.EndSection();
        s.BeginSection("Dup_pair1");
        s.Serialize("Key", key);
        s.Serialize("Value", second);
        s.EndSection();
        s.EndContainer();
    });

    BinXmlBytesReader reader(bytes);
    // The map holds an entry and the stream has none, so the read empties it and reports a change;
    // old entries are not merged.
    Serializer::StringMap map{{"old", "value"}};
    EXPECT_TRUE(reader->SerializeStringMap("None", map));
    EXPECT_TRUE(map.empty());

    Serializer::StringMap single{{"k", "0"}};
    // Two entries read into a map that held one: the count differs.
    EXPECT_TRUE(reader->SerializeStringMap("Dup", single));
    // The two pairs share the key k, so they make one entry and the later value wins: first 1,
    // then 2.
    ASSERT_EQ(single.size(), 1u);
    EXPECT_STREQ(single.begin()->second.GetCString(), "2");
}

TEST(BinXmlSerializerTest, ReaderRecordsObjectLinks)
{
    ObjectLink<Object> written;
    written.guid = Guid::FromText("00112233-4455-6677-8899-aabbccddeeff");
    const Bytes bytes = WriteBinXml([&](Serializer& s) { s.Serialize("target", written); });

    BinXmlBytesReader reader(bytes);
    ObjectLink<Object> read;
    EXPECT_TRUE(reader->Serialize("target", read));
    EXPECT_EQ(read.guid, written.guid);
    // The reader keeps the address of the link, not a copy, so a recorded link has to live as long
    // as the list is used.
    EXPECT_THAT(reader->GetReadLinks(), ElementsAre(&read));
}

TEST(BinXmlSerializerTest, LinksDeriveTheirTargetClassHintWithoutWritingIt)
{
    ObjectLink<SerializableSample> link;
    const auto writeLink = [&](std::int32_t flags) {
        MemoryOutputStream stream;
        BinXmlSerializerFromObject writer(&stream, flags);
        writer.Serialize("target", link);
        const SerializerHintObjectLink* hint = writer.GetLinkHint();
        return std::make_pair(stream.Tell(), hint != nullptr ? std::string(hint->GetTypes().GetCString()) : "");
    };
    const auto [plainSize, plainHint] = writeLink(0);
    const auto [hintedSize, derived] = writeLink(Serializer::FLAG_HINT_OUTPUT);
    EXPECT_EQ(plainHint, "") << "no hint without hint output";
    EXPECT_EQ(derived, "SerializableSample");
    EXPECT_EQ(hintedSize, plainSize) << "the derived hint is not written";
}

TEST(BinXmlSerializerTest, HintsAreWrittenOnlyWhenAskedAndSkippedByTheReader)
{
    const auto write = [](Serializer& s) {
        SerializerHintRange range(1.0f, 2.0f);
        std::int32_t x = 3;
        s.Hint(range, 5);
        s.Serialize("x", x);
    };
    const Bytes plain = WriteBinXml(write);
    const Bytes hinted = WriteBinXml(write, Serializer::FLAG_HINT_OUTPUT);
    EXPECT_EQ(plain, WriteBinXml([](Serializer& s) {
                  std::int32_t x = 3;
                  s.Serialize("x", x);
              }));
    // The compared bytes start at 4, past the magic. The definition of Hint takes 12 bytes with
    // its length of 5, and the last four are the hint token 0x02, the name index 0 and one byte
    // for the kind.
    ASSERT_GT(hinted.size(), plain.size());
    // "Hint" is the first name: its definition, then the hint's begin token with the kind.
    EXPECT_THAT(Bytes(hinted.begin() + 4, hinted.begin() + 20),
                ElementsAre(0x1D, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 'H', 'i', 'n', 't', 0x00, 0x02, 0x00, 0x00, 0x00));

    BinXmlBytesReader reader(hinted);
    std::int32_t x = 0;
    EXPECT_TRUE(reader->Serialize("x", x));
    EXPECT_EQ(x, 3);
}

TEST(BinXmlSerializerTest, WriterRefusesMoreNamesThanItsIndexHolds)
{
    CapturedLog log;
    MemoryOutputStream stream;
    BinXmlSerializerFromObject writer(&stream, 0);
    std::uint8_t value = 1;
    // n0 to n65535 fill all the values of a 16-bit index without an error. The next new name would
    // need 65536.
    for (std::uint32_t i = 0; i < BinXml::MAX_NAME_COUNT; ++i)
    {
        writer.Serialize(String::Format("n%u", i).GetCString(), value);
    }
    EXPECT_FALSE(writer.HasError());
    const std::uint32_t size = stream.Tell();
    writer.Serialize("one too many", value);
    // After the refusal even an end token is not written, so the stream keeps its size.
    writer.EndSection();
    EXPECT_TRUE(writer.HasError());
    EXPECT_EQ(stream.Tell(), size);
    EXPECT_TRUE(log.Contains("more than 65536 names"));
}

TEST(BinXmlSerializerTest, WriterRefusesTextsAndNestingItsReaderWouldNotTakeBack)
{
    struct Case
    {
        const char* what;
        std::uint32_t textLength;
        std::uint32_t depth;
        bool hint;
        const char* refusal; // null: written and read back
    };
    // Each pair of cases lies on both sides of a limit. The zero counts for a text, so 259
    // characters make 260 bytes and pass, while 260 make 261. With a hint, 253 sections and its 3
    // levels make 256, and 254 make 257.
    const Case cases[] = {
        {"a text of 259 characters and its zero", 259, 1, false, nullptr},
        {"a text of 260 characters and its zero", 260, 1, false, "a text of 261 bytes with its zero is longer than the 260"},
        {"256 levels", 0, 256, false, nullptr},
        {"257 levels", 0, 257, false, "would nest deeper than the 256 levels"},
        // A range hint opens three levels: the hint, its "Data" and its "AdditionalData".
        {"a hint's levels at the limit", 0, 253, true, nullptr},
        {"a hint's levels past the limit", 0, 254, true, "would nest deeper than the 256 levels"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const String text(std::string(c.textLength, 't').c_str());
        const auto write = [&](Serializer& s) {
            SerializerHintRange range(0.0f, 1.0f);
            String value = text;
            for (std::uint32_t level = 0; level < c.depth; ++level)
                s.BeginSection("s");
            if (c.hint)
                s.Hint(range, 0);
            s.Serialize("v", value);
            for (std::uint32_t level = 0; level < c.depth; ++level)
                s.EndSection();
        };
        CapturedLog log;
        MemoryOutputStream stream;
        // This puts the highest byte of each number first, as in the token bytes that the first
        // test expects, so that the reader can take the stream.
        stream.SetByteOrder(ByteOrder::Swapped);
        BinXmlSerializerFromObject writer(&stream, c.hint ? Serializer::FLAG_HINT_OUTPUT : 0);
        write(writer);
        if (c.refusal != nullptr)
        {
            EXPECT_TRUE(writer.HasError());
            EXPECT_TRUE(log.Contains(c.refusal));
            continue;
        }
        ASSERT_FALSE(writer.HasError());
        BinXmlBytesReader reader(Bytes(stream.GetData(), stream.GetData() + stream.Tell()));
        EXPECT_FALSE(reader->IsDamaged());
        for (std::uint32_t level = 0; level < c.depth; ++level)
            reader->BeginSection("s");
        // In the nesting cases the text is empty, so the start value has to differ from it to show
        // that the read took place.
        String read = "unread";
        EXPECT_TRUE(reader->Serialize("v", read));
        EXPECT_EQ(read, text);
    }
}

TEST(BinXmlSerializerTest, ObjectCopyOfWhatTheWriterRefusesLeavesTheTargetAsItWas)
{
    for (const std::uint32_t length : {259u, 260u})
    {
        SCOPED_TRACE(length);
        SerializableSample source;
        source.Fill();
        source.text = std::string(length, 'c').c_str();
        SerializableSample target;
        CapturedLog log;
        CopyObject(source, target);
        EXPECT_EQ(target.SameValues(source), length == 259u);
        // With 260 characters the refusal covers the whole copy: s32, which would fit by itself,
        // keeps its 0 too.
        EXPECT_EQ(target.s32, length == 259u ? source.s32 : 0) << "a refused copy reads nothing";
        EXPECT_EQ(log.Contains("CopyObject: 'Sample' cannot be copied"), length == 260u);
    }
}

TEST(BinXmlSerializerTest, WriterReportsStreamErrors)
{
    RefusingOutputStream stream;
    BinXmlSerializerFromObject writer(&stream, 0);
    // Building the writer already writes to the stream, so the error is there before any value.
    EXPECT_TRUE(writer.HasError());
}

TEST(BinXmlSerializerTest, HintsAreCreatedByClassNameAndReadBackTheirFields)
{
    SerializerHintFilename written("[CP]/", "Data/Common/", "*.tga", "Textures");
    const Bytes bytes = WriteBinXml([&](Serializer& s) { SerializeObject(s, written); });

    const char* names[] = {"SerializerHintCombobox", "SerializerHintCallback", "SerializerHintFilename",
                           "SerializerHintToolTip",  "SerializerHintFlags",    "SerializerHintRange",
                           "SerializerHintObjectLink"};
    for (const char* name : names)
    {
        std::unique_ptr<Object> hint(Factory::Create(ObjectRegistry::Get(), name, false));
        ASSERT_NE(hint, nullptr) << name;
        EXPECT_STREQ(hint->GetClassName(), name);
    }

    std::unique_ptr<Object> created(Factory::Create(ObjectRegistry::Get(), "SerializerHintFilename", false));
    BinXmlBytesReader reader(bytes);
    // The object is filled through its base class Object, without naming the real class. The cast
    // to a reference below throws if the factory made another one.
    SerializeObject(*reader, *created);
    const auto& read = dynamic_cast<const SerializerHintFilename&>(*created);
    EXPECT_STREQ(read.GetShortcutPath().GetCString(), "Data/Common/");
    EXPECT_STREQ(read.GetStartupPath().GetCString(), "Textures");
}
