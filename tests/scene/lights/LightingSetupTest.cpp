/*
 * Checks how a lighting setup stores copies of the lights of a data set and later puts them back.
 * The fixture builds a "Stage" data set with the setup in its child "Stage/Lighting", so saving
 * and loading act on the parent's members. Tests add lights to the stage, save, change the stage
 * and load, then compare the members, the count of managed lights and the published materials.
 * Stored copies must stay out of the light manager and the registry, while loaded ones must be in
 * both. Further tests cover the serialized form, its two button callbacks and reading incomplete
 * or damaged data.
 */
#include "data/serialization/Cast.h"
#include "data/serialization/SerializerHintCallback.h"
#include "scene/lights/LightingSetup.h"
#include "tests/data/serialization/RecordingSerializer.h"
#include "tests/scene/lights/LightFixture.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// An object of a data set that tells when it is deleted.
class Marker final : public Object
{
public:
    // Keeps a reference, not a copy, so the flag must outlive the marker.
    explicit Marker(bool& deleted) : m_deleted(deleted) {}
    ~Marker() override { m_deleted = true; }

private:
    bool& m_deleted;
};

// A stage data set "Stage" with its lights and a setup in its child "Stage/Lighting".
class LightingSetupTest : public LightFixture
{
protected:
    // The parent is created before its child, and the initializers follow the order in which the
    // members are declared.
    LightingSetupTest()
        : m_stage(m_casts.GetOrCreateCast("Stage", 0)), m_setupCast(m_casts.GetOrCreateCast("Stage/Lighting", 0)),
          m_setup(new LightingSetup())
    {
        // The setup is handed over as a raw pointer and the fixture never deletes it: a data set
        // deletes the objects it holds, as the marker test shows.
        m_setupCast->CreateMember(m_setup, 0);
    }

    // Runs before the base fixture is destroyed, so m_casts is still alive here.
    ~LightingSetupTest() override { m_casts.RemoveCast(m_stage); }

    // The returned pointer is borrowed from the stage and dangles once Load() has replaced the
    // stage's members.
    template <typename Light>
    Light* AddLight()
    {
        auto* light = new Light();
        m_stage->CreateMember(light, 0);
        return light;
    }

    // Lists the objects in member order, which lets the load test check the order of the kinds.
    std::vector<Object*> StageMembers() const
    {
        std::vector<Object*> members;
        for (std::int32_t i = 0; i < m_stage->GetMemberCount(); ++i)
            members.push_back(m_stage->GetMember(i)->GetObject());
        return members;
    }

    Cast* m_stage;
    Cast* m_setupCast;
    LightingSetup* m_setup;
};
} // namespace

TEST_F(LightingSetupTest, SaveCopiesTheManagedLightsByKind)
{
    AddLight<AmbientLight>();
    PointLight* key = AddLight<PointLight>();
    // A colour unlike the default makes this light recognizable among the stored copies.
    key->SetColor(Color(1.0f, 0.5f, 0.25f, 1.0f));
    AddLight<PointLight>();
    AddLight<DirectionalLight>();
    std::vector<const RecordingLight*> calls;
    // This light is managed but is neither in the stage nor of one of the three stored kinds, so
    // it must not turn up in the lists.
    RecordingLight other(calls);

    m_setup->Save();
    EXPECT_EQ(m_setup->GetAmbientLights().size(), 1u);
    ASSERT_EQ(m_setup->GetPointLights().size(), 2u);
    EXPECT_EQ(m_setup->GetDirectionalLights().size(), 1u);
    // Four lights in the stage plus the recording light make 5. Had the stored copies joined the
    // manager, the count would be 9.
    EXPECT_EQ(ManagedLights(), 5);
    for (const PointLight& stored : m_setup->GetPointLights())
    {
        EXPECT_FALSE(stored.IsRegistered());
        EXPECT_FALSE(stored.IsManaged());
    }
    // Looks at both entries because the order within a kind is not part of what this test demands.
    const bool keyStored = m_setup->GetPointLights()[0].GetColor() == key->GetColor() ||
                           m_setup->GetPointLights()[1].GetColor() == key->GetColor();
    EXPECT_TRUE(keyStored);

    // Saving again replaces the lists.
    m_setup->Save();
    EXPECT_EQ(m_setup->GetPointLights().size(), 2u);
}

TEST_F(LightingSetupTest, LoadReplacesTheParentDataSetByLivePublishedCopies)
{
    PointLight* key = AddLight<PointLight>();
    key->SetName("Key");
    key->SetUserPosition(Vector3(1.0f, 2.0f, 3.0f));
    DirectionalLight* sun = AddLight<DirectionalLight>();
    sun->SetMultiplier(3.0f);
    AddLight<AmbientLight>();
    m_setup->Save();
    bool markerDeleted = false;
    // Added after Save(), and not a light: its deletion shows that Load() clears the whole parent
    // data set, not just the lights it knows.
    m_stage->CreateMember(new Marker(markerDeleted), 0);

    m_setup->Load();
    EXPECT_TRUE(markerDeleted);
    // Collected anew, since key and sun were deleted along with the old members and must not be
    // used from here on.
    const std::vector<Object*> members = StageMembers();
    ASSERT_EQ(members.size(), 3u);
    // Ambient, then point, then directional lights.
    auto* ambient = dynamic_cast<AmbientLight*>(members[0]);
    auto* point = dynamic_cast<PointLight*>(members[1]);
    auto* directional = dynamic_cast<DirectionalLight*>(members[2]);
    ASSERT_TRUE(ambient != nullptr && point != nullptr && directional != nullptr);
    // The three old lights have left the manager and three copies have joined it. Leftover
    // originals would give 6.
    EXPECT_EQ(ManagedLights(), 3);
    EXPECT_EQ(point->GetName(), String("Key"));
    for (LightBase* light : std::vector<LightBase*>{ambient, point, directional})
    {
        EXPECT_TRUE(light->IsRegistered());
        EXPECT_TRUE(light->IsManaged());
    }
    // The registry must answer with the live copy's material. The stored light has a material of
    // its own, which must never be the published one.
    EXPECT_EQ(MaterialRegistry::GetInstance()->Find("pointLight"), point->GetShaderMaterial());
    EXPECT_NE(point->GetShaderMaterial(), m_setup->GetPointLights()[0].GetShaderMaterial());
    // The position was set on the original before saving, so finding it in the new material shows
    // that it went through both copies and was written to the shader parameter.
    EXPECT_EQ(Vector3Of(*point->GetShaderMaterial(), "pointLightPosition"), Vector3(1.0f, 2.0f, 3.0f));
    // The default colour has 1 in all four components, so a multiplier of 3 gives 3 in each, alpha
    // included.
    EXPECT_EQ(ColorOf(*directional->GetShaderMaterial(), "directionalLightColor"), Color(3.0f, 3.0f, 3.0f, 3.0f));
    // The setup's own data set is untouched.
    EXPECT_EQ(m_setupCast->GetMemberCount(), 1);
}

TEST_F(LightingSetupTest, ASetupSavedWithoutLightsEmptiesTheDataSet)
{
    // Saves while the stage is still empty, so the light added next is unknown to the setup and
    // has to go when it loads.
    m_setup->Save();
    AddLight<PointLight>();
    m_setup->Load();
    EXPECT_TRUE(StageMembers().empty());
    EXPECT_EQ(ManagedLights(), 0);
}

// Covers both ways to lack a parent: a setup in a top-level data set and one in no data set at
// all. The second was given no name and is reported under its default one.
TEST_F(LightingSetupTest, ASetupWithoutAParentDataSetLoadsNothing)
{
    AddLight<PointLight>();
    Cast* lonely = m_casts.GetOrCreateCast("Lonely", 0);
    auto* setup = new LightingSetup();
    setup->SetName("Lonely Setup");
    lonely->CreateMember(setup, 0);
    LightingSetup outside;

    CapturedLog log;
    setup->Load();
    outside.Load();
    EXPECT_THAT(log.Messages(),
                ElementsAre("LightingSetup: 'Lonely Setup' is not in a data set with a parent, nothing loaded\n",
                            "LightingSetup: 'LightingSetup' is not in a data set with a parent, nothing loaded\n"));
    // The stage keeps its light, so a refused load has not touched an unrelated data set.
    EXPECT_EQ(StageMembers().size(), 1u);
    m_casts.RemoveCast(lonely);
}

TEST_F(LightingSetupTest, WritingGivesButtonsCountsIndexedNamesAndOneSectionPerLight)
{
    AddLight<AmbientLight>();
    AddLight<PointLight>()->SetName("Key");
    m_setup->Save();

    // The recorder turns each serializer call into a line of text, so the test can compare the
    // order of calls as well as their values.
    RecordingSerializer writer;
    m_setup->Serialize(writer);
    const std::vector<std::string> calls = Fold(writer.calls);
    std::vector<std::string> outline;
    for (const std::string& call : calls)
    {
        // The lights' own fields are the lights' matter.
        if (call.rfind("Begin ", 0) == 0 || call == "End" || call.rfind("U32 Count", 0) == 0 ||
            call.rfind("String __", 0) == 0 || call.rfind("String SAVE", 0) == 0 ||
            call.rfind("String LOAD", 0) == 0 || call.rfind("Hint 6", 0) == 0)
            outline.push_back(call);
    }
    // Each kind writes its count first, then an indexed name followed by a section titled with
    // that name. A reader needs the names to find the sections. A kind without lights still writes
    // its section, with a count of 0.
    EXPECT_THAT(outline,
                ElementsAre("String SAVE current lights=Button is here -->", "Begin Ambient Lights", "U32 Count=1",
                            "Hint 6: S32 flags=4", "String __AmbientLight_0=Ambient Light", "Begin Ambient Light", "End",
                            "End", "Begin Point Lights", "U32 Count=1", "Hint 6: S32 flags=4",
                            "String __PointLight_0=Key", "Begin Key", "End", "End", "Begin Directional Lights",
                            "U32 Count=0", "End", "String LOAD this setup=Button is here -->"));

    // Both buttons carry callbacks: the first saves, the second applies the setup.
    std::vector<std::uint32_t> buttons;
    // Picks the callback ids out of the recorded hints, in writing order, so index 0 belongs to
    // the save button and index 1 to the load button.
    for (const std::string& call : calls)
    {
        if (call.rfind("Hint 4: U32 uuid=", 0) == 0)
            buttons.push_back(static_cast<std::uint32_t>(std::stoul(call.substr(std::string("Hint 4: U32 uuid=").size()))));
    }
    ASSERT_EQ(buttons.size(), 2u);
    // Added after writing, so the directional list can grow from 0 to 1 only if the first button
    // really saves again.
    AddLight<DirectionalLight>();
    EXPECT_TRUE(SerializerHintCallback::InvokeByUuid(buttons[0], ""));
    EXPECT_EQ(m_setup->GetDirectionalLights().size(), 1u);
    EXPECT_TRUE(SerializerHintCallback::InvokeByUuid(buttons[1], ""));
    // Pressing the load button also makes this setup the manager's active one, which the direct
    // calls to Load() above do not check.
    EXPECT_EQ(LightManager::GetInstance()->GetActiveSetup(), m_setup);
    EXPECT_EQ(StageMembers().size(), 3u);
}

// The count decides how many lights there are, not the names found. Here it says 2 with one name,
// so the second light keeps its default name and its multiplier of 1.
TEST_F(LightingSetupTest, ReadingMoreEntriesThanNamesGivesDefaultLights)
{
    Read(*m_setup, R"(<Root>
        <Section id="Point Lights"><U id="Count" val="2"/><S id="__PointLight_0" val="Key"/>
          <Section id="Key"><F id="Multiplier" val="3"/></Section></Section></Root>)");
    const std::vector<PointLight>& points = m_setup->GetPointLights();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].GetName(), String("Key"));
    EXPECT_EQ(points[0].GetMultiplier(), 3.0f);
    EXPECT_EQ(points[1].GetName(), String("Point Light"));
    EXPECT_EQ(points[1].GetMultiplier(), 1.0f);
    EXPECT_FALSE(points[1].IsRegistered());
    EXPECT_FALSE(points[1].IsManaged());
    EXPECT_TRUE(m_setup->GetAmbientLights().empty());
    EXPECT_EQ(ManagedLights(), 0);

    // A count from damaged data is cut to what a setup holds.
    CapturedLog log;
    // The value fits an unsigned 32-bit number but not a signed one. The limit has to apply before
    // the list is sized, or the damaged count would ask for four billion lights.
    Read(*m_setup, R"(<Root><Section id="Ambient Lights"><U id="Count" val="4000000000"/></Section></Root>)");
    EXPECT_EQ(m_setup->GetAmbientLights().size(), LightingSetup::MAXIMUM_STORED_LIGHTS);
    EXPECT_TRUE(log.Contains("Ambient Lights holds 4000000000 lights, only 1024 are read"));
}
