#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/Container.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/tokens/KindPartRecords.h"

#include <cstdint>
#include <vector>

namespace stategraph
{
struct kind_description;

// A container of blend nodes whose outputs are what its children deliver inside: every query on an
// output goes to the child linked to the inside input paired with it, asked for that child's output.
// An output nothing delivers answers no pose, no mask, no events (with success), no root motion and no
// loop. Scalars are read from the node linked to the input of the same number. The inside outputs answer
// the same way, from the node linked outside to the input they pair with: that is how a child reads the
// graph's inputs, while the graph is answering for one of its outputs. The children's links are captured
// when the graph is made, so a graph nested in another container works on its own.
//
//   // inside: blend "Walk/Run" linked to the inside input of the output "Pose"
//   gr2_local_pose* pose = locomotion->PoseAt(0, t, allowedError, cache);
class blend_graph : public kind_node<blend_graph, container, dummy_member_part>
{
public:
    static constexpr const char* KindName = "blend_graph";
    static constexpr const char* SourceFile = "stategraph_blend_graph";
    // A fresh token: the node's default part, zeroed container and kind parts.
    static bool FillDefaultToken(void* token, const kind_description& kind);

    blend_graph(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);

    blend_graph* AsBlendGraph() override { return this; }

    float ScalarAt(std::int32_t output, float t) override;
    bool ScalarRange(std::int32_t output, float* minimum, float* maximum) override;
    gr2_local_pose* PoseAt(std::int32_t output, float t, float allowedError, gr2_pose_cache* cache) override;
    bool MaskAt(std::int32_t output, float t, track_mask* mask) override;
    bool SampleEventOutput(std::int32_t output, float t, float dt, event* buffer, std::int32_t capacity,
                           std::int32_t* count) override;
    bool GetAllEvents(std::int32_t output, event* buffer, std::int32_t capacity, std::int32_t* count) override;
    bool FindEventTimes(std::int32_t output, float t, const char* name, float* previous, float* next) override;
    bool RootMotionOver(std::int32_t output, float t, float dt, float* translation, float* rotation, bool flag) override;
    void RestartClockAt(std::int32_t output, float t) override;
    bool LoopedWithin(std::int32_t output, float t, float dt) override;
    float OutputDuration(std::int32_t output) override;
    bool ChildLoopedWithin(node* child, std::int32_t output, float t, float dt) override;

private:
    // The query's answer from the node that delivers the output (inside for an outside output, outside for
    // an inside one), or none when nothing does, or while the graph is already answering for that very
    // output: a cycle of links.
    template <typename Answer, typename Query>
    Answer Forwarded(std::int32_t output, Answer none, Query query);

    // The outputs the graph is answering for, innermost last. A child asking for an inside output while
    // the graph answers for an outside one is the graph at work, not a cycle: only an output asked again
    // before its answer is one, and every cycle through the graph comes back to one of its outputs.
    std::vector<std::int32_t> m_answering;
};
} // namespace stategraph
