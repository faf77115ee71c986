#include "data/files/FileSystem.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/CastMember.h"
#include "data/serialization/CastTree.h"
#include "minigames/framework/scenes/Scene.h"
#include "tests/support/SampleData.h"

#include <gtest/gtest.h>

#include <filesystem>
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
    ~SampleScenesTest() override
    {
        FileSystem::GetInstance()->RemoveShortcut("[CP]");
        FileSystem::GetInstance()->RemoveShortcut("[PP]");
        CastManager::SetInstance(nullptr);
    }

    CastManager m_casts;
};
} // namespace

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
    EXPECT_EQ(static_cast<Scene*>(intro->GetObject())->GetFieldOfView(false), 50.0f);
    m_casts.RemoveCast(cast);
}
