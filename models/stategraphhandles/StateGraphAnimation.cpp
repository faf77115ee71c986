/*
 * Gives access to an animation source's speed and clamping. The constructor keeps the object only
 * if AsAnimSource accepts it, and the other methods go through GetAnimation, turning its null into
 * 0, false or no change.
 */
#include "models/stategraphhandles/StateGraphAnimation.h"

#include "stategraph/nodes/AnimSource.h"

StateGraphAnimation::StateGraphAnimation(stategraph::tokenized* object, StateGraphFile* file)
    : StateGraphNode(object, file, object != nullptr ? object->AsAnimSource() : nullptr)
{
}

stategraph::anim_source* StateGraphAnimation::GetAnimation() const
{
    return IsValid() ? Get()->AsAnimSource() : nullptr;
}

float StateGraphAnimation::GetSpeed() const
{
    stategraph::anim_source* source = GetAnimation();
    // A result of 0 can mean an empty handle or a source whose speed is 0; IsValid tells them
    // apart.
    return source != nullptr ? source->Clock().Speed : 0.0f;
}

void StateGraphAnimation::SetSpeed(float speed)
{
    if (stategraph::anim_source* source = GetAnimation())
        source->SetSpeed(speed);
}

bool StateGraphAnimation::IsClampedLooping() const
{
    stategraph::anim_source* source = GetAnimation();
    return source != nullptr && source->Clock().Clamped;
}
