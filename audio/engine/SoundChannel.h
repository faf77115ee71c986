#pragma once

#include "foundation/core/NonCopyable.h"

#include <cstdint>

class SoundControl;

// A volume group of controls, owned by the SoundEngine and addressed by id (0 sound effects,
// 1 voice-overs, 2 music, 3 further effects). It owns its controls, newest first; changing its volume
// or muting it refreshes every one of them.
class SoundChannel : public NonCopyable
{
public:
    explicit SoundChannel(std::int32_t id) : m_id(id) {}
    // Reports the controls nobody released ("Not all controls in channel '%d' were released!", then
    // "Unreleased control for: %s" for each) and deletes them.
    ~SoundChannel() override;

    std::int32_t GetId() const { return m_id; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    float GetVolume() const { return m_volume; }
    void SetMuted(bool muted);
    bool IsMuted() const { return m_muted; }

    // Takes the control over; it becomes the first of the list.
    void AddControl(SoundControl* control);
    // Unlinks, deletes and clears the control in the slot; a control of another channel is left alone.
    void RemoveControl(SoundControl** slot);
    void RefreshControls();
    // The engine's pause reaching each control (SoundControl::HoldForPause).
    void HoldControlsForPause(bool paused);
    std::int32_t GetControlCount() const;

private:
    friend class SoundEngine;

    std::int32_t m_id;
    float m_volume = 1.0f;
    bool m_muted = false;
    SoundChannel* m_next = nullptr;
    SoundControl* m_controls = nullptr;
};
