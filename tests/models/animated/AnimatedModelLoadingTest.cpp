#include "models/gr2/ModelUtil.h"

#include "foundation/text/String.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/meshes/MeshGroup.h"
#include "tests/models/animated/StageModelFile.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using AnimatedModelLoadingTest = StageModelFile;

// Name and mesh count of every animator's group.
std::vector<std::pair<std::string, std::uint32_t>> GroupsOf(const std::vector<MeshGroupAnimator*>& animators)
{
    std::vector<std::pair<std::string, std::uint32_t>> groups;
    for (const MeshGroupAnimator* animator : animators)
        groups.emplace_back(animator->GetMeshGroup()->GetName().GetCString(), animator->GetMeshGroup()->GetMeshCount());
    return groups;
}
} // namespace

TEST_F(AnimatedModelLoadingTest, EveryModelOfTheFileBecomesAnAnimatorInOrder)
{
    std::vector<MeshGroupAnimator*> animators;
    ASSERT_TRUE(ModelUtil::LoadAnimatedModels("[STAGE]/Stage.gr2", animators, nullptr));
    EXPECT_EQ(GroupsOf(animators),
              (std::vector<std::pair<std::string, std::uint32_t>>{{"Marionette", 2}, {"Ghost", 0}}));
    for (MeshGroupAnimator* animator : animators)
        animator->Release();
}

TEST_F(AnimatedModelLoadingTest, FileThatDoesNotLoadAppendsNothing)
{
    std::vector<MeshGroupAnimator*> animators;
    CapturedLog log;
    EXPECT_FALSE(ModelUtil::LoadAnimatedModels("[STAGE]/Missing.gr2", animators, nullptr));
    EXPECT_TRUE(animators.empty());
    EXPECT_TRUE(log.Contains("ModelUtil::LoadAnimatedModels: could not load '[STAGE]/Missing.gr2'\n"));
}
