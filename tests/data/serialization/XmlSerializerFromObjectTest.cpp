/*
 * Checks the XML writer by reading its output back with XmlSerializerToObject. WriteXml and
 * ReadXml run a function on a writer or a reader over memory, so that a test holds just its
 * serializer calls; one test goes through a real file instead. The round trips use a sample filled
 * with extreme values, where lost digits, overflow or missing escapes would show. The last test
 * gives the writer a stream that refuses data.
 */
#include "data/files/File.h"
#include "data/files/FileImpl.h"
#include "data/files/MemoryOutputStream.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "tests/data/files/RefusingOutputStream.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/data/serialization/SerializableSample.h"
#include "tools/xmlwriter/XmlSerializerFromObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

using ::testing::HasSubstr;

namespace
{
// The inner scope ends the writer before the stream is read, so the text includes whatever the
// writer still puts out when it is destroyed. The length comes from Tell because the data need not
// end in a zero.
std::string WriteXml(const std::function<void(Serializer&)>& write)
{
    MemoryOutputStream stream;
    {
        XmlSerializerFromObject writer(&stream);
        write(writer);
        EXPECT_FALSE(writer.HasError());
    }
    return std::string(reinterpret_cast<const char*>(stream.GetData()), stream.Tell());
}

// Runs the function on a reader of the text.
void ReadXml(std::string text, const std::function<void(Serializer&)>& read)
{
    File file;
    file.OpenMemory(text.data(), static_cast<std::uint32_t>(text.size()), false);
    XmlSerializerToObject reader(file, 0);
    read(reader);
}

// The sample with values at the edges of what each type holds and a text with markup and line breaks.
void FillWithEdges(SerializableSample& sample)
{
    sample.Fill();
    // Quotes, angle brackets and ampersands need escapes in an XML attribute, and raw line breaks
    // there may be turned into spaces. The "&amp;" is itself part of the text and has to come back
    // as five characters, not as one.
    sample.text = "<a href=\"x\">&amp;\n\tline two</a>";
    sample.f64 = std::numeric_limits<double>::denorm_min();
    // The digits of this value, 9223372036854775808, do not fit a positive 64-bit integer, so a
    // reader cannot simply parse them as signed and negate.
    sample.s64 = std::numeric_limits<std::int64_t>::min();
    sample.u64 = std::numeric_limits<std::uint64_t>::max();
    sample.f32 = std::numeric_limits<float>::max();
    sample.s32 = std::numeric_limits<std::int32_t>::min();
    sample.u32 = std::numeric_limits<std::uint32_t>::max();
    sample.s16 = std::numeric_limits<std::int16_t>::min();
    sample.s8 = std::numeric_limits<std::int8_t>::min();
    // 0.1f tests the number of digits, the second component a value without digits, and 1e-45f
    // rounds to the smallest float above zero.
    sample.vector3 = Vector3(0.1f, -std::numeric_limits<float>::infinity(), 1e-45f);
}
} // namespace

TEST(XmlSerializerFromObjectTest, RoundTripRestoresEveryFieldAndRereadingChangesNothing)
{
    SerializableSample written;
    FillWithEdges(written);
    const std::string text = WriteXml([&](Serializer& s) { SerializeObject(s, written); });

    SerializableSample read;
    ReadXml(text, [&](Serializer& s) {
        // SerializeObject wrote the fields in a section with the object's name, "Sample". Opening
        // it by hand makes the result of EndSection visible.
        s.BeginSection("Sample");
        read.Serialize(s);
        EXPECT_TRUE(s.EndSection());
    });
    EXPECT_TRUE(read.SameValues(written)) << text;

    // The second pass reads into the same, already filled object, so a value that lost precision
    // in the comparison would be reported as changed.
    ReadXml(text, [&](Serializer& s) {
        s.BeginSection("Sample");
        read.Serialize(s);
        EXPECT_FALSE(s.EndSection()) << "every value read back is the value held";
    });
}

TEST(XmlSerializerFromObjectTest, ContainersKeepTheirEntriesInOrderAndSectionsNest)
{
    const std::string text = WriteXml([](Serializer& s) {
        Serializer::StringMap map{{"b", "2"}, {"a", "1"}};
        std::int32_t values[] = {7, 8, 9};
        String after = "after";
        s.BeginSection("Outer");
        s.BeginContainer("List", 3, 0);
        for (std::int32_t& value : values)
        {
            s.BeginSection("Entry");
            s.Serialize("value", value);
            s.EndSection();
        }
        s.EndContainer();
        s.SerializeStringMap("Map", map);
        s.BeginSection("Empty");
        s.EndSection();
        s.Serialize("after", after);
        s.EndSection();
        s.EndSection();
    });
    EXPECT_THAT(text, HasSubstr("<Section id=\"Empty\"/>"));
    EXPECT_THAT(text, HasSubstr("<Int32 id=\"value\" val=\"7\"/>"));

    ReadXml(text, [](Serializer& s) {
        s.BeginSection("Outer");
        String after;
        // Written last but read first: values in a section are found by name, not by position.
        EXPECT_TRUE(s.Serialize("after", after));
        EXPECT_EQ(after, String("after"));
        // A reader ignores the count it is given here and answers with the number of entries in
        // the file.
        ASSERT_EQ(s.BeginContainer("List", 0, 0), 3u);
        for (const std::int32_t expected : {7, 8, 9})
        {
            std::int32_t value = 0;
            // Entries of a container are taken by position, so the name does not matter.
            s.BeginSection("any name");
            EXPECT_TRUE(s.Serialize("value", value));
            EXPECT_EQ(value, expected);
            s.EndSection();
        }
        s.EndContainer();
        Serializer::StringMap map;
        EXPECT_TRUE(s.SerializeStringMap("Map", map));
        EXPECT_EQ(map, (Serializer::StringMap{{"a", "1"}, {"b", "2"}}));
        s.EndSection();
    });
}

TEST(XmlSerializerFromObjectTest, StoredObjectsReadBackFromTheirFile)
{
    TemporaryFolder folder;
    const String path((folder / "Sample.xml").c_str());
    SerializableSample written;
    FillWithEdges(written);
    {
        // The block closes the file before it is opened again for reading. The writer is declared
        // after the file and so is destroyed while the file still exists.
        File file;
        ASSERT_TRUE(file.Open(path, FileMode::Write | FileMode::Create));
        XmlSerializerFromObject writer(file);
        SerializeObject(writer, written);
    }
    SerializableSample read;
    File file;
    ASSERT_TRUE(file.Open(path, FileMode::Read));
    XmlSerializerToObject reader(file, 0);
    SerializeObject(reader, read);
    EXPECT_TRUE(read.SameValues(written)) << folder.ReadFile("Sample.xml");
}

TEST(XmlSerializerFromObjectTest, WriterReportsStreamErrors)
{
    RefusingOutputStream stream;
    XmlSerializerFromObject writer(&stream);
    std::int32_t value = 1;
    // A writer returns false for a successful value too, so HasError is what tells that the stream
    // failed.
    EXPECT_FALSE(writer.Serialize("value", value));
    EXPECT_TRUE(writer.HasError());
}
