/*
 * Checks the lookups that the menu makes in the names sheet: player names by position, number or
 * first letters, a name's voice and gender, and the default team and player names. Small sheets
 * are written to a temporary file, loaded as a CsvTable and wrapped in a NamesTable. Rows are told
 * apart by their first cell, the number of a name comes from the key in column 3, and the text
 * shown is in column 4, counted from 0. The last tests cover damaged sheets and the sample data's
 * own sheet.
 */
#include "data/files/FileSystem.h"
#include "data/xml/CsvTable.h"
#include "foundation/diagnostics/FatalError.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/support/CapturedLog.h"
#include "ui/menu/NamesTable.h"
#include "tests/support/SampleData.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// ToAscii puts one question mark for a character outside ASCII, which is why a name of the sheet
// is expected as ?nne.
std::vector<std::string> Plain(const std::vector<Text>& names)
{
    std::vector<std::string> plain;
    for (const Text& name : names)
        plain.emplace_back(name.ToAscii().GetCString());
    return plain;
}

// A sheet with names out of order, a name twice, a short name, a non-ASCII name and one of neither gender,
// then the team and player rows.
constexpr const char* kSheet = "NAME;;;GEN_NAME_2;Bernd;;m\r\n"
                               "NAME;;;GEN_NAME_1;Anna;;f\r\n"
                               "NAME;;;GEN_SNAME_1;Anni;;f\r\n"
                               "NAME;;;GEN_NAME_3;Anna;;m\r\n"
                               "NAME;;;GEN_NAME_4;\xC3\x84nne;;f\r\n"
                               "NAME;;;GEN_NAME_6;Xaver;;x\r\n"
                               "PWIN;1;y;pwin_01;Gewonnen!;;m;X\r\n"
                               "TEAM\r\n"
                               "TEAMNAME;;;;Die Blitze\r\n"
                               "TEAMNAME;;;;Die Kometen\r\n"
                               "PLAYER;;;;Spieler 1\r\n"
                               "X\r\n"
                               "PLAYER;;;;Spieler 2\r\n"
                               "PLAYER;;;;Spieler 3\r\n";

class NamesTableTest : public ::testing::Test
{
protected:
    // The table read from the text as a file.
    const CsvTable& Table(const char* text)
    {
        m_folder.WriteFile("General.csv", text);
        EXPECT_TRUE(m_table.Load(String((m_folder / "General.csv").c_str()), false));
        return m_table;
    }

    // The table is a member so that it outlives the NamesTable that a test builds on the reference
    // from Table.
    TemporaryFolder m_folder;
    CsvTable m_table;
};
} // namespace

TEST_F(NamesTableTest, ThePlayerNameListHoldsTheNumberedNamesInFileOrder)
{
    const NamesTable names(Table(kSheet));
    // Anni is left out because its key is GEN_SNAME_1, not a numbered GEN_NAME. Anna stays in
    // twice, and the order is that of the rows, not of the numbers.
    EXPECT_THAT(Plain(names.GetPlayerNames()), ElementsAre("Bernd", "Anna", "Anna", "?nne", "Xaver"));
}

TEST_F(NamesTableTest, ANameIsFoundByItsIndex)
{
    const NamesTable names(Table(kSheet));
    const struct
    {
        // The index is one below the number in the key, whatever the row order: 0 finds
        // GEN_NAME_1, Anna, though Bernd's row comes first. Index 4 would need GEN_NAME_5, which
        // the sheet lacks, so the name is empty. The last case is the lowest 32-bit value, written
        // as a subtraction because its positive part does not fit the type.
        std::int32_t index;
        const char* name;
    } cases[] = {{0, "Anna"}, {1, "Bernd"}, {2, "Anna"}, {5, "Xaver"}, {4, ""}, {6, ""}, {-1, ""}, {-2147483647 - 1, ""}};
    for (const auto& c : cases)
        EXPECT_STREQ(names.GetNameByIndex(c.index).ToAscii().GetCString(), c.name) << c.index;
}

// Every index looks for the name numbered index + 1, a negative one as well; rows other than numbered
// names never answer, whatever number is asked for.
TEST_F(NamesTableTest, ANegativeIndexLooksForTheNameNumberedOneHigher)
{
    const NamesTable names(Table("NAME;;;GEN_SNAME_1;Anni;;f\r\n"
                                 "TEAM;;;;Die Blitze\r\n"
                                 "NAME;;;GEN_NAME_;Leer;;f\r\n"
                                 "NAME;;;GEN_NAME_0;Null;;m\r\n"
                                 "NAME;;;GEN_NAME_-1;Minus;;m\r\n"
                                 "NAME;;;GEN_NAME_1;Anna;;f\r\n"));
    const struct
    {
        // Index -1 looks for number 0. The key GEN_NAME_ without digits counts as 0 and its row
        // comes first, so Leer is found before Null. Index -2 finds GEN_NAME_-1. One more than
        // 2147483647 does not fit into 32 bits, and that index answers with an empty name.
        std::int32_t index;
        const char* name;
    } cases[] = {{-1, "Leer"}, {-2, "Minus"}, {-3, ""}, {0, "Anna"}, {2147483647, ""}};
    for (const auto& c : cases)
        EXPECT_STREQ(names.GetNameByIndex(c.index).ToAscii().GetCString(), c.name) << c.index;
}

TEST_F(NamesTableTest, NamesForAFirstLetterAreSortedAndListedOnce)
{
    const NamesTable names(Table(kSheet));
    // Unlike the player name list, this lookup takes in Anni from the GEN_SNAME row, and the two
    // rows with Anna give one entry.
    EXPECT_THAT(Plain(names.GetNamesStartingWith(Text("A"))), ElementsAre("Anna", "Anni"));
    EXPECT_THAT(Plain(names.GetNamesStartingWith(Text("Ann"))), ElementsAre("Anna", "Anni"));
    EXPECT_THAT(Plain(names.GetNamesStartingWith(Text("X"))), ElementsAre("Xaver"));
    // Upper and lower case are told apart.
    EXPECT_THAT(names.GetNamesStartingWith(Text("a")), IsEmpty());
}

TEST_F(NamesTableTest, TheFirstRowShowingANameGivesItsVoiceAndGender)
{
    const NamesTable names(Table(kSheet));
    using Gender = NamesTable::Gender;
    const struct
    {
        const char* name;
        // For Anna, Bernd and the non-ASCII name the gender starts as the opposite of the expected
        // one, so the lookup must have written it. For Zora, who is not in the sheet, it must stay
        // as it was.
        Gender before;
        // The voice is the number in the key. Anna has the numbers 1 and 3, and the earlier row
        // with 1 also decides the gender. The message ends with the gender, 0 for female and 1 for
        // male; the x of Xaver gives 0.
        std::int32_t voice;
        Gender after;
        const char* message;
    } cases[] = {
        {"Anna", Gender::Male, 1, Gender::Female, "Found id for name 'Anna': 1 0"},
        {"Bernd", Gender::Female, 2, Gender::Male, "Found id for name 'Bernd': 2 1"},
        {"Xaver", Gender::Female, 6, Gender::Female, "Found id for name 'Xaver': 6 0"},
        {"\xC3\x84nne", Gender::Male, 4, Gender::Female, "Found id for name '_nne': 4 0"},
        {"Zora", Gender::Male, NamesTable::NO_VOICE, Gender::Male, "Couldn't find id for name 'Zora'!"},
    };
    for (const auto& c : cases)
    {
        CapturedLog log;
        Gender gender = c.before;
        EXPECT_EQ(names.FindVoice(Text(c.name), gender), c.voice) << c.name;
        EXPECT_EQ(gender, c.after) << c.name;
        EXPECT_TRUE(log.Contains(c.message)) << c.name;
    }
}

TEST_F(NamesTableTest, DefaultTeamAndPlayerNamesFollowTheirRows)
{
    const NamesTable names(Table(kSheet));
    // Team names come from the two rows after the first TEAM row, which itself holds no name here.
    EXPECT_THAT(Plain(names.GetDefaultTeamNames()), ElementsAre("Die Blitze", "Die Kometen"));
    // Player names begin with the first PLAYER row itself, and the X row between the players is
    // skipped.
    EXPECT_THAT(Plain(names.GetDefaultPlayerNames(3)), ElementsAre("Spieler 1", "Spieler 2", "Spieler 3"));
    EXPECT_THAT(Plain(names.GetDefaultPlayerNames(1)), ElementsAre("Spieler 1"));
    EXPECT_THAT(names.GetDefaultPlayerNames(0), IsEmpty());
}

// A cell that a lookup reads and the sheet lacks ends the game, naming the file and where the cell is
// missing: a menu that went on would offer empty names.
TEST_F(NamesTableTest, ACellOutsideTheSheetIsAFatalErrorNamingIt)
{
    using Lookup = void (*)(const NamesTable&);
    const struct
    {
        const char* sheet;
        Lookup lookup;
        // The end of the message as a regular expression. Lines are counted from 1, rows and
        // columns from 0, so column 4 is the fifth cell.
        const char* where;
    } cases[] = {
        {"NAME;;;GEN_NAME_1;Anna;;f\r\nNAME;;;GEN_NAME_2\r\n", [](const NamesTable& n) { n.GetPlayerNames(); },
         "line 2 has no column 4"},
        {"NAME;;\r\n", [](const NamesTable& n) { n.GetNameByIndex(0); }, "line 1 has no column 3"},
        {"NAME;;;GEN_NAME_1;Anna\r\n",
         [](const NamesTable& n) {
             // The row is long enough for the name in column 4 but ends before the gender in
             // column 6.
             NamesTable::Gender gender = NamesTable::Gender::Male;
             n.FindVoice(Text("Anna"), gender);
         },
         "line 1 has no column 6"},
        {"NAME;;;GEN_NAME_1;Anna;;f\r\n", [](const NamesTable& n) { n.GetDefaultTeamNames(); },
         "the menu reads row 2, column 4 \\(counted from 0\\), past its end \\(row count 1\\)"},
        {"TEAM\r\nX;;;;Solo\r\n", [](const NamesTable& n) { n.GetDefaultTeamNames(); },
         "the menu reads row 2, column 4 .*row count 2"},
        {"PLAYER;;;;Spieler 1\r\nX\r\n", [](const NamesTable& n) { n.GetDefaultPlayerNames(2); },
         "the menu reads row 2, column 4 .*row count 2"},
        {"PLAYER\r\n", [](const NamesTable& n) { n.GetDefaultPlayerNames(1); }, "line 1 has no column 4"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sheet);
        m_folder.WriteFile("Sheet.csv", c.sheet);
        CsvTable table;
        ASSERT_TRUE(table.Load(String((m_folder / "Sheet.csv").c_str()), false));
        const NamesTable names(table);
        // The lookup runs in a child process, so its exit does not end the test run. The message
        // names the path of the game's sheet, not the Sheet.csv loaded here.
        EXPECT_EXIT(c.lookup(names), ::testing::ExitedWithCode(FATAL_ERROR_EXIT_CODE),
                    std::string("The names table \"\\[PP\\]/Common/MiniGames/Common/General\\.csv\" is damaged: ") +
                        c.where);
    }
}

TEST(SampleNamesTableTest, TheSampleSheetHoldsNamesTeamsAndPlayers)
{
    FileSystem::GetInstance()->AddShortcut("[PP]", SampleDataPath("/DvdPc/").c_str());
    CsvTable table;
    ASSERT_TRUE(table.Load(String(NamesTable::FILE_NAME), true));
    FileSystem::GetInstance()->RemoveShortcut("[PP]");
    const NamesTable names(table);
    const std::vector<std::string> list = Plain(names.GetPlayerNames());
    ASSERT_FALSE(list.empty());
    // Here position and number must agree: the entry at position i carries the name found for
    // number i + 1. The small sheet above breaks this on purpose, with Bernd at position 0 and
    // Anna at index 0.
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(names.GetNameByIndex(static_cast<std::int32_t>(i)).ToAscii().GetCString(), list[i]);
    EXPECT_EQ(names.GetDefaultTeamNames().size(), 2u);
    EXPECT_THAT(Plain(names.GetDefaultTeamNames()), ::testing::Each(::testing::Ne("")));
    EXPECT_THAT(Plain(names.GetDefaultPlayerNames(4)), ::testing::Each(::testing::Ne("")));
}
