#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/text/String.h"

#include <cstdint>

// Turns continuous pointer motion into discrete events for the action games. A gesture reports its
// start and end through callbacks of its kind and, when names are set, as named events to its sink.
//
// On this platform every gesture reads the mouse's raw motion of the frame, whatever its controller and
// player.
class Gesture
{
public:
    using EventSink = Delegate<void, const String&>;

    virtual ~Gesture() = default;

    virtual void Update(float dt) = 0;
    // Shows the gesture's state for debugging; no gesture of this platform shows anything.
    virtual void Draw() {}
    virtual bool IsActive() const = 0;

    // -1 means controller 0.
    void SetController(std::int32_t controller) { m_controller = controller == -1 ? 0 : controller; }
    std::int32_t GetController() const { return m_controller; }
    // -1 means player 0.
    void SetPlayer(std::int32_t player) { m_player = player == -1 ? 0 : player; }
    std::int32_t GetPlayer() const { return m_player; }
    void SetEventSink(const EventSink& sink) { m_eventSink = sink; }
    // An empty name sends no event.
    void SetStartEvent(const String& name) { m_startEvent = name; }
    void SetEndEvent(const String& name) { m_endEvent = name; }

protected:
    struct Motion
    {
        std::int32_t x;
        std::int32_t y;
    };

    // The frame's raw mouse motion, truncated to whole units.
    static Motion ReadMotion();
    void SendStartEvent() const { SendEvent(m_startEvent); }
    void SendEndEvent() const { SendEvent(m_endEvent); }

private:
    void SendEvent(const String& name) const;

    std::int32_t m_controller = 0;
    std::int32_t m_player = 0;
    EventSink m_eventSink;
    String m_startEvent;
    String m_endEvent;
};
