/*
 * Checks how Settings answers keys made of element names and a final attribute name from a pile of
 * loaded XML documents. A lookup goes from the newest document back to the oldest, key by key, and
 * documents loaded as overrides come before the ordinary ones whatever the order of loading. Tests
 * load text from memory or from a temporary folder and then ask for values, sections, attribute
 * lists or nodes. They share the one Settings instance, so the fixture empties it before and after
 * each test.
 */
#include "data/xml/Settings.h"

#include "data/files/File.h"
#include "data/xml/XmlNode.h"
#include "data/xml/XmlTextScan.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

using testing::ElementsAre;
using testing::Pair;

namespace
{
// Holds the shared Settings instance by reference and clears it on both sides of a test, so that
// documents from one test cannot answer the keys of another.
class SettingsTest : public testing::Test
{
protected:
    SettingsTest() { settings.Clear(); }
    ~SettingsTest() override { settings.Clear(); }

    // Loads a literal through a File opened over its memory; the cast is needed because OpenMemory
    // takes a pointer to non-const characters. The length comes from strlen, so a text with a NUL
    // inside cannot be loaded this way. A failed assertion leaves only this helper, and the
    // calling test goes on.
    void LoadText(const char* text, bool isOverride = false)
    {
        File file;
        ASSERT_TRUE(file.OpenMemory(const_cast<char*>(text), static_cast<std::uint32_t>(std::strlen(text)), false));
        if (isOverride)
            settings.LoadOverride(file);
        else
            settings.Load(file);
    }

    Settings& settings = *Settings::Instance();
};

// The attributes of BackBuffer are picked for their conversions: "12abc" begins with digits, "abc"
// has none, and "True" and "1" come close to the one spelling that reads as true. The attribute
// "only" is there to be missing from newer documents.
constexpr const char* kEngineConfiguration = R"(<Config>
  <Vantorel>
    <Windows>
      <BackBuffer width="1280" height="720" ratio="1.5" vsync="true" fullscreen="True" stereo="1" code="12abc" name="abc"/>
    </Windows>
  </Vantorel>
  <Debug><Random seed="5" only="first"/></Debug>
</Config>)";
} // namespace

TEST_F(SettingsTest, ANewerDocumentOverridesKeyByKey)
{
    LoadText(kEngineConfiguration);
    // The root is named differently from the first document's, yet both answer the same keys,
    // since a key starts below the root. This Random element has no "only", so that key falls back
    // to the older document: single attributes are overridden, not whole elements.
    LoadText("<Override><Debug><Random seed=\"7\"/></Debug></Override>");
    EXPECT_EQ(settings.GetInt("Debug/Random/seed"), 7);
    EXPECT_EQ(settings.GetString("Debug/Random/only"), String("first"));
    EXPECT_TRUE(settings.HasVariable("Debug/Random/only"));
    EXPECT_FALSE(settings.HasVariable("Debug/Random/other"));
}

TEST_F(SettingsTest, AnOverrideStaysNewerThanDocumentsLoadedAfterIt)
{
    // Loaded first and as an override, this document still wins: the seed stays 9 although the
    // next document says 5.
    LoadText("<Run><Debug><Random seed=\"9\"/></Debug><Common><GameState name=\"MiniGameState\"/></Common></Run>", true);
    LoadText(kEngineConfiguration);
    LoadText("<Later><Common><GameState name=\"StartupState\" extra=\"1\"/></Common></Later>");
    EXPECT_EQ(settings.GetInt("Debug/Random/seed"), 9);
    EXPECT_EQ(settings.GetString("Common/GameState/name"), String("MiniGameState"));
    std::vector<std::pair<String, String>> attributes;
    EXPECT_TRUE(settings.GetAttributes("Common/GameState", attributes));
    // The list comes from the override's element alone. The "extra" of the later document is not
    // merged in, although a lookup of a single key does fall through to other documents.
    EXPECT_THAT(attributes, ElementsAre(Pair(String("name"), String("MiniGameState"))));
    EXPECT_EQ(settings.GetString("Debug/Random/only"), String("first"));
}

TEST_F(SettingsTest, ValuesConvertAndMissingKeysReadAsDefaults)
{
    LoadText(kEngineConfiguration);
    EXPECT_EQ(settings.GetInt("Vantorel/Windows/BackBuffer/width"), 1280);
    EXPECT_EQ(settings.GetInt("Vantorel/Windows/BackBuffer/code"), 12);
    EXPECT_EQ(settings.GetInt("Vantorel/Windows/BackBuffer/name"), 0);
    EXPECT_EQ(settings.GetFloat("Vantorel/Windows/BackBuffer/ratio"), 1.5f);
    EXPECT_EQ(settings.GetFloat("Vantorel/Windows/BackBuffer/name"), 0.0f);
    EXPECT_TRUE(settings.GetBool("Vantorel/Windows/BackBuffer/vsync"));
    // Only the exact text "true" counts as true, so a capital letter or a "1" reads as false.
    EXPECT_FALSE(settings.GetBool("Vantorel/Windows/BackBuffer/fullscreen"));
    EXPECT_FALSE(settings.GetBool("Vantorel/Windows/BackBuffer/stereo"));

    const char* missing = "Vantorel/Windows/BackBuffer/depth";
    EXPECT_EQ(settings.GetString(missing), String(""));
    EXPECT_EQ(settings.GetInt(missing), 0);
    EXPECT_EQ(settings.GetFloat(missing), 0.0f);
    EXPECT_FALSE(settings.GetBool(missing));

    String value;
    // A failed Lookup still writes to its output, and what it writes is a marker text, while
    // GetString gives an empty string for the same key. A caller has to go by the returned bool.
    EXPECT_FALSE(settings.Lookup(missing, value));
    EXPECT_EQ(value, String("*NOT FOUND*"));
}

TEST_F(SettingsTest, KeysNameAttributesBelowTheRootWithExactElementNames)
{
    // The two widths differ so that a value read from the wrong element would show. The root's own
    // attribute cannot be reached by any of the keys tried, with or without a leading slash or the
    // root's name.
    LoadText("<Config width=\"1\"><Vantorel><Windows><BackBuffer width=\"2\"/></Windows></Vantorel></Config>");
    EXPECT_FALSE(settings.HasVariable("width"));
    EXPECT_FALSE(settings.HasVariable("/width"));
    EXPECT_FALSE(settings.HasVariable("Config/Vantorel/Windows/BackBuffer/width"));
    EXPECT_FALSE(settings.HasVariable("vantorel/windows/backbuffer/width"));
    // A doubled slash inside a key and a trailing one after a section are passed over, but an
    // empty section name does not stand for the root.
    EXPECT_EQ(settings.GetInt("Vantorel//Windows/BackBuffer/width"), 2);
    EXPECT_TRUE(settings.HasSection("Vantorel/Windows/"));
    EXPECT_FALSE(settings.HasSection(""));
}

TEST_F(SettingsTest, AttributesComeFromTheNewestDocumentInDocumentOrder)
{
    LoadText("<A><Common b=\"1\"/></A>");
    LoadText("<B><Common z=\"last\" a=\"first\" z=\"again\"/></B>");
    std::vector<std::pair<String, String>> attributes;
    EXPECT_TRUE(settings.GetAttributes("Common", attributes));
    // The older document's "b" is absent, because the newest document with a Common element
    // supplies the whole list. Order and repeats stay as written.
    EXPECT_THAT(attributes, ElementsAre(Pair(String("z"), String("last")), Pair(String("a"), String("first")),
                                        Pair(String("z"), String("again"))))
        << "a repeated name gives each of its values";
    EXPECT_FALSE(settings.GetAttributes("Missing", attributes));
}

TEST_F(SettingsTest, FindNodesMatchesFullPathsThatRepeatTheStartElement)
{
    LoadText("<A><Common><GameState><Cheat/><Cheat/></GameState></Common></A>");
    LoadText("<B><Common><GameState><Extra/></GameState></Common></B>");

    std::vector<XmlNode*> nodes;
    settings.FindNodes("Common/GameState", "*", nodes, false);
    // The first document has two children here and the second one, three in all, yet two nodes
    // come back with the second document's Extra last: with false each document gives one match.
    // With true, below, both Cheat elements are found.
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_STREQ(nodes[1]->GetName(), "Extra");

    nodes.clear();
    // The pattern holds the whole start path and then the start element's name once more before
    // the child's name; its trailing slash does no harm.
    settings.FindNodes("Common/GameState", "Common/GameState/GameState/Cheat/", nodes, true);
    EXPECT_EQ(nodes.size(), 2u);
}

TEST_F(SettingsTest, ADocumentThatDoesNotParseIsKeptButAnswersNothing)
{
    LoadText("<A><B c=\"1\"/></A>");
    {
        CapturedLog log;
        // The last tag lacks its ">", so the document fails to parse. Were the part before it
        // used, the key would read 2; instead the older document answers with 1.
        LoadText("<A><B c=\"2\"></A");
        EXPECT_TRUE(log.Contains("Error: Xml parsing error:"));
    }
    EXPECT_EQ(settings.GetInt("B/c"), 1);
}

TEST_F(SettingsTest, AFileEndsAtItsFirstNulWhateverFollows)
{
    // Past the NUL: elements nested beyond the limit, which would be refused were they read.
    std::string tail(1, '\0');
    // Counts up to and including the limit, which makes one level more than is allowed.
    for (std::size_t level = 0; level <= XML_MAXIMUM_NESTING_DEPTH; ++level)
        tail += "<e>";
    struct Case
    {
        std::string text;
        bool parses;
    };
    // In the first case the NUL follows a complete document, which parses. In the second it comes
    // before the closing tag of A, so the text ends too early, whatever stands behind the NUL.
    const Case cases[] = {
        {"<A><B c=\"2\"/></A>" + tail, true},
        {"<A><B c=\"2\"/>" + tail + "</A>", false},
    };
    for (const Case& test : cases)
    {
        // Without clearing, the 2 loaded by the first case would answer the second one, which
        // expects 0.
        settings.Clear();
        CapturedLog log;
        File file;
        std::string text = test.text;
        // The full size is passed, NUL and tail included, so that finding the end of the text is
        // left to Settings.
        ASSERT_TRUE(file.OpenMemory(text.data(), static_cast<std::uint32_t>(text.size()), false));
        settings.Load(file);
        EXPECT_EQ(settings.GetInt("B/c"), test.parses ? 2 : 0) << test.parses;
        EXPECT_EQ(log.Contains("unexpected end of data"), !test.parses);
        EXPECT_FALSE(log.Contains("nested too deeply"));
    }
}

// "fals\x9a" is a damaged "false": it reads as false, and the file it is in is named once.
TEST_F(SettingsTest, ADamagedBooleanOrFileIsReportedWithTheFile)
{
    TemporaryFolder folder;
    folder.WriteFile("Settings.xml", "<Settings><Common><SkipIntro value=\"fals\x9a\" other=\"false\"/></Common></Settings>");
    folder.WriteFile("Broken.xml", "<Settings><Common></Common>");
    const std::string path = folder / "Settings.xml";
    CapturedLog log;
    ASSERT_TRUE(settings.LoadFile(String(path.c_str())));
    EXPECT_FALSE(settings.GetBool("Common/SkipIntro/value"));
    // Asked twice on purpose: the list of messages below has room for a single report, so the
    // second call must stay silent.
    EXPECT_FALSE(settings.GetBool("Common/SkipIntro/value"));
    EXPECT_FALSE(settings.GetBool("Common/SkipIntro/other"));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                  "Open filename=" + path + " mode=1\n",
                                  "Settings: 'Common/SkipIntro/value' is 'fals\x9a' in '" + path +
                                      "', neither \"true\" nor \"false\"; it counts as false"}));

    log.Clear();
    const std::string broken = folder / "Broken.xml";
    // True means that the file was opened, not that it parsed. This one lacks its last end tag,
    // and only the log tells.
    ASSERT_TRUE(settings.LoadFile(String(broken.c_str())));
    EXPECT_TRUE(log.Contains("Settings: '" + broken + "' is damaged; none of its settings is read"));
}

TEST_F(SettingsTest, LoadFileAppendsOnlyFilesThatOpen)
{
    TemporaryFolder folder;
    folder.WriteFile("config.xml", "<Config><Video width=\"640\"/></Config>");
    CapturedLog log;
    EXPECT_FALSE(settings.LoadFile(String((folder / "missing.xml").c_str())));
    EXPECT_TRUE(settings.LoadFile(String((folder / "config.xml").c_str())));
    EXPECT_EQ(settings.GetInt("Video/width"), 640);
}
