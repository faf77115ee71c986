/*
 * Checks the fixed character ids, the two ordered id lists, and the lookups that classify an id
 * text. One table drives the lookups, so a single row shows how they answer the same text,
 * including texts outside both lists. The random contestant is tested by seeding the global
 * generator, which makes the draws repeatable.
 */
#include "foundation/core/RandomGenerator.h"
#include "world/characters/CharacterIds.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// Converts to std::string, which the matchers can compare with literals and print readably on
// failure.
std::vector<std::string> Texts(const std::vector<String>& ids)
{
    std::vector<std::string> texts;
    for (const String& id : ids)
        texts.emplace_back(id.GetCString());
    return texts;
}

struct IdLookupCase
{
    const char* id;
    // A text that is not in the list also gives 1, so this value does not tell SchoolTeacher from
    // an unknown id.
    std::int32_t characterIndex;
    // The five contestants hold 0 to 4; the rows for other texts expect 6, which is no valid
    // position.
    std::int32_t contestantIndex;
    // In these rows this is false for Tamo, Marvik and Dorel in either letter case. Orvand and the
    // empty text count as contestants although their contestant index is 6.
    bool contestant;
    bool female;
    const char* variation;
};

// One row per text: the position in the character list, in the contestant list, whether a contestant,
// whether female, the default variation.
const IdLookupCase kIdLookupCases[] = {
    {"Tamo", 0, 6, false, false, "Default"},
    {"SchoolTeacher", 1, 1, true, true, "Default"},
    {"StrongGuy", 2, 2, true, false, "Default"},
    {"HippyGirl", 3, 0, true, true, "Dark"},
    {"Beau", 4, 3, true, false, "Default"},
    {"HipGuy", 5, 4, true, false, "Default"},
    {"Marvik", 6, 6, false, false, "Default"},
    {"Dorel", 1, 6, false, false, "Default"},
    {"Orvand", 1, 6, true, false, "Default"},
    // Letter case: the contestant lookups ignore it, the list position, the sex and the variation do not.
    {"hippygirl", 1, 0, true, false, "Default"},
    {"HIPGUY", 1, 4, true, false, "Default"},
    {"TAMO", 1, 6, false, false, "Default"},
    {"marvik", 1, 6, false, false, "Default"},
    {"dOREL", 1, 6, false, false, "Default"},
    {"", 1, 6, true, false, "Default"},
};
} // namespace

TEST(CharacterIds, ConstantsAndListsInTheirOrder)
{
    EXPECT_EQ(GetTamoCharacterId(), String("Tamo"));
    EXPECT_EQ(GetOrvandCharacterId(), String("Orvand"));
    EXPECT_EQ(GetMarvikCharacterId(), String("Marvik"));
    EXPECT_EQ(GetDorelCharacterId(), String("Dorel"));
    EXPECT_EQ(GetSchoolTeacherCharacterId(), String("SchoolTeacher"));
    EXPECT_THAT(Texts(GetContestantIdList()), ElementsAre("HippyGirl", "SchoolTeacher", "StrongGuy", "Beau", "HipGuy"));
    EXPECT_THAT(Texts(GetCharacterIdList()),
                ElementsAre("Tamo", "SchoolTeacher", "StrongGuy", "HippyGirl", "Beau", "HipGuy", "Marvik"));
}

TEST(CharacterIds, LookupsOfEveryKindOfText)
{
    for (const IdLookupCase& row : kIdLookupCases)
    {
        // Adds the id to each failure message, since the checks in the loop are the same lines for
        // every row.
        SCOPED_TRACE(row.id);
        const String id(row.id);
        EXPECT_EQ(GetCharacterIdIndex(id), row.characterIndex);
        EXPECT_EQ(GetContestantIndex(id), row.contestantIndex);
        EXPECT_EQ(IsContestantCharacter(id), row.contestant);
        EXPECT_EQ(IsFemaleCharacter(id), row.female);
        EXPECT_EQ(GetCharacterVariation(id), String(row.variation));
    }
}

TEST(CharacterIds, RandomContestantFollowsTheSeededGenerator)
{
    // Seed 1 gives 41, 18467, 6334, 26500, 19169: GetIndex(5) of each is 0, 2, 0, 4, 2.
    g_randomGenerator->SetSeed(1);
    std::vector<std::string> drawn;
    for (int i = 0; i < 5; ++i)
        drawn.emplace_back(GetRandomContestantId().GetCString());
    g_randomGenerator->SetSeed(1);
    // The indices match draw * 5 / 32768 rounded down: 18467 gives 2.8 and so 2, 26500 gives 4.04
    // and so 4. A remainder would differ, as 41 % 5 is 1. Index 0 is HippyGirl, 2 StrongGuy and 4
    // HipGuy in the contestant list.
    EXPECT_THAT(drawn, ElementsAre("HippyGirl", "StrongGuy", "HippyGirl", "HipGuy", "StrongGuy"));
}
