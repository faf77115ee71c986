/*
 * Loads the shared scenes of the sample data from XML and checks them as scene objects. The
 * fixture registers its cast manager and the two path shortcuts before a test body runs, which the
 * loading needs because the file name starts with "[PP]". One test places each camera at the start
 * and end of its blend and tests points at the players' feet and heads; the other checks the
 * loaded values and camera clips. Both remove the cast before the fixture goes.
 */
#include "data/files/FileSystem.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/CastMember.h"
#include "data/serialization/CastTree.h"
#include "foundation/math/Quaternion.h"
#include "minigames/framework/scenes/Scene.h"
#include "tests/support/SampleData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

namespace
{
// The sample data's "[PP]" and "[CP]" folders with a cast manager, while the fixture lives.
class SampleScenesTest : public ::testing::Test
{
protected:
    SampleScenesTest()
    {
        CastManager::SetInstance(&m_casts);
        FileSystem::GetInstance()->AddShortcut("[PP]", SampleDataPath("/DvdPc/").c_str());
        FileSystem::GetInstance()->AddShortcut("[CP]", SampleDataPath("/DvdPc/Common/").c_str());
    }
    // Undoes the constructor in reverse order. The body runs before m_casts is destroyed, so the
    // global pointer is cleared while the manager still exists.
    ~SampleScenesTest() override
    {
        FileSystem::GetInstance()->RemoveShortcut("[CP]");
        FileSystem::GetInstance()->RemoveShortcut("[PP]");
        CastManager::SetInstance(nullptr);
    }

    Cast* LoadGlobalScenes()
    {
        Cast* cast = m_casts.GetOrCreateCast("MiniGame/GlobalScenes", 1);
        cast->SetFileName("[PP]/Common/MiniGames/Common/GlobalScenes.xml");
        cast->SetMemberType("Scene");
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed load is
        // reported here and the caller still goes on with the cast.
        EXPECT_TRUE(CastTree::Load(cast));
        return cast;
    }

    CastManager m_casts;
};

// Whether the point lies in the view of the scene's third-person camera as it stands now, on a 16:9
// screen: in front of the camera and within both halves of the field of view.
bool SampleSceneCameraSees(const Scene& scene, const Vector3& point)
{
    constexpr float radiansPerDegree = std::numbers::pi_v<float> / 180.0f;
    const Vector3 angles = scene.GetCameraOrientation(false) * radiansPerDegree;
    const Quaternion rotation = Quaternion::FromEulerAnglesYXZ(angles.x, angles.y, angles.z);
    const Vector3 toPoint = point - scene.GetCameraPosition(false);
    // The depth is the part of the offset that runs along the camera's own forward axis, its
    // rotated +Z.
    const float depth = toPoint.Dot(rotation.Rotate(Vector3(0.0f, 0.0f, 1.0f)));
    // The field of view is the full vertical angle. At 50 degrees the half height is tan(25°),
    // about 0.47 per unit of depth, so at depth 5 a point may lie about 2.33 up or down and 4.15
    // to either side.
    const float halfHeight = std::tan(scene.GetFieldOfView(false) * radiansPerDegree / 2.0f);
    return depth > 0.0f && std::fabs(toPoint.Dot(rotation.Rotate(Vector3(0.0f, 1.0f, 0.0f)))) <= depth * halfHeight &&
           std::fabs(toPoint.Dot(rotation.Rotate(Vector3(1.0f, 0.0f, 0.0f)))) <= depth * halfHeight * 16.0f / 9.0f;
}
} // namespace

TEST_F(SampleScenesTest, EverySharedCameraSeesBothPlayersFromHeadToFoot)
{
    Cast* cast = LoadGlobalScenes();
    for (std::int32_t i = 0; i < cast->GetMemberCount(); ++i)
    {
        auto* scene = static_cast<Scene*>(cast->GetMember(i)->GetObject());
        SCOPED_TRACE(scene->GetName().GetCString());
        // At the start of a blend between two key frames and at its end.
        for (const float time : {0.0f, 10.0f})
        {
            // The time counts from the reset, and 10 s lies well past the 3 s that a key frame
            // takes by default.
            scene->ResetTime();
            scene->AdvanceTime(time);
            for (const std::int32_t player : {Scene::PLAYER_ONE, Scene::PLAYER_TWO})
                for (const float height : {0.0f, 1.8f})
                    EXPECT_TRUE(SampleSceneCameraSees(*scene, scene->GetPlacementPosition(player) + Vector3(0.0f, height, 0.0f)))
                        << "player " << player << " at height " << height << ", time " << time;
        }
    }
    m_casts.RemoveCast(cast);
}

TEST_F(SampleScenesTest, TheSharedScenesLoadAndNameOnlyExistingCameraClips)
{
    Cast* cast = m_casts.GetOrCreateCast("MiniGame/GlobalScenes", 1);
    cast->SetFileName("[PP]/Common/MiniGames/Common/GlobalScenes.xml");
    cast->SetMemberType("Scene");
    ASSERT_TRUE(CastTree::Load(cast));
    ASSERT_EQ(cast->GetMemberCount(), 6);

    int blending = 0;
    int animated = 0;
    for (std::int32_t i = 0; i < cast->GetMemberCount(); ++i)
    {
        // The checked cast proves the member's type, which the unchecked cast of SCENE_INTRO below
        // then relies on.
        auto* scene = dynamic_cast<Scene*>(cast->GetMember(i)->GetObject());
        ASSERT_NE(scene, nullptr);
        SCOPED_TRACE(scene->GetName().GetCString());
        EXPECT_TRUE(scene->IsChanged());
        EXPECT_FALSE(scene->GetLightingSetup().IsEmpty());
        EXPECT_NE(scene->GetPlacementPosition(Scene::PLAYER_ONE), scene->GetPlacementPosition(Scene::PLAYER_TWO));
        blending += scene->UsesKeyFrame(false) ? 1 : 0;
        const String& clip = scene->GetAnimationFile(false);
        if (!clip.IsEmpty())
        {
            ++animated;
            EXPECT_TRUE(FileSystem::GetInstance()->FileExists(clip)) << clip.GetCString();
        }
    }
    EXPECT_EQ(blending, 1);
    EXPECT_EQ(animated, 1);
    const CastMember* intro = cast->FindMember("SCENE_INTRO");
    ASSERT_NE(intro, nullptr);
    // 50 differs from a new scene's 45, so the value must have come from the file.
    EXPECT_EQ(static_cast<Scene*>(intro->GetObject())->GetFieldOfView(false), 50.0f);
    m_casts.RemoveCast(cast);
}
