/*
 * Answers pose, mask, event, root motion, clock and loop queries by handing them to the node that
 * delivers the asked output. Those queries share one path: Forwarded resolves the output to a
 * source node and that node's own output number, then runs the caller's lambda on the pair. While
 * the lambda runs, the output number stays on m_answering, which is how a query coming back
 * through the links is recognised. Scalar queries take a shorter path over the graph's own input
 * links.
 */
#include "stategraph/blend/BlendGraph.h"

#include "stategraph/factory/KindFactory.h"
#include "stategraph/tokens/TokenRecords.h"

#include <algorithm>

namespace stategraph
{
namespace
{
// The entry has to stand before the registration that takes it: objects at namespace scope in one
// source file are initialised in the order of their definitions.
factory_entry s_blendGraphFactoryEntry = MakeFactoryEntry<blend_graph>();
FactoryRegistration s_blendGraphFactory(s_blendGraphFactoryEntry);
} // namespace

blend_graph::blend_graph(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken)
    : kind_node(context, tokenType, tokenObject, ownsToken)
{
    // Like a state machine, the graph joins its children to each other (and to its own inside edges) once
    // they are all made: nothing else would, when the graph is itself a child.
    CaptureChildLinks();
    for (std::int32_t c = 0; c < GetChildCount(); ++c)
        GetChild(c)->RefreshLinks();
    // Only a node that owns its token gets the "Pose" output here; with a token owned elsewhere
    // the constructor adds no edge.
    if (ownsToken)
        AppendOutputEdge(PoseEdge, "Pose");
}

bool blend_graph::FillDefaultToken(void* token, const kind_description& kind)
{
    auto* part = static_cast<container_kind_token*>(token)->NodePart;
    return part != nullptr && FillDefaultNodePart(part, kind.Name);
}

// Answer is deduced from none, so the value a caller passes for "nothing delivers this" also fixes
// the return type.
template <typename Answer, typename Query>
Answer blend_graph::Forwarded(std::int32_t output, Answer none, Query query)
{
    node* source = nullptr;
    std::int32_t linked = 0;
    // The stack is searched before the links are resolved, so a repeated output ends at once. If
    // output 0 is being answered and a child asks for output 1, the stack is {0, 1}; a further
    // request for 0 gets none, and the two waiting queries still finish.
    if (std::find(m_answering.begin(), m_answering.end(), output) != m_answering.end() ||
        !ResolveOutputFromInside(output, &source, &linked))
        return none;
    m_answering.push_back(output);
    Answer answer = query(*source, linked);
    // Nested queries have popped their own entries by now, so the last entry is the one pushed
    // above. Leaving it there would make each later query for this output answer none.
    m_answering.pop_back();
    return answer;
}

float blend_graph::ScalarAt(std::int32_t output, float t)
{
    // GetInputLink fills linked with the output number on the source node, which need not equal
    // the number asked here.
    std::int32_t linked = 0;
    node* source = GetInputLink(output, &linked);
    return source != nullptr ? source->ScalarAt(linked, t) : 0.0f;
}

bool blend_graph::ScalarRange(std::int32_t output, float* minimum, float* maximum)
{
    std::int32_t linked = 0;
    node* source = GetInputLink(output, &linked);
    return source != nullptr && source->ScalarRange(linked, minimum, maximum);
}

gr2_local_pose* blend_graph::PoseAt(std::int32_t output, float t, float allowedError, gr2_pose_cache* cache)
{
    // The cast gives the template a pose pointer type; a bare nullptr would make Answer
    // std::nullptr_t, which cannot hold the pose.
    return Forwarded(output, static_cast<gr2_local_pose*>(nullptr),
                      [&](node& source, std::int32_t linked) { return source.PoseAt(linked, t, allowedError, cache); });
}

bool blend_graph::MaskAt(std::int32_t output, float t, track_mask* mask)
{
    return Forwarded(output, false, [&](node& source, std::int32_t linked) { return source.MaskAt(linked, t, mask); });
}

bool blend_graph::SampleEventOutput(std::int32_t output, float t, float dt, event* buffer, std::int32_t capacity,
                                    std::int32_t* count)
{
    // A capacity of 0 is accepted. The count is zeroed before forwarding, so an output without a
    // source reports success with 0 events, not a stale number.
    if (buffer == nullptr || capacity < 0 || count == nullptr)
        return false;
    *count = 0;
    return Forwarded(output, true, [&](node& source, std::int32_t linked) {
        return source.SampleEventOutput(linked, t, dt, buffer, capacity, count);
    });
}

bool blend_graph::GetAllEvents(std::int32_t output, event* buffer, std::int32_t capacity, std::int32_t* count)
{
    // Without a place for the count the answer "no events" would be written through null.
    if (count == nullptr)
        return false;
    *count = 0;
    return Forwarded(output, true, [&](node& source, std::int32_t linked) {
        return source.GetAllEvents(linked, buffer, capacity, count);
    });
}

bool blend_graph::FindEventTimes(std::int32_t output, float t, const char* name, float* previous, float* next)
{
    // When nothing delivers the output, the answer is false and previous and next keep what the
    // caller had in them.
    return Forwarded(output, false, [&](node& source, std::int32_t linked) {
        return source.FindEventTimes(linked, t, name, previous, next);
    });
}

bool blend_graph::RootMotionOver(std::int32_t output, float t, float dt, float* translation, float* rotation, bool flag)
{
    return Forwarded(output, false, [&](node& source, std::int32_t linked) {
        return source.RootMotionOver(linked, t, dt, translation, rotation, flag);
    });
}

void blend_graph::RestartClockAt(std::int32_t output, float t)
{
    // The lambda returns true only because Forwarded needs an answer to pass back; the result is
    // dropped.
    Forwarded(output, false, [&](node& source, std::int32_t linked) {
        source.RestartClockAt(linked, t);
        return true;
    });
}

bool blend_graph::LoopedWithin(std::int32_t output, float t, float dt)
{
    return Forwarded(output, false,
                      [&](node& source, std::int32_t linked) { return source.LoopedWithin(linked, t, dt); });
}

float blend_graph::OutputDuration(std::int32_t)
{
    return -1.0f;
}

bool blend_graph::ChildLoopedWithin(node* child, std::int32_t output, float t, float dt)
{
    // The child is asked directly by its own output number, so neither the graph's links nor
    // m_answering take part.
    return child->LoopedWithin(output, t, dt);
}
} // namespace stategraph
