#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "animation/controlled/ControlledAnimation.h"
#include "stategraph/nodes/Node.h"
#include "stategraph/nodes/SourceClock.h"

#include <cstdint>

namespace anim
{
struct animation;
class curve2;
struct text_track;
struct track_group;
} // namespace anim

namespace stategraph
{
struct kind_description;
struct anim_source_part;
struct anim_source_event_edge;
struct anim_source_scalar_edge;

// The leaf of a state graph: plays the animation of one slot of the character's animation set on its own
// clock (SourceClock.h, local time t * Speed + offset). Output 0 is the pose; every further output k reads
// entry k - 1 of the token's event edges (a text track, or "Looped" when the clip wraps) or scalar edges
// (a vector track's curve), whichever its edge type asks for.
//
// Binding to a character instance picks the slot's animation from the set's source file and the track
// group named like the instance's model; an animation index outside the file or an animation of another
// name than the set expects fails the bind (logged). A missing slot, file or track group is no failure:
// the node stays unbound and then answers no pose, no root motion, its fallback scalars and no events.
//
//   anim_source* walk = object->AsAnimSource();
//   walk->BindCharacter(instance);
//   gr2_local_pose* pose = walk->PoseAt(0, t, allowedError, cache);
class anim_source : public node
{
public:
    static constexpr const char* KindName = "anim_source";
    static constexpr const char* SourceFile = "stategraph_anim_source";
    // A fresh token: the node's default part and Speed 1.
    static bool FillDefaultToken(void* token, const kind_description& kind);

    anim_source(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);
    ~anim_source() override;

    const char* GetTypeName() const override;
    anim_source* AsAnimSource() override { return this; }
    void AcceptVisitor(node_visitor& visitor) override;
    void EnsureOwnToken() override;
    // The clock offset after the base state.
    bool WriteRuntimeState(runtime_state_writer* writer) override;
    bool ReadRuntimeState(runtime_state_reader* reader, std::int32_t* offset) override;

    bool BindCharacter(character_instance* instance) override;
    void UnbindCharacter() override;
    float OutputDuration(std::int32_t output) override;
    bool CycleBounds(std::int32_t output, float t, float* start, float* end) override;
    gr2_local_pose* PoseAt(std::int32_t output, float t, float allowedError, gr2_pose_cache* cache) override;
    bool RootMotionOver(std::int32_t output, float t, float dt, float* translation, float* rotation, bool flag) override;
    float ScalarAt(std::int32_t output, float t) override;
    bool SampleEventOutput(std::int32_t output, float t, float dt, event* buffer, std::int32_t capacity,
                           std::int32_t* count) override;
    bool GetAllEvents(std::int32_t output, event* buffer, std::int32_t capacity, std::int32_t* count) override;
    bool FindEventTimes(std::int32_t output, float t, const char* name, float* previous, float* next) override;
    bool LoopedWithin(std::int32_t output, float t, float dt) override;
    void RestartClockAt(std::int32_t output, float t) override;
    void AlignClock(std::int32_t output, float t, float referencePrevious, float referenceNext, float ownPrevious,
                    float ownNext) override;
    void ForgetAnimationSlot(const animation_slot* slot) override;
    // Output 0 resets the slot, looping and speed; later outputs get empty edge entries.
    std::int32_t AppendOutputEdge(std::int32_t edgeType, const char* name) override;
    // Only outputs from 1 on can be removed.
    bool DeleteOutputEdge(std::int32_t index) override;

    const anim_source_part& Part() const { return *m_part; }
    // The bound animation (null while unbound) and the root-motion mode of its track group.
    const animation* BoundAnimation() const { return m_animation; }
    std::int32_t RootMotionMode() const { return m_played.AccumulationMode; }
    float ClockOffset() const { return m_clockOffset; }
    source_clock Clock() const;
    // Local seconds per second of the graph's clock; the token becomes the node's own first.
    void SetSpeed(float speed);

private:
    // What an extra output reads once bound.
    struct output_binding
    {
        const text_track* Text;
        const curve2* Curve;
        float Fallback;
    };

    bool Bound() const { return m_played.Binding != nullptr; }
    float Duration() const;
    std::int32_t ExtraOutputCount() const;
    // The runtime entry of an extra output; null for output 0 and outside the outputs.
    output_binding* ExtraOutput(std::int32_t output) const;
    const anim_source_event_edge* EventEntry(std::int32_t output) const;
    const anim_source_scalar_edge* ScalarEntry(std::int32_t output) const;
    void BindExtraOutputs(const track_group& group);
    void ReleaseBinding();
    void FreeOwnPart();

    anim_source_part* m_part;
    // The kind part is the node's own (freed with it).
    bool m_partCopied;
    // One per extra output (fewer only when memory ran out).
    output_binding* m_outputs = nullptr;
    std::int32_t m_outputCount = 0;
    const animation* m_animation = nullptr;
    controlled_animation m_played{};
    float m_clockOffset = 0.0f;
};
} // namespace stategraph
