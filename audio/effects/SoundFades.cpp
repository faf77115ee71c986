#include "audio/effects/SoundFades.h"

#include "audio/engine/SoundControl.h"

#include <algorithm>
#include <limits>

namespace
{
// A fade that ends at or below this volume has faded out.
constexpr float kSilentVolume = std::numeric_limits<float>::epsilon();
} // namespace

void SoundFades::FadeTo(SoundControl* control, float duration, float targetVolume)
{
    // Callers fade the control a play gave them, which is null for a name never registered or a sound the
    // engine could not make: a record of it would be read through a null pointer on the next update.
    if (control == nullptr)
        return;
    Forget(control);
    m_fades.push_back(SoundFade{control, 0.0f, duration, control->GetVolume(), targetVolume});
}

void SoundFades::Update(float dt)
{
    for (std::size_t i = 0; i < m_fades.size();)
    {
        SoundFade& fade = m_fades[i];
        if (fade.control->GetState() != SoundControl::PLAYING || !Advance(fade, dt))
        {
            ++i;
            continue;
        }
        if (fade.control->GetVolume() <= kSilentVolume)
            fade.control->Stop();
        m_fades.erase(m_fades.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool SoundFades::Advance(SoundFade& fade, float dt)
{
    fade.elapsed += dt;
    // A fade without duration is at its target at once.
    const float weight = fade.duration > 0.0f ? std::min(fade.elapsed / fade.duration, 1.0f) : 1.0f;
    fade.control->SetVolume((1.0f - weight) * fade.startVolume + weight * fade.targetVolume);
    return weight >= 1.0f;
}

void SoundFades::Forget(const SoundControl* control)
{
    std::erase_if(m_fades, [control](const SoundFade& fade) { return fade.control == control; });
}
