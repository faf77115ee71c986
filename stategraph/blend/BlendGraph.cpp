#include "stategraph/blend/BlendGraph.h"

#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/NodeVisitor.h"
#include "stategraph/tokens/TokenRecords.h"

namespace stategraph
{
namespace
{
constexpr std::int32_t BlendGraphVisitorEntry = 19;

factory_entry s_blendGraphFactoryEntry = MakeFactoryEntry<blend_graph>();
FactoryRegistration s_blendGraphFactory(s_blendGraphFactoryEntry);
} // namespace

blend_graph::blend_graph(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken)
    : container(context, tokenType, tokenObject, ownsToken), m_part(*this, KindName, ownsToken)
{
    if (ownsToken)
        AppendOutputEdge(PoseEdge, "Pose");
}

bool blend_graph::FillDefaultToken(void* token, const kind_description& kind)
{
    auto* part = static_cast<container_kind_token*>(token)->NodePart;
    return part != nullptr && FillDefaultNodePart(part, kind.Name);
}

const char* blend_graph::GetTypeName() const
{
    return KindName;
}

void blend_graph::AcceptVisitor(node_visitor& visitor)
{
    visitor.Visit(BlendGraphVisitorEntry, *this);
}

void blend_graph::EnsureOwnToken()
{
    if (TokenCopied())
        return;
    container::EnsureOwnToken();
    m_part.Copy();
}

float blend_graph::ScalarAt(std::int32_t output, float t)
{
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

local_pose* blend_graph::PoseAt(std::int32_t output, float t, float allowedError, pose_cache* cache)
{
    node* source = nullptr;
    std::int32_t linked = 0;
    return ResolveOutputFromInside(output, &source, &linked) ? source->PoseAt(linked, t, allowedError, cache) : nullptr;
}

bool blend_graph::MaskAt(std::int32_t output, float t, track_mask* mask)
{
    node* source = nullptr;
    std::int32_t linked = 0;
    return ResolveOutputFromInside(output, &source, &linked) && source->MaskAt(linked, t, mask);
}

bool blend_graph::SampleEventOutput(std::int32_t output, float t, float dt, event* buffer, std::int32_t capacity,
                                    std::int32_t* count)
{
    if (buffer == nullptr || capacity < 0 || count == nullptr)
        return false;
    node* source = nullptr;
    std::int32_t linked = 0;
    if (ResolveOutputFromInside(output, &source, &linked))
        return source->SampleEventOutput(linked, t, dt, buffer, capacity, count);
    *count = 0;
    return true;
}

bool blend_graph::GetAllEvents(std::int32_t output, event* buffer, std::int32_t capacity, std::int32_t* count)
{
    node* source = nullptr;
    std::int32_t linked = 0;
    if (ResolveOutputFromInside(output, &source, &linked))
        return source->GetAllEvents(linked, buffer, capacity, count);
    if (count == nullptr)
        return false;
    *count = 0;
    return true;
}

bool blend_graph::FindEventTimes(std::int32_t output, float t, const char* name, float* previous, float* next)
{
    node* source = nullptr;
    std::int32_t linked = 0;
    return ResolveOutputFromInside(output, &source, &linked) && source->FindEventTimes(linked, t, name, previous, next);
}

bool blend_graph::RootMotionOver(std::int32_t output, float t, float dt, float* translation, float* rotation, bool flag)
{
    node* source = nullptr;
    std::int32_t linked = 0;
    return ResolveOutputFromInside(output, &source, &linked) &&
           source->RootMotionOver(linked, t, dt, translation, rotation, flag);
}

void blend_graph::RestartClockAt(std::int32_t output, float t)
{
    node* source = nullptr;
    std::int32_t linked = 0;
    if (ResolveOutputFromInside(output, &source, &linked))
        source->RestartClockAt(linked, t);
}

bool blend_graph::LoopedWithin(std::int32_t output, float t, float dt)
{
    node* source = nullptr;
    std::int32_t linked = 0;
    return ResolveOutputFromInside(output, &source, &linked) && source->LoopedWithin(linked, t, dt);
}

float blend_graph::OutputDuration(std::int32_t)
{
    return -1.0f;
}

bool blend_graph::ChildLoopedWithin(node* child, std::int32_t output, float t, float dt)
{
    return child != nullptr && child->LoopedWithin(output, t, dt);
}
} // namespace stategraph
