/*
 * Reads bones for callers that may hold no character or an unloaded one: each lookup goes from the
 * character to its animator and on to the model or world pose, giving up at a null pointer, and
 * both matrix readers rest on one range test.
 */
#include "world/characters/CharacterBones.h"

#include "foundation/diagnostics/Log.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/gr2/ModelData.h"
#include "models/sampling/WorldPose.h"
#include "world/characters/Character.h"

#include <cstdarg>

namespace
{
const WorldPose* CharacterWorldPose(const Character* character)
{
    const MeshGroupAnimator* animator = character != nullptr ? character->GetAnimator() : nullptr;
    return animator != nullptr ? animator->GetWorldPose() : nullptr;
}
} // namespace

std::int32_t FindCharacterBone(const Character* character, const char* name)
{
    MeshGroupAnimator* animator = character != nullptr ? character->GetAnimator() : nullptr;
    return animator != nullptr ? animator->GetSampler().GetModel().FindBoneIndex(name) : -1;
}

bool HasCharacterBone(const Character* character, std::int32_t bone)
{
    const WorldPose* pose = CharacterWorldPose(character);
    // With 60 bones, 0 to 59 pass; the -1 of a failed name lookup does not.
    return pose != nullptr && bone >= 0 && bone < pose->GetBoneCount();
}

bool CharacterBoneMatrix(const Character* character, std::int32_t bone, Matrix4& out)
{
    // Set before the test, because BoneOrOrigin returns this matrix even when the read fails.
    out = Matrix4::Identity;
    if (!HasCharacterBone(character, bone))
        return false;
    CharacterWorldPose(character)->GetBoneMatrix(bone, out);
    return true;
}

Matrix4 BoneOrOrigin::Matrix(const Character* character, std::int32_t bone, const char* format, ...)
{
    Matrix4 matrix;
    // The read stands first because it fills the matrix, which is needed even after the warning
    // was given.
    if (CharacterBoneMatrix(character, bone, matrix) || m_warningGiven)
        return matrix;
    m_warningGiven = true;
    va_list arguments;
    va_start(arguments, format);
    LogDataProblemV(format, arguments);
    va_end(arguments);
    return matrix;
}
