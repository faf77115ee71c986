/*
 * Loads the stage's model file through ModelUtil, once as plain animators and once as state graph
 * groups, and checks which meshes each model receives. The results are appended to a vector
 * supplied by the caller, who releases every entry. A file that cannot be loaded returns false,
 * logs a message and leaves the vector as it was.
 */
#include "models/gr2/ModelUtil.h"

#include "foundation/text/String.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/animated/MeshGroupStateGraph.h"
#include "models/meshes/Mesh.h"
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

std::vector<std::string> GroupNames(const MeshGroup* group)
{
    std::vector<std::string> names;
    for (std::uint32_t m = 0; m < group->GetMeshCount(); ++m)
        names.emplace_back(group->GetMesh(m)->GetName().GetCString());
    return names;
}
} // namespace

TEST_F(AnimatedModelLoadingTest, EveryModelOfTheFileBecomesAnAnimatorInOrder)
{
    std::vector<MeshGroupAnimator*> animators;
    ASSERT_TRUE(ModelUtil::LoadAnimatedModels("[STAGE]/Stage.gr2", animators, nullptr));
    // Ghost has no mesh bindings and here stays an empty group, unlike in the state graph loader
    // below.
    EXPECT_EQ(GroupsOf(animators),
              (std::vector<std::pair<std::string, std::uint32_t>>{{"Marionette", 2}, {"Ghost", 0}}));
    for (MeshGroupAnimator* animator : animators)
        animator->Release();
}

TEST_F(AnimatedModelLoadingTest, FileThatDoesNotLoadAppendsNothing)
{
    std::vector<MeshGroupAnimator*> animators;
    // The log is captured before the call, since the message is written during the load.
    CapturedLog log;
    EXPECT_FALSE(ModelUtil::LoadAnimatedModels("[STAGE]/Missing.gr2", animators, nullptr));
    EXPECT_TRUE(animators.empty());
    EXPECT_TRUE(log.Contains("ModelUtil::LoadAnimatedModels: could not load '[STAGE]/Missing.gr2'\n"));
}

TEST_F(AnimatedModelLoadingTest, StateGraphModelWithoutMeshBindingsTakesEveryMeshOfTheFile)
{
    StateGraphData* data = LoadGraph();
    ASSERT_NE(data, nullptr);
    std::vector<MeshGroupStateGraph*> groups;
    ASSERT_TRUE(ModelUtil::LoadStateGraphModels("[STAGE]/Stage.gr2", *data, groups, nullptr, "Base"));
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(GroupNames(groups[0]->GetMeshGroup()), (std::vector<std::string>{"Skin", "Badge"}));
    // Marionette keeps its two bound meshes, while Ghost binds none and so gets all three in file
    // order, including Hat, which no model binds.
    EXPECT_EQ(GroupNames(groups[1]->GetMeshGroup()), (std::vector<std::string>{"Skin", "Badge", "Hat"}));
    EXPECT_EQ(groups[1]->GetBindings().GetCount(), 3);
    // The added meshes' rest boxes make up the group's: Skin's reaches from -1 to 1 around the root.
    EXPECT_FALSE(groups[1]->GetMeshGroup()->GetBoundingBox().IsEmpty());
    EXPECT_FLOAT_EQ(groups[1]->GetMeshGroup()->GetBoundingBox().GetMinimum().x, -1.0f);

    CapturedLog log;
    // The vector still holds the two groups of the first load, so this shows that a failure
    // neither clears nor extends it.
    EXPECT_FALSE(ModelUtil::LoadStateGraphModels("[STAGE]/Missing.gr2", *data, groups, nullptr, "Base"));
    EXPECT_EQ(groups.size(), 2u);
    EXPECT_TRUE(log.Contains("ModelUtil::LoadStateGraphModels: could not load '[STAGE]/Missing.gr2'\n"));
    for (MeshGroupStateGraph* group : groups)
        group->Release();
    // LoadGraph hands over one reference, which the test gives back after the groups that use the
    // data.
    data->Release();
}
