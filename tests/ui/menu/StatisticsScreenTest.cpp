/*
 * Fills a profile's statistics, opens the statistics screen and reads back the names, values,
 * levels and comments it wrote into the movie's arrays. The fixture loads a generated text sheet
 * in which each text repeats its own id, so an expected string shows directly which id the screen
 * chose. The screen takes its data only while opening, so a changed statistic needs another Show
 * before it is checked. Elements are addressed by slot, and the slot also determines the text ids:
 * slot n owns the block that starts at 65000 + 1000 * n.
 */
#include "tests/ui/menu/LoadedMenuFixture.h"
#include "ui/menu/StatisticsScreen.h"

#include <gmock/gmock.h>

#include <set>

namespace
{
constexpr const char* STATISTIC_TEXTS = "StatisticTexts";
constexpr std::int32_t FAVOURITE_NAME_SLOT = 4;
constexpr std::int32_t FAVOURITE_MINIGAME_SLOT = 7;

// Every text the screen may show reads "t<id>".
std::string StatisticTextSheet()
{
    std::vector<std::int32_t> ids;
    // Offset 0 is the slot's name and offsets 1 to 15 are its comments, three for each of five
    // levels. Slot 12, for example, uses 77000 for the name and 77001 to 77015 for the comments.
    for (std::int32_t slot = 0; slot < StatisticsScreen::STATISTIC_COUNT; ++slot)
        for (std::int32_t offset = 0; offset <= 15; ++offset)
            ids.push_back(65000 + 1000 * slot + offset);
    // The unit texts, singular and plural, for money, counts and times.
    for (std::int32_t id = 81001; id <= 81012; ++id)
        ids.push_back(id);
    for (std::int32_t game = 0; game < 25; ++game)
    {
        ids.push_back(6000 + 10 * game);
        // These ids start in the block of slot 7, 65000 + 7 * 1000 = 72000, so 72001 to 72015 are
        // in the sheet twice. Both lines carry the same text, so it does not matter which one is
        // kept.
        ids.push_back(72001 + game);
    }
    std::string sheet;
    for (const std::int32_t id : ids)
        sheet += std::to_string(id) + ";t" + std::to_string(id) + "\r\n";
    return sheet;
}

class StatisticsScreenTest : public LoadedMenuFixture
{
protected:
    StatisticsScreenTest()
    {
        // Kept in a named string because the parser is given a writable buffer, which a const
        // string or a literal could not provide.
        std::string sheet = StatisticTextSheet();
        TextManager::GetInstance()->ParseTextFile(sheet.data(), STATISTIC_TEXTS);
    }
    // The text manager is shared by the whole process, so the group must be unloaded or its
    // made-up texts would still be there for later tests.
    ~StatisticsScreenTest() override { TextManager::GetInstance()->UnloadGroup(STATISTIC_TEXTS); }

    // Opens the screen again, which fills it from the profile.
    StatisticsScreen& Show()
    {
        // Without this, value writes and method calls of an earlier opening would be counted with
        // those of the new one.
        SwfStandIn::ClearLogs();
        return static_cast<StatisticsScreen&>(Open(MenuScreenId::Statistics));
    }

    std::string Element(const char* array, std::int32_t slot) const
    {
        return Variable(Screen(MenuScreenId::Statistics), std::string(array) + "[" + std::to_string(slot) + "]");
    }
    // std::stoi throws if the element holds no number, so a level that was not written fails the
    // test instead of reading as 0.
    std::int32_t Level(std::int32_t slot) const { return std::stoi(Element("statisticLevels", slot)); }

    // The kind of setter ("utf8", "utf16", ...) that last wrote the element.
    static std::string WriteKind(const char* array, std::int32_t slot)
    {
        const std::string path = std::string(array) + "[" + std::to_string(slot) + "]";
        std::string kind;
        // No early exit: the records are in order of writing and the last match counts. An element
        // that was not written gives an empty string.
        for (const SwfValueWriteRecord& write : SwfStandIn::GetValueWrites())
            if (write.path == path)
                kind = write.kind;
        return kind;
    }

    // A comment of the level: one of its three texts from the slot's first comment of the level.
    ::testing::Matcher<std::string> CommentOfLevel(std::int32_t slot, std::int32_t level) const
    {
        // Slot 12 at level 2 gives 65000 + 12000 + 1 + 6 = 77007, so 77007, 77008 and 77009 are
        // accepted. Which of the three appears is left to chance.
        const std::int32_t first = 65000 + 1000 * slot + 1 + 3 * level;
        return ::testing::AnyOf(Quoted("t" + std::to_string(first)), Quoted("t" + std::to_string(first + 1)),
                                Quoted("t" + std::to_string(first + 2)));
    }

    void SetStatistic(const char* name, float value) { m_save.profiles[0].statistics[name] = value; }
};
} // namespace

TEST_F(StatisticsScreenTest, ANewProfileShowsZerosAndBlanksWithRandomLevelsOnlyForTheFavourites)
{
    const StatisticsScreen& screen = Show();
    // Slots that show a duration; an empty one reads as zero seconds with the plural unit.
    const std::set<std::int32_t> times = {2, 6, 9, 11, 14};
    // The units carry their leading space, so a slot without a unit, such as 5 or 13, reads as a
    // plain "0" with nothing after it.
    const std::map<std::int32_t, std::string> units = {{0, " t81003"}, {1, " t81001"},  {3, " t81002"},
                                                       {8, " t81004"}, {10, " t81001"}, {12, " t81002"},
                                                       {15, " t81001"}};
    for (std::int32_t slot = 0; slot < StatisticsScreen::STATISTIC_COUNT; ++slot)
    {
        EXPECT_EQ(Element("statisticNames", slot), Quoted("t" + std::to_string(65000 + 1000 * slot))) << slot;
        // Zero lies in no range of these statistics, so the comment is a single space rather than
        // an empty text.
        EXPECT_EQ(Element("statisticDescriptions", slot), Quoted(" ")) << slot;
        EXPECT_EQ(WriteKind("statisticDescriptions", slot), "utf8") << slot;
        if (slot == FAVOURITE_NAME_SLOT || slot == FAVOURITE_MINIGAME_SLOT)
        {
            EXPECT_EQ(Element("statisticValues", slot), Quoted(" ")) << slot;
            EXPECT_EQ(WriteKind("statisticValues", slot), "utf8") << slot;
            // With nothing used or played yet, the level of a favourite is still drawn at random,
            // so only its range can be checked.
            EXPECT_GE(Level(slot), 0);
            EXPECT_LE(Level(slot), 2);
            continue;
        }
        EXPECT_EQ(Level(slot), 0) << slot;
        const auto unit = units.find(slot);
        const std::string value = times.count(slot) != 0 ? "0 t81006" : "0" + (unit != units.end() ? unit->second : "");
        EXPECT_EQ(Element("statisticValues", slot), Quoted(value)) << slot;
    }
    // Filled before the movie's "init" and the queued "updateMenuElement".
    EXPECT_EQ(MethodCalls(screen, "init"), 1);
    EXPECT_TRUE(screen.IsReady());
    EXPECT_TRUE(screen.IsVisible());
    // A step of no time is enough to run the queued movie call.
    m_menu.Update(0.0f);
    EXPECT_EQ(MethodCalls(screen, "updateMenuElement"), 1);
}

TEST_F(StatisticsScreenTest, LevelsFollowTheThresholdsAndValuesInNoRangeShowNoComment)
{
    struct Case
    {
        const char* statistic;
        std::int32_t slot;
        float value;
        std::int32_t level; // -1: in no range
    };
    // Both sides of each boundary are tried. Money and counts have touching ranges: 10 is level 0
    // and 11 is level 1. The time ranges leave a gap: 899.99 is level 0, 900.01 is level 1, and
    // 900.005 between them belongs to neither. The money values stay below 2^24, where a float
    // holds every whole number, so 15499999 and 15500000 remain distinct.
    const Case cases[] = {
        {"totalMoneyWon", 0, 15500000.0f, 4},
        {"totalMoneyWon", 0, 15499999.0f, 3},
        {"totalMoneyWon", 0, 1500000.0f, 1},
        {"totalMoneyWon", 0, 500000.0f, 0},
        {"totalMoneyWon", 0, 499999.0f, -1},
        {"numOfBrokenSpaghettis", 12, 10.0f, 0},
        {"numOfBrokenSpaghettis", 12, 11.0f, 1},
        {"numOfBrokenSpaghettis", 12, 25.0f, 1},
        {"numOfBrokenSpaghettis", 12, 26.0f, 2},
        {"wrongAnswers", 5, 151.0f, 2},
        {"gamesPlayerLostAgainstTamo", 15, 30.0f, 1},
        {"totalSecondsFromBuzzingToAnswer", 2, 0.005f, -1},
        {"totalSecondsFromBuzzingToAnswer", 2, 0.01f, 0},
        {"totalSecondsFromBuzzingToAnswer", 2, 899.99f, 0},
        {"totalSecondsFromBuzzingToAnswer", 2, 900.005f, -1},
        {"totalSecondsFromBuzzingToAnswer", 2, 900.01f, 1},
        {"totalSecondsFromBuzzingToAnswer", 2, 2400.01f, 2},
        {"secondsPlayerSpentOutfitSelection", 6, 300.0f, 0},
        {"secondsPlayerSpentOutfitSelection", 6, 300.005f, -1},
        {"secondsPlayerSpentOutfitSelection", 6, 720.01f, 2},
        {"averageTimeToBuzzForPhoto", 11, 0.5f, -1},
        {"averageTimeToBuzzForPhoto", 11, 1.0f, 0},
        {"totalSecondsSpentMainMenu", 14, 600.0f, 1},
    };
    for (const Case& c : cases)
    {
        // The statistics of the row before must go, or an old value could decide what the slot
        // shows.
        m_save.profiles[0].statistics.clear();
        SetStatistic(c.statistic, c.value);
        Show();
        const std::string label = std::string(c.statistic) + " " + std::to_string(c.value);
        if (c.level < 0)
        {
            // A value in no range also shows level 0, so only the blank comment tells it from a
            // real level 0.
            EXPECT_EQ(Level(c.slot), 0) << label;
            EXPECT_EQ(Element("statisticDescriptions", c.slot), Quoted(" ")) << label;
            EXPECT_EQ(WriteKind("statisticDescriptions", c.slot), "utf8") << label;
            continue;
        }
        EXPECT_EQ(Level(c.slot), c.level) << label;
        EXPECT_THAT(Element("statisticDescriptions", c.slot), CommentOfLevel(c.slot, c.level)) << label;
    }
}

TEST_F(StatisticsScreenTest, ValuesReadInTheLargestFittingUnitWithSingularAndPluralTexts)
{
    struct Case
    {
        const char* statistic;
        std::int32_t slot;
        float value;
        const char* shown;
    };
    // The amount is cut, and the cut number picks singular or plural: 172799 seconds are 1.99 days
    // and read as "1" with the singular text, 150 seconds are 2.5 minutes and read as "2" with the
    // plural. For seconds, minutes and hours the singular id comes first, as 81005 before 81006;
    // for days it is the other way round, with 81012 the singular.
    const Case cases[] = {
        {"totalSecondsSpentMainMenu", 14, 86400.0f, "1 t81012"},
        {"totalSecondsSpentMainMenu", 14, 172799.0f, "1 t81012"},
        {"totalSecondsSpentMainMenu", 14, 172800.0f, "2 t81011"},
        {"totalSecondsSpentMainMenu", 14, 3600.0f, "1 t81009"},
        {"totalSecondsSpentMainMenu", 14, 86399.0f, "23 t81010"},
        {"totalSecondsSpentMainMenu", 14, 60.0f, "1 t81007"},
        {"totalSecondsSpentMainMenu", 14, 150.0f, "2 t81008"},
        {"totalSecondsSpentMainMenu", 14, 59.9f, "59 t81006"},
        {"totalSecondsSpentMainMenu", 14, 1.5f, "1 t81005"},
        {"totalMoneyWon", 0, 1234.0f, "1234 t81003"},
        {"lapsOfTheTrain", 13, 77.0f, "77"},
    };
    for (const Case& c : cases)
    {
        m_save.profiles[0].statistics.clear();
        SetStatistic(c.statistic, c.value);
        Show();
        EXPECT_EQ(Element("statisticValues", c.slot), Quoted(c.shown)) << c.statistic << " " << c.value;
        // Filled values go through the wide setter, while the blanks of a new profile are written
        // as "utf8".
        EXPECT_EQ(WriteKind("statisticValues", c.slot), "utf16");
    }
}

TEST_F(StatisticsScreenTest, TheFavouritesAreTheMostUsedWithTheLowerIndexOnEqualCounts)
{
    ProfileSaveDataFake::Profile& profile = m_save.profiles[0];
    // Names 7 and 3 tie at 5 uses, and minigames 12 and 10 tie at 4, so the lower indices 3 and 10
    // must win over both the higher index and the smaller counts.
    profile.nameUsage[7] = 5;
    profile.nameUsage[3] = 5;
    profile.nameUsage[9] = 2;
    profile.playedCounts[12] = 4;
    profile.playedCounts[10] = 4;
    profile.playedCounts[0] = 1;
    Show();
    const std::string name(m_menu.GetNames().GetNameByIndex(3).ToAscii().GetCString());
    // An empty name would make the next check pass for a blank element, so the test stops here.
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(Element("statisticValues", FAVOURITE_NAME_SLOT), Quoted(name));
    const std::string comment = Element("statisticDescriptions", FAVOURITE_NAME_SLOT);
    std::vector<::testing::Matcher<std::string>> comments;
    // The block of slot 4 starts at 69000. Its favourite has levels 0 to 2 with three comments
    // each, which makes nine ids, 69001 to 69009.
    for (std::int32_t id = 69001; id < 69010; ++id)
        comments.push_back(Quoted("t" + std::to_string(id)));
    EXPECT_THAT(comment, ::testing::AnyOfArray(comments));
    // Minigame 10 gives 6000 + 10 * 10 = 6100 for the name and 72001 + 10 = 72011 for the comment.
    // This comment depends on the game and not on the random level.
    EXPECT_EQ(Element("statisticValues", FAVOURITE_MINIGAME_SLOT), Quoted("t6100"));
    EXPECT_EQ(Element("statisticDescriptions", FAVOURITE_MINIGAME_SLOT), Quoted("t72011"));
    for (const std::int32_t slot : {FAVOURITE_NAME_SLOT, FAVOURITE_MINIGAME_SLOT})
    {
        EXPECT_GE(Level(slot), 0);
        EXPECT_LE(Level(slot), 2);
    }
}

TEST_F(StatisticsScreenTest, PagingResetsTheHotspotAtTheEndsAndBackLeadsToTheMainScreen)
{
    StatisticsScreen& screen = Show();
    EXPECT_EQ(screen.GetPage(), 1);
    const struct
    {
        const char* callback;
        std::int32_t page;
        // Set only on arriving at page 4 or page 1, not on the pages between.
        bool reset;
    } steps[] = {
        {"triggerNextPage", 2, false},
        {"triggerNextPage", 3, false},
        {"triggerNextPage", 4, true},
        {"triggerPreviousPage", 3, false},
        {"triggerPreviousPage", 2, false},
        {"triggerPreviousPage", 1, true},
    };
    for (const auto& step : steps)
    {
        // The flag stays set until it is cleared, so a reset from page 4 would otherwise show up
        // again on the way back.
        screen.ClearHotspotReset();
        Fire(screen, step.callback);
        m_menu.Update(0.0f);
        EXPECT_EQ(screen.GetPage(), step.page);
        EXPECT_EQ(screen.IsHotspotResetRequested(), step.reset) << step.callback << " to " << step.page;
    }
    Fire(screen, "triggerBackOptions");
    EXPECT_EQ(m_menu.GetScreenId(), MenuScreenId::Main);
}
