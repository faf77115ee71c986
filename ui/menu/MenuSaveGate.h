#pragma once

#include <cstdint>

// Saves of the profile from the main menu, one at a time: a save asked for while another runs waits
// behind the loading screen's logo, which blocks the menu's input, and is made once the running one
// has ended; the logo then fades out and the input comes back.
//
//   gate.Save(0.25f);       // now, or once the running save has ended
//   gate.Update();          // each frame
//   if (gate.IsBlocking()) ...
class MenuSaveGate
{
public:
    // Saves now when the save thread is idle, else once the running save has ended, showing the logo
    // (fading in over logoFadeSeconds) while it waits.
    void Save(float logoFadeSeconds);
    // Blocks behind the logo (shown at once) until the running save has ended; nothing is saved after it.
    void WaitForRunningSave();
    void Update();

    bool IsBlocking() const { return m_blocking; }
    // Lets the input through again; a waiting save still happens.
    void ClearBlock() { m_blocking = false; }

private:
    enum class Wait : std::uint8_t
    {
        None,
        // A save follows once the running one has ended.
        ToSave,
        // The logo goes once the running save has ended.
        ForEnd,
    };

    Wait m_wait = Wait::None;
    bool m_blocking = false;
};
