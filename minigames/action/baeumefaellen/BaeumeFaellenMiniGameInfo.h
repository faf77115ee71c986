#pragma once

#include "foundation/math/Quaternion.h"
#include "foundation/math/Vector3.h"
#include "minigames/framework/MiniGameInfo.h"

#include <array>
#include <cstdint>

// The tunables of the tree-felling game: where the row of ten trees stands, how a push fells a tree, the
// swing gesture's forces (per platform, in "MiniGameInfo_pc" and its siblings), the half-time and result
// thresholds and the computer's numbers per difficulty (0 Easy, 1 Medium, 2 Hard). Nothing changes at
// run time; the game derives the tree row and the gesture thresholds from them at load and on every
// scene update.
class BaeumeFaellenMiniGameInfo : public MiniGameInfo
{
public:
    OBJECT_CLASS_NAME(BaeumeFaellenMiniGameInfo)

    static constexpr std::int32_t TREE_COUNT = 10;

    void Serialize(Serializer& serializer) override;
    void SerializePlatform(Serializer& serializer, const char* sectionName) override;

    // Tree i (0 to 9) stands at the first tree position + i x the tree-to-tree offset.
    Vector3 GetTreePosition(std::int32_t index) const;
    // The trees' turn about (0, 1, 0) by the orientation in degrees.
    Quaternion GetTreeRotation() const;
    // The gesture forces truncated toward zero to whole thresholds; forces beyond the integer range
    // clamp. The built-in forces 0.5 and 0.2 give 0, with which a swing starts in its first enabled frame
    // and lasts until it is switched off: the platform's settings ("MiniGameInfo_pc") give the mouse's
    // deltas.
    std::int32_t GetGestureStartThreshold() const;
    std::int32_t GetGestureSustainThreshold() const;

    float gestureStartForce = 0.5f;
    float gestureSustainForce = 0.2f;
    // Percent.
    std::array<std::uint32_t, 3> aiChanceOfMiss{40, 15, 5};
    std::array<float, 3> aiMinimumForce{0.0f, 0.5f, 0.8f};
    std::array<float, 3> aiMaximumForce{0.5f, 0.8f, 1.0f};
    Vector3 treeToTreeOffset{18.0f, 0.0f, 0.0f};
    Vector3 firstTreePosition{-90.0f, 0.0f, 0.0f};
    // Degrees.
    float treeOrientation = 0.0f;
    std::int32_t minTreeStatePushSuccess = 0;
    float treePushSuccessProbability = 0.5f;
    std::int32_t minTreesGoodProgress = 3;
    // Percent per tree state.
    std::array<std::int32_t, 3> aiPushTreeProbability{5, 5, 5};
    std::array<std::int32_t, 3> aiMinTreeStatePushing{2, 2, 2};
    std::int32_t minTreesForSuccess = 5;
};
