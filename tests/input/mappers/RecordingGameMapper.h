/*
 * Lets a test see which pointer speeds and cursor dynamics are sent to the mapper registered as
 * "game". The overrides append each call to a list, so the number and order of calls can be
 * checked, and Scope ties the registration to a block.
 */
#pragma once

#include "input/InputController.h"
#include "input/mappers/InputMapperGame.h"
#include "input/mappers/PointerLayout.h"

#include <array>
#include <vector>

// The game mapper with a record of the pointer tuning that it is handed and otherwise drops, registered
// as "game" for its scope's lifetime.
//   RecordingGameMapper::Scope scope; ... EXPECT_EQ(scope.Get().cursorDynamics.size(), 1u);
class RecordingGameMapper final : public InputMapperGame
{
public:
    class Scope;

    RecordingGameMapper() : InputMapperGame(s_windowLayout) {}

    void SetPointerSpeed(float x, float y) override { pointerSpeeds.push_back({x, y}); }
    void SetCursorDynamics(float acceleration, float deceleration, float maxSpeed) override
    {
        cursorDynamics.push_back({acceleration, deceleration, maxSpeed});
    }

    std::vector<std::array<float, 2>> pointerSpeeds;
    // Each entry is acceleration, deceleration, maximum speed, in that order.
    std::vector<std::array<float, 3>> cursorDynamics;

private:
    struct WindowLayout final : PointerLayout
    {
        float ToLayoutX(float windowX) const override { return windowX; }
        float ToLayoutY(float windowY) const override { return windowY; }
    };
    // Static because the base constructor receives it: an ordinary member would not be constructed
    // yet at that point.
    static inline const WindowLayout s_windowLayout{};
};

class RecordingGameMapper::Scope
{
public:
    Scope() : m_mapper(new RecordingGameMapper) { InputController::GetInstance()->RegisterInputMapper("game", m_mapper); }
    // Unregisters by name, so two scopes must not overlap. The reference from Get is meant for use
    // within the scope.
    ~Scope() { InputController::GetInstance()->UnregisterInputMapper("game"); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    RecordingGameMapper& Get() const { return *m_mapper; }

private:
    RecordingGameMapper* m_mapper;
};
