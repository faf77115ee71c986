/*
 * Checks the ambient, directional and point lights through the shader constants they publish. A
 * setter or a read changes the light's state, and the light then writes colour, position,
 * direction and attenuation into its own material under a parameter prefix; the tests read them
 * back from there. Around that they cover creation by class name, old and new names in the data,
 * the order of writing, copies and assignment, and renaming a material that others link to.
 */
#include "data/serialization/Factory.h"
#include "scene/lights/AmbientLight.h"
#include "scene/lights/DirectionalLight.h"
#include "scene/lights/PointLight.h"
#include "tests/data/serialization/RecordingSerializer.h"
#include "tests/scene/lights/LightFixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <memory>

using ::testing::ElementsAre;

namespace
{
class LightTest : public LightFixture
{
protected:
    // Creates a light the way data does, by its class name, and hands ownership to the caller.
    static std::unique_ptr<Object> Create(const char* className)
    {
        return std::unique_ptr<Object>(Factory::Create(ObjectRegistry::Get(), className, false));
    }

    // For vectors turned by a quaternion, where sines and square roots leave rounding errors that
    // an exact comparison would trip over.
    static void ExpectNear(const Vector3& actual, const Vector3& expected)
    {
        constexpr float kTolerance = 1e-4f;
        EXPECT_NEAR(actual.x, expected.x, kTolerance);
        EXPECT_NEAR(actual.y, expected.y, kTolerance);
        EXPECT_NEAR(actual.z, expected.z, kTolerance);
    }
};
} // namespace

// Each kind lives in its own block, so it has left registry and manager before the next is made;
// that is why the count is 1 again for the point light.
TEST_F(LightTest, EachKindIsCreatedByNamePublishedManagedAndHasItsDefaults)
{
    MaterialRegistry& registry = *MaterialRegistry::GetInstance();
    {
        const std::unique_ptr<Object> object = Create("AmbientLight");
        auto* ambient = dynamic_cast<AmbientLight*>(object.get());
        ASSERT_NE(ambient, nullptr);
        EXPECT_EQ(ambient->GetName(), String("Ambient Light"));
        // The registry answers the light's own material, not a copy, so later changes to the light
        // are seen by whoever looks it up.
        EXPECT_EQ(registry.Find("ambientLight"), ambient->GetShaderMaterial());
        EXPECT_EQ(ManagedLights(), 1);
        EXPECT_EQ(ColorOf(*ambient->GetShaderMaterial(), "ambientLightColor"), Color(0.1f, 0.1f, 0.1f, 1.0f));
    }
    {
        const std::unique_ptr<Object> object = Create("DirectionalLight");
        auto* directional = dynamic_cast<DirectionalLight*>(object.get());
        ASSERT_NE(directional, nullptr);
        EXPECT_EQ(directional->GetName(), String("Directional Light"));
        const ShaderMaterial& material = *directional->GetShaderMaterial();
        EXPECT_EQ(registry.Find("directionalLight"), &material);
        EXPECT_EQ(ColorOf(material, "directionalLightColor"), Color(1.0f, 1.0f, 1.0f, 1.0f));
        EXPECT_EQ(Vector3Of(material, "directionalLightPosition"), Vector3(0.0f, 10.0f, 0.0f));
        EXPECT_EQ(Vector3Of(material, "directionalLightDirection"), Vector3(0.0f, 0.0f, 1.0f));
    }
    {
        const std::unique_ptr<Object> object = Create("PointLight");
        auto* point = dynamic_cast<PointLight*>(object.get());
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->GetName(), String("Point Light"));
        const ShaderMaterial& material = *point->GetShaderMaterial();
        EXPECT_EQ(registry.Find("pointLight"), &material);
        EXPECT_EQ(ColorOf(material, "pointLightColor"), Color(1.0f, 1.0f, 1.0f, 1.0f));
        EXPECT_EQ(Vector3Of(material, "pointLightPosition"), Vector3(0.0f, 10.0f, 0.0f));
        // The three parts are falloff mode 1, near 1 and far 100.
        EXPECT_EQ(Vector3Of(material, "pointLightAttenuation"), Vector3(1.0f, 1.0f, 100.0f));
        EXPECT_EQ(ManagedLights(), 1);
    }
    // The material left the registry together with its light.
    EXPECT_EQ(registry.Find("pointLight"), nullptr);
}

TEST_F(LightTest, AnEmitterPublishesColourTimesMultiplierOnlyWhileEnabled)
{
    PointLight light;
    const ShaderMaterial& material = *light.GetShaderMaterial();
    light.SetColor(Color(0.5f, 0.25f, 1.0f, 0.5f));
    light.SetMultiplier(2.0f);
    // The multiplier scales alpha as well, 0.5 * 2 = 1, and nothing is clamped: blue becomes 2.
    EXPECT_EQ(ColorOf(material, "pointLightColor"), Color(1.0f, 0.5f, 2.0f, 1.0f));

    light.SetEnabled(false);
    EXPECT_EQ(ColorOf(material, "pointLightColor"), Color(0.0f, 0.0f, 0.0f, 0.0f));
    // Changes made while disabled are stored but not published; enabling the light again publishes
    // 1 * 4 = 4.
    light.SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    light.SetMultiplier(4.0f);
    EXPECT_EQ(ColorOf(material, "pointLightColor"), Color(0.0f, 0.0f, 0.0f, 0.0f));

    light.SetEnabled(true);
    EXPECT_EQ(ColorOf(material, "pointLightColor"), Color(4.0f, 4.0f, 4.0f, 4.0f));
    EXPECT_EQ(light.GetEffectiveColor(), Color(4.0f, 4.0f, 4.0f, 4.0f));
}

TEST_F(LightTest, SettingTheUnselectedVectorKeepsTheSelectedOnePublished)
{
    DirectionalLight light;
    const ShaderMaterial& material = *light.GetShaderMaterial();
    // The components are given as w, x, y, z: a quarter turn about y, which takes (0, 0, 1) to (1,
    // 0, 0).
    const Quaternion quarterTurnAboutY(std::sqrt(0.5f), 0.0f, std::sqrt(0.5f), 0.0f);

    light.SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    // Passed at twice unit length, to show that the setter normalises it.
    light.SetOrientation(quarterTurnAboutY * 2.0f);
    // The user position and orientation are selected by default, so their values stay published
    // and the ones just set wait.
    EXPECT_EQ(Vector3Of(material, "directionalLightPosition"), Vector3(0.0f, 10.0f, 0.0f));
    EXPECT_EQ(Vector3Of(material, "directionalLightDirection"), Vector3(0.0f, 0.0f, 1.0f));
    // The orientation is kept normalised.
    EXPECT_NEAR(light.GetOrientation().Length(), 1.0f, 1e-6f);

    // Changing the selection publishes at once, without another call to the setters.
    light.SetUseUserPosition(false);
    light.SetUseUserOrientation(false);
    EXPECT_EQ(Vector3Of(material, "directionalLightPosition"), Vector3(1.0f, 2.0f, 3.0f));
    ExpectNear(Vector3Of(material, "directionalLightDirection"), Vector3(1.0f, 0.0f, 0.0f));

    // Now the roles are swapped: the user values are the unselected ones, kept and readable but
    // not published.
    light.SetUserPosition(Vector3(7.0f, 8.0f, 9.0f));
    light.SetUserOrientation(quarterTurnAboutY);
    EXPECT_EQ(Vector3Of(material, "directionalLightPosition"), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(light.GetUserPosition(), Vector3(7.0f, 8.0f, 9.0f));
    ExpectNear(light.GetUserDirection(), Vector3(1.0f, 0.0f, 0.0f));
}

TEST_F(LightTest, ReadingPublishesWhatWasRead)
{
    DirectionalLight light;
    Read(light, R"(<Root>
        <B id="Enabled?" val="1"/><C id="Color" r="0.5" g="0.5" b="0.5" a="1"/><F id="Multiplier" val="2"/>
        <V id="Position" x="1" y="2" z="3"/>
        <Q id="User Orientation" w="0.7071" x="0.7071" y="0" z="0"/></Root>)");
    const ShaderMaterial& material = *light.GetShaderMaterial();
    // Colour times multiplier again: 0.5 * 2 = 1, and alpha 1 * 2 = 2.
    EXPECT_EQ(ColorOf(material, "directionalLightColor"), Color(1.0f, 1.0f, 1.0f, 2.0f));
    // Older data named the user position "Position".
    EXPECT_EQ(light.GetUserPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Vector3Of(material, "directionalLightPosition"), Vector3(1.0f, 2.0f, 3.0f));
    // (0, 0, 1) turned a quarter about x.
    ExpectNear(Vector3Of(material, "directionalLightDirection"), Vector3(0.0f, -1.0f, 0.0f));
    // The data gives 0.7071 twice, a length of about 0.99999. That misses 1 by more than the
    // tolerance, so the check passes only if reading normalises.
    EXPECT_NEAR(light.GetUserOrientation().Length(), 1.0f, 1e-6f);

    // A read with a single value keeps the rest of the light as it was and still publishes, here
    // black for the disabled light.
    Read(light, R"(<Root><B id="Enabled?" val="0"/></Root>)");
    EXPECT_EQ(ColorOf(material, "directionalLightColor"), Color(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(LightTest, DataWithOldAndNewNamesKeepsTheNewValues)
{
    PointLight light;
    // The old names stand before the new ones, with different values, so the result tells which
    // won: near 3 and far 60, not 2 and 50.
    Read(light, R"(<Root>
        <V id="Position" x="1" y="2" z="3"/><V id="User Position" x="4" y="5" z="6"/>
        <F id="Near Falloff" val="2"/><F id="Far Falloff" val="50"/>
        <I id="Falloff Mode" val="0"/><F id="Falloff Near" val="3"/><F id="Falloff Far" val="60"/></Root>)");
    const ShaderMaterial& material = *light.GetShaderMaterial();
    EXPECT_EQ(Vector3Of(material, "pointLightPosition"), Vector3(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(Vector3Of(material, "pointLightAttenuation"), Vector3(0.0f, 3.0f, 60.0f));

    // With just the old names present their values are taken. The mode stays 0 from the read
    // before, since this data doesn't mention it.
    Read(light, R"(<Root><F id="Near Falloff" val="2"/><F id="Far Falloff" val="50"/></Root>)");
    EXPECT_EQ(Vector3Of(material, "pointLightAttenuation"), Vector3(0.0f, 2.0f, 50.0f));
}

TEST_F(LightTest, WritingGivesTheBaseThenEachAspectInOrderWithoutTheOldNames)
{
    PointLight light;
    RecordingSerializer writer;
    light.Serialize(writer);
    std::vector<std::string> values;
    // Hints are folded into one line each and dropped here, leaving the values in the order they
    // were written.
    for (const std::string& call : Fold(writer.calls))
    {
        if (call.rfind("Hint ", 0) != 0)
            values.push_back(call);
    }
    // An exact match of the whole list, so an old name such as "Position" or "Near Falloff" being
    // written would fail it too.
    EXPECT_THAT(values,
                ElementsAre("String Material Name=pointLight", "String Parameter Prefix=pointLight", "Bool Enabled?=1",
                            "Color Color=", "F32 Multiplier=1.000000", "Bool Use User Position?=1",
                            "Vector3 User Position=", "S32 Falloff Mode=1", "F32 Falloff Near=1.000000",
                            "F32 Falloff Far=100.000000"));
    // The falloff mode carries its choice list.
    const std::vector<std::string> folded = Fold(writer.calls);
    const auto mode = std::find(folded.begin(), folded.end(), "S32 Falloff Mode=1");
    // Makes sure there is an entry before the mode, as the next line looks one back; a hint is
    // written ahead of the value it describes.
    ASSERT_NE(mode, folded.begin());
    EXPECT_EQ(mode[-1].rfind("Hint 2:", 0), 0u) << mode[-1];
}

TEST_F(LightTest, CopiesGetTheirOwnMaterialOutsideRegistryAndManager)
{
    PointLight original;
    original.SetColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
    original.SetUserPosition(Vector3(1.0f, 2.0f, 3.0f));
    original.SetFar(25.0f);

    // The copy carries the values and publishes them into a new material of the same name. It
    // stays out of registry and manager, so a lookup by that name still finds the original.
    PointLight copy(original);
    EXPECT_EQ(copy.GetName(), original.GetName());
    EXPECT_NE(copy.GetShaderMaterial(), original.GetShaderMaterial());
    EXPECT_EQ(copy.GetShaderMaterial()->GetName(), String("pointLight"));
    EXPECT_FALSE(copy.IsRegistered());
    EXPECT_FALSE(copy.IsManaged());
    EXPECT_EQ(MaterialRegistry::GetInstance()->Find("pointLight"), original.GetShaderMaterial());
    EXPECT_EQ(ManagedLights(), 1);
    EXPECT_EQ(ColorOf(*copy.GetShaderMaterial(), "pointLightColor"), Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(Vector3Of(*copy.GetShaderMaterial(), "pointLightPosition"), Vector3(1.0f, 2.0f, 3.0f));
    // The far value of 25 was set on the original; mode and near are the defaults.
    EXPECT_EQ(Vector3Of(*copy.GetShaderMaterial(), "pointLightAttenuation"), Vector3(1.0f, 1.0f, 25.0f));

    // Assigning to a live light takes it out of the registry and the manager first.
    PointLight target;
    target.SetName("Target");
    ShaderMaterial* before = target.GetShaderMaterial();
    // The extra reference keeps the old material alive through the assignment, so its count can be
    // read afterwards. It also means that the new material can't be given the same address.
    before->AddReference();
    // The original and the target; the copy isn't counted.
    EXPECT_EQ(ManagedLights(), 2);
    target = copy;
    // Just the test's own reference is left: light and registry have both let go of the old
    // material.
    EXPECT_EQ(before->GetReferenceCount(), 1);
    before->Release();
    EXPECT_FALSE(target.IsRegistered());
    EXPECT_FALSE(target.IsManaged());
    EXPECT_EQ(ManagedLights(), 1);
    EXPECT_NE(target.GetShaderMaterial(), before);
    // The name is assigned along with the values, so "Target" is gone.
    EXPECT_EQ(target.GetName(), String("Point Light"));
    EXPECT_EQ(MaterialRegistry::GetInstance()->Find("pointLight"), original.GetShaderMaterial());
    EXPECT_EQ(ColorOf(*target.GetShaderMaterial(), "pointLightColor"), Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(Vector3Of(*target.GetShaderMaterial(), "pointLightAttenuation"), Vector3(1.0f, 1.0f, 25.0f));
}

TEST_F(LightTest, RenamingTheMaterialRelinksTheMaterialsThatNameIt)
{
    // A material whose definition links "keyLight", as sub-material nodes do.
    ShaderMaterial* surface = new ShaderMaterial("surface");
    ShaderMaterial* linked = nullptr;
    // Stands in for a material that links another by name. On each notification it looks the name
    // up again and swaps the link.
    struct Relinker
    {
        ShaderMaterial* surface;
        // Points at the test's own variable, so the test sees which material is linked at the
        // moment.
        ShaderMaterial** linked;
        void Relink()
        {
            // The old link goes before the new lookup; otherwise the surface would keep a material
            // that has been renamed or has left the registry.
            if (*linked != nullptr)
                surface->UnlinkMaterial(*linked);
            *linked = MaterialRegistry::GetInstance()->Find("keyLight");
            if (*linked != nullptr)
                surface->LinkMaterial(*linked);
        }
    } relinker{surface, &linked};
    // The same listener value serves for adding and for removing, which has to happen before the
    // relinker goes out of scope.
    const MaterialRegistry::Listener listener(&relinker, &Relinker::Relink);
    MaterialRegistry::GetInstance()->AddListener(listener);
    {
        PointLight light;
        // The light is registered as "pointLight" so far, so the lookup of "keyLight" finds
        // nothing.
        EXPECT_EQ(linked, nullptr);
        Read(light, R"(<Root><S id="Material Name" val="keyLight"/><S id="Parameter Prefix" val="key"/></Root>)");
        EXPECT_EQ(light.GetShaderMaterial()->GetName(), String("keyLight"));
        // The test sends no notification itself: reading the new material name has made the
        // registry call the relinker.
        EXPECT_EQ(linked, light.GetShaderMaterial());
        // The aspects publish under the new prefix; the old constants stay.
        EXPECT_EQ(ColorOf(*surface, "keyColor"), Color(1.0f, 1.0f, 1.0f, 1.0f));
        // The surface sets no such constant of its own; the value is found through the linked
        // material.
        EXPECT_EQ(Vector3Of(*surface, "keyAttenuation"), Vector3(1.0f, 1.0f, 100.0f));
        EXPECT_EQ(ColorOf(*surface, "pointLightColor"), Color(1.0f, 1.0f, 1.0f, 1.0f));
        // From here on the new prefix alone is written: keyColor follows to 0.5 while
        // pointLightColor keeps its last value.
        light.SetMultiplier(0.5f);
        EXPECT_EQ(ColorOf(*surface, "keyColor"), Color(0.5f, 0.5f, 0.5f, 0.5f));
        EXPECT_EQ(ColorOf(*surface, "pointLightColor"), Color(1.0f, 1.0f, 1.0f, 1.0f));
    }
    // The light that goes has the materials drop it.
    EXPECT_EQ(linked, nullptr);
    MaterialRegistry::GetInstance()->RemoveListener(listener);
    // Gives up the reference the test has held since creating the surface.
    surface->Release();
}
