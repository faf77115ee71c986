#pragma once

#include "editor/components/DraggablePosition.h"
#include "foundation/math/Vector2.h"
#include "minigames/framework/MiniGameInfo.h"

#include <cstdint>

// The tunables of the air-hockey game: where the table bed stands (draggable in the editor), the size of
// the field, its cut corners and goals, the radii of mallets and puck, the speed limits and acceleration
// laws of the mallets, the puck's magnetic pull and the computer mallet's speed per difficulty. The
// speed and magnetism fields are per platform; "MiniGameInfo_pc" and "_ps3" add "Instant Braking",
// "_wii" and "_move" the pointer's "Mallet Push Factor", "_move" the controller sensitivity.
//
// All lengths are table units, velocities units per second. The game polls TakeChanged once a frame.
class AirhockeyMiniGameInfo : public MiniGameInfo
{
public:
    OBJECT_CLASS_NAME(AirhockeyMiniGameInfo)

    static constexpr std::int32_t DIFFICULTIES = 3;

    AirhockeyMiniGameInfo();
    // New settings with the built-in values, as the settings registry makes them.
    static MiniGameInfo* Create();

    void Serialize(Serializer& serializer) override;
    void SerializePlatform(Serializer& serializer, const char* sectionName) override;

    // Whether the editor moved the table bed centre since the last call; a move also marks the settings
    // changed.
    bool TakeChanged();

    DraggablePosition& GetTableBedCenter() { return m_tableBedCenter; }
    const Vector3& GetTableBedPosition() const { return m_tableBedCenter.GetPosition(); }
    // The computer mallet's speed limit at the difficulty (clamped to 0 ... 2).
    float GetAiMalletVelocity(std::int32_t difficulty) const;

private:
    // Private: the editor drags it and TakeChanged reports the drag, so nobody may write it behind the
    // changed flag's back.
    DraggablePosition m_tableBedCenter;

public:
    float halfFieldWidth = 20.0f;
    float halfFieldHeight = 15.0f;
    float halfFieldDiagonal1 = 22.0f;
    float halfFieldDiagonal2 = 22.0f;
    float halfGoalWidth = 10.0f;
    float malletRadius = 1.0f;
    float puckRadius = 1.0f;
    float maximumMalletVelocity = 15.0f;
    float aiMalletVelocity[DIFFICULTIES] = {7.0f, 10.0f, 15.0f};
    float maximumPuckVelocity = 20.0f;
    float malletAccelerationIntercept = 100.0f;
    float malletAccelerationSlope = 0.0f;
    float malletDecelerationIntercept = 50.0f;
    float malletDecelerationSlope = 50.0f;
    float malletInstantVelocity = 5.0f;
    float magnetismRadius = 3.0f;
    float magnetismStrength = 50.0f;
    float malletPushFactor = 1.0f;
    // Kept for the motion controller's section; nothing reads it.
    Vector2 controllerSensitivity{2.0f, 2.0f};
    bool instantBraking = false;
};
