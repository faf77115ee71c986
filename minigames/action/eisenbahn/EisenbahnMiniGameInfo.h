#pragma once

#include "editor/components/DraggablePosition.h"
#include "foundation/math/Vector3.h"
#include "minigames/framework/MiniGameInfo.h"

#include <cstdint>
#include <memory>
#include <vector>

// The tunables of the toy-railway game: the train's speed range, the ball's rolling speed, the computer
// opponent's chances, the oval track (centre, width, height, corner radius), the wagons' places behind
// the locomotive in track time, the span of locomotive positions in which a ball can reach the train,
// and the marble run's control points (from the hand to the drop point), draggable in the editor.
//
// "Number of Control Points" brings the list to the count read or edited: new points start where the
// last one is (at the origin for the first), points beyond the count are destroyed; at most
// MAX_CONTROL_POINTS are made. A train or rolling speed of 0 or less read from a file is replaced by its
// default, with a log line, since both divide the game's timing. "y-Coordinate of Train Top" and
// "Editor Mode Train Speed" are kept for the editor; the game reads neither.
class EisenbahnMiniGameInfo : public MiniGameInfo
{
public:
    OBJECT_CLASS_NAME(EisenbahnMiniGameInfo)

    static constexpr std::int32_t DIFFICULTIES = 3;
    static constexpr std::uint32_t MAX_CONTROL_POINTS = 64;
    static constexpr float DEFAULT_MIN_TRAIN_SPEED = 0.05f;
    static constexpr float DEFAULT_MAX_TRAIN_SPEED = 0.2f;
    static constexpr float DEFAULT_BALL_ROLLING_SPEED = 0.1f;

    void Serialize(Serializer& serializer) override;
    // Sets the changed flag when any control point was dragged since the last call.
    virtual void EditorRefresh();

    std::size_t GetControlPointCount() const { return m_controlPoints.size(); }
    DraggablePosition& GetControlPoint(std::size_t index) { return *m_controlPoints[index]; }
    const DraggablePosition& GetControlPoint(std::size_t index) const { return *m_controlPoints[index]; }

    Vector3 trackCenter{0.0f, 0.0f, 0.0f};
    float trackWidth = 200.0f;
    float trackHeight = 150.0f;
    float trackCornerRadius = 20.0f;

private:
    // Only the count in the file or the editor (and its limit) changes the list.
    std::vector<std::unique_ptr<DraggablePosition>> m_controlPoints;

public:
    float hitTolerance = 0.0135f;
    float engineWagonOffset = 0.031f;
    float wagonWagonOffset = 0.037f;
    float minTrackTimeForHit = 0.428f;
    float maxTrackTimeForHit = 0.558f;
    float trainTopY = 3.6f;
    float minTrainSpeed = DEFAULT_MIN_TRAIN_SPEED;
    float maxTrainSpeed = DEFAULT_MAX_TRAIN_SPEED;
    float editorModeTrainSpeed = 0.1f;
    float ballRollingSpeed = DEFAULT_BALL_ROLLING_SPEED;
    // Percent, per difficulty (Easy, Medium, Hard): the computer lands its ball in a wagon it has not filled.
    std::uint32_t aiChanceOfSuccess[DIFFICULTIES] = {25, 50, 75};
    // Percent, after a failed success roll: the computer lands its ball in a wagon it has filled.
    std::uint32_t aiChanceOfHittingNonEmptyWagon = 40;

private:
    void SerializeControlPoints(Serializer& serializer);
    void CorrectSpeeds();
};
