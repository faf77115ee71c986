/*
 * Checks XmlDocument, which parses a text and hangs an XmlNode wrapper on each element, and the
 * errors it logs in place of a tree. The tests cover the links between wrappers, names, values and
 * attributes, the line and column of start tags, and the reuse of a document by Reparse and Reset.
 * A large part deals with the nesting limit XML_MAXIMUM_NESTING_DEPTH, which has to be judged by
 * real elements alone. A document that fails has no root, so HasError or the root is to be checked
 * before the tree is walked.
 */
#include "data/xml/XmlDocument.h"

#include "data/xml/XmlTextScan.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using testing::ElementsAre;

namespace
{
// The factory returns a raw pointer that the caller owns, hence the unique_ptr. As the text is
// copied, literals and temporary strings can be passed and need to live only for this call.
std::unique_ptr<XmlDocument> Parse(const char* text)
{
    return std::unique_ptr<XmlDocument>(XmlDocument::FromTextCopy(text));
}

// The tree as the wrappers link it, "name(child,child)", checking each child count on the way.
std::string DescribeWrappers(const XmlNode* node)
{
    std::string text = node->GetName();
    std::uint32_t children = 0;
    for (const XmlNode* child = node->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        // The first child opens the bracket and each further one adds a comma, so a leaf stays a
        // bare name: R with children A and B gives "R(A,B)".
        text += children++ == 0 ? "(" : ",";
        text += DescribeWrappers(child);
    }
    text += children != 0 ? ")" : "";
    // An EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand
    // in a function that returns a string.
    EXPECT_EQ(children, node->GetChildCount()) << node->GetName();
    return text;
}
} // namespace

TEST(XmlDocument, WrapsOnlyElementsInDocumentOrder)
{
    // The byte order mark, declaration, comment and loose text must not count as children, which
    // leaves three of them.
    const auto document = Parse("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n"
                                "<Config>\n"
                                "  <!-- a comment -->\n"
                                "  <Item name=\"a\"/>text<Other/>\n"
                                "  <Item name=\"b\">value &amp; &#65;</Item>\n"
                                "</Config>");
    ASSERT_FALSE(document->HasError());
    const XmlNode* root = document->GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->GetName(), "Config");
    ASSERT_EQ(root->GetChildCount(), 3u);
    EXPECT_STREQ(root->GetChild(1)->GetName(), "Other");
    // Index 3 is one past the last child and gives null.
    EXPECT_EQ(root->GetChild(3), nullptr);

    // The number counts only children of that name, from 0: this is the second Item but the third
    // child.
    const XmlNode* second = root->FindChild("Item", 1);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->GetAttribute("name"), "b");
    EXPECT_STREQ(second->GetValue(), "value & A");
    EXPECT_EQ(root->FindChild("Item", 2), nullptr);
    EXPECT_EQ(root->FindChild("item"), nullptr);
    // An element without text has an empty value, not a null one.
    EXPECT_STREQ(root->GetChild(1)->GetValue(), "");
}

TEST(XmlDocument, WrappersLinkEveryElementWhereverItNests)
{
    struct Case
    {
        const char* text;
        const char* tree;
    };
    // The first tree has a text between x and y and a comment between A and B, which the sibling
    // links have to step over, and it climbs back from depth four to reach B.
    const Case cases[] = {
        {"<R><A><A1/><A2><x/>text<y/></A2></A><!-- c --><B/><C><C1/></C></R>", "R(A(A1,A2(x,y)),B,C(C1))"},
        {"<Only/>", "Only"},
        // Text full of '>': far more room is made for wrappers than there are elements.
        {"<R>> >> >>> >>>> >>>>> <A/>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>><B>>>>></B></R>", "R(A,B)"},
    };
    for (const Case& test : cases)
    {
        const auto document = Parse(test.text);
        ASSERT_NE(document->GetRoot(), nullptr) << test.text;
        EXPECT_EQ(DescribeWrappers(document->GetRoot()), test.tree);
    }
}

TEST(XmlDocument, AttributesAreMatchedExactlyAndCountedOnce)
{
    const auto document = Parse("<A first=\"1\" empty=\"\" Third='3'/>");
    const XmlNode* root = document->GetRoot();
    ASSERT_EQ(root->GetAttributeCount(), 3u);
    EXPECT_STREQ(root->GetAttributeName(0), "first");
    EXPECT_STREQ(root->GetAttributeName(2), "Third");
    // An index past the end yields an empty string for the name as well as for the value.
    EXPECT_STREQ(root->GetAttributeName(3), "");
    EXPECT_STREQ(root->GetAttributeValue(2), "3");
    EXPECT_STREQ(root->GetAttributeValue(3), "");
    EXPECT_TRUE(root->HasAttribute("empty"));
    // An empty attribute and a missing one both read as an empty string; only HasAttribute tells
    // them apart.
    EXPECT_STREQ(root->GetAttribute("empty"), "");
    EXPECT_FALSE(root->HasAttribute("third"));
    EXPECT_STREQ(root->GetAttribute("missing"), "");

    // The count is taken when the document is parsed, not at each call.
    root->GetElement()->remove_first_attribute();
    // The element now has two attributes but the count still says three, so code that changes the
    // parser's own tree must not go by it.
    EXPECT_EQ(root->GetAttributeCount(), 3u);
}

TEST(XmlDocument, ElementsKnowTheLineAndColumnOfTheirStartTag)
{
    const auto document = Parse("<Root>\n  <Child a=\"x&amp;y\"\n    b=\"2\"/><Next/>\n\t<Last/></Root>");
    const XmlNode* root = document->GetRoot();
    EXPECT_EQ(root->GetLine(), 1);
    EXPECT_EQ(root->GetColumn(), 1);
    EXPECT_EQ(root->GetChild(0)->GetLine(), 2);
    EXPECT_EQ(root->GetChild(0)->GetColumn(), 3);
    EXPECT_EQ(root->GetChild(1)->GetLine(), 3);
    // Before Next the third line holds four spaces, five characters for b="2" and two for "/>",
    // which puts its start tag at 4 + 5 + 2 + 1 = 12.
    EXPECT_EQ(root->GetChild(1)->GetColumn(), 12);
    EXPECT_EQ(root->GetChild(2)->GetLine(), 4);
    // Lines and columns count from 1, and a tab is one column like any other character.
    EXPECT_EQ(root->GetChild(2)->GetColumn(), 2);

    // An element taken out of the parser's tree no longer has a document to place it in.
    const XmlNode* last = root->GetChild(2);
    // Removal only unlinks the element from the tree; its wrapper, fetched before, can still be
    // asked.
    root->GetElement()->remove_node(last->GetElement());
    EXPECT_EQ(last->GetLine(), -1);
    EXPECT_EQ(last->GetColumn(), -1);
    // The elements that stay keep their positions.
    EXPECT_EQ(root->GetChild(1)->GetLine(), 3);
}

TEST(XmlDocument, PositionsAreFoundOnLongLinesAndAtTheEdgesOfTheIndexedBlocks)
{
    struct Case
    {
        std::string text;
        std::int32_t line;
        std::int32_t column;
    };
    // The line feed before the child lies one block (64 bytes) or more before it, just before it at a
    // block's end, or nowhere.
    const Case cases[] = {
        {"<R>\n" + std::string(200, ' ') + "<A/></R>", 2, 201},
        {"<R>" + std::string(60, ' ') + "\n<A/></R>", 2, 1},
        {"<R>" + std::string(200, ' ') + "<A/></R>", 1, 204},
    };
    // In the second case "<R>" and 60 spaces fill offsets 0 to 62, so the line feed is the last
    // byte of the first block and the child starts the next one. In the third there is no line
    // feed, and the column is simply 3 + 200 + 1 = 204.
    for (const Case& test : cases)
    {
        const auto document = Parse(test.text.c_str());
        const XmlNode* child = document->GetRoot()->GetChild(0);
        EXPECT_EQ(child->GetLine(), test.line) << test.text.size();
        EXPECT_EQ(child->GetColumn(), test.column) << test.text.size();
    }

    // A text that ends inside an element at a block's end: the error lies just past the last block.
    std::string open = "<R>\n";
    open += std::string(60, ' ');
    CapturedLog log;
    const auto unterminated = Parse(open.c_str());
    EXPECT_TRUE(log.Contains("what: 'unexpected end of data', line: 2, column: 61"));
}

TEST(XmlDocument, MalformedTextIsReportedWithLineAndColumnInsteadOfThrown)
{
    CapturedLog log;
    // The name Broken ends at the space, and the "=" that follows can neither begin an attribute
    // nor close the tag. It stands at 2 + 7 + 1 + 1 = column 11, and the message quotes the text
    // from there on.
    const auto document = Parse("<Config>\n  <Debug level=\"2\">\n  <Broken =\"1\"/>\n</Config>");
    EXPECT_TRUE(document->HasError());
    EXPECT_EQ(document->GetRoot(), nullptr);
    EXPECT_THAT(log.Messages(), ElementsAre("Error: Xml parsing error:\nwhat: 'expected >', line: 3, column: 11(\n"
                                            "where: '=\"1\"/>\n</Config>')\n"));

    log.Clear();
    // The number is far above 1114111, the highest Unicode code point. The reported column is that
    // of the "&", after two spaces, the "x" and another space.
    const auto badEntity = Parse("<A>\n  x &#12345678901; y</A>");
    EXPECT_TRUE(badEntity->HasError());
    EXPECT_TRUE(log.Contains("what: 'invalid numeric character entity', line: 2, column: 5"));

    // An end tag naming another element (one damaged letter) still closes the open element; 8-bit text in
    // a document that declares no encoding still reads.
    log.Clear();
    const auto misnamed = Parse("<Root>\n  <commenl>text</comment>\n  <next/>\n</Root>");
    EXPECT_FALSE(misnamed->HasError());
    EXPECT_TRUE(log.Messages().empty());
    ASSERT_NE(misnamed->GetRoot(), nullptr);
    ASSERT_EQ(misnamed->GetRoot()->GetChildCount(), 2u);
    EXPECT_STREQ(misnamed->GetRoot()->GetChild(0)->GetName(), "commenl");
    EXPECT_STREQ(misnamed->GetRoot()->GetChild(0)->GetValue(), "text");
    EXPECT_STREQ(misnamed->GetRoot()->GetChild(1)->GetName(), "next");
    // The second literal is split before the "e", which would otherwise be read as part of the hex
    // escape.
    const auto latin = Parse("<Root name=\"M\xFC" "ller\">Gr\xFC\xDF" "e</Root>");
    EXPECT_FALSE(latin->HasError());
}

TEST(XmlDocument, CallerTextIsParsedInPlaceOnlyWhenWritable)
{
    // An array and not a literal, because parsing in place writes into the text. It is declared
    // before the document and so outlives it.
    char text[] = "<A b=\"&lt;\"/>";
    const std::unique_ptr<XmlDocument> inPlace(XmlDocument::FromText(text));
    EXPECT_STREQ(inPlace->GetRoot()->GetAttribute("b"), "<");

    const char* constant = "<A b=\"&lt;\"/>";
    const auto copied = Parse(constant);
    EXPECT_STREQ(copied->GetRoot()->GetAttribute("b"), "<");
    // The decoded "<" went into the copy; the literal, which must not be written to, is unchanged.
    EXPECT_STREQ(constant, "<A b=\"&lt;\"/>");
}

TEST(XmlDocument, ResetReleasesTheTextAndReparseStartsOver)
{
    XmlDocument document;
    EXPECT_FALSE(document.HasText());
    EXPECT_FALSE(document.HasError());

    char broken[] = "<A>";
    {
        // Holds the expected parse error of the broken text; the checks after it look at the
        // document's state only.
        CapturedLog log;
        document.Reparse(broken, false);
    }
    EXPECT_TRUE(document.HasError());
    char good[] = "<B/>";
    // Parsing again must wipe the error of the previous text as well as replace the tree.
    document.Reparse(good, false);
    EXPECT_FALSE(document.HasError());
    EXPECT_STREQ(document.GetRoot()->GetName(), "B");

    document.Reset();
    EXPECT_FALSE(document.HasText());
    EXPECT_FALSE(document.HasError());
    EXPECT_EQ(document.GetRoot(), nullptr);
}

TEST(XmlDocument, ElementsNestedBeyondTheLimitAreRefusedBeforeTheParserDescends)
{
    // Levels of the element, optionally with markup that hides closing tags inside each level.
    const auto nested = [](std::size_t levels, const std::string& inside) {
        // The declaration and the DOCTYPE contain angle brackets of their own, none of which opens
        // an element.
        std::string text = "<?xml version=\"1.0\"?><!DOCTYPE d [<!ELEMENT e ANY>]>";
        // Both attribute values contain what looks like the end of an element. A count that looked
        // inside quotes would drop back at each level and miss the limit.
        for (std::size_t level = 0; level < levels; ++level)
            text += "<e a=\"</e>\" b='/>'>" + inside;
        for (std::size_t level = 0; level < levels; ++level)
            text += "</e>";
        return text;
    };
    struct Case
    {
        std::size_t levels;
        std::string inside;
        bool refused;
    };
    // Three closing tags that are not real, in a comment, a CDATA section and an instruction,
    // followed by one real element that closes itself.
    const std::string hidden = "<!-- </e> --><![CDATA[</e>]]><?pi </e>?><empty/>";
    // The limit itself is allowed and one more is refused: limit - 1 levels plus the empty element
    // just fit, limit levels plus the empty element do not. At 100000 levels a refusal that came
    // only during the descent would come late.
    const Case cases[] = {
        {XML_MAXIMUM_NESTING_DEPTH - 1, hidden, false}, // the self-closed element is one level deeper
        {XML_MAXIMUM_NESTING_DEPTH, hidden, true},
        {XML_MAXIMUM_NESTING_DEPTH, "", false},
        {XML_MAXIMUM_NESTING_DEPTH + 1, "", true},
        {100000, "", true},
    };
    for (const Case& test : cases)
    {
        CapturedLog log;
        const auto document = Parse(nested(test.levels, test.inside).c_str());
        EXPECT_EQ(document->HasError(), test.refused) << test.levels;
        // The whole text is one line, and the message must be present exactly when the case is
        // refused.
        EXPECT_EQ(log.Contains("what: 'elements nested too deeply', line: 1"), test.refused) << test.levels;
    }
}

TEST(XmlDocument, NestingIsJudgedAtTheLimitWhateverTextLiesBetweenTheTags)
{
    struct Case
    {
        std::size_t levels;
        const char* open;
        const char* innermost;
        const char* close;
        bool refused;
    };
    // Text and line feeds between the tags, or a space inside "</e >", must not change the depth.
    // In the last two cases each start tag ends in "</x>"; if that were counted as an end tag,
    // every level would be taken back at once and the limit never reached.
    const Case cases[] = {
        {XML_MAXIMUM_NESTING_DEPTH - 1, "<e>", "<empty/>", "</e>", false},
        {XML_MAXIMUM_NESTING_DEPTH, "<e>", "<empty/>", "</e>", true},
        {XML_MAXIMUM_NESTING_DEPTH, "<e>\n text ", "", "</e >\n", false},
        {XML_MAXIMUM_NESTING_DEPTH + 1, "<e>\n text ", "", "</e >\n", true},
        // Start tags that end the way end tags do: the parser refuses them, the limit first.
        {XML_MAXIMUM_NESTING_DEPTH + 1, "<e </x>", "", "", true},
        {XML_MAXIMUM_NESTING_DEPTH + 1, "<e a=\">\"</x>", "", "", true},
    };
    for (const Case& test : cases)
    {
        std::string text;
        for (std::size_t level = 0; level < test.levels; ++level)
            text += test.open;
        text += test.innermost;
        for (std::size_t level = 0; level < test.levels; ++level)
            text += test.close;
        CapturedLog log;
        const auto document = Parse(text.c_str());
        EXPECT_EQ(log.Contains("what: 'elements nested too deeply'"), test.refused) << test.levels << test.open;
        EXPECT_EQ(document->HasError(), test.refused) << test.levels << test.open;
    }
}

TEST(XmlDocument, MarkupThatOnlyLooksLikeItHidesElementsDoesNotHideThemFromTheLimit)
{
    // The parser reads each of these as one element, comment or instruction followed by the nested
    // elements: a quote inside an element's name opens no value, and "<!-->" and "<?>" end nothing.
    std::string nested;
    // The nested elements alone just reach the limit, so it takes at least one element left open
    // by the opener to exceed it.
    for (std::size_t level = 0; level < XML_MAXIMUM_NESTING_DEPTH; ++level)
        nested += "<e>";
    for (std::size_t level = 0; level < XML_MAXIMUM_NESTING_DEPTH; ++level)
        nested += "</e>";
    // In the first opener the quote is part of the name, so two elements are open before the
    // nested ones. In the others the comment or instruction runs up to the second "-->" or "?>"
    // and leaves r open, which makes limit + 1. Taking "<!-->" or "<?>" as complete would turn the
    // quote after it into the start of a value that hides everything behind.
    const std::string openers[] = {"<q\"><e>", "<r><!--><a b=\"-->", "<r><?><a b=\"?>"};
    for (const std::string& opener : openers)
    {
        std::string text = opener;
        text += nested;
        text += "</e></r>";
        CapturedLog log;
        const auto document = Parse(text.c_str());
        // Only the message about depth is checked, because the closing tags added above do not fit
        // every opener.
        EXPECT_TRUE(log.Contains("what: 'elements nested too deeply'")) << opener;
    }
}

TEST(XmlDocument, LinesAreCountedThroughValuesAndSkippedMarkupOfALongText)
{
    std::string text = "<Root a=\"one\ntwo\">\n<!-- a\n comment -->";
    // These spaces put more than one 64-byte block without a line feed into the middle of the
    // text.
    text += std::string(100, ' ');
    text += "<![CDATA[\n]]><?pi\n?>\n  <Late b=\"x\"/></Root>";
    const auto document = Parse(text.c_str());
    ASSERT_FALSE(document->HasError());
    const XmlNode* late = document->GetRoot()->GetChild(0);
    EXPECT_EQ(late->GetLine(), 7);
    EXPECT_EQ(late->GetColumn(), 3);
}
