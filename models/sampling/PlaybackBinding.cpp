/*
 * Acquires one runtime binding for an animation's track group on a sampler's model and releases it
 * when the holder is destroyed or assigned over. Moving hands the binding on and leaves null
 * behind, so one holder releases each acquisition.
 */
#include "models/sampling/PlaybackBinding.h"

#include "animation/api/Gr2AnimationApi.h"
#include "animation/binding/AnimationBinding.h"
#include "models/gr2/AnimationData.h"
#include "models/sampling/AnimationSampler.h"

#include <utility>

PlaybackBinding::PlaybackBinding(const AnimationSampler& sampler, const AnimationData& animation)
{
    if (animation.Get() == nullptr)
        return;
    const std::int32_t group = animation.GetTrackGroupIndexFor(sampler.GetModel());
    if (group >= animation.GetTrackGroupCount())
        return;
    // The key a playback's plan makes for its target model (AnimationControl).
    anim::animation_binding_key key{};
    Gr2Api::InitAnimationBindingKey(&key, animation.Get(), group);
    key.Model = Gr2Api::GetSourceModel(sampler.GetModelInstance());
    m_binding = Gr2Api::AcquireAnimationBinding(&key);
}

PlaybackBinding::~PlaybackBinding()
{
    Gr2Api::ReleaseAnimationBinding(m_binding);
}

PlaybackBinding::PlaybackBinding(PlaybackBinding&& other) noexcept : m_binding(std::exchange(other.m_binding, nullptr))
{
}

PlaybackBinding& PlaybackBinding::operator=(PlaybackBinding&& other) noexcept
{
    // Without this check, assigning a holder to itself would release its binding and then keep the
    // released pointer.
    if (this != &other)
    {
        Gr2Api::ReleaseAnimationBinding(m_binding);
        m_binding = std::exchange(other.m_binding, nullptr);
    }
    return *this;
}
