/*
 * Loads a sample state graph from disk and checks that its nodes can be built without a message
 * from the state-graph runtime. The bytes go through LoadedStateGraph to a character info, whose
 * records are checked first; GraphObjects then makes the nodes through a token context, and their
 * kinds, names and parameter settings are compared with known values.
 */
#include "stategraph/tokens/KindPartRecords.h"

#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/stategraph/StateGraphLoading.h"
#include "tests/support/SampleData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace stategraph;
using namespace modelfile;

namespace
{
// A file that cannot be opened gives an empty vector rather than an error, so the caller has to
// notice it.
std::vector<std::uint8_t> ReadSampleFile(const std::string& relative)
{
    std::ifstream file(SampleDataPath(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(SampleStateGraphTest, ThePresentersGraphLoadsWithItsNodes)
{
    LoadedStateGraph file(ReadSampleFile("/DvdPc/Common/Characters/Animation/Moderator/General/ModeratorGeneral.gsf"));
    const stategraph::character_info* info = file.Info();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(ReadFileTypeTag(file.File()), stategraph::CharacterInfoTypeTag);
    ASSERT_EQ(info->AnimationSetCount, 1);
    EXPECT_STREQ(ReferenceAt(info->AnimationSets, 0)->Name, "Base");
    EXPECT_STREQ(ReferenceAt(info->AnimationSlots, 0)->Name, "idle");

    stategraph::token_context context(info->NumUniqueTokenized);
    // Capturing has to start before the objects are made, or messages from their making would be
    // missed.
    CapturedRuntimeLog log;
    const GraphObjects graph(context, *info);
    EXPECT_EQ(StateGraphMessages(log), std::vector<std::string>{});
    std::vector<std::string> names;
    for (stategraph::tokenized* object : graph.Made())
        names.push_back(std::string(object->GetTypeName()) + " " + object->GetName());
    // The root comes first and its children follow in container order, so index 1 below is the
    // parameters node.
    EXPECT_EQ(names, (std::vector<std::string>{"state_machine ModeratorGeneral", "parameters Parameters",
                                               "event_source Events", "anim_source idle"}));
    const auto* parameters = static_cast<const stategraph::parameters_part*>(graph.Made()[1]->FindTokenPart("parametersToken"));
    ASSERT_EQ(parameters->ParameterCount, 1);
    EXPECT_EQ(parameters->Parameters[0].MaxValue, 1.0f);
    EXPECT_STREQ(graph.Made()[1]->AsNode()->GetOutputName(0), "chinWagWeight");
}
} // namespace
