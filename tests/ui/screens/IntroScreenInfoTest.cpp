#include "data/files/MemoryOutputStream.h"
#include "data/serialization/XmlSerializerFromObject.h"
#include "tests/data/serialization/ReadFromXml.h"
#include "ui/screens/IntroScreenInfo.h"

#include <gtest/gtest.h>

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
        IntroScreenInfo info;
        EXPECT_FALSE(info.IsChanged());
        ReadFromXml(info, c.xml);
        EXPECT_TRUE(info.IsChanged()) << c.xml;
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
        XmlSerializerFromObject writer(&stream);
        info.Serialize(writer);
    }
    EXPECT_TRUE(info.IsChanged());
    const std::string text(reinterpret_cast<const char*>(stream.GetData()), stream.Tell());
    EXPECT_NE(text.find("Character 4 Position right"), std::string::npos);
    EXPECT_NE(text.find("LightSetup"), std::string::npos);
}
