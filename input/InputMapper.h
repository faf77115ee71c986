#pragma once

#include <cstdint>

// The answer of a mapper for an action id that is not its own.
constexpr float INPUT_VALUE_UNMAPPED = -1000000.0f;

// Turns device state, or other action ids, into the values of a range of action ids. The controller
// owns its mappers and asks them in order of priority.
//
// Action id layout: bits 31-28 the value class (1 digital state, 2 digital event, 4 general value),
// bits 27-16 the source, bits 15-0 the kind and index within the source. The high 16 bits select the
// family a mapper answers.
class InputMapper
{
public:
    static constexpr std::int32_t DEFAULT_PRIORITY = 128;

    virtual ~InputMapper() = default;

    // The value of the id for the player (-1 means player 0); INPUT_VALUE_UNMAPPED when the id is not
    // this mapper's. Flags carry the key number for keyboard ids, otherwise 0.
    virtual float GetValue(std::uint32_t id, std::int32_t player, std::int32_t flags) = 0;
    // Two yes-or-no queries the controller forwards; no mapper of the program claims either.
    virtual bool QueryFirst(std::int32_t argument);
    virtual bool QuerySecond(std::int32_t argument);
    virtual void Update(float dt);

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    std::int32_t GetPriority() const { return m_priority; }
    void SetPriority(std::int32_t priority) { m_priority = priority; }

private:
    bool m_enabled = true;
    std::int32_t m_priority = DEFAULT_PRIORITY;
};

// The family of an id: its high 16 bits.
constexpr std::uint32_t InputIdFamily(std::uint32_t id)
{
    return id >> 16;
}

// The kind and index of an id within its family: its low 16 bits.
constexpr std::uint32_t InputIdIndex(std::uint32_t id)
{
    return id & 0xFFFFu;
}

// A player argument of -1 stands for player 0.
constexpr std::int32_t InputPlayerIndex(std::int32_t player)
{
    return player == -1 ? 0 : player;
}
