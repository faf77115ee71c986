/*
 * Builds the token of an animation source: its name and pose output first, then the slot and
 * playback values in the part specific to its kind, and last the extra outputs with their edge
 * records. The records live in the graph's tree and are attached to the token once they are
 * filled.
 */
#include "tools/stategraphwriter/AnimSourceTokens.h"

#include "modelfile/types/MemberSizes.h"
#include "stategraph/tokens/TokenRecords.h"
#include "stategraph/tokens/TokenTypes.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"

using namespace stategraph;
using namespace modelfile;

namespace
{
constexpr const char* PoseOutputName = "Animation";

// Leaves the member unset for an empty text, so that no empty string is stored where the
// description means none.
void SetOptionalString(TreeBuilder& tree, unsigned char* record, const DataTypeMember* type, const char* member,
                       const std::string& text)
{
    if (!text.empty())
        tree.SetString(record, type, member, text);
}
} // namespace

unsigned char* AddAnimSourceToken(StateGraphTokenBuilder& graph, const AnimSourceSpec& description)
{
    unsigned char* token = graph.AddToken("anim_source");
    graph.SetName(token, description.name);
    // Added before the extra outputs, so the pose is output 0 and description.outputs[i] becomes
    // output i + 1.
    graph.AddOutput(token, stategraph::PoseEdge, PoseOutputName);
    TreeBuilder& tree = graph.Tree();
    unsigned char* part = graph.KindPart(token);
    const DataTypeMember* partType = graph.KindPartType(token);
    if (description.slot != nullptr)
        tree.SetReference(part, partType, "AnimationSlot", description.slot);
    tree.SetInt32(part, partType, "ClampedLooping", description.clampedLooping ? 1 : 0);
    tree.SetReal32(part, partType, "Speed", {description.speed});
    const auto count = static_cast<std::int32_t>(description.outputs.size());
    // Without extra outputs the token is complete, and both edge lists stay as AddToken left them.
    if (count == 0)
        return token;
    using stategraph::AnimSourceEventEdgeType;
    using stategraph::AnimSourceScalarEdgeType;
    // Both lists get an entry for each extra output, whatever its type, so that one index serves
    // both. With an event output followed by a scalar one, each list has 2 entries: events[0] and
    // scalars[1] are filled, while scalars[0] and events[1] stay as AddArray made them.
    unsigned char* events = tree.AddArray(AnimSourceEventEdgeType, count);
    unsigned char* scalars = tree.AddArray(AnimSourceScalarEdgeType, count);
    const std::int32_t eventStride = GetTotalObjectSize(AnimSourceEventEdgeType);
    const std::int32_t scalarStride = GetTotalObjectSize(AnimSourceScalarEdgeType);
    for (std::int32_t i = 0; i < count; ++i)
    {
        const AnimSourceOutputSpec& output = description.outputs[static_cast<std::size_t>(i)];
        graph.AddOutput(token, output.edgeType, output.name);
        unsigned char* event = events + i * eventStride;
        unsigned char* scalar = scalars + i * scalarStride;
        // Any edge type other than EventEdge takes the scalar branch, so useAnimEvents is ignored
        // there, just as trackKey is ignored for events.
        if (output.edgeType == stategraph::EventEdge)
        {
            tree.SetInt32(event, AnimSourceEventEdgeType, "UseAnimEvents", output.useAnimEvents);
            SetOptionalString(tree, event, AnimSourceEventEdgeType, "TrackName", output.trackName);
        }
        else
        {
            SetOptionalString(tree, scalar, AnimSourceScalarEdgeType, "TrackName", output.trackName);
            tree.SetBytes(scalar, AnimSourceScalarEdgeType, "TrackKey", &output.trackKey, sizeof(output.trackKey));
        }
    }
    tree.SetArray(part, partType, "EventEdges", events, count);
    tree.SetArray(part, partType, "ScalarEdges", scalars, count);
    return token;
}
