/*
 * Follows character data from its shared instance through loading its cast to the destruction of
 * both. Two counts run side by side: references to the instance, raised by Acquire and lowered by
 * Release, and users of the cast, raised by LoadCast and lowered by ReleaseCast. The cast and its
 * chin wag and shadow members exist while the second count is above zero, and the instance can be
 * found until the first reaches zero. Casts register with the manager the fixture installs, so
 * that manager must be in place before a load.
 */
#include "data/files/FileSystem.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "foundation/diagnostics/FatalError.h"
#include "scene/shadows/BlobShadowData.h"
#include "tests/scene/shaders/SceneShaderFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/SampleData.h"
#include "world/characters/CharacterData.h"
#include "world/characters/ChinWagData.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
constexpr const char* kHippyGirlModel = "[CHARP]/HippyGirl/HippyGirl.gr2";

// The character data files of the generated sample data behind "[CHARP]", with a cast manager of the
// test's own.
class CharacterDataTest : public SceneShaderFixture
{
protected:
    CharacterDataTest()
    {
        CastManager::SetInstance(&m_casts);
        FileSystem::GetInstance()->AddShortcut("[CHARP]", SampleDataPath("/DvdPc/Common/Characters").c_str());
    }
    ~CharacterDataTest() override
    {
        FileSystem::GetInstance()->RemoveShortcut("[CHARP]");
        // Each removal shortens the list, so index 0 is taken until nothing is left. This runs
        // while m_casts is still the installed instance.
        while (m_casts.GetRootCastCount() > 0)
            m_casts.RemoveCast(m_casts.GetRootCast(0));
        CastManager::SetInstance(nullptr);
    }

    // Constructed before the constructor's body installs its address and destroyed after the
    // destructor's body has withdrawn it, so the installed pointer does not outlive the object.
    CastManager m_casts;
};

// A type of its own, so that EXPECT_THROW cannot mistake another exception for the one thrown by
// the callback below.
struct ReadNeverEnded
{
};

// Installed as the fatal error callback. Throwing unwinds out of the read, so control comes back
// to the test without LoadCast finishing.
[[noreturn]] void ThrowReadNeverEnded(const char*)
{
    throw ReadNeverEnded();
}
} // namespace

TEST_F(CharacterDataTest, CharactersOfOneModelAndVariationShareOneInstanceAndOneRead)
{
    CharacterData* first = CharacterData::Acquire(kHippyGirlModel, "Variation0");
    CharacterData* second = CharacterData::Acquire(kHippyGirlModel, "Variation0");
    ASSERT_EQ(first, second);
    EXPECT_EQ(first->GetReferenceCount(), 2);
    // The cast name joins "Characters/", the model file's name without its extension, and the
    // variation. The data file uses the same joined name beside the model.
    EXPECT_EQ(first->GetCastName(), String("Characters/HippyGirlVariation0"));
    EXPECT_EQ(first->GetDataFileName(), String("[CHARP]/HippyGirl/HippyGirlVariation0.xml"));
    // Acquiring creates no members; they appear with LoadCast.
    EXPECT_EQ(first->GetShadowData(), nullptr);

    Cast* cast = first->LoadCast();
    ASSERT_NE(cast, nullptr);
    EXPECT_EQ(m_casts.FindCast("Characters/HippyGirlVariation0"), cast);
    EXPECT_NE(cast->FindMember("CharacterShadow"), nullptr);
    EXPECT_NE(cast->FindMember("ChinWagData"), nullptr);
    ChinWagData& talk = *first->GetChinWagData();
    EXPECT_FLOAT_EQ(talk.GetIntensity(), 0.8f);
    EXPECT_FLOAT_EQ(talk.GetSpeed(), 0.9f);
    EXPECT_FLOAT_EQ(first->GetShadowData()->GetIntensity(), 0.55f);
    EXPECT_EQ(first->GetShadowData()->GetScale(), Vector3(1.1f, 1.0f, 1.0f));

    // The second user gets the same cast without a second read.
    talk.SetSpeed(5.0f);
    // The speed of 5.0 was set in memory and is not in the file, so a second read would have
    // brought 0.9 back.
    EXPECT_EQ(second->LoadCast(), cast);
    EXPECT_FLOAT_EQ(second->GetChinWagData()->GetSpeed(), 5.0f);
    EXPECT_EQ(first->GetCastUserCount(), 2);

    first->ReleaseCast();
    // The user count goes from 2 to 1 here and the members stay; the next release takes it to 0
    // and removes them together with the cast.
    EXPECT_NE(first->GetChinWagData(), nullptr);
    second->ReleaseCast();
    EXPECT_EQ(first->GetChinWagData(), nullptr);
    EXPECT_EQ(first->GetShadowData(), nullptr);
    EXPECT_EQ(m_casts.FindCast("Characters/HippyGirlVariation0"), nullptr);

    first->Release();
    // One of the two references is left, so the lookup still finds the instance. The release after
    // it drops the last one, and neither pointer may be used from then on.
    EXPECT_EQ(CharacterData::Find(kHippyGirlModel, "Variation0"), second);
    second->Release();
    EXPECT_EQ(CharacterData::Find(kHippyGirlModel, "Variation0"), nullptr);
}

TEST_F(CharacterDataTest, AnotherVariationHasItsOwnInstanceCastAndFile)
{
    CharacterData* plain = CharacterData::Acquire(kHippyGirlModel, "Variation0");
    CharacterData* other = CharacterData::Acquire(kHippyGirlModel, "Variation2");
    ASSERT_NE(plain, other);
    Cast* plainCast = plain->LoadCast();
    Cast* otherCast = other->LoadCast();
    EXPECT_NE(plainCast, otherCast);
    EXPECT_FLOAT_EQ(plain->GetChinWagData()->GetSpeed(), 0.9f);
    EXPECT_FLOAT_EQ(other->GetChinWagData()->GetSpeed(), 0.8f);
    plain->ReleaseCast();
    other->ReleaseCast();
    plain->Release();
    other->Release();
}

TEST_F(CharacterDataTest, WithoutADataFileTheMembersKeepTheirDefaults)
{
    CharacterData* data = CharacterData::Acquire("[CHARP]/Nobody/Nobody.gr2", "Default");
    // The load still creates both members when there is no file to fill them, so the getters below
    // can be dereferenced.
    data->LoadCast();
    EXPECT_FLOAT_EQ(data->GetChinWagData()->GetIntensity(), ChinWagData::DEFAULT_INTENSITY);
    EXPECT_FLOAT_EQ(data->GetChinWagData()->GetSpeed(), ChinWagData::DEFAULT_SPEED);
    EXPECT_FLOAT_EQ(data->GetShadowData()->GetIntensity(), BlobShadowData::DEFAULT_INTENSITY);
    EXPECT_EQ(data->GetShadowData()->GetOffset(), Vector3(0.0f, 0.01f, 0.0f));
    data->ReleaseCast();
    data->Release();
}

TEST_F(CharacterDataTest, DestroyingWhileTheCastHasUsersIsLoggedAndLeavesNoMembersBehind)
{
    CharacterData* data = CharacterData::Acquire("[CHARP]/Tamo/Tamo.gr2", "");
    data->LoadCast();
    // Two loads make two cast users, the number the log line reports, while the instance has a
    // single reference. One Release therefore destroys it with the cast still in use.
    data->LoadCast();
    EXPECT_FLOAT_EQ(data->GetChinWagData()->GetSpeed(), 0.75f);
    CapturedLog log;
    data->Release();
    EXPECT_TRUE(log.Contains("Destroying CharacterData for model '[CHARP]/Tamo/Tamo.gr2', variation '', while there "
                             "are still 2 references to the cast."));
    // An empty variation adds nothing to the model's name, hence "Characters/Tamo". Destruction
    // removes the cast even though two users never gave it back.
    EXPECT_EQ(m_casts.FindCast("Characters/Tamo"), nullptr);
    EXPECT_EQ(CharacterData::Find("[CHARP]/Tamo/Tamo.gr2", ""), nullptr);
}

// Each release counts one user fewer, even past the last; the instance then goes with a log line and no
// cast to clear away.
TEST_F(CharacterDataTest, ASurplusReleaseCountsBelowZeroAndIsLoggedAtDestruction)
{
    CharacterData* data = CharacterData::Acquire("[CHARP]/Tamo/Tamo.gr2", "");
    data->LoadCast();
    data->ReleaseCast();
    EXPECT_EQ(m_casts.FindCast("Characters/Tamo"), nullptr);
    // The first release took the count from 1 to 0 and removed the cast; this one takes it to -1
    // and must cope with there being no cast.
    data->ReleaseCast();
    EXPECT_EQ(data->GetCastUserCount(), -1);
    CapturedLog log;
    data->Release();
    EXPECT_TRUE(log.Contains("while there are still -1 references to the cast."));
    EXPECT_EQ(CharacterData::Find("[CHARP]/Tamo/Tamo.gr2", ""), nullptr);
}

// A read that never comes back (here a fatal error of the data, turned into an exception) counts no user:
// the user is counted once its cast has been read.
TEST_F(CharacterDataTest, TheCastUserIsCountedAfterTheRead)
{
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velmora_broken_character_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "Broken");
    // The folder, file and cast names follow from the model "Broken" and the variation "Default",
    // so LoadCast finds this file. Its one member asks for the class "NoSuchClass". The unnamed
    // stream closes at the end of the statement, so the text is on disk before the read.
    std::ofstream(folder / "Broken" / "BrokenDefault.xml")
        << "<Root><Section id=\"Cast\"><Section id=\"CastManager\"><Section id=\"Cast_0\"><T id=\"Name\" "
           "val=\"Characters/BrokenDefault\"/><Section id=\"Cast\"><Section id=\"BrokenDefault\"><Section "
           "id=\"Member_0\"><T id=\"Name\" val=\"Extra\"/><T id=\"Type\" val=\"NoSuchClass\"/><I id=\"MemberType\" "
           "val=\"1\"/></Section></Section></Section></Section></Section></Section></Root>";
    FileSystem::GetInstance()->AddShortcut("[BROKENCHAR]", folder.string().c_str());
    // The callback is global, so the previous one is kept and put back as soon as the load has
    // been tried.
    const FatalErrorCallback previous = SetFatalErrorCallback(ThrowReadNeverEnded);

    CharacterData* data = CharacterData::Acquire("[BROKENCHAR]/Broken/Broken.gr2", "Default");
    EXPECT_THROW(data->LoadCast(), ReadNeverEnded);
    // Counting before the read would leave 1 here, for a user that never received a cast.
    EXPECT_EQ(data->GetCastUserCount(), 0);

    SetFatalErrorCallback(previous);
    FileSystem::GetInstance()->RemoveShortcut("[BROKENCHAR]");
    std::filesystem::remove_all(folder);
    // The half-read cast goes before the instance that owns its members.
    m_casts.RemoveCast(m_casts.FindCast("Characters/BrokenDefault"));
    data->Release();
}
