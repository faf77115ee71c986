#include "stategraph/nodes/StateMachineNode.h"

#include "animation/api/Gr2AnimationApi.h"
#include "stategraph/character/FileListCount.h"
#include "stategraph/context/TokenContext.h"
#include "stategraph/factory/CreateFromToken.h"
#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/Conditional.h"
#include "stategraph/nodes/EdgeArrays.h"
#include "stategraph/nodes/EventDeduplication.h"
#include "stategraph/nodes/NodeEvent.h"
#include "stategraph/nodes/PartNames.h"
#include "stategraph/nodes/QueryGuard.h"
#include "stategraph/nodes/RuntimeStateStream.h"
#include "stategraph/nodes/Transition.h"
#include "stategraph/runtime/StateGraphLog.h"
#include "stategraph/runtime/StateGraphMemory.h"

#include <algorithm>

namespace stategraph
{
namespace
{
constexpr std::int32_t NoStartState = -1;
constexpr std::int32_t StateMachineStateWordSize = 4;
constexpr std::int32_t Automatic = 1;
constexpr std::int32_t OnRequest = 0;
constexpr std::int32_t PassCount = 2;
constexpr const char* StateMachineFreshOutputName = "Pose Output";

factory_entry s_stateMachineFactoryEntry = MakeFactoryEntry<state_machine>();
FactoryRegistration s_stateMachineFactory(s_stateMachineFactoryEntry);

bool NameMatches(const char* name, const char* wanted)
{
    return name != nullptr && wanted != nullptr && Gr2Api::NamesEqualIgnoringAsciiCase(name, wanted);
}

// The node's first outside output, where its clock runs.
void RestartNodeClock(node& state, float t)
{
    const std::int32_t output = state.OutputWithExternalNumber(0);
    if (output >= 0)
        state.RestartClockAt(output, t);
}

// A damaged file's kind part: counts without their arrays. The machine reads its part's counts as they
// stand (the conditionals it builds, the map entries it looks up, the entries it removes), so such a part
// would be read through a missing array. The file's part is shared by every instance and stays as read;
// the machine takes its own copy, whose counts match its arrays, before anything reads them.
bool PartIsDamaged(const state_machine_part& part)
{
    if (FileListCount(part.OutputMapCount, part.OutputMaps) != part.OutputMapCount ||
        FileListCount(part.ConditionalCount, part.Conditionals) != part.ConditionalCount)
        return true;
    for (std::int32_t m = 0; m < part.OutputMapCount; ++m)
    {
        const state_machine_output_map& map = part.OutputMaps[m];
        if (FileListCount(map.EntryCount, map.Entries) != map.EntryCount)
            return true;
    }
    return false;
}
} // namespace

state_machine::state_machine(token_context* context, const DataTypeMember* tokenType, void* tokenObject,
                             bool ownsToken)
    : kind_node(context, tokenType, tokenObject, ownsToken)
{
    if (PartIsDamaged(*m_part))
        EnsureOwnToken();
    CreateConditionals();
    CaptureChildLinks();
    for (std::int32_t c = 0; c < GetChildCount(); ++c)
        GetChild(c)->RefreshLinks();
    // An index below -1 (a damaged file) names no child either: the machine would never enter a state, so it
    // is repaired like one past the children.
    if (GetStartState() >= GetChildCount() || GetStartState() < NoStartState)
    {
        Log(__FILE__, __LINE__, LogWarning, "state_machine::state_machine: StartState invalid, resetting to valid entry\n");
        SelectStartState();
    }
    if (ownsToken && GetNumOutputs() == 0)
        AppendOutputEdge(PoseEdge, StateMachineFreshOutputName);
    if (GetOutputMapCount() == 0)
        UpgradeOldStyleToken();
    SizeOutputGuards();
}

state_machine::~state_machine()
{
    for (std::int32_t i = 0; i < m_conditionalCount; ++i)
        Destroy(__FILE__, __LINE__, m_conditionals[i]);
    Free(__FILE__, __LINE__, m_conditionals);
    Free(__FILE__, __LINE__, m_busyOutputs);
    if (m_part.Owned())
        FreeOwnPartData();
}

bool state_machine::FillDefaultToken(void* token, const kind_description& kind)
{
    auto* parts = static_cast<container_kind_token*>(token);
    if (parts->NodePart == nullptr || parts->KindPart == nullptr || !FillDefaultNodePart(parts->NodePart, kind.Name))
        return false;
    static_cast<state_machine_part*>(parts->KindPart)->StartState = NoStartState;
    return true;
}

void state_machine::CreateConditionals()
{
    const std::int32_t count = m_part->ConditionalCount;
    m_conditionals = static_cast<conditional**>(Allocate(__FILE__, __LINE__, ClampedCount(count) * sizeof(conditional*)));
    for (std::int32_t i = 0; m_conditionals != nullptr && i < m_part->ConditionalCount;)
    {
        const variant_reference token = m_part->Conditionals[i];
        tokenized* created = CreateFromToken(Context(), token.Type, token.Object);
        conditional* made = created != nullptr ? created->AsConditional() : nullptr;
        if (made == nullptr)
        {
            Destroy(__FILE__, __LINE__, created);
            Log(__FILE__, __LINE__, LogWarning,
                "state_machine::state_machine: Found an invalid conditional, possibly obsolete class?\n");
            if (!RemoveConditionalToken(i))
                ++i;
            continue;
        }
        made->CaptureLinks();
        m_conditionals[m_conditionalCount++] = made;
        ++i;
    }
    if (m_conditionalCount == 0)
    {
        Free(__FILE__, __LINE__, m_conditionals);
        m_conditionals = nullptr;
    }
}

// The file's data stays as read: the entry leaves the machine's own copy of its part (false without one).
bool state_machine::RemoveConditionalToken(std::int32_t index)
{
    EnsureOwnToken();
    if (!m_part.Owned())
        return false;
    state_machine_part& part = m_part.Edit();
    RemoveArrayElement(part.Conditionals, part.ConditionalCount, index);
    if (--part.ConditionalCount == 0)
    {
        Free(__FILE__, __LINE__, part.Conditionals);
        part.Conditionals = nullptr;
    }
    return true;
}

// A token written before machines kept output maps: a machine of the default context gets the one map
// of its pose output; one of an instance's own context keeps reading the file as it is.
void state_machine::UpgradeOldStyleToken()
{
    if (Context() != nullptr)
    {
        Log(__FILE__, __LINE__, LogWarning, "Detected an old-style state_machine Token(%s) use the studio to upgrade",
            GetName() != nullptr ? GetName() : "");
        return;
    }
    EnsureOwnToken();
    // A machine without outputs has no output to map: there is nothing to upgrade, and the first output
    // added to it (AppendOutputEdge) brings its map along. Parameters and event sources get -1 in the map,
    // as in every map: their values and events reach the states through links, never as a machine output.
    const std::int32_t first = OutputWithExternalNumber(0);
    if (first >= 0)
        AppendMap(first);
}

conditional* state_machine::GetConditional(std::int32_t index) const
{
    if (index >= 0 && index < m_conditionalCount)
        return m_conditionals[index];
    Log(__FILE__, __LINE__, LogError, "Index out of bounds in %s\n", "stategraph::state_machine::GetConditional");
    return nullptr;
}

node* state_machine::CurrentState() const
{
    return m_current != nullptr ? m_current->AsNode() : nullptr;
}

transition* state_machine::CurrentTransition() const
{
    return m_current != nullptr ? m_current->AsTransition() : nullptr;
}

std::int32_t state_machine::GetStartState() const
{
    return m_part->StartState;
}

bool state_machine::IsStateChild(const node* child) const
{
    auto* asked = const_cast<node*>(child);
    return asked->AsParameters() == nullptr && asked->AsEventSource() == nullptr;
}

void state_machine::SelectStartState()
{
    EnsureOwnToken();
    if (!m_part.Owned())
        return;
    std::int32_t start = NoStartState;
    for (std::int32_t c = 0; c < GetChildCount() && start == NoStartState; ++c)
        if (IsStateChild(GetChild(c)))
            start = c;
    m_part.Edit().StartState = start;
}

void state_machine::ResetConditionals(float t)
{
    for (std::int32_t i = 0; i < m_conditionalCount; ++i)
        m_conditionals[i]->Reset(t);
}

void state_machine::MakeCurrent(float t, tokenized* object)
{
    m_current = object;
    if (object != nullptr)
        ResetConditionals(t);
}

void state_machine::StartTransition(float t, transition* move)
{
    m_current = move;
    move->StartFade(t);
    ResetConditionals(t);
}

void state_machine::SetCurrentState(float t, node* state)
{
    if (transition* running = CurrentTransition())
        running->StopFade();
    m_current = state;
    if (state == nullptr)
        return;
    RestartNodeClock(*state, t);
    ResetConditionals(t);
}

void state_machine::ActivateTransition(float t, transition* move)
{
    if (move != nullptr && move != m_current)
        StartTransition(t, move);
}

void state_machine::ForceTransition(float t, transition* move)
{
    if (move == nullptr)
        return;
    if (transition* running = CurrentTransition())
        running->StopFade();
    StartTransition(t, move);
}

template <typename Accept>
bool state_machine::FireFirst(float t, float dt, std::int32_t automatic, Accept accept)
{
    node* state = CurrentState();
    if (state == nullptr)
        return false;
    for (std::int32_t pass = 0; pass < PassCount; ++pass)
    {
        for (std::int32_t i = 0; i < state->GetNumTransitions(); ++i)
        {
            transition* move = state->GetTransition(i);
            if (!accept(*move))
                continue;
            if (move->StartNode() != state)
                return false;
            if (move->ShouldTrigger(pass, automatic, t, dt))
            {
                StartTransition(t, move);
                return true;
            }
        }
    }
    return false;
}

bool state_machine::RequestState(float t, float dt, const char* stateName)
{
    return FireFirst(t, dt, OnRequest, [stateName](const transition& move) {
        return move.EndNode() != nullptr && NameMatches(move.EndNode()->GetName(), stateName);
    });
}

bool state_machine::StartTransitionByName(float t, const char* transitionName)
{
    return FireFirst(t, 0.0f, OnRequest,
                     [transitionName](const transition& move) { return NameMatches(move.GetName(), transitionName); });
}

bool state_machine::ForceState(float t, const char* stateName)
{
    node* state = CurrentState();
    if (state == nullptr)
        return false;
    ResetConditionals(t);
    for (std::int32_t i = 0; i < state->GetNumTransitions(); ++i)
    {
        transition* move = state->GetTransition(i);
        if (move->EndNode() == nullptr || !NameMatches(move->EndNode()->GetName(), stateName))
            continue;
        if (move->StartNode() != state)
            return false;
        StartTransition(t, move);
        return true;
    }
    node* target = ChildByName(stateName);
    if (target == nullptr)
        return false;
    SetCurrentState(t, target);
    return true;
}

void state_machine::AdvanceTime(float t, float dt)
{
    if (CurrentState() != nullptr)
    {
        // A transition kept on this state but starting at another node (a damaged file) would fade from a node
        // that is not playing: the step passes over it, as the requests refuse it.
        FireFirst(t, dt, Automatic, [this](const transition& move) { return move.StartNode() == CurrentState(); });
    }
    else if (transition* move = CurrentTransition())
    {
        move->AdvanceFade(dt);
        if (!move->IsFading())
            MakeCurrent(t, move->EndNode());
    }
    else if (node* start = GetChild(GetStartState()))
    {
        m_current = start;
        RestartNodeClock(*start, t);
        ResetConditionals(t);
    }
    container::AdvanceTime(t, dt);
}

// Notes, not warnings: they only describe the graph, and a walk that logs every output of every state
// at warning level would bury the warnings the graph's real problems raise. The engine's log keeps
// notes quiet unless asked.
void state_machine::LogState()
{
    container::LogState();
    for (std::int32_t m = 0; m < GetOutputMapCount(); ++m)
        for (std::int32_t c = 0; c < GetChildCount(); ++c)
        {
            const node* child = GetChild(c);
            const std::int32_t entry = MapEntry(m, c);
            if (child == nullptr || !IsStateChild(child) || entry < 0)
                continue;
            Log(__FILE__, __LINE__, LogNote, "state_machine(%s): output %d is %s's output %d (%s)\n",
                NameOrUnnamed(GetName()), m, NameOrUnnamed(child->GetName()), entry,
                NameOrUnnamed(child->GetOutputName(entry)));
        }
}

void state_machine::RestartClockAt(std::int32_t output, float t)
{
    if (output != 0)
        return;
    if (node* start = GetChild(GetStartState()))
        SetCurrentState(t, start);
}

bool state_machine::BindCharacter(character_instance* instance)
{
    const bool bound = container::BindCharacter(instance);
    for (std::int32_t c = 0; c < GetChildCount(); ++c)
        GetChild(c)->RefreshLinks();
    return bound;
}

bool state_machine::ChildLoopedWithin(node* child, std::int32_t output, float t, float dt)
{
    return child != nullptr && child == m_current && child->LoopedWithin(output, t, dt);
}

void state_machine::ChildTransitionRemoving(node*, transition* removed)
{
    if (removed != nullptr && removed == m_current)
        SetCurrentState(0.0f, removed->EndNode());
}

bool state_machine::WriteRuntimeState(runtime_state_writer* writer)
{
    const std::int32_t hasCurrent = m_current != nullptr ? 1 : 0;
    if (!writer->Write(writer, StateMachineStateWordSize, &hasCurrent))
        return false;
    const std::uint32_t uid = m_current != nullptr ? m_current->UID() : 0;
    return hasCurrent == 0 || writer->Write(writer, StateMachineStateWordSize, &uid);
}

// Saved bytes come from outside: a UID naming anything but a child of this machine or a transition that
// starts at one (another machine's node, a conditional) would be sampled and stepped from here as this
// machine's current object. Such a state is refused and leaves nothing current; a UID that names no object
// at all restores none.
bool state_machine::ReadRuntimeState(runtime_state_reader* reader, std::int32_t* offset)
{
    std::int32_t hasCurrent = 0;
    if (reader->Read(reader, *offset, StateMachineStateWordSize, &hasCurrent) != StateMachineStateWordSize)
        return false;
    *offset += StateMachineStateWordSize;
    if (hasCurrent == 0)
    {
        m_current = nullptr;
        return true;
    }
    std::uint32_t uid = 0;
    if (reader->Read(reader, *offset, StateMachineStateWordSize, &uid) != StateMachineStateWordSize)
        return false;
    *offset += StateMachineStateWordSize;
    tokenized* found = ContextOrDefault().FindByUID(uid);
    node* asNode = found != nullptr ? found->AsNode() : nullptr;
    transition* asTransition = found != nullptr ? found->AsTransition() : nullptr;
    const bool ours = (asNode != nullptr && IndexOfChild(asNode) >= 0) ||
                      (asTransition != nullptr && IndexOfChild(asTransition->StartNode()) >= 0);
    m_current = ours ? found : nullptr;
    return ours || found == nullptr;
}

void state_machine::SizeOutputGuards()
{
    const std::int32_t needed = GetNumOutputs();
    if (needed <= m_busyCapacity || m_answering > 0)
        return;
    auto* flags = static_cast<bool*>(Allocate(__FILE__, __LINE__, ClampedCount(needed) * sizeof(bool)));
    if (flags == nullptr)
        return;
    std::fill(flags, flags + needed, false);
    Free(__FILE__, __LINE__, m_busyOutputs);
    m_busyOutputs = flags;
    m_busyCapacity = needed;
}

template <typename Answer, typename Query>
Answer state_machine::Guarded(std::int32_t output, Answer none, Query query)
{
    if (output < 0 || output >= GetNumOutputs())
        return none;
    SizeOutputGuards();
    if (output >= m_busyCapacity)
        return none;
    query_guard guard(m_busyOutputs[output]);
    if (!guard.Entered())
        return none;
    ++m_answering;
    Answer answer = query();
    --m_answering;
    return answer;
}

bool state_machine::CurrentStateOutput(std::int32_t output, node** state, std::int32_t* stateOutput) const
{
    *state = CurrentState();
    if (*state == nullptr)
        return false;
    *stateOutput = output == 0 ? 0 : (*state)->OutputWithExternalNumber(ExternalOutputNumber(output));
    return *stateOutput >= 0 && *stateOutput < (*state)->GetNumOutputs();
}

node* state_machine::LinkedToInside(std::int32_t output, std::int32_t* linkedOutput) const
{
    std::int32_t input = -1;
    if (!const_cast<state_machine*>(this)->GetOutputForwardEdge(output, &input))
        return nullptr;
    return GetInputLink(input, linkedOutput);
}

node* state_machine::SourceOf(std::int32_t output, std::int32_t* sourceOutput, transition** running) const
{
    *running = nullptr;
    if (!IsOutputExternal(output))
        return LinkedToInside(output, sourceOutput);
    *running = CurrentTransition();
    node* state = nullptr;
    return *running == nullptr && CurrentStateOutput(output, &state, sourceOutput) ? state : nullptr;
}

float state_machine::ScalarAt(std::int32_t output, float t)
{
    return Guarded(output, 0.0f, [&]() {
        std::int32_t sourceOutput = 0;
        transition* running = nullptr;
        node* source = SourceOf(output, &sourceOutput, &running);
        if (running != nullptr)
            return running->ScalarAt(ExternalOutputNumber(output), t);
        return source != nullptr ? source->ScalarAt(sourceOutput, t) : 0.0f;
    });
}

gr2_local_pose* state_machine::PoseAt(std::int32_t output, float t, float allowedError, gr2_pose_cache* cache)
{
    return Guarded(output, static_cast<gr2_local_pose*>(nullptr), [&]() -> gr2_local_pose* {
        if (transition* move = CurrentTransition())
            return move->SamplePose(t, allowedError, cache);
        node* state = nullptr;
        std::int32_t stateOutput = 0;
        if (!CurrentStateOutput(output, &state, &stateOutput))
            return nullptr;
        return state->PoseAt(stateOutput, t, allowedError, cache);
    });
}

bool state_machine::RootMotionOver(std::int32_t output, float t, float dt, float* translation, float* rotation, bool flag)
{
    return Guarded(output, false, [&]() {
        if (transition* move = CurrentTransition())
            return move->RootMotionOver(t, dt, translation, rotation, flag);
        node* state = nullptr;
        std::int32_t stateOutput = 0;
        if (CurrentStateOutput(output, &state, &stateOutput))
            return state->RootMotionOver(stateOutput, t, dt, translation, rotation, flag);
        return m_current == nullptr && node::RootMotionOver(output, t, dt, translation, rotation, flag);
    });
}

bool state_machine::SampleEventOutput(std::int32_t output, float t, float dt, event* buffer, std::int32_t capacity,
                                      std::int32_t* count)
{
    if (buffer == nullptr || capacity < 0 || count == nullptr)
        return false;
    return Guarded(output, false, [&]() {
        std::int32_t sourceOutput = 0;
        transition* running = nullptr;
        node* source = SourceOf(output, &sourceOutput, &running);
        if (running != nullptr)
            return running->SampleEventOutput(ExternalOutputNumber(output), t, dt, buffer, capacity, count);
        return source != nullptr && source->SampleEventOutput(sourceOutput, t, dt, buffer, capacity, count);
    });
}

bool state_machine::FindEventTimes(std::int32_t output, float t, const char* name, float* previous, float* next)
{
    return Guarded(output, false, [&]() {
        std::int32_t sourceOutput = 0;
        transition* running = nullptr;
        node* source = SourceOf(output, &sourceOutput, &running);
        if (running != nullptr)
            return running->FindEventTimes(ExternalOutputNumber(output), t, name, previous, next);
        return source != nullptr && source->FindEventTimes(sourceOutput, t, name, previous, next);
    });
}

// Outside outputs collect from every state child, each event text once.
bool state_machine::GetAllEvents(std::int32_t output, event* buffer, std::int32_t capacity, std::int32_t* count)
{
    // Refused before any child is asked: the collection writes through the count and at offsets into the
    // buffer, and with a negative capacity the space left for a child would be negative, so a bad argument
    // would be written through (or a child handed it) only once a state child has events.
    if (buffer == nullptr || capacity < 0 || count == nullptr)
        return false;
    return Guarded(output, false, [&]() {
        if (!IsOutputExternal(output))
        {
            std::int32_t sourceOutput = 0;
            node* source = LinkedToInside(output, &sourceOutput);
            return source != nullptr && source->GetAllEvents(sourceOutput, buffer, capacity, count);
        }
        const std::int32_t number = ExternalOutputNumber(output);
        std::int32_t kept = 0;
        for (std::int32_t c = 0; c < GetChildCount(); ++c)
        {
            node* child = GetChild(c);
            const std::int32_t childOutput = child->OutputWithExternalNumber(number);
            if (!IsStateChild(child) || childOutput < 0)
                continue;
            std::int32_t added = 0;
            if (!child->GetAllEvents(childOutput, buffer + kept, capacity - kept, &added))
                return false;
            kept = RemoveRepeatedEventTexts(buffer, kept + added);
        }
        *count = kept;
        return true;
    });
}
} // namespace stategraph
