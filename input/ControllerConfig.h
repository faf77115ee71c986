#pragma once

#include <array>
#include <cstdint>

// How many controllers are connected and how many the current game mode requires. The game-state
// stack owns one and asks it every frame whether a controller was lost, is missing or is one too many,
// and shows the matching message. The menus and game states set the required count (1 for one player,
// 2 for two).
//
// This is the PC configuration: every controller counts as connected and Update clears the three
// reports every frame, so it never reports a problem. Platforms that can lose controllers derive from
// it, call the base Update and then report what they see.
class ControllerConfig
{
public:
    static constexpr std::int32_t MAX_CONTROLLERS = 4;
    static constexpr std::int32_t MEASUREMENT_COUNT = 7;
    static constexpr float MEASUREMENT_THRESHOLD = 1.5f;
    static constexpr std::int32_t NO_CONTROLLER = -1;

    ControllerConfig();
    virtual ~ControllerConfig() = default;

    void SetConnectedCount(std::int32_t count) { m_connectedCount = count; }
    void SetRequiredControllerCount(std::int32_t count) { m_requiredCount = count; }
    std::int32_t GetConnectedCount() const { return m_connectedCount; }
    std::int32_t GetRequiredControllerCount() const { return m_requiredCount; }
    // The controllers 0 ... 3 that are below both the connected and the required count.
    std::int32_t GetUsableCount() const { return m_usableCount; }

    // Clears the lost, missing and surplus reports and recounts the usable controllers.
    virtual void Update(float dt);

    bool HasLostController() const { return m_lostController != NO_CONTROLLER; }
    bool HasMissingController() const { return m_missingController != NO_CONTROLLER; }
    bool HasSurplusController() const { return m_surplusController != NO_CONTROLLER; }
    std::int32_t GetLostController() const { return m_lostController; }
    std::int32_t GetMissingController() const { return m_missingController; }

    virtual bool IsConnected(std::int32_t index) const;
    // True while the platform keeps the controllers from the game (a system menu is open, say).
    virtual bool AreControllersUnavailable() const;
    virtual bool AreControllersAvailable() const;

    // The per-controller measurements of the two sets, and whether one exceeds MEASUREMENT_THRESHOLD.
    bool IsAnyFirstMeasurementHigh() const;
    bool IsAnySecondMeasurementHigh() const;
    bool IsFirstMeasurementHigh(std::int32_t index) const;
    bool IsSecondMeasurementHigh(std::int32_t index) const;

    // Flags a platform keeps beside its measurements; 0 on this platform.
    std::uint32_t GetMeasurementFlags() const { return m_measurementFlags; }

    // The controller assigned to the slot, NO_CONTROLLER when none is.
    std::int32_t GetAssignment(std::int32_t slot) const;

protected:
    void ReportLostController(std::int32_t index) { m_lostController = index; }
    void ReportMissingController(std::int32_t index) { m_missingController = index; }
    void ReportSurplusController(std::int32_t index) { m_surplusController = index; }
    void SetMeasurementFlags(std::uint32_t flags) { m_measurementFlags = flags; }

private:
    using Measurements = std::array<float, MEASUREMENT_COUNT>;

    static bool IsAnyHigh(const Measurements& values);
    static bool IsHigh(const Measurements& values, std::int32_t index);

    std::int32_t m_connectedCount = 1;
    std::int32_t m_requiredCount = 0;
    std::int32_t m_usableCount = 0;
    std::int32_t m_lostController = NO_CONTROLLER;
    std::int32_t m_missingController = NO_CONTROLLER;
    std::int32_t m_surplusController = NO_CONTROLLER;
    Measurements m_firstMeasurements{};
    Measurements m_secondMeasurements{};
    std::uint32_t m_measurementFlags = 0;
    std::array<std::int32_t, MEASUREMENT_COUNT> m_assignments{};
};
