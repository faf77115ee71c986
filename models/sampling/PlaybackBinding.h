#pragma once

#include "animation/AnimNamespace.h"

class AnimationData;
class AnimationSampler;
namespace anim
{
struct animation_binding;
} // namespace anim

// Keeps built the animation binding that every playback of an animation on a sampler's model goes through
// (AnimationControl: the model's track group bound to its skeleton), for as long as the holder lives.
// Binding a track group is most of what starting a playback costs; a character holds the bindings of the
// animations it loads, so that the frame that first plays one does not build it. An animation without a
// track group for the model holds nothing. Move-only.
//
//   PlaybackBinding held(character.GetSampler(), walk);   // while loading
//   sampler.AddControl(walk, nullptr, nullptr);          // later: finds the binding built
class PlaybackBinding
{
public:
    PlaybackBinding() = default;
    PlaybackBinding(const AnimationSampler& sampler, const AnimationData& animation);
    ~PlaybackBinding();
    PlaybackBinding(PlaybackBinding&& other) noexcept;
    PlaybackBinding& operator=(PlaybackBinding&& other) noexcept;
    PlaybackBinding(const PlaybackBinding&) = delete;
    PlaybackBinding& operator=(const PlaybackBinding&) = delete;

    const anim::animation_binding* Get() const { return m_binding; }

private:
    anim::animation_binding* m_binding = nullptr;
};
