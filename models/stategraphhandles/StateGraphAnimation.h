#pragma once

#include "models/stategraphhandles/StateGraphNode.h"

namespace stategraph
{
class anim_source;
}

// A handle to an animation source of a running state graph: the node that plays one animation of the
// character's set, with its playback speed and whether it clamps at the end of its loops.
//
//   StateGraphAnimation walk = root.FindNode("Walk").AsAnimation();
//   walk.SetSpeed(1.5f);
class StateGraphAnimation : public StateGraphNode
{
public:
    StateGraphAnimation() = default;
    // Empty (no file held) when the object is no animation source.
    StateGraphAnimation(stategraph::tokenized* object, StateGraphFile* file);

    stategraph::anim_source* GetAnimation() const;

    // 0 for an empty handle.
    float GetSpeed() const;
    // The node's token becomes its own before the change (the file's token is never written).
    void SetSpeed(float speed);
    bool IsClampedLooping() const;
};
