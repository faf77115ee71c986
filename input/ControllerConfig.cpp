#include "input/ControllerConfig.h"

#include <algorithm>

ControllerConfig::ControllerConfig()
{
    m_assignments.fill(NO_CONTROLLER);
}

void ControllerConfig::Update(float /*dt*/)
{
    m_lostController = NO_CONTROLLER;
    m_missingController = NO_CONTROLLER;
    m_surplusController = NO_CONTROLLER;
    m_usableCount = std::clamp(std::min(m_connectedCount, m_requiredCount), 0, MAX_CONTROLLERS);
}

bool ControllerConfig::IsConnected(std::int32_t /*index*/) const
{
    return true;
}

bool ControllerConfig::AreControllersUnavailable() const
{
    return false;
}

bool ControllerConfig::AreControllersAvailable() const
{
    return true;
}

bool ControllerConfig::IsAnyFirstMeasurementHigh() const
{
    return IsAnyHigh(m_firstMeasurements);
}

bool ControllerConfig::IsAnySecondMeasurementHigh() const
{
    return IsAnyHigh(m_secondMeasurements);
}

bool ControllerConfig::IsFirstMeasurementHigh(std::int32_t index) const
{
    return IsHigh(m_firstMeasurements, index);
}

bool ControllerConfig::IsSecondMeasurementHigh(std::int32_t index) const
{
    return IsHigh(m_secondMeasurements, index);
}

std::int32_t ControllerConfig::GetAssignment(std::int32_t slot) const
{
    // The slot comes from outside: a bad one would read past the array, so it finds no controller.
    return slot >= 0 && slot < MEASUREMENT_COUNT ? m_assignments[static_cast<std::size_t>(slot)] : NO_CONTROLLER;
}

bool ControllerConfig::IsAnyHigh(const Measurements& values)
{
    return std::any_of(values.begin(), values.end(), [](float value) { return value > MEASUREMENT_THRESHOLD; });
}

bool ControllerConfig::IsHigh(const Measurements& values, std::int32_t index)
{
    // The index comes from outside: a bad one would read past the array, so it counts as not high.
    return index >= 0 && index < MEASUREMENT_COUNT && values[static_cast<std::size_t>(index)] > MEASUREMENT_THRESHOLD;
}
