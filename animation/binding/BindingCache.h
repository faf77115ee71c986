#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace anim
{
struct animation;
struct animation_binding;
struct animation_binding_key;
struct bound_track;

// The process-wide cache of animation bindings. Acquiring a key answers the live binding with an equal
// key or builds one; every acquisition is paired with a release. A binding whose last user releases it
// goes to the newest end of the idle list, from where it is taken again by the next acquisition of its
// key; whenever the cache holds more live bindings than its capacity (0 at start), idle bindings are freed,
// newest first. Every operation holds the animation runtime's lock.
//
//   animation_binding* binding = AcquireAnimationBinding(key);
//   ...sample through binding->BoundTracks...
//   ReleaseAnimationBinding(binding);

// Null for a bad key (parameter-check failure) or when memory runs out.
animation_binding* AcquireAnimationBinding(const animation_binding_key& key);
// Adds a use; null passes through.
animation_binding* AddAnimationBindingUse(animation_binding* binding);
// Removes a use (null is ignored; a binding without uses is a parameter-check failure).
void ReleaseAnimationBinding(animation_binding* binding);

std::int32_t GetBindingCacheCapacity();
// Does not free anything by itself; the next acquisition or release does.
void SetBindingCacheCapacity(std::int32_t capacity);

// Frees every idle binding, oldest first.
void FlushIdleAnimationBindings();
// Frees the animation's idle bindings; each one in use stays and is reported (error).
void FlushAllBindingsForAnimation(const animation* clip);
// Frees the binding when it is idle; otherwise reports it (error). Null is ignored.
void FlushAnimationBinding(animation_binding* binding);

// Every live binding in key order; the bindings of one animation; the idle ones, oldest first. Each answers
// null after the last.
animation_binding* GetFirstBinding();
animation_binding* GetNextBinding(const animation_binding* binding);
animation_binding* GetFirstBindingForAnimation(const animation* clip);
animation_binding* GetNextBindingForAnimation(const animation* clip, const animation_binding* binding);
animation_binding* GetFirstIdleBinding();
animation_binding* GetNextIdleBinding(const animation_binding* binding);

bool AnimationHasBindingInUse(const animation* clip);

// For an animation reloaded at another address (which must have the bound track group): the binding's
// key and tracks move to the new animation, its entries are classified again, and it takes its place in
// the index under the new key.
void RemapAnimationBindingPointers(animation_binding* binding, const animation* newAnimation);
void RemapAllAnimationBindingPointers(const animation* oldAnimation, const animation* newAnimation);

// Each bound entry's LODError becomes scale times its track's error, when the group has errors.
void SetBindingLODErrorScale(animation_binding* binding, float scale);

// The first bone's motion over the whole track: the position's last knot minus its first, and the
// rotation from the first orientation knot to the last as axis times angle; zero for constant and
// identity curves and for a first bone without a track.
void GetRootMotionDeltas(const animation_binding* binding, float* positionDelta, float* rotationVector);

// True when CurveKinds still matches the entry's curves (always for an unbound entry).
bool BoundTrackClassificationIsCurrent(const bound_track& entry);
} // namespace anim
