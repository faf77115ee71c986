#include "stategraph/nodes/AnimSource.h"

#include "animation/api/Gr2AnimationApi.h"
#include "animation/api/Gr2PoseApi.h"
#include "animation/api/Gr2SamplingApi.h"
#include "animation/binding/AnimationBinding.h"
#include "animation/records/AnimationRecords.h"
#include "animation/records/FileRootLists.h"
#include "animation/records/ModelRecords.h"
#include "animation/sampling/SampleContext.h"
#include "stategraph/character/CharacterInfoType.h"
#include "stategraph/character/CharacterInstance.h"
#include "stategraph/character/EntryPointChecks.h"
#include "stategraph/character/FileListCount.h"
#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/EdgeArrays.h"
#include "stategraph/nodes/EventDeduplication.h"
#include "stategraph/nodes/NodeEvent.h"
#include "stategraph/nodes/NodeVisitor.h"
#include "stategraph/nodes/RuntimeStateStream.h"
#include "stategraph/nodes/TextTrackEvents.h"
#include "stategraph/runtime/StateGraphLog.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/tokens/KindPartRecords.h"
#include "stategraph/tokens/TokenRecords.h"

#include <algorithm>

namespace stategraph
{
namespace
{
// The name this node's memory requests and log lines carry.
constexpr const char* AnimSourceFile = anim_source::SourceFile;
constexpr const char* PartName = "anim_sourceToken";
constexpr const char* FreshOutputName = "Animation";
constexpr const char* LoopedEventText = "Looped";
constexpr std::int32_t VisitorEntryAnimSource = 21;
constexpr std::int32_t PoseOutput = 0;
constexpr std::int32_t AnimSourceStateWordSize = 4;
constexpr float DefaultSpeed = 1.0f;
// What OutputDuration answers without an animation to measure, and without a slot to play.
constexpr float UnknownDuration = 1.0f;
constexpr float NoDuration = -1.0f;

factory_entry s_animSourceFactoryEntry = MakeFactoryEntry<anim_source>();
FactoryRegistration s_animSourceFactory(s_animSourceFactoryEntry);

// The animation an `animation_spec` record names in its source file: null when the record has no file or the file no animation
// list; outOfRange tells an index outside the list.
const animation* SpecifiedAnimation(const animation_spec& animationSpec, bool& outOfRange)
{
    outOfRange = false;
    const void* fileInfo = animationSpec.SourceReference != nullptr ? animationSpec.SourceReference->SourceInfo : nullptr;
    if (fileInfo == nullptr)
        return nullptr;
    const FileRootList animations = GetFileRootList(fileInfo, "Animations");
    if (animationSpec.AnimationIndex < 0 || animationSpec.AnimationIndex >= animations.count)
    {
        outOfRange = true;
        return nullptr;
    }
    return static_cast<const animation*>(animations.At(animationSpec.AnimationIndex));
}

template <typename Entry>
Entry* CopyEntries(const Entry* entries, std::int32_t fileCount, std::int32_t count)
{
    if (count <= 0)
        return nullptr;
    auto* copy = static_cast<Entry*>(Allocate(AnimSourceFile, __LINE__, sizeof(Entry) * static_cast<std::size_t>(count)));
    if (copy == nullptr)
        return nullptr;
    for (std::int32_t i = 0; i < count; ++i)
    {
        copy[i] = i < FileListCount(fileCount, entries) ? entries[i] : Entry{};
        copy[i].TrackName = DuplicateText(AnimSourceFile, __LINE__, copy[i].TrackName);
    }
    return copy;
}

template <typename Entry>
void FreeEntries(Entry* entries, std::int32_t count)
{
    for (std::int32_t i = 0; i < FileListCount(count, entries); ++i)
        Free(AnimSourceFile, __LINE__, const_cast<char*>(entries[i].TrackName));
    Free(AnimSourceFile, __LINE__, entries);
}

// Appends an entry to an array of the node's own part (its count goes up by one).
template <typename Entry>
bool AppendEntry(Entry*& entries, std::int32_t count, const Entry& entry)
{
    if (!GrowArrayByOne(AnimSourceFile, __LINE__, entries, count))
        return false;
    entries[count] = entry;
    return true;
}

// Removes an entry of an array of the node's own part (its count goes down by one); false when there is none.
template <typename Entry>
bool RemoveEntry(Entry* entries, std::int32_t count, std::int32_t index)
{
    if (index >= count)
        return false;
    Free(AnimSourceFile, __LINE__, const_cast<char*>(entries[index].TrackName));
    RemoveArrayElement(entries, count, index);
    return true;
}

bool HasText(const char* text)
{
    return text != nullptr && text[0] != '\0';
}
} // namespace

anim_source::anim_source(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken)
    : node(context, tokenType, tokenObject, ownsToken),
      m_part(static_cast<anim_source_part*>(FindTokenPart(PartName))),
      m_partCopied(ownsToken)
{
    const std::int32_t extra = ExtraOutputCount();
    if (extra > 0)
        m_outputs = static_cast<output_binding*>(Allocate(AnimSourceFile, __LINE__, sizeof(output_binding) * static_cast<std::size_t>(extra)));
    m_outputCount = m_outputs != nullptr ? extra : 0;
    for (std::int32_t i = 0; i < m_outputCount; ++i)
        m_outputs[i] = output_binding{};
    if (ownsToken && m_part != nullptr)
        AppendOutputEdge(PoseEdge, FreshOutputName);
}

anim_source::~anim_source()
{
    ReleaseBinding();
    Free(AnimSourceFile, __LINE__, m_outputs);
    FreeOwnPart();
}

void anim_source::FreeOwnPart()
{
    if (!m_partCopied || m_part == nullptr)
        return;
    FreeEntries(m_part->EventEdges, m_part->EventEdgeCount);
    FreeEntries(m_part->ScalarEdges, m_part->ScalarEdgeCount);
    Free(AnimSourceFile, __LINE__, m_part);
    m_part = nullptr;
}

bool anim_source::FillDefaultToken(void* token, const kind_description& kind)
{
    auto* parts = static_cast<kind_token*>(token);
    if (!node::FillDefaultNodePart(static_cast<node_token*>(parts->BasePart), kind.Name))
        return false;
    static_cast<anim_source_part*>(parts->KindPart)->Speed = DefaultSpeed;
    return true;
}

const char* anim_source::GetTypeName() const
{
    return KindName;
}

void anim_source::AcceptVisitor(node_visitor& visitor)
{
    visitor.Visit(VisitorEntryAnimSource, *this);
}

void anim_source::EnsureOwnToken()
{
    if (TokenCopied())
        return;
    node::EnsureOwnToken();
    if (m_partCopied || m_part == nullptr)
        return;
    m_partCopied = true;
    // The copy holds one entry of each kind per extra output, whatever a damaged file stored: each extra
    // output finds its edges by its index in these lists, and adding or removing an output adds or
    // removes one entry of each, so the lists must match the outputs one for one. A shorter stored list
    // would be read past its end, a longer one would shift every later output's edges.
    const std::int32_t extra = ExtraOutputCount();
    auto* part = static_cast<anim_source_part*>(Allocate(AnimSourceFile, __LINE__, sizeof(anim_source_part)));
    *part = *m_part;
    part->EventEdges = CopyEntries(m_part->EventEdges, m_part->EventEdgeCount, extra);
    part->EventEdgeCount = part->EventEdges != nullptr ? extra : 0;
    part->ScalarEdges = CopyEntries(m_part->ScalarEdges, m_part->ScalarEdgeCount, extra);
    part->ScalarEdgeCount = part->ScalarEdges != nullptr ? extra : 0;
    m_part = part;
}

bool anim_source::WriteRuntimeState(runtime_state_writer* writer)
{
    return node::WriteRuntimeState(writer) && writer->Write(writer, AnimSourceStateWordSize, &m_clockOffset);
}

bool anim_source::ReadRuntimeState(runtime_state_reader* reader, std::int32_t* offset)
{
    if (!node::ReadRuntimeState(reader, offset))
        return false;
    float clockOffset = 0.0f;
    if (reader->Read(reader, *offset, AnimSourceStateWordSize, &clockOffset) != AnimSourceStateWordSize)
        return false;
    *offset += AnimSourceStateWordSize;
    m_clockOffset = clockOffset;
    return true;
}

source_clock anim_source::Clock() const
{
    return source_clock{m_part->Speed, m_clockOffset, m_part->ClampedLooping != 0};
}

void anim_source::SetSpeed(float speed)
{
    EnsureOwnToken();
    if (m_part != nullptr)
        m_part->Speed = speed;
}

float anim_source::Duration() const
{
    return m_animation->Duration;
}

std::int32_t anim_source::ExtraOutputCount() const
{
    return std::max(GetNumOutputs() - 1, 0);
}

anim_source::output_binding* anim_source::ExtraOutput(std::int32_t output) const
{
    return output >= 1 && output < GetNumOutputs() && output - 1 < m_outputCount ? m_outputs + (output - 1) : nullptr;
}

const anim_source_event_edge* anim_source::EventEntry(std::int32_t output) const
{
    const std::int32_t index = output - 1;
    if (m_part == nullptr || index < 0 || index >= FileListCount(m_part->EventEdgeCount, m_part->EventEdges))
        return nullptr;
    return m_part->EventEdges + index;
}

const anim_source_scalar_edge* anim_source::ScalarEntry(std::int32_t output) const
{
    const std::int32_t index = output - 1;
    if (m_part == nullptr || index < 0 || index >= FileListCount(m_part->ScalarEdgeCount, m_part->ScalarEdges))
        return nullptr;
    return m_part->ScalarEdges + index;
}

bool anim_source::BindCharacter(character_instance* instance)
{
    // A binding holds a counted reference made for the model of the instance bound before: a rebind lets
    // it go first, since kept beside the new instance it would play another model's track group into this
    // instance's poses, and overwritten by the new binding it would never be released.
    ReleaseBinding();
    const bool based = node::BindCharacter(instance);
    // An instance without a character info has no animation sets to play from.
    if (m_part == nullptr || m_part->AnimationSlot == nullptr || instance == nullptr || instance->Info == nullptr)
        return based;
    const animation_spec* animationSpec = GetSpecForCharacterSlot(instance, m_part->AnimationSlot);
    if (animationSpec == nullptr)
        return based;
    bool outOfRange = false;
    const animation* clip = SpecifiedAnimation(*animationSpec, outOfRange);
    if (outOfRange)
    {
        Log(AnimSourceFile, __LINE__, LogError, "Out of range animation index in stategraph_anim_source");
        return false;
    }
    if (clip == nullptr)
        return based;
    if (HasText(animationSpec->ExpectedName) && !Gr2Api::NamesEqualIgnoringAsciiCase(animationSpec->ExpectedName, clip->Name))
    {
        Log(AnimSourceFile, __LINE__, LogError, "Found incorrect name in BindCharacter\n");
        Log(AnimSourceFile, __LINE__, LogError, "  expected ('%s', found '%s')\n", animationSpec->ExpectedName,
            clip->Name != nullptr ? clip->Name : "");
        return false;
    }
    const model* character = StateGraphInstanceSourceModel(instance);
    std::int32_t groupIndex = 0;
    if (character == nullptr || GetNumOutputs() == 0 ||
        !Gr2Api::FindTrackGroupByName(clip, character->Name, &groupIndex))
        return based;
    animation_binding_key key;
    Gr2Api::InitAnimationBindingKey(&key, clip, groupIndex);
    key.Model = character;
    animation_binding* binding = Gr2Api::AcquireAnimationBinding(&key);
    if (binding == nullptr)
        return based;
    const track_group& group = *Gr2Api::GetAnimationBindingTrackGroup(binding);
    m_played = controlled_animation{binding, Gr2Api::GetTrackGroupAccumulationMode(&group), nullptr, nullptr, nullptr};
    m_animation = clip;
    BindExtraOutputs(group);
    return based;
}

void anim_source::BindExtraOutputs(const track_group& group)
{
    for (std::int32_t output = 1; output < GetNumOutputs() && output <= m_outputCount; ++output)
    {
        output_binding& bound = *ExtraOutput(output);
        std::int32_t index = -1;
        const anim_source_event_edge* events = EventEntry(output);
        if (events != nullptr && HasText(events->TrackName) &&
            Gr2Api::FindTextTrackByName(&group, events->TrackName, &index))
            bound.Text = group.TextTracks + index;
        const anim_source_scalar_edge* scalars = ScalarEntry(output);
        if (scalars != nullptr && HasText(scalars->TrackName) &&
            Gr2Api::FindVectorTrack(&group, scalars->TrackName, scalars->TrackKey, &index))
            bound.Curve = &group.VectorTracks[index].ValueCurve;
    }
}

void anim_source::ReleaseBinding()
{
    if (m_played.Binding != nullptr)
        Gr2Api::ReleaseAnimationBinding(m_played.Binding);
    m_played = controlled_animation{};
    m_animation = nullptr;
    for (std::int32_t i = 0; i < m_outputCount; ++i)
        m_outputs[i].Text = nullptr, m_outputs[i].Curve = nullptr;
}

void anim_source::UnbindCharacter()
{
    node::UnbindCharacter();
    ReleaseBinding();
}

float anim_source::OutputDuration(std::int32_t)
{
    if (m_part == nullptr || m_part->AnimationSlot == nullptr)
        return NoDuration;
    if (GetInstance() == nullptr)
        return UnknownDuration;
    const animation_spec* animationSpec = GetSpecForCharacterSlot(GetInstance(), m_part->AnimationSlot);
    if (animationSpec == nullptr)
        return NoDuration;
    bool outOfRange = false;
    const animation* clip = SpecifiedAnimation(*animationSpec, outOfRange);
    return clip != nullptr ? clip->Duration : UnknownDuration;
}

bool anim_source::CycleBounds(std::int32_t, float t, float* start, float* end)
{
    const float duration = Bound() ? Duration() : 0.0f;
    // Without a length or a running clock there are no cycles.
    if (!(duration > 0.0f) || m_part->Speed == 0.0f || start == nullptr || end == nullptr)
        return false;
    const float phase = PhaseAt(Clock(), t, duration);
    *start = t - phase / m_part->Speed;
    *end = t + std::clamp(duration - phase, 0.0f, duration) / m_part->Speed;
    return true;
}

gr2_local_pose* anim_source::PoseAt(std::int32_t, float t, float allowedError, gr2_pose_cache* cache)
{
    const model* character = GetInstance() != nullptr ? StateGraphInstanceSourceModel(GetInstance()) : nullptr;
    // A model without a skeleton (a damaged file) has no bones to pose: asking for its bone count would
    // read through null.
    if (!Bound() || character == nullptr || character->Skeleton == nullptr)
        return nullptr;
    const skeleton& rig = *character->Skeleton;
    gr2_local_pose* pose = Gr2Api::AcquireCachedLocalPose(cache, rig.BoneCount);
    if (pose == nullptr)
        return nullptr;
    const float duration = Duration();
    const float clock = std::max(0.0f, std::min(PhaseAt(Clock(), t, duration), duration));
    const std::int32_t loops = m_part->ClampedLooping == 0 ? 1 : 0;
    sample_context context{clock, duration, loops, loops, 0};
    Gr2Api::SetContextFrameIndex(&context, clock, duration, m_animation->TimeStep);
    Gr2Api::BeginLocalPoseAccumulation(pose, 0, rig.BoneCount, nullptr);
    const std::int32_t lodBones = Gr2Api::GetBoneCountForLOD(&rig, allowedError);
    Gr2Api::AccumulateBindingIntoPose(&m_played, &context, 1.0f, &rig, 0, lodBones, pose, allowedError, nullptr);
    Gr2Api::EndLocalPoseAccumulationLOD(pose, 0, rig.BoneCount, 0, lodBones, &rig, allowedError, nullptr);
    return pose;
}

bool anim_source::RootMotionOver(std::int32_t, float t, float dt, float* translation, float* rotation, bool)
{
    if (!(dt >= 0.0f) || translation == nullptr || rotation == nullptr)
        return false;
    std::fill(translation, translation + 3, 0.0f);
    std::fill(rotation, rotation + 3, 0.0f);
    if (!Bound() || m_played.AccumulationMode == RootMotionMode::None)
        return true;
    const animation_binding& binding = *m_played.Binding;
    // The root motion comes from the first bound track: a binding without tracks, or whose root bone has no
    // track in the animation, has none to give, and asking would read past the tracks or through null.
    if (binding.BoundTrackCount == 0 || binding.BoundTracks[0].Track == nullptr)
        return true;
    const float duration = Duration();
    const float a = ClampedLocalTime(Clock(), t, duration);
    const float b = ClampedLocalTime(Clock(), t - dt, duration);
    float totalWeight = 0.0f;
    const bound_track& root = binding.BoundTracks[0];
    Gr2Api::AccumulateTrackGroupMotion(&m_played, std::min(a, b), std::max(a, b), duration, 1.0f, a < b, &root,
                                       root.Track, &totalWeight, translation, rotation);
    return true;
}

float anim_source::ScalarAt(std::int32_t output, float t)
{
    const output_binding* bound = ExtraOutput(output);
    if (bound == nullptr)
        return 0.0f;
    if (bound->Curve == nullptr || !Bound())
        return bound->Fallback;
    const float duration = Duration();
    const bool loops = m_part->ClampedLooping == 0;
    const float defaultValue = 0.0f;
    float value = defaultValue;
    Gr2Api::SampleBSpline(1, false, loops, bound->Curve, loops, duration, PhaseAt(Clock(), t, duration), &value,
                          &defaultValue);
    return value;
}

bool anim_source::SampleEventOutput(std::int32_t output, float t, float dt, event* buffer, std::int32_t capacity,
                                    std::int32_t* count)
{
    constexpr const char* Function = "stategraph::anim_source::SampleEventOutput";
    // A null buffer or count would be written through: they are refused as well, with the texts the event
    // source and the event nodes log for them.
    if (Fails(output >= 0 && output < GetNumOutputs(), "GS_InRange(OutputIdx, GetNumOutputs()) was false in %s\n", Function,
              AnimSourceFile) ||
        Fails(GetOutputType(output) == EventEdge, "GetOutputType(OutputIdx) == EventEdge was false in %s\n", Function,
              AnimSourceFile) ||
        Fails(dt >= 0.0f, "DeltaT >= 0 was false in %s\n", Function, AnimSourceFile) ||
        Fails(buffer != nullptr, "EventBuffer is NULL in %s\n", Function, AnimSourceFile) ||
        Fails(count != nullptr, "NumEvents is NULL in %s\n", Function, AnimSourceFile))
        return false;
    *count = 0;
    const anim_source_event_edge* entry = EventEntry(output);
    if (entry != nullptr && entry->UseAnimEvents != 0)
    {
        if (!LoopedWithin(output, t, dt))
            return true;
        if (capacity <= 0)
            return false;
        buffer[0] = event{t, LoopedEventText};
        *count = 1;
        return true;
    }
    const output_binding* bound = ExtraOutput(output);
    if (bound == nullptr || bound->Text == nullptr || !Bound())
        return true;
    return TextTrackEventsWithin(*bound->Text, Clock(), t, dt, Duration(), buffer, capacity, *count);
}

bool anim_source::GetAllEvents(std::int32_t output, event* buffer, std::int32_t capacity, std::int32_t* count)
{
    // Every answer writes the count, so without one there is no answer to give. A missing buffer has no
    // room whatever capacity comes with it: an output without events still answers none, one with events
    // cannot be listed rather than be written through null.
    if (count == nullptr)
        return false;
    if (buffer == nullptr)
        capacity = 0;
    *count = 0;
    const anim_source_event_edge* entry = EventEntry(output);
    if (entry != nullptr && entry->UseAnimEvents != 0)
    {
        if (capacity <= 0)
            return false;
        buffer[0] = event{0.0f, LoopedEventText};
        *count = 1;
        return true;
    }
    const output_binding* bound = ExtraOutput(output);
    if (bound == nullptr || bound->Text == nullptr)
        return true;
    const std::int32_t entries = FileListCount(bound->Text->EntryCount, bound->Text->Entries);
    if (capacity < entries)
        return false;
    for (std::int32_t i = 0; i < entries; ++i)
        buffer[i] = event{bound->Text->Entries[i].TimeStamp, bound->Text->Entries[i].Text};
    *count = RemoveRepeatedEventTexts(buffer, entries);
    return true;
}

bool anim_source::FindEventTimes(std::int32_t output, float t, const char* name, float* previous, float* next)
{
    const anim_source_event_edge* entry = EventEntry(output);
    const output_binding* bound = ExtraOutput(output);
    // Both times are written through the caller's pointers: without either there is nowhere to put them.
    if (entry == nullptr || entry->UseAnimEvents != 0 || bound == nullptr || bound->Text == nullptr || !Bound() ||
        previous == nullptr || next == nullptr)
        return false;
    return FindTextTrackEventTimes(*bound->Text, Clock(), t, Duration(), name, *previous, *next);
}

bool anim_source::LoopedWithin(std::int32_t, float t, float dt)
{
    return Bound() && stategraph::LoopedWithin(Clock(), t, dt, Duration());
}

void anim_source::RestartClockAt(std::int32_t, float t)
{
    if (Bound())
        m_clockOffset = -t * m_part->Speed;
}

void anim_source::AlignClock(std::int32_t, float t, float referencePrevious, float referenceNext, float ownPrevious,
                             float ownNext)
{
    // A reference cycle without length gives no fraction to align to.
    if (!Bound() || referenceNext == referencePrevious)
        return;
    const float fraction = (t - referencePrevious) / (referenceNext - referencePrevious);
    const float target = ownPrevious + fraction * (ownNext - ownPrevious);
    m_clockOffset -= (t - target) * m_part->Speed;
}

void anim_source::ForgetAnimationSlot(const animation_slot* slot)
{
    if (m_part == nullptr || slot == nullptr || slot != m_part->AnimationSlot)
        return;
    EnsureOwnToken();
    m_part->AnimationSlot = nullptr;
}

std::int32_t anim_source::AppendOutputEdge(std::int32_t edgeType, const char* name)
{
    const std::int32_t index = node::AppendOutputEdge(edgeType, name);
    if (index < 0 || m_part == nullptr)
        return index;
    if (index == PoseOutput)
    {
        m_part->AnimationSlot = nullptr;
        m_part->ClampedLooping = 0;
        m_part->Speed = DefaultSpeed;
        return index;
    }
    const std::int32_t extra = index - 1;
    anim_source_event_edge* events = m_part->EventEdges;
    anim_source_scalar_edge* scalars = m_part->ScalarEdges;
    if (AppendEntry(events, m_part->EventEdgeCount, anim_source_event_edge{0, nullptr}))
        m_part->EventEdgeCount = m_part->EventEdgeCount + 1;
    if (AppendEntry(scalars, m_part->ScalarEdgeCount, anim_source_scalar_edge{nullptr, 0}))
        m_part->ScalarEdgeCount = m_part->ScalarEdgeCount + 1;
    m_part->EventEdges = events;
    m_part->ScalarEdges = scalars;
    // Runtime entries stay in step with the outputs (an output whose entry could not be had reads nothing).
    if (m_outputCount == extra && GrowArrayByOne(AnimSourceFile, __LINE__, m_outputs, m_outputCount))
        m_outputs[m_outputCount++] = output_binding{};
    return index;
}

bool anim_source::DeleteOutputEdge(std::int32_t index)
{
    if (index < 1 || index >= GetNumOutputs() || m_part == nullptr)
        return false;
    EnsureOwnToken();
    const std::int32_t extra = index - 1;
    if (RemoveEntry(m_part->EventEdges, m_part->EventEdgeCount, extra))
        m_part->EventEdgeCount = m_part->EventEdgeCount - 1;
    if (RemoveEntry(m_part->ScalarEdges, m_part->ScalarEdgeCount, extra))
        m_part->ScalarEdgeCount = m_part->ScalarEdgeCount - 1;
    if (extra < m_outputCount)
    {
        RemoveArrayElement(m_outputs, m_outputCount, extra);
        --m_outputCount;
    }
    return node::DeleteOutputEdge(index);
}
} // namespace stategraph
