/*
 * Checks the two lookups between a character's animation sets and their indices, for good and bad
 * input alike. The captured log is proved empty after the good calls, so the list compared at the
 * end holds the bad calls' messages alone, in call order.
 */
#include "stategraph/character/CharacterInfoQueries.h"

#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/stategraph/character/CharacterInfoFixture.h"

#include <gtest/gtest.h>

using namespace stategraph;
using namespace modelfile;

using namespace stategraph_fixtures;

TEST(CharacterInfoQueries, FindSetsByIndexAndByNameIgnoringCase)
{
    CharacterInfoFixture characters;
    // The third name differs from the first only in case, so finding "base" at 0 rather than 2
    // shows that the first match wins.
    stategraph::character_info* info = characters.Info({{"Base", {}}, {"Extra", {}}, {"base", {}}});
    CapturedRuntimeLog log;
    EXPECT_STREQ(StateGraphGetAnimationSetName(info, 1), "Extra");
    EXPECT_EQ(StateGraphSetIndexFromSetName(info, "base"), 0);
    EXPECT_EQ(StateGraphSetIndexFromSetName(info, "EXTRA"), 1);
    EXPECT_TRUE(log.Messages().empty());

    // With three sets, 3 is the first index out of range.
    EXPECT_EQ(StateGraphGetAnimationSetName(info, 3), nullptr);
    EXPECT_EQ(StateGraphSetIndexFromSetName(info, "Bas"), -1);
    // A null argument gives 0, which is also the first set's index; only the logged message tells
    // the two apart.
    EXPECT_EQ(StateGraphSetIndexFromSetName(nullptr, "Base"), 0);
    EXPECT_EQ(StateGraphSetIndexFromSetName(info, nullptr), 0);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                  "SetIndex out of bounds in StateGraphGetAnimationSetName\n",
                                  "StateGraphSetIndexFromSetName: Set 'Bas' not found\n",
                                  "Info is NULL in StateGraphSetIndexFromSetName\n",
                                  "SetName is NULL in StateGraphSetIndexFromSetName\n",
                              }));
}
