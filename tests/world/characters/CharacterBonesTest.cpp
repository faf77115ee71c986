/*
 * Looks up a character's bone by name, reads its world matrix, and falls back to the identity when
 * the bone cannot be read. The lookup hands out an index, the matrix read takes that index back,
 * and -1 from a failed lookup is an input the read must refuse without harm. Matrices come from
 * the world pose that the last Update computed, so a character is updated before a bone is read
 * from it.
 */
#include "foundation/math/Matrix4.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/gr2/ModelData.h"
#include "models/sampling/WorldPose.h"
#include "tests/support/CapturedLog.h"
#include "tests/world/characters/CharacterFixture.h"
#include "world/characters/CharacterBones.h"

#include <gtest/gtest.h>

namespace
{
using CharacterBonesTest = CharacterFixture;

constexpr const char* kBonesHead = "bjHead";
constexpr float kBonesFrame = 0.5f;
} // namespace

TEST_F(CharacterBonesTest, FindsBonesByNameOnlyOnALoadedCharacter)
{
    const std::unique_ptr<Character> teacher = Make("SchoolTeacher");
    EXPECT_EQ(FindCharacterBone(teacher.get(), kBonesHead),
              teacher->GetAnimator()->GetSampler().GetModel().FindBoneIndex(kBonesHead));
    EXPECT_GE(FindCharacterBone(teacher.get(), kBonesHead), 0);
    EXPECT_EQ(FindCharacterBone(teacher.get(), "bjNoSuchBone"), -1);
    EXPECT_EQ(FindCharacterBone(nullptr, kBonesHead), -1);
    // Unload takes the animator away, and with it the model that was searched, so the name that
    // gave an index above now gives -1.
    teacher->Unload();
    EXPECT_EQ(FindCharacterBone(teacher.get(), kBonesHead), -1);
}

// Every way a bone cannot be read answers the identity and false; a bone of the pose reads its world
// matrix.
TEST_F(CharacterBonesTest, ReadsABoneOnlyWhenTheLastWorldPoseHoldsIt)
{
    const std::unique_ptr<Character> teacher = Make("SchoolTeacher");
    const std::unique_ptr<Character> unloaded = Make("SchoolTeacher");
    unloaded->Unload();
    teacher->Update(kBonesFrame);
    const WorldPose& pose = *teacher->GetAnimator()->GetWorldPose();
    const std::int32_t head = FindCharacterBone(teacher.get(), kBonesHead);
    Matrix4 expected;
    pose.GetBoneMatrix(head, expected);
    // The refused rows below expect the identity. If the head's own matrix were the identity too,
    // a read and a refusal would look alike.
    ASSERT_NE(expected, Matrix4::Identity) << "the head stands away from the origin";

    struct Case
    {
        const char* name;
        const Character* character;
        std::int32_t bone;
        bool read;
    };
    // Bone indices run from 0 to the count minus 1, so the last row's index, the bone count
    // itself, is the smallest one that is too large.
    const Case cases[] = {
        {"the head", teacher.get(), head, true},
        {"no character", nullptr, head, false},
        {"an unloaded character", unloaded.get(), head, false},
        {"bone -1", teacher.get(), -1, false},
        {"a bone past the pose's (another model's index)", teacher.get(), pose.GetBoneCount(), false},
    };
    for (const Case& row : cases)
    {
        // Starts from a matrix that is neither possible answer, which shows that a refused read
        // writes the identity instead of leaving its argument as it was.
        Matrix4 matrix = Matrix4::Translation(Vector3(1.0f, 2.0f, 3.0f));
        EXPECT_EQ(HasCharacterBone(row.character, row.bone), row.read) << row.name;
        EXPECT_EQ(CharacterBoneMatrix(row.character, row.bone, matrix), row.read) << row.name;
        EXPECT_EQ(matrix, row.read ? expected : Matrix4::Identity) << row.name;
    }
}

TEST_F(CharacterBonesTest, TheOriginStandsInForAMissingBoneAndTheFirstMissIsSaid)
{
    const std::unique_ptr<Character> teacher = Make("SchoolTeacher");
    teacher->Update(kBonesFrame);
    const std::int32_t head = FindCharacterBone(teacher.get(), kBonesHead);
    Matrix4 expected;
    ASSERT_TRUE(CharacterBoneMatrix(teacher.get(), head, expected));
    BoneOrOrigin bones;
    CapturedLog log;
    EXPECT_EQ(bones.Matrix(teacher.get(), head, "Game: %s has no bone %s\n", "the teacher", kBonesHead), expected);
    EXPECT_TRUE(log.Messages().empty()) << "a bone read is not a miss";
    EXPECT_EQ(bones.Matrix(teacher.get(), -1, "Game: %s has no bone %s\n", "the teacher", "bjTail"), Matrix4::Identity);
    EXPECT_EQ(bones.Matrix(nullptr, head, "Game: %s has no bone %s\n", "a missing model", kBonesHead), Matrix4::Identity);
    // Two misses happened on this one object, bone -1 and then the null character, yet the log
    // holds the first alone.
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Game: the teacher has no bone bjTail\n"});
    // Each owner says its own first miss.
    BoneOrOrigin other;
    other.Matrix(nullptr, head, "Other: no bone %s\n", kBonesHead);
    EXPECT_TRUE(log.Contains("Other: no bone bjHead"));
}
