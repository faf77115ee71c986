/*
 * Fills the movie's arrays of names, values, levels and descriptions from the active profile, one
 * element per slot. The statistics table, indexed by slot, tells FillSlot how to read a value.
 * Measured values then go through LevelOf, which picks the group of comments, while favourites
 * come from the highest usage count and get a random level. After that the movie turns its own
 * pages, and the page number kept here only decides when the hotspot is reset.
 */
#include "ui/menu/StatisticsScreen.h"

#include "foundation/core/RandomGenerator.h"
#include "foundation/text/Text.h"
#include "ui/game/UiSaveData.h"
#include "ui/menu/MenuHost.h"
#include "ui/menu/NamesTable.h"
#include "ui/menu/MenuStage.h"

#include <array>
#include <limits>

namespace
{
constexpr const char* STATISTICS_SCREEN_NAMES = "statisticNames";
constexpr const char* VALUES = "statisticValues";
constexpr const char* LEVELS = "statisticLevels";
constexpr const char* DESCRIPTIONS = "statisticDescriptions";
constexpr const char* MAX_PAGE = "maxPage";
constexpr const char* CURRENT_PAGE = "curPage";
constexpr const char* STATISTICS_SCREEN_BACK = "triggerBackOptions";
constexpr const char* NEXT_PAGE = "triggerNextPage";
constexpr const char* PREVIOUS_PAGE = "triggerPreviousPage";
constexpr const char* BLANK = " ";
// The page whose arrival by "previous" resets the hotspot.
constexpr std::int32_t RESET_ON_PREVIOUS_PAGE = 1;

// Slot i's name is text FIRST_NAME_TEXT + NAME_TEXT_STEP * i; the comments of its level l are the
// COMMENTS_PER_LEVEL texts from that id + 1 + COMMENTS_PER_LEVEL * l on.
constexpr std::int32_t FIRST_NAME_TEXT = 65000;
constexpr std::int32_t NAME_TEXT_STEP = 1000;
constexpr std::int32_t COMMENTS_PER_LEVEL = 3;
constexpr std::int32_t NO_UNIT = 0;
constexpr std::int32_t FAVOURITE_LEVELS = 3;
// This is 65000 + 1000 * 4 + 1, the first comment id of slot 4, where the favourite name stands in
// the table. In the same way 72001 belongs to slot 7, the favourite minigame. Moving either row
// means changing its constant.
constexpr std::int32_t FIRST_FAVOURITE_NAME_COMMENT = 69001;
constexpr std::int32_t FAVOURITE_NAME_COMMENTS = 9;
constexpr std::int32_t FIRST_MINIGAME_NAME = 6000;
constexpr std::int32_t MINIGAME_NAME_STEP = 10;
constexpr std::int32_t FIRST_MINIGAME_COMMENT = 72001;

// Count values are read from the save data as integers and Time values as floats in seconds. The
// two favourites have no statistic name and are found through usage counts.
enum class Kind
{
    Count,
    Time,
    FavouriteName,
    FavouriteMinigame,
};

constexpr float UNBOUNDED = std::numeric_limits<float>::infinity();

// A level's values: from lower on, up to upper (included or not). Bounds are single-precision values.
struct Range
{
    float lower;
    float upper;
    bool upperIncluded;
};

struct Statistic
{
    Kind kind;
    const char* name;
    std::int32_t unit;
    // Five is the most levels a row uses. Shorter rows leave zeroed ranges at the end, which
    // levelCount keeps out of the search.
    std::array<Range, 5> ranges;
    std::int32_t levelCount;
};

// Counts of whole things: "a to b" includes both ends.
constexpr std::array<Range, 5> Counted(float first, float second, float third)
{
    // Counted(1, 11, 26) gives the levels 1 to 10, 11 to 25 and 26 upwards. A count of 0 lies
    // below the first and has no level.
    return {{{first, second - 1.0f, true}, {second, third - 1.0f, true}, {third, UNBOUNDED, true}}};
}

// A row's position is its slot, and the text ids are computed from the slot, so rows cannot be
// reordered without moving their texts as well.
constexpr std::array<Statistic, StatisticsScreen::STATISTIC_COUNT> STATISTICS_SCREEN_STATISTICS = {{
    {Kind::Count, "totalMoneyWon", 81003,
     {{{500000.0f, 1500000.0f, false},
       {1500000.0f, 5500000.0f, false},
       {5500000.0f, 10500000.0f, false},
       {10500000.0f, 15500000.0f, false},
       {15500000.0f, UNBOUNDED, true}}},
     5},
    {Kind::Count, "numOfIngameSkips", 81001, Counted(1.0f, 11.0f, 26.0f), 3},
    {Kind::Time, "totalSecondsFromBuzzingToAnswer", NO_UNIT,
     {{{0.01f, 900.0f, false}, {900.01f, 2400.0f, false}, {2400.01f, UNBOUNDED, true}}}, 3},
    {Kind::Count, "numOfShotCrossbowQuarrels", 81002, Counted(1.0f, 41.0f, 101.0f), 3},
    {Kind::FavouriteName, nullptr, NO_UNIT, {}, 0},
    {Kind::Count, "wrongAnswers", NO_UNIT, Counted(1.0f, 71.0f, 151.0f), 3},
    {Kind::Time, "secondsPlayerSpentOutfitSelection", NO_UNIT,
     {{{0.01f, 300.0f, true}, {300.01f, 720.0f, true}, {720.01f, UNBOUNDED, true}}}, 3},
    {Kind::FavouriteMinigame, nullptr, NO_UNIT, {}, 0},
    {Kind::Count, "tireRollDistance", 81004, Counted(1.0f, 101.0f, 201.0f), 3},
    {Kind::Time, "totalSecondsSpentOptionsMenu", NO_UNIT,
     {{{0.01f, 120.0f, true}, {120.01f, 360.0f, true}, {360.01f, UNBOUNDED, true}}}, 3},
    {Kind::Count, "totalHitsFromPaddlesWithPuck", 81001, Counted(1.0f, 101.0f, 201.0f), 3},
    {Kind::Time, "averageTimeToBuzzForPhoto", NO_UNIT,
     {{{1.0f, 5.0f, true}, {5.01f, 15.0f, true}, {15.01f, UNBOUNDED, true}}}, 3},
    {Kind::Count, "numOfBrokenSpaghettis", 81002, Counted(1.0f, 11.0f, 26.0f), 3},
    {Kind::Count, "lapsOfTheTrain", NO_UNIT, Counted(1.0f, 61.0f, 101.0f), 3},
    {Kind::Time, "totalSecondsSpentMainMenu", NO_UNIT,
     {{{0.01f, 120.0f, true}, {120.01f, 600.0f, true}, {600.01f, UNBOUNDED, true}}}, 3},
    {Kind::Count, "gamesPlayerLostAgainstTamo", 81001, Counted(1.0f, 11.0f, 31.0f), 3},
}};

// Time units, largest first: seconds per unit and the texts for one and for more.
struct TimeUnit
{
    double seconds;
    std::int32_t singular;
    std::int32_t plural;
};
// TimeText takes the first unit that fits, so the order must stay descending, and the last entry
// serves whatever is shorter than a minute.
constexpr std::array<TimeUnit, 4> TIME_UNITS = {{
    {86400.0, 81012, 81011},
    {3600.0, 81009, 81010},
    {60.0, 81007, 81008},
    {1.0, 81005, 81006},
}};

constexpr std::int32_t NO_LEVEL = -1;

std::int32_t LevelOf(const Statistic& statistic, double value)
{
    for (std::int32_t level = 0; level < statistic.levelCount; ++level)
    {
        const Range& range = statistic.ranges[static_cast<std::size_t>(level)];
        // Compared as doubles because a 32-bit count converts to double exactly, while a float
        // would round counts above 16777216. A stored float equal to a bound still compares equal
        // to it.
        const bool belowUpper = range.upperIncluded ? value <= static_cast<double>(range.upper)
                                                    : value < static_cast<double>(range.upper);
        if (value >= static_cast<double>(range.lower) && belowUpper)
            return level;
    }
    return NO_LEVEL;
}

// The index with the highest count above 0, the lowest on equal counts; -1 when no count is above 0.
template <typename CountOf>
std::int32_t MostUsed(std::int32_t count, CountOf countOf)
{
    std::int32_t best = -1;
    std::int32_t bestCount = 0;
    for (std::int32_t index = 0; index < count; ++index)
        if (const std::int32_t used = countOf(index); used > bestCount)
        {
            best = index;
            bestCount = used;
        }
    return best;
}
} // namespace

StatisticsScreen::StatisticsScreen(MenuHost& owner, MenuScreenId id)
    : MainMenuScreen(MOVIE, owner, id), m_names(&owner.GetNames())
{
}

Text StatisticsScreen::CountText(std::int32_t value, std::int32_t unit)
{
    Text text(value);
    if (unit != NO_UNIT)
        text = text + Text(BLANK) + MenuText(unit);
    return text;
}

Text StatisticsScreen::TimeText(float seconds)
{
    const double value = seconds;
    std::size_t fitting = 0;
    // Stops at the last unit at the latest, so the index stays in range. 3700 seconds fit the
    // hour, and 3700 / 3600 is cut to 1, which takes the singular text. 0 seconds end at the last
    // unit with a count of 0 and take the plural.
    while (fitting + 1 < TIME_UNITS.size() && value < TIME_UNITS[fitting].seconds)
        ++fitting;
    const TimeUnit& unit = TIME_UNITS[fitting];
    const auto count = static_cast<std::int32_t>(value / unit.seconds);
    return Text(count) + Text(BLANK) + MenuText(count == 1 ? unit.singular : unit.plural);
}


void StatisticsScreen::Activate()
{
    // The base class's Activate is not called; the steps are done here instead. The slots are
    // written before the movie's methods are requested, and the page numbers are read after its
    // init method has been called.
    for (std::int32_t slot = 0; slot < STATISTIC_COUNT; ++slot)
        FillSlot(slot);
    QueueMethod(UPDATE_MENU_METHOD);
    CallMethod(INIT_METHOD);
    TakeNavigationAndShow();
    GetInt(MAX_PAGE, m_lastPage);
    GetInt(CURRENT_PAGE, m_currentPage);
    SetReady(true);
}

void StatisticsScreen::FillSlot(std::int32_t slot)
{
    const auto index = static_cast<std::uint32_t>(slot);
    SetWideStringElement(STATISTICS_SCREEN_NAMES, index, MenuText(FIRST_NAME_TEXT + NAME_TEXT_STEP * slot));
    const Statistic& statistic = STATISTICS_SCREEN_STATISTICS[index];
    const UiSaveData& save = UiSaveData::Current();
    switch (statistic.kind)
    {
    case Kind::Count:
    {
        const std::int32_t value = save.GetStatisticInt(statistic.name);
        WriteMeasured(slot, CountText(value, statistic.unit), static_cast<double>(value));
        break;
    }
    case Kind::Time:
    {
        const float value = save.GetStatisticFloat(statistic.name);
        WriteMeasured(slot, TimeText(value), static_cast<double>(value));
        break;
    }
    case Kind::FavouriteName:
    {
        const std::int32_t favourite = MostUsed(UiSaveData::PLAYER_NAME_COUNT,
                                                [&](std::int32_t name) { return save.GetPlayerNameUsage(name); });
        // No name has been used yet, so the value and the description become blanks.
        if (favourite < 0)
        {
            WriteFavourite(slot, nullptr, nullptr);
            break;
        }
        const Text name = m_names->GetNameByIndex(favourite);
        // The text ids run from 69001 to 69009, so the comment does not depend on which name won.
        const std::int32_t comment =
            FIRST_FAVOURITE_NAME_COMMENT + GetOwner().GetRandomGenerator().GetIndex(FAVOURITE_NAME_COMMENTS);
        WriteFavourite(slot, &name, &MenuText(comment));
        break;
    }
    case Kind::FavouriteMinigame:
    {
        // Minigame 3, for example, takes its name from text 6030 and its comment from text 72004.
        const std::int32_t favourite =
            MostUsed(UiSaveData::MINIGAME_COUNT, [&](std::int32_t game) { return save.GetPlayedCount(game); });
        if (favourite < 0)
            WriteFavourite(slot, nullptr, nullptr);
        else
            WriteFavourite(slot, &MenuText(FIRST_MINIGAME_NAME + MINIGAME_NAME_STEP * favourite),
                           &MenuText(FIRST_MINIGAME_COMMENT + favourite));
        break;
    }
    }
}

void StatisticsScreen::WriteMeasured(std::int32_t slot, const Text& value, double measure)
{
    const auto index = static_cast<std::uint32_t>(slot);
    SetWideStringElement(VALUES, index, value);
    const std::int32_t level = LevelOf(STATISTICS_SCREEN_STATISTICS[index], measure);
    // The movie gets level 0 here, the same number as for the first level, so only the blank
    // description tells the two cases apart.
    if (level == NO_LEVEL)
    {
        SetIntElement(LEVELS, index, 0);
        WriteBlankDescription(slot);
        return;
    }
    SetIntElement(LEVELS, index, level);
    // A "tireRollDistance" of 150 in slot 8 is level 1, so first is 65000 + 8000 + 1 + 3 = 73004
    // and the comment is one of 73004 to 73006. It is drawn anew on each activation.
    const std::int32_t first = FIRST_NAME_TEXT + NAME_TEXT_STEP * slot + 1 + COMMENTS_PER_LEVEL * level;
    const std::int32_t comment = first + GetOwner().GetRandomGenerator().GetIndex(COMMENTS_PER_LEVEL);
    SetWideStringElement(DESCRIPTIONS, index, MenuText(comment));
}

void StatisticsScreen::WriteFavourite(std::int32_t slot, const Text* value, const Text* comment)
{
    const auto index = static_cast<std::uint32_t>(slot);
    if (value != nullptr)
        SetWideStringElement(VALUES, index, *value);
    else
        SetCharsElement(VALUES, index, BLANK);
    // A favourite has no measure to rank, so its level is drawn at random, even when its value is
    // blank.
    SetIntElement(LEVELS, index, GetOwner().GetRandomGenerator().GetIndex(FAVOURITE_LEVELS));
    if (comment != nullptr)
        SetWideStringElement(DESCRIPTIONS, index, *comment);
    else
        WriteBlankDescription(slot);
}

void StatisticsScreen::WriteBlankDescription(std::int32_t slot)
{
    SetCharsElement(DESCRIPTIONS, static_cast<std::uint32_t>(slot), BLANK);
}

bool StatisticsScreen::HandleScreenCallback(const String& name)
{
    if (name == STATISTICS_SCREEN_BACK)
        OnBack();
    else if (name == NEXT_PAGE)
    {
        // The count is not clamped and nothing is sent back, so it matches the movie only if each
        // page turn sends exactly one callback. With a last page of 4, going from 3 to 4 asks for
        // a reset and going from 2 to 3 does not.
        ++m_currentPage;
        if (m_currentPage == m_lastPage)
            m_hotspotResetNextFrame = true;
    }
    else if (name == PREVIOUS_PAGE)
    {
        --m_currentPage;
        if (m_currentPage == RESET_ON_PREVIOUS_PAGE)
            m_hotspotResetNextFrame = true;
    }
    else
        return false;
    return true;
}

void StatisticsScreen::Update(float dt)
{
    MainMenuScreen::Update(dt);
    if (m_hotspotResetNextFrame)
    {
        m_hotspotResetNextFrame = false;
        ResetHotspot();
    }
}

void StatisticsScreen::OnBack()
{
    // Cancels a reset still pending from a page turn before the screen is left.
    m_hotspotResetNextFrame = false;
    GoBack();
}
