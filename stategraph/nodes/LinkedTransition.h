#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/KindPart.h"
#include "stategraph/nodes/Transition.h"
#include "stategraph/tokens/TokenRecords.h"

#include <cstdint>

// What every transition kind shares: the token's transition part (name, start and end node, Duration,
// conditionals and clock syncs), the live objects it names, and the fade. Once fired the transition
// fades for Duration seconds with the weight w = 1 - remaining / Duration (clamped to [0, 1]; 1 without a
// duration): poses, root motion and scalars of the start node's outputs are mixed into the end node's by
// w, events come from the start node up to w = 0.5 and from the end node after. Starting the fade
// restarts the end node's clock and aligns clocks as the syncs ask, at the middle of the fade: by a named
// event's times, or else by the two nodes' cycles. A kind decides when it fires (ShouldTrigger) from the
// conditionals check, the start node's loops and the probability test offered here. The transition
// part is read in place until the first edit copies it.
//
//   if (move->ShouldTrigger(pass, automatic, t, dt)) move->StartFade(t);
//   gr2_local_pose* pose = move->SamplePose(t, allowedError, cache);

namespace stategraph
{
class linked_transition : public transition
{
public:
    static constexpr float DefaultDuration = 0.25f;
    // The source name the memory of what every transition kind shares goes under.
    static constexpr const char* SourceFile = "stategraph_transition";

    linked_transition(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);
    ~linked_transition() override;

    // "<unnamed>" without a name.
    const char* GetName() const override;
    bool SetName(const char* text) override;
    void EnsureOwnToken() override;
    // The active flag (4 bytes), then the remaining time (4 bytes).
    bool WriteRuntimeState(runtime_state_writer* writer) override;
    bool ReadRuntimeState(runtime_state_reader* reader, std::int32_t* offset) override;

    bool CaptureLinks() override;
    void StartFade(float t) override;
    void StopFade() override;
    void AdvanceFade(float dt) override;
    bool IsFading() const override { return m_active != 0; }

    gr2_local_pose* SamplePose(float t, float allowedError, gr2_pose_cache* cache) override;
    bool RootMotionOver(float t, float dt, float* translation, float* rotation, bool flag) override;
    float ScalarAt(std::int32_t output, float t) override;
    bool SampleEventOutput(std::int32_t output, float t, float dt, event* buffer, std::int32_t capacity,
                           std::int32_t* count) override;
    bool FindEventTimes(std::int32_t output, float t, const char* name, float* previous, float* next) override;

    void ForgetConditional(conditional* removed) override;
    void ForgetNode(node* removed) override;
    void NodeOutputRemoved(node* owner, std::int32_t index) override;

    node* StartNode() const override { return m_start; }
    node* EndNode() const override { return m_end; }
    float RemainingTime() const { return m_remaining; }
    // The transition part as the transition reads it (the file's, or its own copy after an edit).
    const transition_token& TransitionPart() const { return *m_part; }
    // The weight of the end node in the fade.
    float Weight() const;

    // Fills the transition part of a fresh token: no name, Duration 0.25.
    static bool FillDefaultTransitionPart(void* token);

protected:
    // The kind's own links after the common ones; false when the transition cannot work.
    virtual bool CaptureKindLinks() { return true; }
    // True without conditionals; else any one (or, with AndConditions, every one) holds at t.
    bool ConditionalsHold(float t) const;
    bool HasConditionals() const;
    // Whether the start node's first outside output looped within [t, t + dt].
    bool StartLoopedWithin(float t, float dt) const;
    // 1 passes, 0 fails, else a StateGraph random number in [0, 1) must not exceed it.
    static bool ProbabilityPasses(float probability);
    node* ResolveNode(const variant_reference& reference) const;

private:
    std::int32_t ConditionalCount() const;
    std::int32_t SyncCount() const;
    void ApplySyncs(float x);
    void ClearSyncSide(sync_entry& entry, bool referenceSide);
    void CopyPartData();
    void FreeOwnPartData();

    kind_part<transition_token> m_part;
    node* m_start = nullptr;
    node* m_end = nullptr;
    conditional** m_conditionals = nullptr;
    // Reference and synced node of each sync entry.
    node** m_syncNodes = nullptr;
    std::int32_t m_active = 0;
    float m_remaining = -1.0f;
};
} // namespace stategraph
