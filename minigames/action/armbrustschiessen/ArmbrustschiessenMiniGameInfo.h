#pragma once

#include "editor/components/DraggablePosition.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"
#include "minigames/framework/MiniGameInfo.h"

// The tunables of the crossbow game: where the target disc stands (its centre and two further points on
// its face, draggable in the editor, from which the disc plane is derived), the scoring rings, the
// computer opponent's accuracy and rhythm, the weapon's sway and kickback and the cursor response.
// The first-person field of view, the cursor sensitivity and, on the console section "MiniGameInfo_ps3"
// only, the stick cursor's acceleration, deceleration and top speed are per platform.
//
// The disc plane is derived again after every read and whenever the editor moved one of the three
// points (EditorRefresh, which then also marks the settings changed).
class ArmbrustschiessenMiniGameInfo : public MiniGameInfo
{
public:
    OBJECT_CLASS_NAME(ArmbrustschiessenMiniGameInfo)

    ArmbrustschiessenMiniGameInfo();

    void Serialize(Serializer& serializer) override;
    void SerializePlatform(Serializer& serializer, const char* sectionName) override;
    virtual void EditorRefresh();

    // n = (point 1 - centre) x (point 2 - centre), (0, 1, 0) when the points do not span a plane,
    // normalised; the distance is n . centre.
    void UpdateDiscPlane();

    DraggablePosition& GetTargetCenter() { return m_targetCenter; }
    DraggablePosition& GetDiscPoint1() { return m_discPoint1; }
    DraggablePosition& GetDiscPoint2() { return m_discPoint2; }
    const Vector3& GetTargetCenterPosition() const { return m_targetCenter.GetPosition(); }
    const Vector3& GetDiscNormal() const { return m_discNormal; }
    float GetDiscPlaneDistance() const { return m_discPlaneDistance; }

private:
    DraggablePosition m_targetCenter;
    DraggablePosition m_discPoint1;
    DraggablePosition m_discPoint2;
    Vector3 m_discNormal{0.0f, 0.0f, 0.0f};
    float m_discPlaneDistance = 0.0f;

public:
    float radiusOfTarget = 2.0f;
    float innerBullsEyeRadius = 0.1f;
    float bulletHoleRadius = 0.15f;
    float accuracyMedium = 0.4f;
    float accuracyHard = 0.25f;
    float fastestAiShot = 0.5f;
    float slowestAiShot = 3.5f;
    Vector2 swayFactor{0.7f, 0.7f};
    float kickbackFactorCamera = 4.0f;
    float kickbackFactorWeapon = 0.05f;
    Vector2 cursorSwayFactor{5.0f, 5.0f};
    float cameraDistance = 20.0f;
    float swaySpeedFactor = 1.0f;
    float firstPersonFieldOfView = 45.0f;
    float sensitivity = 2.0f;
    float cursorAcceleration = 1.0f;
    float cursorDeceleration = 2.0f;
    float maxCursorSpeed = 0.5f;
    float kickbackSpeed = 1.0f;
};
