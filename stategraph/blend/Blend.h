#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/tokens/KindPartRecords.h"

#include <cstdint>

namespace stategraph
{
// Cross-fades two poses by a scalar: input 0 "Parameter" (the weight, clamped to [0, 1]), inputs 1
// "From" and 2 "To", output "Pose". Weight 0 samples only From, 1 only To. Phase-locked, two cycles of
// different length play in step as one cycle whose length moves with the weight (From's duration to To's);
// the phase carries on unbroken when the weight changes. The durations of the inputs are re-read when a
// link changes; the phase offset and the last weight are run-time state.
//
//   walkRun->SetInput(blend::ParameterInput, inputs, speed);
//   walkRun->SetInput(blend::FromInput, walk, 0);
//   walkRun->SetInput(blend::ToInput, run, 0);
//   gr2_local_pose* pose = walkRun->PoseAt(0, t, allowedError, cache);
class blend : public kind_node<blend, node, blend_part>
{
public:
    static constexpr const char* KindName = "blend";
    static constexpr const char* SourceFile = "stategraph_blend";
    static constexpr std::int32_t ParameterInput = 0;
    static constexpr std::int32_t FromInput = 1;
    static constexpr std::int32_t ToInput = 2;

    blend(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);

    void InputLinkChanged(std::int32_t input) override;
    void RefreshLinks() override;
    // With the phase lock: From's duration moved towards To's by the last weight; else -1.
    float OutputDuration(std::int32_t output) override;
    void RestartClockAt(std::int32_t output, float t) override;
    gr2_local_pose* PoseAt(std::int32_t output, float t, float allowedError, gr2_pose_cache* cache) override;
    bool RootMotionOver(std::int32_t output, float t, float dt, float* translation, float* rotation, bool flag) override;

    // After the base state: From's duration, To's duration, the phase offset and the last weight (4 bytes each).
    bool WriteRuntimeState(runtime_state_writer* writer) override;
    bool ReadRuntimeState(runtime_state_reader* reader, std::int32_t* offset) override;

    bool PhaseLocked() const;
    bool UsesNeighborhood() const;
    void SetPhaseLocked(bool locked);
    void SetUseNeighborhood(bool use);

private:
    bool LockActive() const;
    // The weight at t; false without a Parameter link.
    bool WeightAt(float t, float* weight) const;
    // Blended cycles since the clock was restarted at t, keeping them unchanged under the new weight.
    float LockedCycles(float t, float weight);
    // The pose and the root motion of the inputs mixed by the weight; the last weight is still the one
    // before, for the phase lock and for an input that asks this node's duration while it is sampled.
    gr2_local_pose* MixedPose(float t, float weight, float allowedError, gr2_pose_cache* cache);
    bool MixedRootMotion(float t, float dt, float weight, float* translation, float* rotation, bool flag);

    float m_fromDuration = -1.0f;
    float m_toDuration = -1.0f;
    float m_phaseOffset = 0.0f;
    float m_lastWeight = 0.0f;
    // Set while the node asks its inputs (QueryGuard.h).
    bool m_busy = false;
};
} // namespace stategraph
