#pragma once

// Whether the game runs fast-forward and for how long, as the post-processor shows it. Game flow
// installs its implementation; until then fast-forward is never active.
//
//   FastForwardState& state = ServiceSlot<FastForwardState>::Get();
//   state.AddTime(dt);
class FastForwardState
{
public:
    virtual ~FastForwardState() = default;

    virtual bool IsActive() const { return false; }
    // Seconds counted while the post-processor runs.
    virtual float GetClock() const { return 0.0f; }
    virtual void AddTime(float /*seconds*/) {}
    // A minigame starts and ends its fast-forward (the game flow also stops and resumes the HUD's
    // drawing).
    virtual void Begin() {}
    virtual void End() {}
};
