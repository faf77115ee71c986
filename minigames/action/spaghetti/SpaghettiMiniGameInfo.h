#pragma once

#include "editor/components/DraggablePosition.h"
#include "minigames/framework/MiniGameInfo.h"

#include <array>
#include <cstdint>

// The tunables of the spaghetti reaction duel: the random delay of the start signal, the computer's
// reaction window and foul chance per difficulty (0 Easy, 1 Medium, 2 Hard), the tie window, the grab
// moments of the two grab animations, where the strand lies (draggable in the editor) and the force
// that starts the grab gesture on motion controllers (per platform section).
//
// The grab-times-changed flag starts set and is set again whenever a read changes one of the four grab
// times; the game recomputes its grab poses and clears it. The game polls TakeChanged once a frame.
class SpaghettiMiniGameInfo : public MiniGameInfo
{
public:
    OBJECT_CLASS_NAME(SpaghettiMiniGameInfo)

    static constexpr std::int32_t DIFFICULTIES = 3;

    SpaghettiMiniGameInfo();
    // The minigame-info registry's creator: a new object with the defaults.
    static MiniGameInfo* Create();

    void Serialize(Serializer& serializer) override;
    void SerializePlatform(Serializer& serializer, const char* sectionName) override;

    // Whether the editor moved the spaghetti centre since the last call; a move also marks the settings
    // changed.
    bool TakeChanged();

    DraggablePosition& GetSpaghettiCenter() { return m_spaghettiCenter; }
    const Vector3& GetSpaghettiPosition() const { return m_spaghettiCenter.GetPosition(); }
    // The difficulty's entry (clamped to 0 ... 2).
    float GetAiMinReactionTime(std::int32_t difficulty) const;
    float GetAiMaxReactionTime(std::int32_t difficulty) const;
    std::int32_t GetAiChanceOfFoul(std::int32_t difficulty) const;

private:
    // Private: the editor drags it and TakeChanged reports the drag, so nobody may write it behind the
    // changed flag's back.
    DraggablePosition m_spaghettiCenter;

public:
    float grabTimeMaleV1 = 0.136f;
    float grabTimeMaleV2 = 0.133f;
    float grabTimeFemaleV1 = 0.136f;
    float grabTimeFemaleV2 = 0.133f;
    float minSignalTime = 0.5f;
    float maxSignalTime = 10.0f;
    std::array<float, DIFFICULTIES> aiMinReactionTime{0.4f, 0.2f, 0.15f};
    std::array<float, DIFFICULTIES> aiMaxReactionTime{0.8f, 0.3f, 0.25f};
    // Percent.
    std::array<std::int32_t, DIFFICULTIES> aiChanceOfFoul{30, 10, 0};
    float tieTime = 0.05f;
    float gestureStartForce = 1.0f;
    float desiredGrabTime = 0.2f;
    bool grabTimesChanged = true;
};
