#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/Tokenized.h"

#include <cstdint>

namespace anim
{
struct gr2_local_pose;
struct gr2_pose_cache;
} // namespace anim

// The base of the transitions that lead from one state of a state machine to another. A transition is
// made by its start node (from the node part's Transitions) and shares the first operations of every
// object's table; once the start node's container is built it resolves the nodes and conditionals its
// token names (CaptureLinks), and a transition that cannot is dropped by its start node. The state
// machine asks it whether it fires (ShouldTrigger), starts, advances and stops its fade, and samples it
// while it fades; containers tell it of nodes and outputs that go away. Every operation past
// CaptureLinks has a harmless default (a transition that never fires); the kinds (LinkedTransition.h and
// the kinds over it) override them.
//
//   if (!transition->CaptureLinks()) ...remove it
//   if (transition->ShouldTrigger(0, 1, t, dt)) transition->StartFade(t);

namespace stategraph
{
class conditional;
class node;
struct event;

class transition : public tokenized
{
public:
    using tokenized::tokenized;

    transition* AsTransition() override { return this; }

    // Resolves what the token names into live objects; false when that is not possible.
    virtual bool CaptureLinks() = 0;

    // The nodes the transition leads from and to; null until the links are captured.
    virtual node* StartNode() const { return nullptr; }
    virtual node* EndNode() const { return nullptr; }
    // 0 on request, 1 on loop, 2 on a subnode's loop, 3 last resort, 4 on conditionals; -1 without a kind.
    virtual std::int32_t GetTransitionKind() const { return -1; }
    // Pass 0 or 1 of the state machine's search; automatic is 0 for a request (dt 0 then).
    virtual bool ShouldTrigger(std::int32_t, std::int32_t, float, float) { return false; }
    virtual void StartFade(float) {}
    virtual void StopFade() {}
    virtual void AdvanceFade(float) {}
    virtual bool IsFading() const { return false; }

    // The cross-fade of the start node's outputs into the end node's.
    virtual gr2_local_pose* SamplePose(float, float, gr2_pose_cache*) { return nullptr; }
    virtual bool RootMotionOver(float, float, float*, float*, bool) { return false; }
    virtual float ScalarAt(std::int32_t, float) { return 0.0f; }
    virtual bool SampleEventOutput(std::int32_t, float, float, event*, std::int32_t, std::int32_t*) { return false; }
    virtual bool FindEventTimes(std::int32_t, float, const char*, float*, float*) { return false; }

    // A conditional or node is going away, or an output of a node was removed: references to it are
    // cleared (later outputs renumbered).
    virtual void ForgetConditional(conditional*) {}
    virtual void ForgetNode(node*) {}
    virtual void NodeOutputRemoved(node*, std::int32_t) {}
};
} // namespace stategraph
