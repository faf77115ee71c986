/*
 * Turns named on/off patterns into one motor state per player. Starting a name looks up its
 * configuration's index and claims a slot in a fixed table of active rumbles, one slot for each
 * pair of configuration and player. Update advances the slots, frees those that have run out, and
 * hands changed motor states to SetMotor, which applies them only while output is allowed and the
 * player is enabled. LoadConfigs has to run first, since it creates the slots and lets Update
 * work.
 */
#include "input/feedback/ForceFeedback.h"

#include "foundation/diagnostics/Log.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* kDefaultConfigName = "Default";
} // namespace

void ForceFeedback::LoadConfigs()
{
    m_motorOn.fill(false);
    m_configs.clear();
    RumbleConfig& standard = AddConfig(kDefaultConfigName);
    standard.onTime = 0.07f;
    standard.offTime = 0.07f;
    standard.cycleLimit = 0.14f;
    standard.duration = 0.14f;
    m_rumbles.assign(ACTIVE_RUMBLE_COUNT, ActiveRumble{});
    m_rumbleEnabled.fill(true);
    m_loaded = true;
}

void ForceFeedback::ReleaseConfigs()
{
    SwitchMotorsOff();
    m_configs.clear();
    m_rumbles.clear();
    m_loaded = false;
}

RumbleConfig& ForceFeedback::AddConfig(const String& name)
{
    // Appending keeps the indices held by active rumbles valid. The new entry has a duration of 0
    // until the caller sets one; with a positive time step, a rumble that does not loop would then
    // end without driving the motor.
    m_configs.push_back(std::make_unique<RumbleConfig>());
    m_configs.back()->name = name;
    return *m_configs.back();
}

void ForceFeedback::Start(const String& name, std::int32_t player, bool looping)
{
    const std::int32_t config = FindConfig(name);
    if (config < 0)
    {
        Log("RumbleConfig '%s' not found!\n", name.GetCString());
        return;
    }
    StartConfig(config, player, looping);
}

void ForceFeedback::StartIfIdle(const String& name, std::int32_t player, bool looping)
{
    if (!IsPlaying(name, player))
        Start(name, player, looping);
}

void ForceFeedback::StartDefault(std::int32_t player)
{
    StartIfIdle(kDefaultConfigName, player, false);
}

void ForceFeedback::Stop(const String& name, std::int32_t player)
{
    const std::int32_t config = FindConfig(name);
    ActiveRumble* rumble = config >= 0 ? FindRumble(config, player) : nullptr;
    // A name not loaded, or a rumble that has already ended, leaves no entry to end: the lines below
    // would go through a null pointer.
    if (rumble == nullptr)
        return;
    // For "Default" this gives 0.14 * 5 = 0.7 s, well past its duration. Looping has to be cleared
    // too, or Update would subtract one duration and play on. The slot stays taken until Update
    // frees it, so IsPlaying is still true right after this call.
    rumble->elapsed = m_configs[static_cast<std::size_t>(config)]->duration * STOP_DURATIONS;
    rumble->looping = false;
}

void ForceFeedback::TestSelected()
{
    // A selection outside the list (none chosen yet, or a list loaded shorter since) starts nothing rather
    // than reach past the list.
    if (m_selectedConfig >= 0 && m_selectedConfig < static_cast<std::int32_t>(m_configs.size()))
        StartConfig(m_selectedConfig, 0, false);
}

void ForceFeedback::StopAll()
{
    SwitchMotorsOff();
    for (ActiveRumble& rumble : m_rumbles)
        rumble = ActiveRumble{};
}

bool ForceFeedback::IsPlaying(const String& name, std::int32_t player) const
{
    const std::int32_t config = FindConfig(name);
    return config >= 0 && FindRumble(config, player) != nullptr;
}

// The per-player switches are kept for four players: a player outside them is ignored and reads false,
// rather than write or read past the flags (as Start refuses such a player).
void ForceFeedback::SetRumbleEnabled(std::int32_t player, bool enabled)
{
    if (IsPlayer(player))
        m_rumbleEnabled[static_cast<std::size_t>(player)] = enabled;
}

bool ForceFeedback::IsRumbleEnabled(std::int32_t player) const
{
    return IsPlayer(player) && m_rumbleEnabled[static_cast<std::size_t>(player)];
}

void ForceFeedback::SetMotor(std::int32_t player, bool on)
{
    // IsRumbleEnabled is false for a player out of range, so the index below is valid. A refused
    // change leaves the old state in place.
    if (m_outputAllowed && IsRumbleEnabled(player))
        m_motorOn[static_cast<std::size_t>(player)] = on;
}

bool ForceFeedback::IsMotorOn(std::int32_t player) const
{
    return IsPlayer(player) && m_motorOn[static_cast<std::size_t>(player)];
}

void ForceFeedback::SetOutputAllowed(bool allowed)
{
    // Permission asked for during a suspension is dropped, not remembered; Update itself turns
    // output on again.
    if (!m_resumeRequested || !allowed)
        m_outputAllowed = allowed;
}

void ForceFeedback::Suspend()
{
    m_outputAllowed = false;
    m_resumeRequested = true;
}

void ForceFeedback::Update(float dt)
{
    if (!m_loaded)
        return;
    // Output returns before the motors are worked out, so the SetMotor calls at the end of this
    // same update can already take effect.
    if (m_resumeRequested)
    {
        m_resumeRequested = false;
        m_outputAllowed = true;
    }

    std::array<bool, PLAYER_COUNT> motorOn{};
    for (ActiveRumble& rumble : m_rumbles)
    {
        if (rumble.config < 0)
            continue;
        const RumbleConfig& config = *m_configs[static_cast<std::size_t>(rumble.config)];
        rumble.elapsed += dt;
        rumble.phase += dt;
        if (rumble.phase > config.cycleLimit)
        {
            // A new cycle starts; this frame the rumble drives no motor.
            rumble.phase = 0.0f;
            // The duration test is skipped as well, so a rumble due to end waits for the following
            // update.
            continue;
        }
        if (rumble.elapsed > config.duration)
        {
            if (!rumble.looping)
            {
                rumble = ActiveRumble{};
                continue;
            }
            // Keeps the overshoot: at a duration of 0.14, an elapsed 0.15 becomes 0.01. The phase
            // runs on its own clock and is not touched.
            rumble.elapsed -= config.duration;
        }
        // With "Default" the period is 0.07 + 0.07 = 0.14: a phase of 0.05 is on, 0.10 is off.
        // Nothing here sets false, so one rumble in its on time is enough when a player has
        // several.
        if (std::fmod(rumble.phase, config.onTime + config.offTime) < config.onTime)
            motorOn[static_cast<std::size_t>(rumble.player)] = true;
    }

    for (std::int32_t player = 0; player < PLAYER_COUNT; ++player)
    {
        // A change that SetMotor refuses remains a difference, so it is tried again at later
        // updates.
        if (motorOn[static_cast<std::size_t>(player)] != m_motorOn[static_cast<std::size_t>(player)])
            SetMotor(player, motorOn[static_cast<std::size_t>(player)]);
    }
}

std::int32_t ForceFeedback::FindConfig(const String& name) const
{
    for (std::size_t index = 0; index < m_configs.size(); ++index)
    {
        if (m_configs[index]->name == name)
            return static_cast<std::int32_t>(index);
    }
    return -1;
}

ForceFeedback::ActiveRumble* ForceFeedback::FindRumble(std::int32_t config, std::int32_t player)
{
    // The cast to const selects the other overload; without it this function would call itself.
    // Removing const from the result is allowed because this object is not const here.
    return const_cast<ActiveRumble*>(static_cast<const ForceFeedback*>(this)->FindRumble(config, player));
}

const ForceFeedback::ActiveRumble* ForceFeedback::FindRumble(std::int32_t config, std::int32_t player) const
{
    for (const ActiveRumble& rumble : m_rumbles)
    {
        if (rumble.config == config && rumble.player == player)
            return &rumble;
    }
    return nullptr;
}

void ForceFeedback::StartConfig(std::int32_t config, std::int32_t player, bool looping)
{
    // The motor states are kept for four players: the update would write an entry of any other player
    // past them.
    if (!IsPlayer(player))
    {
        Log("RumbleConfig '%s': no player %d!\n", m_configs[static_cast<std::size_t>(config)]->name.GetCString(), player);
        return;
    }
    ActiveRumble* rumble = FindRumble(config, player);
    if (rumble != nullptr)
    {
        // Playing already: start over, in the phase it has reached.
        rumble->elapsed = 0.0f;
        rumble->looping = looping;
        return;
    }
    const auto freeSlot = std::find_if(m_rumbles.begin(), m_rumbles.end(), [](const ActiveRumble& slot) { return slot.config < 0; });
    if (freeSlot == m_rumbles.end())
    {
        Log("RumbleConfig buffer is full!!\n");
        return;
    }
    *freeSlot = ActiveRumble{config, player, 0.0f, 0.0f, looping};
}

void ForceFeedback::SwitchMotorsOff()
{
    for (std::int32_t player = 0; player < PLAYER_COUNT; ++player)
        SetMotor(player, false);
}
