#pragma once

#include "animation/records/ModelRecords.h"
#include "stategraph/character/CharacterInstance.h"
#include "tests/support/animation/AnimationRecordFixture.h"

#include <vector>

// A character instance that only names a model with a skeleton, for binding single nodes without a
// whole graph: the nodes read the skeleton of the instance's source model.
//
//   BoundCharacter character({{"Root", -1}, {"L_Arm", 0}, {"R_Arm", 0}});
//   mirror->BindCharacter(character.Instance());

class BoundCharacter
{
public:
    explicit BoundCharacter(const std::vector<animation_fixtures::BoneSpec>& bones)
        : m_rig(m_records.Skeleton(bones)), m_model(m_records.Model(m_rig))
    {
        m_instance.SourceModel = m_model;
        m_instance.TargetModel = m_model;
    }

    stategraph::character_instance* Instance() { return &m_instance; }
    const anim::skeleton& Rig() const { return *m_rig; }

private:
    animation_fixtures::AnimationRecordFixture m_records;
    anim::skeleton* m_rig;
    anim::model* m_model;
    stategraph::character_instance m_instance{};
};
