#pragma once

#include "editor/components/DraggablePosition.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"
#include "minigames/framework/MiniGameInfo.h"

#include <cstdint>

// The tunables of the slingshot game: the computer opponent's chances of aiming at each point area per
// difficulty and its rhythm, the first-person aim's sway, cursor response and camera distances, and the
// target table (its centre and two further points on its top, draggable in the editor, from which the
// table plane is derived; its size and the depths of the 3- and 1-point stripes). The cursor sensitivity
// and, on the console section "MiniGameInfo_ps3" only, the stick cursor's dynamics are per platform.
//
// The table plane is derived again after every read and whenever the editor moved one of the three
// points (EditorRefresh, which then also marks the settings changed). Chances of one difficulty that do
// not add up to 100 are logged and kept as read.
class FlitschenMiniGameInfo : public MiniGameInfo
{
public:
    OBJECT_CLASS_NAME(FlitschenMiniGameInfo)

    static constexpr std::int32_t DIFFICULTIES = 3;
    static constexpr std::int32_t AREAS = 4;

    FlitschenMiniGameInfo();

    void Serialize(Serializer& serializer) override;
    void SerializePlatform(Serializer& serializer, const char* sectionName) override;
    virtual void EditorRefresh();

    // n = (point 1 - centre) x (point 2 - centre), (0, 1, 0) when the points do not span a plane,
    // normalised; the distance is n . centre.
    void UpdateTablePlane();

    DraggablePosition& GetTargetCenter() { return m_targetCenter; }
    DraggablePosition& GetTablePoint1() { return m_tablePoint1; }
    DraggablePosition& GetTablePoint2() { return m_tablePoint2; }
    const Vector3& GetTargetCenterPosition() const { return m_targetCenter.GetPosition(); }
    const Vector3& GetTableNormal() const { return m_tableNormal; }
    float GetTablePlaneDistance() const { return m_tablePlaneDistance; }

private:
    // Private, so that the table's normal and plane distance are derived from the three points whenever
    // they change and never drift apart from them.
    DraggablePosition m_targetCenter;
    DraggablePosition m_tablePoint1;
    DraggablePosition m_tablePoint2;
    Vector3 m_tableNormal{0.0f, 0.0f, 0.0f};
    float m_tablePlaneDistance = 0.0f;

public:
    float tableWidth = 7.0f;
    float tableLength = 10.0f;
    float fastestAiShot = 0.5f;
    float slowestAiShot = 3.5f;
    Vector2 swayFactor{0.7f, 0.7f};
    Vector2 cursorSwayFactor{5.0f, 5.0f};
    float cameraDistance = 9.0f;
    float cameraDistanceLookDown = 5.0f;
    float swaySpeedFactor = 1.0f;
    float sensitivity = 2.0f;
    float cursorAcceleration = 1.0f;
    float cursorDeceleration = 2.0f;
    float maxCursorSpeed = 0.5f;
    float threePointAreaWidth = 2.0f;
    float onePointAreaWidth = 3.0f;
    // Percent per difficulty (Easy, Medium, Hard) and area (0 to 3 points).
    std::int32_t chances[DIFFICULTIES][AREAS] = {{50, 30, 20, 0}, {25, 40, 20, 15}, {0, 20, 45, 35}};
};
