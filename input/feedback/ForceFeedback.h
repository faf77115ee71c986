#pragma once

#include "data/serialization/Object.h"
#include "foundation/core/Singleton.h"
#include "input/feedback/RumbleConfig.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// Plays named rumble patterns per player and works out every frame whether each player's rumble motor
// is on. The motor states are computed only: this platform sends them to no device.
//
// The application loads the configurations during start-up, updates every running frame and releases
// them at exit. Game code starts and stops rumbles by configuration name.
class ForceFeedback : public Singleton<ForceFeedback>, public Object
{
public:
    OBJECT_CLASS_NAME(ForceFeedback)

    static constexpr std::int32_t PLAYER_COUNT = 4;
    // Rumbles that can play at the same time.
    static constexpr std::int32_t ACTIVE_RUMBLE_COUNT = 10;
    // A stopped rumble's elapsed time becomes this many durations, so that it ends at the next update.
    static constexpr float STOP_DURATIONS = 5.0f;

    ForceFeedback() = default;
    ~ForceFeedback() override = default;

    // Sets up the single configuration "Default" and ten free rumble slots, and enables every player.
    void LoadConfigs();
    // Switches the motors off, drops the configurations and the rumbles.
    void ReleaseConfigs();
    // Appends a configuration with the default timing; the reference stays valid until the release.
    RumbleConfig& AddConfig(const String& name);

    // Starts the configuration for the player, or restarts it when it already plays for the player.
    // An unknown name or a full rumble table is reported and changes nothing; so does a player outside
    // 0 ... 3.
    void Start(const String& name, std::int32_t player, bool looping);
    // Starts only when the configuration does not already play for the player.
    void StartIfIdle(const String& name, std::int32_t player, bool looping);
    // Starts "Default" once for the player unless it is playing.
    void StartDefault(std::int32_t player);
    // Makes the player's rumble of the configuration end at the next update.
    void Stop(const String& name, std::int32_t player);
    // Starts the selected configuration for player 0.
    void TestSelected();
    void SetSelectedConfig(std::int32_t index) { m_selectedConfig = index; }
    // Switches the motors off (where output is allowed) and ends every rumble.
    void StopAll();
    bool IsPlaying(const String& name, std::int32_t player) const;

    // Per player; players outside 0 ... 3 are ignored and read false.
    void SetRumbleEnabled(std::int32_t player, bool enabled);
    bool IsRumbleEnabled(std::int32_t player) const;
    // Switches the motor only while output is allowed and the player's rumble is enabled.
    void SetMotor(std::int32_t player, bool on);
    bool IsMotorOn(std::int32_t player) const;

    // Refused (except for false) while output is suspended.
    void SetOutputAllowed(bool allowed);
    bool IsOutputAllowed() const { return m_outputAllowed; }
    // Stops output until the next update.
    void Suspend();

    void Update(float dt);

private:
    struct ActiveRumble
    {
        // Index into the configurations; -1 while the slot is free.
        std::int32_t config = -1;
        std::int32_t player = 0;
        float elapsed = 0.0f;
        float phase = 0.0f;
        bool looping = false;
    };

    static bool IsPlayer(std::int32_t player) { return player >= 0 && player < PLAYER_COUNT; }
    std::int32_t FindConfig(const String& name) const;
    ActiveRumble* FindRumble(std::int32_t config, std::int32_t player);
    const ActiveRumble* FindRumble(std::int32_t config, std::int32_t player) const;
    void StartConfig(std::int32_t config, std::int32_t player, bool looping);
    void SwitchMotorsOff();

    // Held by pointer, so that references to configurations survive later additions.
    std::vector<std::unique_ptr<RumbleConfig>> m_configs;
    std::vector<ActiveRumble> m_rumbles;
    std::array<bool, PLAYER_COUNT> m_motorOn{};
    std::array<bool, PLAYER_COUNT> m_rumbleEnabled{true, true, true, true};
    bool m_loaded = false;
    bool m_outputAllowed = true;
    bool m_resumeRequested = false;
    std::int32_t m_selectedConfig = 0;
};
