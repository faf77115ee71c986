/*
 * Checks that a Transform survives being written and read, from binary XML and from text XML. Both
 * tests read into a default transform and share one check, which looks at the values, at the stale
 * mark and at the rebuilt matrix.
 */
#include "data/files/File.h"
#include "data/serialization/ValueSerialization.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "foundation/math/Transform.h"
#include "tests/data/serialization/BinXmlTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Each of the three parts differs from the identity: an offset, a half turn about the x axis, and
// a scale that is not uniform.
const Transform kPlaced(Vector3(1.0f, -2.0f, 3.0f), Quaternion(0.0f, 1.0f, 0.0f, 0.0f), Vector3(2.0f, 2.0f, 0.5f));

// A default transform whose cache is fresh (the identity), so a read that forgot to mark it stale shows.
void ExpectReadInto(Transform& read)
{
    EXPECT_EQ(read, kPlaced);
    // Has to come before GetMatrix, which brings the cached matrix up to date.
    EXPECT_TRUE(read.IsDirty());
    EXPECT_EQ(read.GetMatrix(), Transform(kPlaced).GetMatrix());
}
} // namespace

TEST(ValueSerializationTest, TransformRoundTripsThroughBinaryXmlAndRebuildsItsMatrix)
{
    Transform written = kPlaced;
    const std::vector<std::uint8_t> bytes = WriteBinXml([&](Serializer& s) {
        s.BeginSection("T");
        EXPECT_FALSE(SerializeFields(s, written));
        s.EndSection();
    });

    Transform read;
    // Without a fresh cache at the start, the later check for a stale one would prove nothing.
    ASSERT_FALSE(read.IsDirty());
    BinXmlBytesReader reader(bytes);
    reader->BeginSection("T");
    EXPECT_TRUE(SerializeFields(*reader, read));
    reader->EndSection();
    ExpectReadInto(read);
}

TEST(ValueSerializationTest, TransformReadsFromXml)
{
    std::string text = R"(<Root><Section id="T">
        <V id="Translation" x="1" y="-2" z="3"/><Q id="Rotation" w="0" x="1" y="0" z="0"/>
        <V id="Scale" x="2" y="2" z="0.5"/></Section></Root>)";
    File file;
    file.OpenMemory(text.data(), static_cast<std::uint32_t>(text.size()), false);
    XmlSerializerToObject reader(file, 0);

    Transform read;
    reader.BeginSection("T");
    EXPECT_TRUE(SerializeFields(reader, read));
    reader.EndSection();
    ExpectReadInto(read);
}
