#pragma once

#include "data/files/FileSystem.h"
#include "data/serialization/CastManager.h"
#include "tests/support/SampleData.h"
#include "tests/world/objects/CardPropFixture.h"
#include "foundation/math/Matrix4.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/sampling/WorldPose.h"
#include "world/characters/Character.h"

#include <memory>
#include <string>
#include <vector>

// The characters of the generated sample data behind "[CHARP]" over the card props' scene (render
// queue, model runtime, a camera at the origin looking down +z as the current view's scene camera),
// with a cast manager of the test's own. Characters are made by Make from their id
// ("[CHARP]/<id>/<id>.gr2").
class CharacterFixture : public CardPropFixture
{
protected:
    static constexpr const char* GRAPH_FOLDER = "[CHARP]/Animation/SchoolTeacher/General/";
    static constexpr const char* GRAPH = "[CHARP]/Animation/SchoolTeacher/General/SchoolTeacherGeneral.gsf";
    static constexpr const char* MODERATOR_FOLDER = "[CHARP]/Animation/Moderator/General/";
    static constexpr const char* MODERATOR_GRAPH = "[CHARP]/Animation/Moderator/General/ModeratorGeneral.gsf";
    static constexpr const char* TEST_CLIPS = "[CHARP]/Animation/Tamo/Test";
    static constexpr const char* GENERIC_CLIPS = "[CHARP]/Animation/Tamo/Generic";

    CharacterFixture()
    {
        CastManager::SetInstance(&m_casts);
        FileSystem::GetInstance()->AddShortcut("[CHARP]", SampleDataPath("/DvdPc/Common/Characters").c_str());
    }
    ~CharacterFixture() override
    {
        FileSystem::GetInstance()->RemoveShortcut("[CHARP]");
        while (m_casts.GetRootCastCount() > 0)
            m_casts.RemoveCast(m_casts.GetRootCast(0));
        CastManager::SetInstance(nullptr);
    }

    static std::unique_ptr<Character> Make(const std::string& id, const std::string& variation = "Default")
    {
        const String path = String::Format("[CHARP]/%s/%s.gr2", id.c_str(), id.c_str());
        return std::make_unique<Character>(String(id.c_str()), path, String(variation.c_str()));
    }

    // Every bone's world matrix, for comparing poses.
    static std::vector<Matrix4> WorldMatrices(const Character& character)
    {
        const WorldPose& world = *character.GetAnimator()->GetWorldPose();
        std::vector<Matrix4> matrices(static_cast<std::size_t>(world.GetBoneCount()));
        for (std::int32_t bone = 0; bone < world.GetBoneCount(); ++bone)
            world.GetBoneMatrix(bone, matrices[static_cast<std::size_t>(bone)]);
        return matrices;
    }

    // The clips of the test folder registered on the character: "clipLong" and "clipOther" (2 s),
    // "clipShort" (0.2 s), "thinkNormal" (2 s), "buzzerStressedHit" (0.2 s).
    static void RegisterTestClips(Character& character)
    {
        for (const char* name : {"clipLong", "clipOther", "clipShort", "thinkNormal", "buzzerStressedHit"})
            character.LoadAnimations(TEST_CLIPS, name, false);
    }

    CastManager m_casts;
};
