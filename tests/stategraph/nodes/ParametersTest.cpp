/*
 * Loads a parameters node from a token built in memory, or makes a fresh one, then edits and
 * samples it by parameter index. The fixture owns the token builder and the context, while each
 * test owns its node, so the file's token outlives the node that reads it. Edits to a default or a
 * range must land in a copy of that token, whereas current values belong to the node and are what
 * its saved state carries. Calls with an index outside the parameter list must fail, log a message
 * and leave the token uncopied.
 */
#include "stategraph/nodes/Parameters.h"

#include "stategraph/context/TokenContext.h"
#include "stategraph/factory/CreateFromToken.h"
#include "stategraph/factory/KindFactory.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/tokens/KindPartRecords.h"
#include "stategraph/tokens/TokenRecords.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/stategraph/nodes/OwnedGraphObject.h"
#include "tests/stategraph/nodes/RuntimeStateBytes.h"
#include "tools/stategraphwriter/NodeKindTokens.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace modelfile;

using namespace stategraph;

namespace
{
using ParametersNode = OwnedGraphObject<parameters>;

// The parameters of a token made by the writer, as a graph of the file creates them.
class ParametersTest : public testing::Test
{
protected:
    // Gives an empty pointer when creation fails, so tests can assert on it before use. The token
    // stays in the fixture, which lets a test read the file's own part again after editing the
    // node.
    ParametersNode Load(const std::vector<ParameterSpec>& descriptions)
    {
        token = AddParametersToken(graph, descriptions);
        graph.CharacterInfo();
        tokenized* made = CreateFromToken(&context, graph.TokenTypeOf(token), token);
        return ParametersNode(made != nullptr ? made->AsParameters() : nullptr);
    }

    // Declared in the fixture rather than in Load because the node keeps reading the token until
    // its first edit copies it.
    StateGraphTokenBuilder graph;
    token_context context{0};
    unsigned char* token = nullptr;
};

struct ClampCase
{
    float minimum;
    float maximum;
    float value;
    float sampled;
};
} // namespace

// Values are stored as set and clamped when sampled: below the minimum gives the minimum, otherwise above
// the maximum gives the maximum; so a reversed range answers its minimum below it and its maximum above.
TEST_F(ParametersTest, SamplesValuesClampedToTheirRange)
{
    // The order of the two checks shows in the reversed range [1, 0]: 0.5 is below 1 and gives 1,
    // while 1.0 is not below the minimum but is above 0, so it gives 0.
    const ClampCase cases[] = {
        {0.0f, 1.0f, 5.0f, 1.0f},   {0.0f, 1.0f, -2.0f, 0.0f}, {0.0f, 1.0f, 0.5f, 0.5f},
        {1.0f, 0.0f, 0.5f, 1.0f},   {1.0f, 0.0f, -3.0f, 1.0f}, {1.0f, 0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 2.0f, 0.0f},
        {-4.0f, 4.0f, 4.0f, 4.0f},
    };
    ParametersNode node = Load({{"Speed", 0.0f, 1.0f, 0.0f}});
    ASSERT_NE(node, nullptr);
    for (const ClampCase& example : cases)
    {
        ASSERT_TRUE(node->SetParameterRange(0, example.minimum, example.maximum));
        ASSERT_TRUE(node->SetParameterValue(0, example.value));
        EXPECT_EQ(node->ScalarAt(0, 3.0f), example.sampled)
            << "[" << example.minimum << ", " << example.maximum << "] " << example.value;
        // The stored value is read back unclamped: 5 in [0, 1] samples as 1 but is still 5 here.
        EXPECT_EQ(node->GetParameterValue(0), example.value);
    }
}

TEST_F(ParametersTest, StartsAtTheDefaultsAndCopiesItsTokenBeforeEditingIt)
{
    ParametersNode node = Load({{"Speed", 0.0f, 10.0f, 2.0f}, {"Weight", -1.0f, 1.0f, 0.5f}});
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetParameterCount(), 2);
    EXPECT_STREQ(node->GetOutputName(1), "Weight");
    EXPECT_EQ(node->ScalarAt(0, 0.0f), 2.0f);
    EXPECT_EQ(node->ScalarAt(1, 0.0f), 0.5f);
    float minimum = 0.0f;
    float maximum = 0.0f;
    EXPECT_TRUE(node->ScalarRange(1, &minimum, &maximum));
    EXPECT_EQ(minimum, -1.0f);
    EXPECT_EQ(maximum, 1.0f);

    ASSERT_TRUE(node->SetParameterDefault(0, 7.0f));
    ASSERT_TRUE(node->SetParameterRange(1, 0.0f, 0.25f));
    // Read through the builder, not the node, so these are the file's values: the default is still
    // 2 and the maximum still 1 after the node changed its own to 7 and 0.25.
    const auto* filePart = reinterpret_cast<const parameters_part*>(graph.KindPart(token));
    EXPECT_EQ(filePart->Parameters[0].DefaultValue, 2.0f);
    EXPECT_EQ(filePart->Parameters[1].MaxValue, 1.0f);
    // The value was not set again; the 0.5 it started with now meets the narrower maximum.
    EXPECT_EQ(node->ScalarAt(1, 0.0f), 0.25f);

    // A new parameter has the range [0, 1] and starts at 0; removing one takes its value along.
    EXPECT_EQ(node->AppendOutputEdge(ScalarEdge, "Lean"), 2);
    EXPECT_TRUE(node->ScalarRange(2, &minimum, &maximum));
    EXPECT_EQ(maximum, 1.0f);
    node->SetParameterValue(2, 0.75f);
    // Later parameters move down by one: Weight goes from 1 to 0 and Lean from 2 to 1. If the
    // values did not move with them, index 1 would still answer Weight's old 0.5.
    EXPECT_TRUE(node->DeleteOutputEdge(0));
    EXPECT_EQ(node->GetParameterCount(), 2);
    EXPECT_STREQ(node->GetOutputName(1), "Lean");
    EXPECT_EQ(node->ScalarAt(1, 0.0f), 0.75f);
}

TEST_F(ParametersTest, AFreshNodeHasOneScalarParameter)
{
    tokenized* made = CreateNewKind<parameters>();
    ASSERT_NE(made, nullptr);
    ParametersNode node(made->AsParameters());
    EXPECT_EQ(node->GetParameterCount(), 1);
    EXPECT_STREQ(node->GetOutputName(0), "Parameter");
    EXPECT_EQ(node->GetOutputType(0), ScalarEdge);
    EXPECT_STREQ(node->GetName(), "parameters");
}

// The saved state is the count and the values; a state of another count, or a cut one, is refused.
TEST_F(ParametersTest, SavesAndRestoresItsValues)
{
    ParametersNode node = Load({{"Speed", 0.0f, 10.0f, 2.0f}, {"Weight", 0.0f, 1.0f, 0.5f}});
    // Above the maximum of 10 on purpose: the state has to bring back 12 as it was set, not the
    // clamped 10.
    node->SetParameterValue(0, 12.0f);
    RuntimeStateBytes saved;
    ASSERT_TRUE(node->WriteRuntimeState(&saved));
    // Four bytes for the count and four for each of the two values.
    EXPECT_EQ(saved.bytes.size(), 12u);
    node->SetParameterValue(0, 1.0f);
    // The offset goes in as the read position and comes back moved past the bytes taken.
    std::int32_t offset = 0;
    EXPECT_TRUE(node->ReadRuntimeState(&saved, &offset));
    EXPECT_EQ(offset, 12);
    EXPECT_EQ(node->GetParameterValue(0), 12.0f);

    CapturedRuntimeLog log;
    {
        StateGraphTokenBuilder other;
        unsigned char* single = AddParametersToken(other, {{"Speed"}});
        other.CharacterInfo();
        tokenized* made = CreateFromToken(&context, other.TokenTypeOf(single), single);
        // Declared after its builder, so the node is destroyed before the token memory it was made
        // from.
        ParametersNode one(made->AsParameters());
        offset = 0;
        EXPECT_FALSE(one->ReadRuntimeState(&saved, &offset));
        EXPECT_EQ(log.Messages(), std::vector<std::string>{"Invalid paramater count found in Reset"});
    }
    // Eight bytes hold the count of 2 and one value, so the count matches and the read fails on
    // the missing second value.
    saved.bytes.resize(8);
    offset = 0;
    EXPECT_FALSE(node->ReadRuntimeState(&saved, &offset));
}

TEST_F(ParametersTest, RefusesIndexesThatNameNoParameter)
{
    ParametersNode node = Load({{"Speed"}});
    CapturedRuntimeLog log;
    EXPECT_FALSE(node->SetParameterValue(1, 1.0f));
    EXPECT_FALSE(node->SetParameterRange(-1, 0.0f, 1.0f));
    EXPECT_FALSE(node->SetParameterDefault(4, 1.0f));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                  "ParameterIndex out of bounds in stategraph::parameters::SetParameterValue\n",
                                  "ParameterIndex out of bounds in stategraph::parameters::SetParameterRange\n",
                                  "ParameterIndex out of bounds in stategraph::parameters::SetParameterDefault\n",
                              }));
    // The indexes are checked before the copy is made, so a refused range or default edit leaves
    // the node on the file's token.
    EXPECT_FALSE(node->TokenCopied());
}
