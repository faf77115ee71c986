/*
 * Runs a timed fade between two nodes and answers pose, motion, scalar and event queries from one
 * or both of them. CaptureLinks turns the token's references into live pointers and has to run
 * before a fade, because sampling, syncs and conditionals read those pointers and not the
 * references. StartFade sets the remaining time, AdvanceFade counts it down, and Weight derives
 * from it the share that the queries use. The Forget calls and NodeOutputRemoved keep the pointers
 * and the token's records in step when the graph is edited.
 */
#include "stategraph/nodes/LinkedTransition.h"

#include "animation/api/Gr2AnimationApi.h"
#include "animation/api/Gr2PoseApi.h"
#include "stategraph/character/FileListCount.h"
#include "stategraph/context/TokenContext.h"
#include "stategraph/nodes/Conditional.h"
#include "stategraph/nodes/Node.h"
#include "stategraph/nodes/PartNames.h"
#include "stategraph/nodes/RuntimeStateStream.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/runtime/StateGraphRandom.h"

#include <algorithm>

namespace stategraph
{
namespace
{
constexpr const char* LinkedTransitionPartName = "transitionToken";
constexpr std::int32_t LinkedTransitionStateWordSize = 4;
constexpr std::int32_t FirstOutsideOutput = 0;
constexpr float EventSwitchWeight = 0.5f;

// Gives null for an empty list as well as for failed memory; CopyPartData then stores a count of 0
// beside it.
template <typename Element>
Element* DuplicateArray(Element* array, std::int32_t count)
{
    return count > 0 ? static_cast<Element*>(
                           Duplicate(linked_transition::SourceFile, __LINE__, array, sizeof(Element) * static_cast<std::size_t>(count)))
                     : nullptr;
}

// The entries start as null, so a slot reads as "no object" until CaptureLinks fills it.
template <typename Element>
Element* AllocateArray(std::int32_t count)
{
    if (count <= 0)
        return nullptr;
    const std::size_t bytes = sizeof(Element) * static_cast<std::size_t>(count);
    auto* array = static_cast<Element*>(Allocate(linked_transition::SourceFile, __LINE__, bytes));
    if (array != nullptr)
        std::fill(array, array + count, nullptr);
    return array;
}

// The node's output that carries the k-th outside output; -1 without a node or such an output.
std::int32_t OutsideOutput(const node* of, std::int32_t k)
{
    return of != nullptr ? of->OutputWithExternalNumber(k) : -1;
}

bool HasEventName(const sync_entry& entry)
{
    return entry.EventName != nullptr && entry.EventName[0] != '\0';
}
} // namespace

linked_transition::linked_transition(token_context* context, const DataTypeMember* tokenType, void* tokenObject,
                                     bool ownsToken)
    : transition(context, tokenType, tokenObject, ownsToken),
      m_part(*this, LinkedTransitionPartName, SourceFile)
{
}

linked_transition::~linked_transition()
{
    // Just the two arrays are freed; the conditionals and nodes they point at do not belong to the
    // transition.
    Free(SourceFile, __LINE__, m_conditionals);
    Free(SourceFile, __LINE__, m_syncNodes);
    if (m_part.Owned())
        FreeOwnPartData();
}

bool linked_transition::FillDefaultTransitionPart(void* token)
{
    auto* part = static_cast<transition_token*>(static_cast<kind_token*>(token)->BasePart);
    if (part == nullptr)
        return false;
    part->Duration = DefaultDuration;
    return true;
}

const char* linked_transition::GetName() const
{
    return NameOrUnnamed(m_part->Name);
}

bool linked_transition::SetName(const char* text)
{
    EnsureOwnToken();
    // Without memory for a copy the part is still the file's, so the rename is refused instead of
    // written there.
    if (!m_part.Owned())
        return false;
    m_part.Edit().Name = ReplacedText(SourceFile, m_part->Name, text);
    return true;
}

void linked_transition::EnsureOwnToken()
{
    if (TokenCopied())
        return;
    transition::EnsureOwnToken();
    // Copy answers true just once, when it makes the copy, so the texts and arrays are not
    // duplicated a second time.
    if (m_part.Copy())
        CopyPartData();
}

// Replaces what the freshly copied part points at with copies of the transition's own.
void linked_transition::CopyPartData()
{
    transition_token* copy = &m_part.Edit();
    // Both counts are taken before any pointer changes, because ConditionalCount and SyncCount
    // read the same record that the lines below rewrite.
    const std::int32_t conditionals = ConditionalCount();
    const std::int32_t syncs = SyncCount();
    copy->Name = DuplicateText(SourceFile, __LINE__, copy->Name);
    copy->Conditionals = DuplicateArray(copy->Conditionals, conditionals);
    // A failed duplicate must not keep its old count, or later loops would index a null array.
    copy->ConditionalCount = copy->Conditionals != nullptr ? conditionals : 0;
    copy->Syncs = DuplicateArray(copy->Syncs, syncs);
    copy->SyncCount = copy->Syncs != nullptr ? syncs : 0;
    // The duplicated entries still point at the file's event names; each needs its own copy, since
    // FreeOwnPartData and ClearSyncSide free them.
    for (std::int32_t i = 0; i < copy->SyncCount; ++i)
        copy->Syncs[i].EventName = DuplicateText(SourceFile, __LINE__, copy->Syncs[i].EventName);
}

void linked_transition::FreeOwnPartData()
{
    // The event names are reached through the sync array, so they have to be freed before it. The
    // record itself is left to m_part.
    for (std::int32_t i = 0; i < SyncCount(); ++i)
        Free(SourceFile, __LINE__, const_cast<char*>(m_part->Syncs[i].EventName));
    Free(SourceFile, __LINE__, m_part->Syncs);
    Free(SourceFile, __LINE__, m_part->Conditionals);
    Free(SourceFile, __LINE__, const_cast<char*>(m_part->Name));
}

bool linked_transition::WriteRuntimeState(runtime_state_writer* writer)
{
    return writer->Write(writer, LinkedTransitionStateWordSize, &m_active) && writer->Write(writer, LinkedTransitionStateWordSize, &m_remaining);
}

bool linked_transition::ReadRuntimeState(runtime_state_reader* reader, std::int32_t* offset)
{
    // Locals take the values first, so a short read changes neither the fade nor the offset. On
    // success the offset moves on by 8 bytes.
    std::int32_t active = 0;
    float remaining = 0.0f;
    if (reader->Read(reader, *offset, LinkedTransitionStateWordSize, &active) != LinkedTransitionStateWordSize ||
        reader->Read(reader, *offset + LinkedTransitionStateWordSize, LinkedTransitionStateWordSize, &remaining) != LinkedTransitionStateWordSize)
        return false;
    *offset += 2 * LinkedTransitionStateWordSize;
    m_active = active;
    m_remaining = remaining;
    return true;
}

node* linked_transition::ResolveNode(const variant_reference& reference) const
{
    // An empty reference means no node here, whereas linked_conditional reads it as the owner.
    if (reference.Object == nullptr)
        return nullptr;
    tokenized* found = ContextOrDefault().FindByToken(reference.Object);
    return found != nullptr ? found->AsNode() : nullptr;
}

// Can be called again after links change: the old arrays are freed before new ones are built. If
// either end node is missing it returns early and leaves the earlier arrays in place.
bool linked_transition::CaptureLinks()
{
    m_start = ResolveNode(m_part->StartNode);
    m_end = ResolveNode(m_part->EndNode);
    if (m_start == nullptr || m_end == nullptr)
        return false;
    Free(SourceFile, __LINE__, m_conditionals);
    m_conditionals = AllocateArray<conditional*>(ConditionalCount());
    for (std::int32_t i = 0; m_conditionals != nullptr && i < ConditionalCount(); ++i)
    {
        const variant_reference entry = m_part->Conditionals[i];
        tokenized* found = entry.Object != nullptr ? ContextOrDefault().FindByToken(entry.Object) : nullptr;
        // A reference that resolves to no conditional keeps its slot as null, so index i means the
        // same entry here and in the token. ConditionalsHold counts such a slot as not holding.
        m_conditionals[i] = found != nullptr ? found->AsConditional() : nullptr;
    }
    Free(SourceFile, __LINE__, m_syncNodes);
    // Sync i takes two neighbouring slots, the reference node at 2 * i and the synced node at 2 *
    // i + 1; two syncs need four slots, and sync 1 uses slots 2 and 3.
    m_syncNodes = AllocateArray<node*>(2 * SyncCount());
    for (std::int32_t i = 0; m_syncNodes != nullptr && i < SyncCount(); ++i)
    {
        m_syncNodes[2 * i] = ResolveNode(m_part->Syncs[i].ReferenceNode);
        m_syncNodes[2 * i + 1] = ResolveNode(m_part->Syncs[i].SyncedNode);
    }
    // The kind's hook comes last so that it can rely on the start node, the end node and both
    // arrays.
    return CaptureKindLinks();
}

float linked_transition::Weight() const
{
    // Handled before the division, which a zero Duration would break.
    if (m_part->Duration <= 0.0f)
        return 1.0f;
    // With Duration 0.25 and 0.1 remaining, the weight is 1 - 0.4 = 0.6. The idle value of -1
    // would give 5 and is clamped to 1, so a stopped transition answers from the end node.
    return std::clamp(1.0f - m_remaining / m_part->Duration, 0.0f, 1.0f);
}

void linked_transition::StartFade(float t)
{
    m_active = 1;
    m_remaining = m_part->Duration;
    // An end node that is not in the graph (a reference of a damaged file that CaptureLinks could not
    // resolve) has no clock to restart: reaching through it would crash, and the transition's other steps
    // take a missing node as giving nothing, as here.
    if (m_end != nullptr)
        m_end->RestartClockAt(FirstOutsideOutput, t);
    // The syncs come after the restart, which would otherwise undo the alignment when the end node
    // is the synced one. Started at t = 2 with Duration 0.25, they align at 2.125.
    ApplySyncs(t + m_part->Duration / 2.0f);
}

void linked_transition::StopFade()
{
    m_active = 0;
    m_remaining = -1.0f;
}

void linked_transition::AdvanceFade(float dt)
{
    // From 0.25 with steps of 0.1 the remaining time goes 0.15, 0.05, -0.05, and the third step
    // ends the fade. The negative rest is kept, and Weight clamps it to 1.
    m_remaining -= dt;
    if (m_remaining <= 0.0f)
        m_active = 0;
}

void linked_transition::ApplySyncs(float x)
{
    for (std::int32_t i = 0; m_syncNodes != nullptr && i < SyncCount(); ++i)
    {
        node* reference = m_syncNodes[2 * i];
        node* synced = m_syncNodes[2 * i + 1];
        // A side that was not resolved, or was cleared by ForgetNode, switches off this sync
        // alone.
        if (reference == nullptr || synced == nullptr)
            continue;
        const sync_entry& entry = m_part.Edit().Syncs[i];
        const std::int32_t output = OutsideOutput(reference, FirstOutsideOutput);
        // The first pair holds the times found around x in the reference node, the second pair
        // those in the synced node. Both lookups must succeed before any clock is moved, so a
        // half-filled array is never used.
        float cycle[4] = {};
        const bool found =
            HasEventName(entry)
                ? reference->FindEventTimes(entry.ReferenceEventEdge, x, entry.EventName, &cycle[0], &cycle[1]) &&
                      synced->FindEventTimes(entry.SyncedEventEdge, x, entry.EventName, &cycle[2], &cycle[3])
                : reference->CycleBounds(output, x, &cycle[0], &cycle[1]) &&
                      synced->CycleBounds(output, x, &cycle[2], &cycle[3]);
        if (found)
            synced->AlignClock(output, x, cycle[0], cycle[1], cycle[2], cycle[3]);
    }
}

gr2_local_pose* linked_transition::SamplePose(float t, float allowedError, gr2_pose_cache* cache)
{
    const float w = Weight();
    auto poseOf = [&](node* from) {
        const std::int32_t output = OutsideOutput(from, FirstOutsideOutput);
        return output >= 0 ? from->PoseAt(output, t, allowedError, cache) : nullptr;
    };
    // At either end of the fade just one node is sampled, which saves the other sample and the
    // blend.
    if (w <= 0.0f)
        return poseOf(m_start);
    if (w >= 1.0f)
        return poseOf(m_end);
    gr2_local_pose* start = poseOf(m_start);
    gr2_local_pose* end = poseOf(m_end);
    // A missing pose on one side is not blended against nothing; the other side's pose is returned
    // at full strength.
    if (start == nullptr)
        return end;
    if (end != nullptr)
    {
        // The blend is written into the start pose, which becomes the result. The end pose is then
        // no longer needed and goes back to the cache here, since the caller receives just one
        // pose to release.
        Gr2Api::BlendLocalPoses(start, start, end, w);
        Gr2Api::ReleaseCachedLocalPose(cache, end);
    }
    return start;
}

bool linked_transition::RootMotionOver(float t, float dt, float* translation, float* rotation, bool flag)
{
    const float w = Weight();
    auto motionOf = [&](node* from, float* moved, float* turned) {
        const std::int32_t output = OutsideOutput(from, FirstOutsideOutput);
        return output >= 0 && from->RootMotionOver(output, t, dt, moved, turned, flag);
    };
    if (w <= 0.0f)
        return motionOf(m_start, translation, rotation);
    if (w >= 1.0f)
        return motionOf(m_end, translation, rotation);
    // Each node writes into its own zeroed buffer, because both motions are needed at once for the
    // mix. The caller's arrays stay untouched if neither node gives a motion.
    float startMotion[2][3] = {};
    float endMotion[2][3] = {};
    const bool fromStart = motionOf(m_start, startMotion[0], startMotion[1]);
    const bool fromEnd = motionOf(m_end, endMotion[0], endMotion[1]);
    if (!fromStart && !fromEnd)
        return false;
    // A node without motion passes its share to the other, so the movement is not damped. With w =
    // 0.3 the weights are 0.7 and 0.3 when both answer, 1 and 0 with the start alone, 0 and 1 with
    // the end alone.
    const float startWeight = fromEnd ? (fromStart ? 1.0f - w : 0.0f) : 1.0f;
    const float endWeight = fromStart ? (fromEnd ? w : 0.0f) : 1.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        translation[axis] = endWeight * endMotion[0][axis] + startWeight * startMotion[0][axis];
        rotation[axis] = endWeight * endMotion[1][axis] + startWeight * startMotion[1][axis];
    }
    return true;
}

float linked_transition::ScalarAt(std::int32_t output, float t)
{
    const float w = Weight();
    auto scalarOf = [&](node* from) {
        // The output argument is an outside number, which each node maps to an output index of its
        // own; the two indexes may differ.
        const std::int32_t own = OutsideOutput(from, output);
        return own >= 0 ? from->ScalarAt(own, t) : 0.0f;
    };
    if (w <= 0.0f)
        return scalarOf(m_start);
    if (w >= 1.0f)
        return scalarOf(m_end);
    // Unlike root motion, a side without the output still takes its share as 0: a start value of 2
    // with nothing at the end gives 1.5 at w = 0.25.
    return scalarOf(m_end) * w + (1.0f - w) * scalarOf(m_start);
}

bool linked_transition::SampleEventOutput(std::int32_t output, float t, float dt, event* buffer, std::int32_t capacity,
                                          std::int32_t* count)
{
    // Events are not mixed: one node is asked, so an event that both nodes carry is not reported
    // twice in one call.
    node* from = Weight() <= EventSwitchWeight ? m_start : m_end;
    const std::int32_t own = OutsideOutput(from, output);
    return own >= 0 && from->SampleEventOutput(own, t, dt, buffer, capacity, count);
}

bool linked_transition::FindEventTimes(std::int32_t output, float t, const char* name, float* previous, float* next)
{
    // Uses the same switch as SampleEventOutput, so the times found belong to the node whose
    // events are being reported.
    node* from = Weight() <= EventSwitchWeight ? m_start : m_end;
    const std::int32_t own = OutsideOutput(from, output);
    return own >= 0 && from->FindEventTimes(own, t, name, previous, next);
}

void linked_transition::ForgetConditional(conditional* removed)
{
    // The copy must exist before the loop, which writes to the conditional array of the token.
    EnsureOwnToken();
    if (!m_part.Owned())
        return;
    for (std::int32_t i = 0; m_conditionals != nullptr && i < ConditionalCount(); ++i)
    {
        if (m_conditionals[i] != removed)
            continue;
        // The entry is emptied in both arrays and not taken out, so their indexes stay matched.
        // The loop runs on, because the same conditional may be listed more than once.
        m_conditionals[i] = nullptr;
        m_part.Edit().Conditionals[i] = variant_reference{};
    }
}

// The entry must belong to the transition's own copy, since its event name is freed here. Both
// sides share that name, so clearing one side makes ApplySyncs align by cycles instead of by
// event.
void linked_transition::ClearSyncSide(sync_entry& entry, bool referenceSide)
{
    (referenceSide ? entry.ReferenceEventEdge : entry.SyncedEventEdge) = -1;
    Free(SourceFile, __LINE__, const_cast<char*>(entry.EventName));
    entry.EventName = nullptr;
}

void linked_transition::ForgetNode(node* removed)
{
    for (std::int32_t i = 0; m_syncNodes != nullptr && removed != nullptr && i < SyncCount(); ++i)
    {
        const bool referenceSide = m_syncNodes[2 * i] == removed;
        if (!referenceSide && m_syncNodes[2 * i + 1] != removed)
            continue;
        // The copy waits for the first match, so a transition whose syncs do not name the node
        // goes on reading the file's part.
        EnsureOwnToken();
        if (!m_part.Owned())
            return;
        // Fetched after EnsureOwnToken, because the copy replaces the Syncs array and an earlier
        // reference would still point into the file.
        sync_entry& entry = m_part.Edit().Syncs[i];
        m_syncNodes[referenceSide ? 2 * i : 2 * i + 1] = nullptr;
        (referenceSide ? entry.ReferenceNode : entry.SyncedNode) = variant_reference{};
        ClearSyncSide(entry, referenceSide);
    }
}

void linked_transition::NodeOutputRemoved(node* owner, std::int32_t index)
{
    for (std::int32_t i = 0; m_syncNodes != nullptr && owner != nullptr && i < SyncCount(); ++i)
    {
        for (const bool referenceSide : {true, false})
        {
            if (m_syncNodes[referenceSide ? 2 * i : 2 * i + 1] != owner)
                continue;
            const sync_entry& read = m_part->Syncs[i];
            const std::int16_t edge = referenceSide ? read.ReferenceEventEdge : read.SyncedEventEdge;
            // Removing output 2 leaves edge 1 alone, clears edge 2 and turns edge 3 into 2, so the
            // edge still names the same output. A cleared edge of -1 is below every valid index
            // and is passed over.
            if (edge < index)
                continue;
            EnsureOwnToken();
            if (!m_part.Owned())
                return;
            sync_entry& entry = m_part.Edit().Syncs[i];
            if (edge == index)
                ClearSyncSide(entry, referenceSide);
            else
                (referenceSide ? entry.ReferenceEventEdge : entry.SyncedEventEdge) = static_cast<std::int16_t>(edge - 1);
        }
    }
}

bool linked_transition::ConditionalsHold(float t) const
{
    const std::int32_t count = ConditionalCount();
    if (count == 0)
        return true;
    const bool all = m_part->AndConditions != 0;
    for (std::int32_t i = 0; i < count; ++i)
    {
        conditional* test = m_conditionals != nullptr ? m_conditionals[i] : nullptr;
        const bool holds = test != nullptr && test->GetValue(t);
        // The first test that settles the answer ends the loop: a holding one when any will do, a
        // failing one when all must hold. Later tests are then not asked at t, so a
        // linked_conditional among them covers a longer span at its next evaluation.
        if (holds != all)
            return holds;
    }
    // Getting here means no test settled it: all held under AndConditions, or none held without
    // it.
    return all;
}

bool linked_transition::HasConditionals() const
{
    return ConditionalCount() > 0;
}

bool linked_transition::StartLoopedWithin(float t, float dt) const
{
    const std::int32_t output = OutsideOutput(m_start, FirstOutsideOutput);
    // OutsideOutput gives -1 for a null start node, so the test on output also guards the call
    // through m_start.
    return output >= 0 && m_start->LoopedWithin(output, t, dt);
}

bool linked_transition::ProbabilityPasses(float probability)
{
    if (probability == 1.0f)
        return true;
    // Zero has to be caught before the draw: the random number can be 0 itself, and 0 <= 0 would
    // pass.
    if (probability == 0.0f)
        return false;
    return Random() <= probability;
}

std::int32_t linked_transition::ConditionalCount() const
{
    return FileListCount(m_part->ConditionalCount, m_part->Conditionals);
}

std::int32_t linked_transition::SyncCount() const
{
    return FileListCount(m_part->SyncCount, m_part->Syncs);
}
} // namespace stategraph
