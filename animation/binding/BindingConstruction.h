#pragma once

#include "animation/AnimNamespace.h"

namespace anim
{
struct animation_binding;
struct animation_binding_key;
struct bound_track;

// Making and freeing the binding cache's bindings (the cache itself is in BindingCache.h). A binding is
// one block: the record, then one entry per bone of the key's model's skeleton. Building matches every
// bone to a transform track by the key's naming rules, classifies the matched tracks and, when the key
// names two different rebase models, acquires retargeting between them.
//
//   animation_binding* binding = NewAnimationBinding(key);   // null: bad key or no memory
//   ...
//   FreeAnimationBinding(binding);

// The key must name an animation, a track group inside it and a model with a skeleton (otherwise a
// parameter-check failure and null); null also for a group whose arrays are not sound (logged) and when the
// block cannot be allocated.
animation_binding* NewAnimationBinding(const animation_binding_key& key);
// Releases the retargeting and the block; the caller has taken the binding out of the cache.
void FreeAnimationBinding(animation_binding* binding);

// The entry of a bone without a track: no track, the unbound sampler, orientation mode 0, the unset
// level-of-detail error, CurveKinds 0 and the identity.
void UnbindBoundTrack(bound_track& entry);
// CurveKinds and CachedTransform from the entry's track (0 and the identity for an unbound entry).
void ClassifyBoundTrack(bound_track& entry);
} // namespace anim
