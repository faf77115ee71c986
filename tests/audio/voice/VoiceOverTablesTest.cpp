/*
 * Checks how a semicolon-separated voice-over sheet becomes the tables that VoiceApparatus plays
 * from, and how the rotation counters travel through the save data. Rows of one description that
 * share a positive line number form one line: its first row becomes the variant, and a further row
 * goes to a parts list common to all descriptions. The variant's link is an index into that list,
 * or -1 when nothing follows. The last argument of LoadVoiceOvers chooses between a fresh load
 * (false) and a merge (true). Counters are read during a load and stored when the apparatus is
 * destroyed, so block scopes matter in the save data tests.
 */
#include "tests/audio/VoiceApparatusFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using Row = VoiceTableWriter::Row;

namespace
{
// Flattens variants into strings so that one matcher compares a whole list in order and a mismatch
// prints readable rows. Mode, speaker, gender and name kind are left out, so a test about those
// has to read the variant's fields itself.
class VoiceOverTablesTest : public VoiceApparatusFixture
{
protected:
    // "<file name> <text> link=<link>" for each variant.
    static std::vector<std::string> Lines(const std::vector<VoiceOverVariant>& variants)
    {
        std::vector<std::string> lines;
        for (const VoiceOverVariant& variant : variants)
        {
            const std::string file = variant.file.GetCString();
            // Both separators are searched because a folder may be written with either. Without
            // one, find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole name.
            // An empty text leaves two spaces before "link=", and the expected strings have to
            // repeat them.
            lines.push_back(file.substr(file.find_last_of("/\\") + 1) + " " + variant.text.GetCString() +
                            " link=" + std::to_string(variant.link));
        }
        return lines;
    }

    static std::vector<std::string> Lines(const VoiceOverTables& tables, VoiceOverId id)
    {
        return Lines(tables.GetDescription(id));
    }
};
} // namespace

TEST_F(VoiceOverTablesTest, RowsBecomeLinesWithTheirPartsAndNames)
{
    // The first two TIE rows have an empty and a non-numeric line number, so neither joins the
    // other and both become variants. NOSUCH and the empty id match no description and leave
    // nothing behind. TEAM_1 has neither of the two name prefixes, so it lands in neither name
    // list.
    WriteTable({
                   {"PWIN", "1", "y", "a1", "A1", "", "m", ""},
                   {"PWIN", "1", "", "a2", "A2", "", "", ""},
                   {"PWIN", "2", "", "b1", "B1", "", "", ""},
                   {"PWIN", "2", "", "b2", "B2", "", "", ""},
                   {"NAME", "", "", "GEN_NAME_1", "Anna", "", "f", ""},
                   {"TIE", "", "", "t", "T", "", "", ""},
                   {"TIE", "one", "", "u", "U", "", "", ""},
                   {"NOSUCH", "1", "", "n", "N", "", "", ""},
                   {"", "1", "", "e", "E", "", "", ""},
                   {"NAME", "", "", "GEN_SNAME_1", "Anni", "", "f", ""},
                   {"NAME", "", "", "TEAM_1", "Team", "", "", ""},
                   {"NAME", "", "", "GEN_NAME_7", "Bernd", "", "m", ""},
                   // A numbered line without further rows, then one whose part ends the parts list.
                   {"GAMINTRO", "1", "", "g1", "G1", "", "", ""},
                   {"GAMINTRO", "2", "", "h1", "H1", "", "", ""},
                   {"GAMINTRO", "2", "", "h2", "H2", "", "", ""},
               },
               // A row cut before its file name is a line without sound, numbered as it stands; one that
               // ends after the file name is whole enough. A whole row of another description closes the
               // table (a short last row is a table cut short).
               "PWIN;3;y\r\nTIE;0;;w\r\nNOSUCH;2;;x;X;;;\r\n");
    VoiceApparatus voice;
    ASSERT_TRUE(voice.LoadVoiceOvers(kTable, kFolder, false));
    const VoiceOverTables& tables = voice.GetTables();

    // Parts are collected in sheet order across descriptions: a2, b2 and h2 get the indices 0, 1
    // and 2, hence link 0 for a1, 1 for b1 and 2 for h1. The cut third PWIN line still takes its
    // place as a variant, and its empty file name leaves just ".wav".
    EXPECT_THAT(Lines(tables, VoiceOverId::ID_PWIN), ElementsAre("a1.wav A1 link=0", "b1.wav B1 link=1", ".wav  link=-1"));
    EXPECT_THAT(Lines(tables, VoiceOverId::ID_GAMINTRO), ElementsAre("g1.wav G1 link=-1", "h1.wav H1 link=2"));
    EXPECT_THAT(Lines(tables, VoiceOverId::ID_TIE), ElementsAre("t.wav T link=-1", "u.wav U link=-1", "w.wav  link=-1"));
    EXPECT_THAT(Lines(tables.GetParts()), ElementsAre("a2.wav A2 link=-1", "b2.wav B2 link=-1", "h2.wav H2 link=-1"));
    EXPECT_THAT(Lines(tables.GetNames()), ElementsAre("GEN_NAME_1.wav Anna link=-1", "GEN_NAME_7.wav Bernd link=-1"));
    EXPECT_THAT(Lines(tables.GetShortNames()), ElementsAre("GEN_SNAME_1.wav Anni link=-1"));
    // Fifteen rows come from the list above, so the cut "PWIN;3;y" is the sixteenth below the
    // header.
    EXPECT_TRUE(m_log.Contains("VoiceOverTables::Load: Row 16 of '" + std::string(kTable) + "' has no file name: a line without sound."));
    EXPECT_FALSE(m_log.Contains("CsvTable")) << "no cell is read outside its row";
    // Lines() drops the folder, so the full path is compared once here.
    EXPECT_EQ(voice.GetTables().GetDescription(VoiceOverId::ID_TIE)[0].file, String(kFolder) + "/t.wav");
}

// The sheet's first row is its header, whatever it holds: it is never read as a line or a name.
TEST_F(VoiceOverTablesTest, TheFirstRowOfTheSheetIsItsHeader)
{
    WriteVoice("head");
    WriteVoice("a1");
    // Written raw so that the first row looks like a valid PWIN line. It shares line number 1 with
    // the row below it: if it were read, the result would be "head.wav Head link=0" with a1 moved
    // to the parts list.
    WriteFile("Data/Common/MiniGames/Common/VoiceOvers/Table.csv", "PWIN;1;;head;Head;;;\r\n"
                                                                    "PWIN;1;;a1;A1;;;\r\n"
                                                                    "NAME;;;GEN_NAME_1;Anna;;f;\r\n");
    VoiceApparatus voice;
    ASSERT_TRUE(voice.LoadVoiceOvers(kTable, kFolder, false));
    EXPECT_THAT(Lines(voice.GetTables(), VoiceOverId::ID_PWIN), ElementsAre("a1.wav A1 link=-1"));
    EXPECT_THAT(Lines(voice.GetTables().GetNames()), ElementsAre("GEN_NAME_1.wav Anna link=-1"));
}

TEST_F(VoiceOverTablesTest, ColumnsGiveModeSpeakerGenderAndNameKind)
{
    struct KindCase
    {
        Row row;
        std::int32_t mode;
        std::int32_t speaker;
        std::int32_t gender;
        std::int32_t name;
    };
    using V = VoiceOverVariant;
    // Mode and gender go by a lower-case first letter: "yes" counts as y and "male" as m, while
    // "X" and "F" fall back to ANY. Speaker names must match whole and in exact case, so "Male"
    // alone is not "Male/Female". In the last column case carries meaning: x and s make the name
    // optional, X and S make it permanent, and s or S picks the short form.
    const KindCase cases[] = {
        {{"TIE", "0", "x", "f", "", "Orvand", "f", "x"}, V::MODE_HOST, V::SPEAKER_HOST_VOICE, V::GENDER_FEMALE, V::NAME_OPTIONAL},
        {{"TIE", "0", "yes", "f", "", "Male/Female", "male", "s"}, V::MODE_NOT_HOST, V::SPEAKER_PLAYER, V::GENDER_MALE,
         V::NAME_OPTIONAL_SHORT},
        {{"TIE", "0", "X", "f", "", "Tamo", "F", "X"}, V::MODE_ANY, V::SPEAKER_DEFAULT, V::GENDER_ANY, V::NAME_ALWAYS},
        {{"TIE", "0", "", "f", "", "orvand", "", "S"}, V::MODE_ANY, V::SPEAKER_DEFAULT, V::GENDER_ANY, V::NAME_ALWAYS_SHORT},
        {{"TIE", "0", "z", "f", "", "Male", "x", "y"}, V::MODE_ANY, V::SPEAKER_DEFAULT, V::GENDER_ANY, V::NAME_NONE},
    };
    std::vector<Row> rows;
    for (const KindCase& c : cases)
        rows.push_back(c.row);
    WriteTable(rows);
    VoiceApparatus voice;
    ASSERT_TRUE(voice.LoadVoiceOvers(kTable, kFolder, false));
    const VoiceOverDescription& variants = voice.GetTables().GetDescription(VoiceOverId::ID_TIE);
    // All five rows carry line number 0, which does not group, so they stay separate variants in
    // row order and index i means the same row in both lists. The sizes must agree before the loop
    // indexes cases.
    ASSERT_EQ(variants.size(), std::size(cases));
    for (std::size_t i = 0; i < variants.size(); ++i)
    {
        EXPECT_EQ(variants[i].mode, cases[i].mode) << "row " << i;
        EXPECT_EQ(variants[i].speakerKind, cases[i].speaker) << "row " << i;
        EXPECT_EQ(variants[i].gender, cases[i].gender) << "row " << i;
        EXPECT_EQ(variants[i].nameKind, cases[i].name) << "row " << i;
    }
}

TEST_F(VoiceOverTablesTest, AFileIsTheFolderTheNameAndWav)
{
    WriteTable({{"TIE", "", "", "tie", "", "", "", ""}});
    // A separator is added only where the folder does not already end in one, and either kind
    // counts. Backslashes inside the folder are kept as they are, since the path is not normalised
    // at this stage.
    const std::pair<const char*, const char*> cases[] = {
        {"[CP]/MiniGames/Common/VoiceOvers", "[CP]/MiniGames/Common/VoiceOvers/tie.wav"},
        {"[CP]/MiniGames/Common/VoiceOvers/", "[CP]/MiniGames/Common/VoiceOvers/tie.wav"},
        {"[CP]\\MiniGames\\Common\\VoiceOvers\\", "[CP]\\MiniGames\\Common\\VoiceOvers\\tie.wav"},
    };
    for (const auto& [folder, file] : cases)
    {
        VoiceApparatus voice;
        ASSERT_TRUE(voice.LoadVoiceOvers(kTable, folder, false));
        EXPECT_STREQ(voice.GetTables().GetDescription(VoiceOverId::ID_TIE)[0].file.GetCString(), file);
    }
}

TEST_F(VoiceOverTablesTest, AMergeReplacesTheDescriptionsItNamesAndAppendsPartsAndNames)
{
    WriteTable({
        {"PWIN", "1", "", "old1", "Old1", "", "", ""},
        {"PWIN", "1", "", "old2", "Old2", "", "", ""},
        {"TIE", "", "", "tie", "Tie", "", "", ""},
        {"NAME", "", "", "GEN_NAME_1", "Anna", "", "", ""},
    });
    VoiceApparatus voice;
    ASSERT_TRUE(voice.LoadVoiceOvers(kTable, kFolder, false));
    // Taken once and read after every later load, so a load has to change this same object for the
    // checks below to see its result.
    const VoiceOverTables& tables = voice.GetTables();

    // The buzzer quiz's own table with its own name prefixes.
    voice.SetNamePrefixes("TVK_NAME_", "TVK_SNAME_");
    // The prefixes must be set before the load, because names are sorted into the lists while the
    // rows are read. Under the new prefixes GEN_NAME_2 matches nothing and is dropped, while
    // GEN_NAME_1 from the first load stays.
    WriteFile("Data/Common/Quiz/Tovesk.csv", VoiceTableWriter::Write({
                                                 {"PWIN", "1", "", "new1", "New1", "", "", ""},
                                                 {"PWIN", "1", "", "new2", "New2", "", "", ""},
                                                 {"NAME", "", "", "GEN_NAME_2", "Bernd", "", "", ""},
                                                 {"NAME", "", "", "TVK_NAME_1", "Tove", "", "", ""},
                                                 {"NAME", "", "", "TVK_SNAME_1", "To", "", "", ""},
                                             }));
    ASSERT_TRUE(voice.LoadVoiceOvers("[CP]/Quiz/Tovesk.csv", "[CP]/Quiz", true));
    // The new line's link counts in the combined parts list.
    EXPECT_THAT(Lines(tables, VoiceOverId::ID_PWIN), ElementsAre("new1.wav New1 link=1"));
    EXPECT_THAT(Lines(tables, VoiceOverId::ID_TIE), ElementsAre("tie.wav Tie link=-1"));
    // old2 keeps index 0 although the PWIN line that linked to it is gone. Links are plain
    // indices, so removing a part would shift the ones behind it and break the links to them. That
    // is why new2 sits at 1.
    EXPECT_THAT(Lines(tables.GetParts()), ElementsAre("old2.wav Old2 link=-1", "new2.wav New2 link=-1"));
    EXPECT_THAT(Lines(tables.GetNames()), ElementsAre("GEN_NAME_1.wav Anna link=-1", "TVK_NAME_1.wav Tove link=-1"));
    EXPECT_THAT(Lines(tables.GetShortNames()), ElementsAre("TVK_SNAME_1.wav To link=-1"));

    // A table that cannot be read: a merge leaves everything, a fresh load leaves nothing.
    EXPECT_FALSE(voice.LoadVoiceOvers("[CP]/Quiz/Missing.csv", "[CP]/Quiz", true));
    EXPECT_TRUE(m_log.Contains("VoiceApparatus::LoadVoiceOvers: Could not read the voice-over table '[CP]/Quiz/Missing.csv'!"));
    EXPECT_THAT(Lines(tables, VoiceOverId::ID_PWIN), ElementsAre("new1.wav New1 link=1"));
    EXPECT_EQ(tables.GetParts().size(), 2u);
    EXPECT_FALSE(voice.LoadVoiceOvers("[CP]/Quiz/Missing.csv", "[CP]/Quiz", false));
    EXPECT_TRUE(tables.GetDescription(VoiceOverId::ID_TIE).empty());
    EXPECT_TRUE(tables.GetParts().empty());
    EXPECT_TRUE(tables.GetNames().empty());
}

TEST_F(VoiceOverTablesTest, TheRotationIsRestoredFromAndStoredIntoTheSaveData)
{
    WriteTable({{"TIE", "", "", "a", "A", "", "", ""}, {"TIE", "", "", "b", "B", "", "", ""}});
    const auto tie = static_cast<std::size_t>(VoiceOverId::ID_TIE);

    // No save data: the counters start at 0, and an apparatus without a table stores nothing.
    {
        // Playing without a loaded table must not create a saved list, or an unused apparatus
        // could overwrite real progress with an empty one.
        VoiceApparatus voice;
        voice.SetSpeakers(&m_moderator, &m_man, &m_woman);
        voice.PlayVoiceOver(VoiceOverId::ID_TIE, 0.0f, 0);
    }
    EXPECT_FALSE(m_world.saved.has_value());
    {
        VoiceApparatus voice;
        ASSERT_TRUE(voice.LoadVoiceOvers(kTable, kFolder, false));
        EXPECT_EQ(voice.GetNextVariant(VoiceOverId::ID_TIE), 0u);
        voice.SetSpeakers(&m_moderator, &m_man, &m_woman);
        // One play moves the TIE counter from 0 to 1. The closing brace then destroys the
        // apparatus, which is what writes the list checked below.
        voice.PlayVoiceOver(VoiceOverId::ID_TIE, 0.0f, 0);
    }
    ASSERT_TRUE(m_world.saved.has_value());
    ASSERT_EQ(m_world.saved->size(), static_cast<std::size_t>(VOICE_OVER_ID_COUNT));
    EXPECT_EQ((*m_world.saved)[tie], 1u);

    // The next session goes on where the last one stopped.
    {
        VoiceApparatus voice;
        ASSERT_TRUE(voice.LoadVoiceOvers(kTable, kFolder, false));
        // The restored counter 1 selects the second variant, so the play below has to queue B and
        // not A.
        EXPECT_EQ(voice.GetNextVariant(VoiceOverId::ID_TIE), 1u);
        m_log.Clear();
        voice.SetSpeakers(&m_moderator, &m_man, &m_woman);
        voice.PlayVoiceOver(VoiceOverId::ID_TIE, 0.0f, 0);
        voice.ClearQueue();
        EXPECT_THAT(Queued(), ElementsAre("B @0.00"));
    }

    // A saved list of another size gives what it has.
    m_world.saved = std::vector<std::uint32_t>(tie + 1, 7u);
    // The saved list ends exactly with TIE's entry. Ids up to and including TIE take 7 from it,
    // and the ones behind it, such as ID_QUESTION, start at 0.
    VoiceApparatus voice;
    ASSERT_TRUE(voice.LoadVoiceOvers(kTable, kFolder, false));
    EXPECT_TRUE(m_log.Contains("Size of saved indices and requested indices do not match, skipping rest. (requested: 176, stored: " +
                               std::to_string(tie + 1) + ")"));
    // 7 is beyond the two variants of TIE: the counter is handed back as stored, not reduced to
    // the number of variants.
    EXPECT_EQ(voice.GetNextVariant(VoiceOverId::ID_TIE), 7u);
    EXPECT_EQ(voice.GetNextVariant(VoiceOverId::ID_QUESTION), 0u);
}

// A merge makes room for every description's counter before it reads: one whose table cannot be read
// still leaves all 176, and they are stored when the apparatus goes.
TEST_F(VoiceOverTablesTest, AMergeThatCannotReadItsTableStillGivesEveryDescriptionACounter)
{
    {
        VoiceApparatus voice;
        EXPECT_FALSE(voice.LoadVoiceOvers("[CP]/Quiz/Missing.csv", "[CP]/Quiz", true));
    }
    ASSERT_TRUE(m_world.saved.has_value());
    // Nothing was played and nothing had been saved, so each counter is still 0.
    EXPECT_EQ(*m_world.saved, std::vector<std::uint32_t>(VOICE_OVER_ID_COUNT, 0u));
}
