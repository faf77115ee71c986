/*
 * Checks that the intro's layout reads from XML, writes back under the same names and describes
 * its positions to the editor. The three tests pass the same object to different serializers: a
 * reader, a writer and a recorder of declarations. Both reading and writing have to leave the
 * layout marked as changed, even when the file holds no values.
 */
#include "data/files/MemoryOutputStream.h"
#include "tests/data/serialization/ReadFromXml.h"
#include "tests/data/serialization/RecordingSerializer.h"
#include "tools/xmlwriter/XmlSerializerFromObject.h"
#include "ui/screens/IntroScreenInfo.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(IntroScreenInfoTest, ReadingTheLayoutKeepsMissingValuesAndMarksItChanged)
{
    const struct
    {
        const char* xml;
        Vector3 left2;
        Vector3 right4;
        Vector3 host;
        const char* lightSetup;
    } cases[] = {
        {"<Root><V3 id=\"Character 2 Position left\" x=\"-1\" y=\"0\" z=\"2\"/>"
         "<V3 id=\"Character 4 Position right\" x=\"4\" y=\"0\" z=\"1\"/>"
         "<V3 id=\"Host Character Position\" x=\"0\" y=\"1\" z=\"-1\"/><S id=\"LightSetup\" val=\"LightingIntro\"/></Root>",
         {-1.0f, 0.0f, 2.0f}, {4.0f, 0.0f, 1.0f}, {0.0f, 1.0f, -1.0f}, "LightingIntro"},
        // No set-up in the file: the name stays empty.
        {"<Root><V3 id=\"Character 2 Position left\" x=\"-1\" y=\"0\" z=\"2\"/></Root>", {-1.0f, 0.0f, 2.0f}, {}, {}, ""},
        {"<Root/>", {}, {}, {}, ""},
    };
    for (const auto& c : cases)
    {
        // A new object for each case, so a value missing from the XML is compared with the default
        // and not with what the previous case read.
        IntroScreenInfo info;
        EXPECT_FALSE(info.IsChanged());
        ReadFromXml(info, c.xml);
        EXPECT_TRUE(info.IsChanged()) << c.xml;
        // Positions are counted from 0 here but from 1 in the XML: index 1 is "Character 2" and
        // index 3 is "Character 4".
        EXPECT_EQ(info.GetPosition(IntroScreenInfo::LEFT, 1), c.left2) << c.xml;
        EXPECT_EQ(info.GetPosition(IntroScreenInfo::RIGHT, 3), c.right4) << c.xml;
        EXPECT_EQ(info.GetHostPosition(), c.host) << c.xml;
        EXPECT_EQ(info.GetLightSetup(), String(c.lightSetup)) << c.xml;
    }
}

TEST(IntroScreenInfoTest, WritingTheLayoutAlsoMarksItChanged)
{
    IntroScreenInfo info;
    MemoryOutputStream stream;
    {
        // The inner scope destroys the writer before the stream is read, so anything it writes at
        // its end is included.
        XmlSerializerFromObject writer(&stream);
        info.Serialize(writer);
    }
    EXPECT_TRUE(info.IsChanged());
    const std::string text(reinterpret_cast<const char*>(stream.GetData()), stream.Tell());
    EXPECT_NE(text.find("Character 4 Position right"), std::string::npos);
    EXPECT_NE(text.find("LightSetup"), std::string::npos);
}

TEST(IntroScreenInfoTest, TheEditorDescribesEachPosition)
{
    IntroScreenInfo info;
    RecordingSerializer recording;
    info.Serialize(recording);
    const std::vector<std::string> lines = recording.Declarations();
    const struct
    {
        const char* field;
        const char* hint;
    } cases[] = {
        {"Character 1 Position left", "hint Tooltip=Position of the 1. character on the left"},
        {"Character 4 Position right", "hint Tooltip=Position of the 4. character on the right"},
        {"Host Character Position", "hint Tooltip=Position of the host character"},
    };
    for (const auto& c : cases)
    {
        const auto field = std::find_if(lines.begin(), lines.end(), [&c](const std::string& line) {
            // The leading space and the "=" make the whole name match, not a part of a longer one.
            return line.find(std::string(" ") + c.field + "=") != std::string::npos;
        });
        ASSERT_NE(field, lines.end()) << c.field;
        // The hint is expected in the line just before the field, so a field in the first line
        // would make field - 1 invalid.
        ASSERT_NE(field, lines.begin()) << c.field;
        EXPECT_EQ(*(field - 1), c.hint) << c.field;
    }
}
