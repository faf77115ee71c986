/*
 * Follows the instance to its source model's skeleton and treats one without bones as none, so a
 * non-null result has a bone.
 */
#include "stategraph/nodes/BoundSkeleton.h"

#include "animation/records/ModelRecords.h"
#include "stategraph/character/CharacterInstance.h"

namespace stategraph
{
const skeleton* BoundSkeleton(const character_instance* instance)
{
    if (instance == nullptr || instance->SourceModel == nullptr)
        return nullptr;
    const skeleton* rig = instance->SourceModel->Skeleton;
    return rig != nullptr && rig->BoneCount > 0 ? rig : nullptr;
}
} // namespace stategraph
