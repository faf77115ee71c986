#include "stategraph/nodes/Node.h"

#include "stategraph/context/TokenContext.h"
#include "stategraph/factory/CreateFromToken.h"
#include "stategraph/nodes/Container.h"
#include "stategraph/nodes/EdgeArrays.h"
#include "stategraph/nodes/NodeVisitor.h"
#include "stategraph/nodes/StateMachineNode.h"
#include "stategraph/nodes/Transition.h"
#include "stategraph/runtime/StateGraphLog.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/tokens/TokenRecords.h"
#include "stategraph/tokens/TokenTypes.h"

#include <cstring>

namespace stategraph
{
namespace
{
// How deep RefreshLinks follows chains of inputs before it gives up on a damaged graph.
constexpr std::int32_t MaximumRefreshDepth = 512;
// Containers passed through on the way up one input chain before the walk gives up.
constexpr std::int32_t MaximumContainerSteps = 1024;
// Nodes one refresh may visit: graphs whose inputs branch and join again are walked once per path, which
// a damaged file could make grow without bound.
constexpr std::int32_t MaximumRefreshVisits = 1 << 16;

// The part of a node whose token has none: no name, no edges. It is only read: every edit copies it.
node_token g_emptyNodePart = {};

thread_local std::int32_t t_refreshDepth = 0;
thread_local std::int32_t t_refreshVisits = 0;

bool InRange(std::int32_t index, std::int32_t count)
{
    return index >= 0 && index < count;
}

// Every count has its array: damaged files can say otherwise.
bool PartIsSound(const node_token& part)
{
    const auto sound = [](std::int32_t count, const void* array) { return count >= 0 && (count == 0 || array != nullptr); };
    return sound(part.InputEdgeCount, part.InputEdges) && sound(part.OutputEdgeCount, part.OutputEdges) &&
           sound(part.TransitionCount, part.Transitions);
}
} // namespace

node::node(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken)
    : tokenized(context, tokenType, tokenObject, ownsToken),
      m_part(static_cast<node_token*>(FindTokenPart("nodeToken")))
{
    if (m_part == nullptr || !PartIsSound(*m_part))
    {
        Log(__FILE__, __LINE__, LogError, "node: token %u has no sound node part\n", UID());
        m_part = &g_emptyNodePart;
    }
    const void* parentToken = m_part->ParentToken.Object;
    if (parentToken != nullptr)
        if (tokenized* parent = ContextOrDefault().FindByToken(parentToken); parent != nullptr && parent->AsContainer())
            m_parent = parent->AsNode();
    if (m_part->InputEdgeCount > 0)
    {
        const std::size_t bytes = sizeof(node*) * static_cast<std::size_t>(m_part->InputEdgeCount);
        m_inputLinks = static_cast<node**>(Allocate(__FILE__, __LINE__, bytes));
        // Every input operation reads this array for each of the part's inputs, so a node without it
        // would read through a null pointer on its first query; it goes on as the empty node instead. The
        // input count lives in the part, which the file's token shares with every other instance, so the
        // part as a whole is dropped rather than its inputs alone.
        if (m_inputLinks != nullptr)
            std::memset(m_inputLinks, 0, bytes);
        else
            m_part = &g_emptyNodePart;
    }
    CreateTransitions();
}

node::~node()
{
    Free(__FILE__, __LINE__, m_inputLinks);
    for (std::int32_t i = 0; i < GetNumTransitions(); ++i)
        Destroy(__FILE__, __LINE__, m_transitions[i]);
    Free(__FILE__, __LINE__, m_transitions);
    if (!TokenCopied() || m_part == &g_emptyNodePart)
        return;
    Free(__FILE__, __LINE__, const_cast<char*>(m_part->Name));
    FreeEdgeArray(__FILE__, __LINE__, m_part->InputEdges, m_part->InputEdgeCount);
    FreeEdgeArray(__FILE__, __LINE__, m_part->OutputEdges, m_part->OutputEdgeCount);
    Free(__FILE__, __LINE__, m_part->Transitions);
    Free(__FILE__, __LINE__, m_part);
}

void node::CreateTransitions()
{
    const std::int32_t count = m_part->TransitionCount;
    if (count <= 0)
        return;
    const std::size_t bytes = sizeof(transition*) * static_cast<std::size_t>(count);
    m_transitions = static_cast<transition**>(Allocate(__FILE__, __LINE__, bytes));
    if (m_transitions == nullptr)
        return;
    for (std::int32_t i = 0; i < count; ++i)
    {
        const variant_reference entry = m_part->Transitions[i];
        tokenized* created = CreateFromToken(&ContextOrDefault(), entry.Type, entry.Object);
        m_transitions[i] = created != nullptr ? created->AsTransition() : nullptr;
        // A damaged file can list a token of another kind here. The object made for it is no transition
        // and the entry stays null, so nothing would ever free it, and it would stay registered for that
        // token in the context: destroyed at once, it neither leaks nor answers later lookups of the token
        // with an object that nobody owns.
        if (created != nullptr && m_transitions[i] == nullptr)
            Destroy(__FILE__, __LINE__, created);
    }
}

const char* node::GetName() const
{
    return m_part->Name;
}

bool node::SetName(const char* text)
{
    EnsureOwnToken();
    if (text == nullptr || m_part == &g_emptyNodePart)
        return false;
    if (text == m_part->Name)
        return true;
    char* copy = DuplicateText(__FILE__, __LINE__, text);
    if (copy == nullptr)
        return false;
    Free(__FILE__, __LINE__, const_cast<char*>(m_part->Name));
    m_part->Name = copy;
    return true;
}

node* node::AsNode()
{
    return this;
}

void node::EnsureOwnToken()
{
    if (TokenCopied())
        return;
    MarkTokenCopied();
    // Only this node reads its copy: the token's own reference keeps naming the file's part, since the file's
    // tokens are shared by every instance built from it, and would otherwise lead them all to this node's
    // copy, which goes with it.
    auto* copy = static_cast<node_token*>(Duplicate(__FILE__, __LINE__, m_part, sizeof(node_token)));
    if (copy == nullptr)
    {
        // Without memory the node keeps reading the file's part and edits find nothing to change.
        m_part = &g_emptyNodePart;
        return;
    }
    copy->Name = DuplicateText(__FILE__, __LINE__, copy->Name);
    copy->InputEdges = CopyEdgeArray(__FILE__, __LINE__, copy->InputEdges, copy->InputEdgeCount);
    copy->OutputEdges = CopyEdgeArray(__FILE__, __LINE__, copy->OutputEdges, copy->OutputEdgeCount);
    const std::size_t transitionBytes = sizeof(variant_reference) * ClampedCount(copy->TransitionCount);
    copy->Transitions = static_cast<variant_reference*>(Duplicate(__FILE__, __LINE__, copy->Transitions, transitionBytes));
    // A copy that could not be made leaves its array empty rather than shared with the file.
    if (copy->InputEdges == nullptr)
        copy->InputEdgeCount = 0;
    if (copy->OutputEdges == nullptr)
        copy->OutputEdgeCount = 0;
    if (copy->Transitions == nullptr)
        copy->TransitionCount = 0;
    m_part = copy;
}

bool node::BindCharacter(character_instance* instance)
{
    m_instance = instance;
    return instance != nullptr;
}

void node::UnbindCharacter()
{
    m_instance = nullptr;
}

void node::AcceptVisitor(node_visitor& visitor)
{
    visitor.Visit(VisitorEntryOtherNode, *this);
}

void node::MarkNameExplicit()
{
    EnsureOwnToken();
    if (m_part != &g_emptyNodePart)
        m_part->NameIsDefault = 0;
}

bool node::HasExplicitName() const
{
    return m_part->NameIsDefault == 0;
}

float node::OutputDuration(std::int32_t)
{
    return -1.0f;
}

bool node::CycleBounds(std::int32_t, float, float*, float*)
{
    return false;
}

std::int32_t node::AppendInputEdge(std::int32_t edgeType, const char* name)
{
    EnsureOwnToken();
    if (m_part == &g_emptyNodePart)
        return -1;
    const std::int32_t index = m_part->InputEdgeCount;
    edge_record* edges = m_part->InputEdges;
    if (!GrowArrayByOne(__FILE__, __LINE__, m_inputLinks, index))
        return -1;
    m_inputLinks[index] = nullptr;
    if (!GrowArrayByOne(__FILE__, __LINE__, edges, index))
        return -1;
    edges[index] = NewEdge(__FILE__, __LINE__, edgeType, name, -1);
    m_part->InputEdges = edges;
    m_part->InputEdgeCount = index + 1;
    InputLinkChanged(index);
    return index;
}

bool node::DeleteInputEdge(std::int32_t index)
{
    // An index outside the edges would free and move memory past the arrays; the refused call leaves
    // the node, and the file's token it still shares, untouched.
    if (!InRange(index, GetNumInputs()))
        return false;
    EnsureOwnToken();
    Free(__FILE__, __LINE__, const_cast<char*>(m_part->InputEdges[index].EdgeName));
    RemoveArrayElement(m_inputLinks, m_part->InputEdgeCount, index);
    RemoveArrayElement(m_part->InputEdges, m_part->InputEdgeCount, index);
    --m_part->InputEdgeCount;
    for (std::int32_t o = 0; o < m_part->OutputEdgeCount; ++o)
        if (m_part->OutputEdges[o].ForwardEdge >= index)
            m_part->OutputEdges[o].ForwardEdge = m_part->OutputEdges[o].ForwardEdge - 1;
    return true;
}

std::int32_t node::AppendOutputEdge(std::int32_t edgeType, const char* name)
{
    EnsureOwnToken();
    if (m_part == &g_emptyNodePart)
        return -1;
    const std::int32_t index = m_part->OutputEdgeCount;
    edge_record* edges = m_part->OutputEdges;
    if (!GrowArrayByOne(__FILE__, __LINE__, edges, index))
        return -1;
    edges[index] = NewEdge(__FILE__, __LINE__, edgeType, name, 0);
    m_part->OutputEdges = edges;
    m_part->OutputEdgeCount = index + 1;
    if (container* parent = GetParent())
        parent->ChildOutputAdded(this, index);
    return index;
}

bool node::DeleteOutputEdge(std::int32_t index)
{
    // As for inputs: an index outside the edges would free and move memory past the array, and the
    // parent would be told of an output that does not exist.
    if (!InRange(index, GetNumOutputs()))
        return false;
    const bool wasInternal = m_part->OutputEdges[index].IsInternal != 0;
    if (container* parent = GetParent())
        parent->ChildOutputRemoving(this, index);
    EnsureOwnToken();
    Free(__FILE__, __LINE__, const_cast<char*>(m_part->OutputEdges[index].EdgeName));
    RemoveArrayElement(m_part->OutputEdges, m_part->OutputEdgeCount, index);
    --m_part->OutputEdgeCount;
    for (std::int32_t i = 0; i < m_part->InputEdgeCount; ++i)
        if (m_part->InputEdges[i].ForwardEdge >= index)
            m_part->InputEdges[i].ForwardEdge = m_part->InputEdges[i].ForwardEdge - 1;
    if (container* parent = GetParent())
        parent->ChildOutputRemoved(this, !wasInternal);
    return true;
}

bool node::SetInputEdgeName(std::int32_t index, const char* name)
{
    // An index outside the edges would free a name read from past the array.
    if (!InRange(index, GetNumInputs()))
        return false;
    EnsureOwnToken();
    return ReplaceEdgeName(__FILE__, __LINE__, InputEdge(index), name);
}

bool node::SetOutputEdgeName(std::int32_t index, const char* name)
{
    // An index outside the edges would free a name read from past the array.
    if (!InRange(index, GetNumOutputs()))
        return false;
    EnsureOwnToken();
    return ReplaceEdgeName(__FILE__, __LINE__, OutputEdge(index), name);
}

float node::ScalarAt(std::int32_t, float)
{
    return 0.0f;
}

bool node::ScalarRange(std::int32_t, float*, float*)
{
    return false;
}

gr2_local_pose* node::PoseAt(std::int32_t, float, float, gr2_pose_cache*)
{
    return nullptr;
}

bool node::RootMotionOver(std::int32_t, float, float, float* translation, float* rotation, bool)
{
    for (float* vector : {translation, rotation})
        if (vector != nullptr)
            vector[0] = vector[1] = vector[2] = 0.0f;
    return true;
}

bool node::MaskAt(std::int32_t, float, track_mask*)
{
    return false;
}

bool node::SampleEventOutput(std::int32_t, float, float, event*, std::int32_t, std::int32_t*)
{
    return false;
}

bool node::GetNextEvent(std::int32_t, float, event*)
{
    return false;
}

bool node::GetAllEvents(std::int32_t, event*, std::int32_t, std::int32_t*)
{
    return false;
}

bool node::FindEventTimes(std::int32_t, float, const char*, float*, float*)
{
    return false;
}

void node::AdvanceTime(float, float)
{
}

void node::LogState()
{
}

bool node::LoopedWithin(std::int32_t, float, float)
{
    return false;
}

void node::RestartClockAt(std::int32_t, float)
{
}

void node::AlignClock(std::int32_t, float, float, float, float, float)
{
}

void node::CaptureSiblingLinks()
{
    CaptureInputLinks();
    CaptureTransitions();
}

void node::CaptureInputLinks()
{
    for (std::int32_t i = 0; i < GetNumInputs(); ++i)
    {
        const edge_record edge = m_part->InputEdges[i];
        if (edge.OtherNode.Object == nullptr)
            continue;
        tokenized* found = ContextOrDefault().FindByToken(edge.OtherNode.Object);
        node* source = found != nullptr ? found->AsNode() : nullptr;
        // A registered object that is not a node leaves the input unlinked, its edge as the file has it.
        if (found != nullptr && source == nullptr)
        {
            m_inputLinks[i] = nullptr;
            continue;
        }
        // An output number outside the source's outputs (a damaged file) would send every query through this
        // input to an output the source does not have: such a link is cleared like one to a missing node, and
        // its output becomes -1 as for any unlinked input.
        if (source != nullptr && InRange(edge.OtherNodeEdge, source->GetNumOutputs()))
        {
            m_inputLinks[i] = source;
            continue;
        }
        Log(__FILE__, __LINE__, LogWarning, "node::CaptureSiblingLinks: Unable to capture input %d\n", i);
        m_inputLinks[i] = nullptr;
        // The file's token stays as it is; the repair goes into the node's own copy.
        EnsureOwnToken();
        if (edge_record* own = InputEdge(i))
        {
            own->OtherNode = {nullptr, nullptr};
            own->OtherNodeEdge = -1;
        }
    }
}

void node::CaptureTransitions()
{
    std::int32_t i = 0;
    while (i < GetNumTransitions())
    {
        if (m_transitions[i] != nullptr && m_transitions[i]->CaptureLinks())
        {
            ++i;
            continue;
        }
        Log(__FILE__, __LINE__, LogWarning, "node::CaptureSiblingLinks: Transition %d failed to initialize, removing\n",
            i);
        RemoveTransitionAt(i);
    }
}

void node::RemoveTransitionAt(std::int32_t index)
{
    EnsureOwnToken();
    transition* removed = m_transitions[index];
    const std::int32_t count = GetNumTransitions();
    RemoveArrayElement(m_transitions, count, index);
    RemoveArrayElement(m_part->Transitions, count, index);
    m_part->TransitionCount = count - 1;
    if (count == 1)
    {
        Free(__FILE__, __LINE__, m_transitions);
        m_transitions = nullptr;
    }
    Destroy(__FILE__, __LINE__, removed);
}

void node::RefreshLinks()
{
    if (t_refreshDepth == 0)
        t_refreshVisits = 0;
    if (m_refreshing || t_refreshDepth >= MaximumRefreshDepth || ++t_refreshVisits > MaximumRefreshVisits)
    {
        if (t_refreshVisits <= MaximumRefreshVisits + 1)
            Log(__FILE__, __LINE__, LogWarning, "node::RefreshLinks: '%s' lies on a cycle of links; not followed\n",
                GetName() != nullptr ? GetName() : "");
        return;
    }
    m_refreshing = true;
    ++t_refreshDepth;
    for (std::int32_t i = 0; i < GetNumInputs(); ++i)
    {
        std::int32_t output = 0;
        node* upstream = GetInputLink(i, &output);
        for (std::int32_t step = 0; upstream != nullptr && upstream->AsContainer() != nullptr; ++step)
        {
            std::int32_t inside = -1;
            if (step == MaximumContainerSteps || !upstream->GetOutputForwardEdge(output, &inside))
                upstream = nullptr;
            else
                upstream = upstream->GetInputLink(inside, &output);
        }
        if (upstream != nullptr)
            upstream->RefreshLinks();
    }
    --t_refreshDepth;
    m_refreshing = false;
}

// Both forward-edge queries refuse an edge outside the node's and a missing place for the answer: either
// would read past the edges or write through null.
bool node::GetOutputForwardEdge(std::int32_t output, std::int32_t* index)
{
    if (!InRange(output, GetNumOutputs()) || index == nullptr)
        return false;
    *index = m_part->OutputEdges[output].ForwardEdge;
    return true;
}

bool node::GetInputForwardEdge(std::int32_t input, std::int32_t* index)
{
    if (!InRange(input, GetNumInputs()) || index == nullptr)
        return false;
    *index = m_part->InputEdges[input].ForwardEdge;
    return true;
}

void node::ForgetAnimationSlot(const animation_slot*)
{
}

std::int32_t node::GetInputForOutput(std::int32_t)
{
    return -1;
}

void node::InputLinkChanged(std::int32_t)
{
}

std::int32_t node::GetNumInputs() const
{
    return m_part->InputEdgeCount;
}

std::int32_t node::GetNumOutputs() const
{
    return m_part->OutputEdgeCount;
}

// The edge queries below refuse an index outside the edges instead of reading past the arrays: the
// indexes they are given often come from a file (a ForwardEdge or OtherNodeEdge, or the fixed input a
// kind reads on a node whose damaged token has fewer edges) or from game code through the engine's
// handles.
node* node::GetInputLink(std::int32_t index, std::int32_t* output) const
{
    if (!InRange(index, GetNumInputs()) || m_inputLinks[index] == nullptr)
        return nullptr;
    if (output != nullptr)
        *output = m_part->InputEdges[index].OtherNodeEdge;
    return m_inputLinks[index];
}

bool node::SetInput(std::int32_t index, node* source, std::int32_t output)
{
    // An index outside the inputs would write a link and an edge past their arrays; refused before the
    // token is copied, so a refused call changes nothing.
    if (!InRange(index, GetNumInputs()))
        return false;
    EnsureOwnToken();
    edge_record* edge = InputEdge(index);
    if (edge == nullptr || (source != nullptr && source->TokenObject() == nullptr))
        return false;
    edge->OtherNode = source != nullptr ? variant_reference{source->TokenType(), source->TokenObject()}
                                        : variant_reference{nullptr, nullptr};
    edge->OtherNodeEdge = source != nullptr ? output : -1;
    m_inputLinks[index] = source;
    InputLinkChanged(index);
    return true;
}

const char* node::GetInputName(std::int32_t index) const
{
    return InRange(index, GetNumInputs()) ? m_part->InputEdges[index].EdgeName : nullptr;
}

const char* node::GetOutputName(std::int32_t index) const
{
    return InRange(index, GetNumOutputs()) ? m_part->OutputEdges[index].EdgeName : nullptr;
}

std::int32_t node::GetInputType(std::int32_t index) const
{
    return InRange(index, GetNumInputs()) ? m_part->InputEdges[index].EdgeType : -1;
}

std::int32_t node::GetOutputType(std::int32_t index) const
{
    return InRange(index, GetNumOutputs()) ? m_part->OutputEdges[index].EdgeType : -1;
}

bool node::IsInputExternal(std::int32_t index) const
{
    return InRange(index, GetNumInputs()) && m_part->InputEdges[index].IsInternal == 0;
}

bool node::IsOutputExternal(std::int32_t index) const
{
    return InRange(index, GetNumOutputs()) && m_part->OutputEdges[index].IsInternal == 0;
}

std::int32_t node::ExternalOutputNumber(std::int32_t output) const
{
    if (output < 0 || output >= GetNumOutputs())
        return -1;
    std::int32_t number = 0;
    for (std::int32_t o = 0; o < output; ++o)
        number += IsOutputExternal(o) ? 1 : 0;
    return number;
}

std::int32_t node::OutputWithExternalNumber(std::int32_t number) const
{
    if (number < 0)
        return -1;
    for (std::int32_t o = 0, seen = 0; o < GetNumOutputs(); ++o)
        if (IsOutputExternal(o) && seen++ == number)
            return o;
    return -1;
}

bool node::PairInternalInput(std::int32_t input, std::int32_t output)
{
    return PairEdges(input, output, true);
}

bool node::PairInternalOutput(std::int32_t output, std::int32_t input)
{
    return PairEdges(input, output, false);
}

bool node::PairEdges(std::int32_t input, std::int32_t output, bool inputInside)
{
    // A container pairs the edges it has just appended, and an append that failed (no memory, or a node
    // without a sound part) hands over -1: writing there would damage the memory before the edge arrays.
    // Refused before the token is copied, so a refused call changes nothing.
    if (!InRange(input, GetNumInputs()) || !InRange(output, GetNumOutputs()))
        return false;
    EnsureOwnToken();
    edge_record* in = InputEdge(input);
    edge_record* out = OutputEdge(output);
    if (in == nullptr || out == nullptr)
        return false;
    (inputInside ? in : out)->IsInternal = 1;
    in->ForwardEdge = output;
    out->ForwardEdge = input;
    return true;
}

std::int32_t node::GetNumTransitions() const
{
    return m_transitions != nullptr && m_part->TransitionCount > 0 ? m_part->TransitionCount : 0;
}

// The engine's handles pass game code's index straight through: one outside the transitions would read
// a transition pointer from past the array.
transition* node::GetTransition(std::int32_t index) const
{
    return InRange(index, GetNumTransitions()) ? m_transitions[index] : nullptr;
}

bool node::RemoveTransition(std::int32_t index)
{
    EnsureOwnToken();
    // Not only an empty list: any index outside the transitions would hand the state machine a transition
    // read from past the array and then destroy it and move entries there.
    if (!InRange(index, GetNumTransitions()))
        return false;
    if (state_machine* machine = m_parent != nullptr ? m_parent->AsStateMachine() : nullptr)
        machine->ChildTransitionRemoving(this, m_transitions[index]);
    RemoveTransitionAt(index);
    return true;
}

void node::SetParent(node* parentContainer)
{
    m_parent = parentContainer;
    const variant_reference recorded = parentContainer != nullptr
                                           ? variant_reference{parentContainer->TokenType(), parentContainer->TokenObject()}
                                           : variant_reference{nullptr, nullptr};
    // A node read from its file already names the container that builds it: nothing to copy then.
    if (m_part->ParentToken.Object == recorded.Object)
        return;
    EnsureOwnToken();
    if (m_part != &g_emptyNodePart)
        m_part->ParentToken = recorded;
}

container* node::GetParent() const
{
    return m_parent != nullptr ? m_parent->AsContainer() : nullptr;
}

bool node::FillDefaultNodePart(node_token* part, const char* kindName)
{
    part->Name = DuplicateText(__FILE__, __LINE__, kindName);
    part->NameIsDefault = 1;
    return part->Name != nullptr;
}

edge_record* node::InputEdge(std::int32_t index) const
{
    return InRange(index, GetNumInputs()) && m_part != &g_emptyNodePart ? &m_part->InputEdges[index] : nullptr;
}

edge_record* node::OutputEdge(std::int32_t index) const
{
    return InRange(index, GetNumOutputs()) && m_part != &g_emptyNodePart ? &m_part->OutputEdges[index] : nullptr;
}
} // namespace stategraph
