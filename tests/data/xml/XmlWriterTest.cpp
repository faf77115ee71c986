/*
 * Writes small documents through the XML writer into a memory stream and checks either the exact
 * text or what the document parser reads back from it. The writer lives in an inner block in these
 * tests, because its destructor closes the open elements and hands over the remaining text; the
 * stream is complete only after that block.
 */
#include "data/xml/XmlWriter.h"

#include "data/files/MemoryOutputStream.h"
#include "data/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Takes the length from the stream position, so the bytes need no closing NUL.
std::string WrittenText(const MemoryOutputStream& stream)
{
    return std::string(reinterpret_cast<const char*>(stream.GetData()), stream.Tell());
}
} // namespace

TEST(XmlWriter, NestsIndentsAndClosesEmptyElementsThemselves)
{
    MemoryOutputStream stream;
    {
        XmlWriter xml(stream);
        xml.WriteDeclaration();
        xml.BeginElement("Config");
        xml.BeginElement("Debug");
        xml.AddAttribute("level", "2");
        xml.BeginElement("Empty");
        xml.EndElement();
        // Debug already has a child, so its start tag is finished and the attribute is dropped;
        // the expected text has no trace of it.
        xml.AddAttribute("late", "ignored");
        // Config and Debug are still open, while Empty has ended. The destructor writes both
        // missing end tags.
        EXPECT_EQ(xml.GetDepth(), 2u);
    }
    EXPECT_EQ(WrittenText(stream), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                            "<Config>\n"
                            "  <Debug level=\"2\">\n"
                            "    <Empty/>\n"
                            "  </Debug>\n"
                            "</Config>\n");
}

TEST(XmlWriter, EveryAttributeTextReadsBackUnchanged)
{
    // Markup characters, every control character a text can hold, and bytes past ASCII.
    std::string awkward = "a&b<c>d\"e'f &amp; \xC3\xA4\xFF\x7F";
    // Starts at 1 because the text is passed as a C string, which a NUL would cut short.
    for (char control = 1; control < 0x20; ++control)
        awkward += control;
    MemoryOutputStream stream;
    {
        XmlWriter xml(stream);
        xml.BeginElement("Root");
        xml.AddAttribute("text", awkward.c_str());
        xml.AddAttribute("empty", "");
    }
    const std::string text = WrittenText(stream);
    // The tab stands in for the other control characters. The writer indents with spaces, so a raw
    // tab could come only from the attribute, where an XML parser may turn it into a space.
    EXPECT_EQ(text.find('\t'), std::string::npos) << "control characters are written as references";
    const std::unique_ptr<XmlDocument> document(XmlDocument::FromTextCopy(text.c_str()));
    ASSERT_NE(document->GetRoot(), nullptr) << text;
    EXPECT_EQ(std::string(document->GetRoot()->GetAttribute("text")), awkward);
    EXPECT_TRUE(document->GetRoot()->HasAttribute("empty"));
}

TEST(XmlWriter, LongDocumentsReachTheStreamInBlocksAndWhole)
{
    constexpr std::uint32_t kItems = 1000;
    MemoryOutputStream stream;
    {
        XmlWriter xml(stream);
        xml.BeginElement("List");
        for (std::uint32_t i = 0; i < kItems; ++i)
        {
            xml.BeginElement("Item");
            xml.AddAttribute("index", std::to_string(i).c_str());
            xml.EndElement();
        }
        // The writer is still alive and List still open, so these bytes were handed over while
        // writing and not by the destructor.
        EXPECT_GT(stream.Tell(), 0u) << "handed over before the end";
    }
    const std::unique_ptr<XmlDocument> document(XmlDocument::FromTextCopy(WrittenText(stream).c_str()));
    ASSERT_NE(document->GetRoot(), nullptr);
    // Must hold before the last child is fetched by index. The full count and the final index 999
    // together show that no item was lost between blocks.
    ASSERT_EQ(document->GetRoot()->GetChildCount(), kItems);
    EXPECT_STREQ(document->GetRoot()->GetChild(kItems - 1)->GetAttribute("index"), "999");
}
