/*
 * Makes the tokens of node kinds that change events, timing or poses on their way through a graph.
 * Each function adds a token and its edges, then writes the members of its kind part through the
 * small SetPart helpers; kinds with a single pose input and output start from AddPoseFilter.
 * Inputs are linked by index, so the order in which a function adds them must stay fixed.
 */
#include "tools/stategraphwriter/FilterNodeTokens.h"

#include "modelfile/types/MemberSizes.h"
#include "stategraph/tokens/TokenRecords.h"
#include "stategraph/tokens/TokenTypes.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"

using namespace stategraph;
using namespace modelfile;

namespace
{
// A node token with one pose input and one pose output of these names.
unsigned char* AddPoseFilter(StateGraphTokenBuilder& graph, const char* kind, const std::string& output = "Pose")
{
    unsigned char* token = graph.AddToken(kind);
    graph.AddInput(token, stategraph::PoseEdge, "Pose");
    graph.AddOutput(token, stategraph::PoseEdge, output);
    return token;
}

// Stores a list of strings as an array of pointers: each text is added to the tree first, and the
// array then holds the addresses. The count is that of single texts, not of pairs, so {"Left",
// "Right"} is stored with count 2. An empty list becomes a null array with count 0.
void SetTextList(StateGraphTokenBuilder& graph, unsigned char* token, const char* member, const std::vector<std::string>& texts)
{
    TreeBuilder& tree = graph.Tree();
    std::vector<const char*> stored;
    for (const std::string& text : texts)
        stored.push_back(tree.AddText(text));
    const auto count = static_cast<std::int32_t>(stored.size());
    unsigned char* array = count > 0 ? tree.AddBytes(stored.data(), stored.size() * sizeof(stored[0])) : nullptr;
    tree.SetArray(graph.KindPart(token), graph.KindPartType(token), member, array, count);
}

// Overload for whole numbers, flags and axis numbers. A plain float would also convert to this
// overload and lose its fraction, so float members have to go through SetReal32.
void SetPart(StateGraphTokenBuilder& graph, unsigned char* token, const char* member, std::int32_t value)
{
    graph.Tree().SetInt32(graph.KindPart(token), graph.KindPartType(token), member, value);
}

// Overload for vectors; a braced list of three floats selects it, as in AddLodProtectToken.
void SetPart(StateGraphTokenBuilder& graph, unsigned char* token, const char* member, const std::array<float, 3>& value)
{
    graph.Tree().SetReal32(graph.KindPart(token), graph.KindPartType(token), member, {value[0], value[1], value[2]});
}

// An empty text leaves the member unset, so a bone name missing from a description isn't stored as
// an empty string.
void SetPartText(StateGraphTokenBuilder& graph, unsigned char* token, const char* member, const std::string& text)
{
    if (!text.empty())
        graph.Tree().SetString(graph.KindPart(token), graph.KindPartType(token), member, text);
}
} // namespace

// The texts are stored flat, in the caller's order, and an odd number of them isn't rejected here.
unsigned char* AddEventRenamerToken(StateGraphTokenBuilder& graph, const std::vector<std::string>& renames)
{
    unsigned char* token = graph.AddToken("event_renamer");
    graph.AddOutput(token, stategraph::EventEdge, "Events");
    graph.AddInput(token, stategraph::EventEdge, "Events");
    SetTextList(graph, token, "Renames", renames);
    return token;
}

// Both inputs are named "Events", so only the index, 0 or 1, tells them apart.
unsigned char* AddEventMixerToken(StateGraphTokenBuilder& graph)
{
    unsigned char* token = graph.AddToken("event_mixer");
    graph.AddInput(token, stategraph::EventEdge, "Events");
    graph.AddInput(token, stategraph::EventEdge, "Events");
    graph.AddOutput(token, stategraph::EventEdge, "Combined");
    return token;
}

// The two scalars come first, so the pose is input 2 here, while it is input 1 of a time select
// and input 0 of the plain filters.
unsigned char* AddTimeShiftToken(StateGraphTokenBuilder& graph)
{
    unsigned char* token = graph.AddToken("timeshift");
    graph.AddInput(token, stategraph::ScalarEdge, "TimeScale");
    graph.AddInput(token, stategraph::ScalarEdge, "TimeOffset");
    graph.AddInput(token, stategraph::PoseEdge, "Pose");
    graph.AddOutput(token, stategraph::PoseEdge, "Pose");
    return token;
}

unsigned char* AddTimeSelectToken(StateGraphTokenBuilder& graph, bool timeIsUnitRelative)
{
    unsigned char* token = graph.AddToken("timeselect");
    graph.AddInput(token, stategraph::ScalarEdge, "Time");
    graph.AddInput(token, stategraph::PoseEdge, "Pose");
    graph.AddOutput(token, stategraph::PoseEdge, "Pose");
    SetPart(graph, token, "TimeIsUnitRelative", timeIsUnitRelative ? 1 : 0);
    return token;
}

// Param is input 0 and the poses follow it: with poseInputs of 2 they are inputs 1 and 2, both
// named "Input". Zero or less adds no pose input.
unsigned char* AddSelectionToken(StateGraphTokenBuilder& graph, std::int32_t poseInputs)
{
    unsigned char* token = graph.AddToken("selection");
    graph.AddOutput(token, stategraph::PoseEdge, "Selection");
    graph.AddInput(token, stategraph::ScalarEdge, "Param");
    for (std::int32_t i = 0; i < poseInputs; ++i)
        graph.AddInput(token, stategraph::PoseEdge, "Input");
    return token;
}

unsigned char* AddPoseStorageToken(StateGraphTokenBuilder& graph, const std::vector<gr2_transform>& stored, float weight,
                                   float fillThreshold)
{
    unsigned char* token = graph.AddToken("pose_storage");
    graph.AddInput(token, stategraph::PoseEdge, "PoseCapture");
    graph.AddOutput(token, stategraph::PoseEdge, "Pose");
    // Without transforms no pose record is made, and weight and fillThreshold go unused.
    if (stored.empty())
        return token;
    TreeBuilder& tree = graph.Tree();
    const auto count = static_cast<std::int32_t>(stored.size());
    unsigned char* entries = tree.AddArray(stategraph::StoredPoseEntryType, count);
    const auto entrySize = static_cast<std::size_t>(GetTotalObjectSize(stategraph::StoredPoseEntryType));
    // Entry i takes stored[i], so the caller's order decides which bone a transform belongs to.
    // Every entry gets the same weight and a Count of 1: three transforms with weight 0.5 make
    // three entries of 0.5, and the weight isn't divided among them.
    for (std::size_t i = 0; i < stored.size(); ++i)
    {
        unsigned char* entry = entries + i * entrySize;
        tree.SetReal32(entry, stategraph::StoredPoseEntryType, "Weight", {weight});
        tree.SetInt32(entry, stategraph::StoredPoseEntryType, "Count", 1);
        tree.SetBytes(entry, stategraph::StoredPoseEntryType, "Transform", &stored[i], sizeof(gr2_transform));
    }
    // The stored pose is a record of its own, which holds the entries and the threshold; the token
    // only refers to it.
    unsigned char* pose = tree.Add(stategraph::StoredLocalPoseType);
    tree.SetArray(pose, stategraph::StoredLocalPoseType, "Transforms", entries, count);
    tree.SetReal32(pose, stategraph::StoredLocalPoseType, "FillThreshold", {fillThreshold});
    tree.SetReference(graph.KindPart(token), graph.KindPartType(token), "Pose", pose);
    return token;
}

// The output is named "Mirror" instead of the "Pose" that AddPoseFilter uses by default, which
// matters to code that looks edges up by name.
unsigned char* AddMirrorToken(StateGraphTokenBuilder& graph, std::int32_t mirrorAxis, const std::vector<std::string>& nameSwaps)
{
    unsigned char* token = AddPoseFilter(graph, "mirror", "Mirror");
    SetPart(graph, token, "MirrorAxis", mirrorAxis);
    SetTextList(graph, token, "NameSwaps", nameSwaps);
    return token;
}

unsigned char* AddLodProtectToken(StateGraphTokenBuilder& graph)
{
    unsigned char* token = AddPoseFilter(graph, "lod_protect");
    SetPart(graph, token, "Axis", {0.0f, 0.0f, 1.0f});
    return token;
}

// The axis is stored as given, without being normalized.
unsigned char* AddConstantVelocityToken(StateGraphTokenBuilder& graph, const std::array<float, 3>& axis, float speed)
{
    unsigned char* token = AddPoseFilter(graph, "constant_velocity");
    SetPart(graph, token, "Axis", axis);
    // Written directly because SetPart has no overload for a single float: a speed of 1.5 would
    // pick the integer one and be stored as 1.
    graph.Tree().SetReal32(graph.KindPart(token), graph.KindPartType(token), "Speed", {speed});
    return token;
}

// The target is always written, so a description that leaves it alone stores its own default of
// (0, 0, 10). Bone names are written only when they aren't empty.
unsigned char* AddTwoBoneIKToken(StateGraphTokenBuilder& graph, const TwoBoneIKSpec& description)
{
    unsigned char* token = AddPoseFilter(graph, "twobone_ik");
    SetPart(graph, token, "DefaultFootPosition", description.target);
    SetPartText(graph, token, "FootName", description.foot);
    SetPartText(graph, token, "KneeName", description.knee);
    SetPartText(graph, token, "HipName", description.hip);
    SetPart(graph, token, "KneePlane", description.kneePlane);
    return token;
}

// Follows the same pattern as the two-bone kind. The three axis members are plain integers, 1, 0
// and 2 by default, and are stored without a check that they differ.
unsigned char* AddAimAtIKToken(StateGraphTokenBuilder& graph, const AimAtIKSpec& description)
{
    unsigned char* token = AddPoseFilter(graph, "aimat_ik");
    SetPart(graph, token, "DefaultAimPosition", description.target);
    SetPartText(graph, token, "HeadName", description.head);
    SetPartText(graph, token, "FirstActiveName", description.firstActive);
    SetPartText(graph, token, "LastActiveName", description.lastActive);
    SetPart(graph, token, "AimAxis", description.aimAxis);
    SetPart(graph, token, "EarAxis", description.earAxis);
    SetPart(graph, token, "GroundNormal", description.groundNormal);
    return token;
}
