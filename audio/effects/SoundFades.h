#pragma once

#include <cstddef>
#include <vector>

class SoundControl;

// Volume fades of a sound manager's controls: each moves a control's volume in a straight line from
// where it stood when the fade was set to a target over a duration. A fade only advances while its
// control plays; a fade that ends at silence stops the control. The controls belong to the manager.
//
//   fades.FadeTo(control, 1.0f, 0.0f);
//   fades.Update(dt);
class SoundFades
{
public:
    // Replaces any fade of the control.
    void FadeTo(SoundControl* control, float duration, float targetVolume);
    void Update(float dt);
    void Forget(const SoundControl* control);
    void Clear() { m_fades.clear(); }
    std::size_t GetCount() const { return m_fades.size(); }

private:
    struct SoundFade
    {
        SoundControl* control;
        float elapsed;
        float duration;
        float startVolume;
        float targetVolume;
    };

    // Moves the fade on by dt; true when it has reached its target.
    static bool Advance(SoundFade& fade, float dt);

    std::vector<SoundFade> m_fades;
};
