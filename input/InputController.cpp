/*
 * Answers input questions by walking the registered mappers from the highest priority down and
 * letting the first that claims the question decide. m_mappers owns the mappers by name, while
 * m_ordered holds plain pointers to the same objects, sorted by priority, and is what queries and
 * updates walk. Registering, unregistering and Update rebuild m_ordered. A priority changed by a
 * move therefore counts in queries only after the next such rebuild, whereas enabling or disabling
 * a mapper takes effect at once.
 */
#include "input/InputController.h"

#include "foundation/diagnostics/Log.h"

#include <algorithm>

namespace
{
// Shifted priorities stay in 1 ... 255, which keeps 0 and 256 free, so a mapper just moved to the
// back or front is strictly behind or ahead of the others.
constexpr std::int32_t kLowestPriority = 1;
constexpr std::int32_t kHighestShiftedPriority = 255;
constexpr std::int32_t kFrontPriority = 256;
constexpr std::int32_t kFrontShift = -8;
constexpr std::int32_t kBackPriority = 0;
constexpr std::int32_t kBackShift = 8;
} // namespace

bool InputController::Initialize()
{
    return true;
}

bool InputController::Shutdown()
{
    return false;
}

float InputController::GetValue(std::uint32_t id, std::int32_t player, std::int32_t flags)
{
    for (InputMapper* mapper : m_ordered)
    {
        const float value = mapper->GetValue(id, player, flags);
        // The comparison is exact, so a mapper has to return the constant itself to pass the id
        // on; any other value, 0 included, ends the search.
        if (value == INPUT_VALUE_UNMAPPED)
            continue;
        return mapper->IsEnabled() ? value : 0.0f;
    }
    return 0.0f;
}

void InputController::RegisterInputMapper(const String& name, InputMapper* mapper)
{
    // Every query, update and enabling walks the stored mappers and calls them: an entry without one
    // would crash the next frame, so it is refused and the registered mappers stay as they were.
    if (mapper == nullptr)
    {
        Log("InputController::RegisterInputMapper: No mapper given for '%s'", name.GetCString());
        return;
    }
    std::unique_ptr<InputMapper>& entry = m_mappers[name];
    // Registering the stored mapper again under its own name changes nothing.
    if (entry.get() != mapper)
        entry.reset(mapper);
    // A replaced mapper is already deleted here while m_ordered still holds its pointer, so the
    // order is rebuilt before anything walks it.
    RebuildOrder();
}

void InputController::UnregisterInputMapper(const String& name)
{
    if (m_mappers.erase(name) == 0)
        Log("InputController::UnregisterInputMapper: Could not find InputMapper %s", name.GetCString());
    RebuildOrder();
}

InputMapper* InputController::FindMapper(const String& name) const
{
    const auto entry = m_mappers.find(name);
    return entry != m_mappers.end() ? entry->second.get() : nullptr;
}

bool InputController::IsEnabled(const String& name) const
{
    const InputMapper* mapper = FindMapper(name);
    if (mapper == nullptr)
    {
        Log("Input mapper '%s' does not exist!", name.GetCString());
        return false;
    }
    return mapper->IsEnabled();
}

void InputController::SetEnabled(const String& name, bool enabled)
{
    InputMapper* mapper = FindMapper(name);
    if (mapper == nullptr)
    {
        Log("InputController::SetEnabled: Mapper '%s' could not be found!", name.GetCString());
        return;
    }
    mapper->SetEnabled(enabled);
}

void InputController::SetAllEnabled(bool enabled)
{
    for (auto& entry : m_mappers)
        entry.second->SetEnabled(enabled);
}

void InputController::GetEnabledStates(EnabledStates& states) const
{
    states.clear();
    for (const auto& entry : m_mappers)
        states.emplace_back(entry.first, entry.second->IsEnabled());
}

void InputController::SetEnabledStates(const EnabledStates& states)
{
    for (const auto& state : states)
        if (InputMapper* mapper = FindMapper(state.first))
            mapper->SetEnabled(state.second);
}

void InputController::MoveInputMapper(const String& name, std::int32_t priority, std::int32_t shift)
{
    for (auto& entry : m_mappers)
    {
        // The sum is formed in 64 bits, so a large shift cannot overflow before the clamp.
        const std::int64_t shifted = static_cast<std::int64_t>(entry.second->GetPriority()) + shift;
        entry.second->SetPriority(static_cast<std::int32_t>(
            std::clamp<std::int64_t>(shifted, kLowestPriority, kHighestShiftedPriority)));
    }
    InputMapper* mapper = FindMapper(name);
    if (mapper == nullptr)
    {
        Log("InputController::MoveInputMapper: Mapper '%s' could not be found!", name.GetCString());
        return;
    }
    // The named mapper was shifted with the rest; this overwrites the result without a clamp,
    // which is how it can reach 0 or 256.
    mapper->SetPriority(priority);
}

void InputController::MoveToFront(const String& name)
{
    // A mapper at the default 128 drops to 120 and an earlier front one from 256 to 248, so
    // mappers moved forward one after another stay latest first until they reach 1.
    MoveInputMapper(name, kFrontPriority, kFrontShift);
}

void InputController::MoveToBack(const String& name)
{
    MoveInputMapper(name, kBackPriority, kBackShift);
}

bool InputController::QueryFirst(std::int32_t argument)
{
    for (InputMapper* mapper : m_ordered)
        if (mapper->QueryFirst(argument))
            return mapper->IsEnabled();
    return false;
}

bool InputController::QuerySecond(std::int32_t argument)
{
    for (InputMapper* mapper : m_ordered)
        if (mapper->QuerySecond(argument))
            return mapper->IsEnabled();
    return false;
}

void InputController::Update(float dt)
{
    // Priorities can change without a rebuild, through a move or on the mapper itself, so the
    // order is refreshed before the walk.
    RebuildOrder();
    for (InputMapper* mapper : m_ordered)
        mapper->Update(dt);
}

void InputController::RebuildOrder()
{
    m_ordered.clear();
    for (auto& entry : m_mappers)
        m_ordered.push_back(entry.second.get());
    // The map walks names in order, and a stable sort keeps that order among equal priorities.
    std::stable_sort(m_ordered.begin(), m_ordered.end(),
                     [](const InputMapper* left, const InputMapper* right) { return left->GetPriority() > right->GetPriority(); });
}
