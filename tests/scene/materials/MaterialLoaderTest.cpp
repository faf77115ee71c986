/*
 * Checks how a MaterialLoader supplies materials to mesh assembly while it is alive, and what its
 * end does to the data set it works on. A test opens a loader on a cast, assembles mesh
 * descriptions through the static MaterialShaderAssembly, and then looks at the cast's members and
 * the material's channel paths. The fixture loads the cast from a file first, so "Stored" and
 * "Wood" exist before any loader does. Scope matters: where the leftovers are checked, the
 * loader's block has to close first. The last two tests use threads to check that loaders exclude
 * each other and hold the cast manager's lock.
 */
#include "data/serialization/Cast.h"
#include "data/serialization/CastMember.h"
#include "data/serialization/CastTree.h"
#include "render/shaders/ProxyShader.h"
#include "scene/materials/Material.h"
#include "scene/materials/MaterialLoader.h"
#include "tests/scene/materials/MaterialFixture.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>

#include <atomic>
#include <semaphore>
#include <thread>

using ::testing::Contains;

namespace
{
using Description = MaterialShaderAssembly::Description;

// The entry is built with an empty Variant, which then receives the file name as a string; the
// name carries no folder.
MaterialShaderAssembly::MapEntry Map(const char* kind, const char* usage, const char* file)
{
    MaterialShaderAssembly::MapEntry entry{kind, usage, Variant()};
    entry.value.SetString(file);
    return entry;
}

// The data set "Props/Materials" as its file stores it: the materials "Stored" (taken by no mesh here)
// and "Wood", whose stored value overwrites a default of its definition.
constexpr const char* kPropsMaterials = R"(<Root><Section id="Cast"><Section id="CastManager">
<Section id="Cast_0"><T id="Name" val="Props/Materials"/><I id="CastType" val="1"/><Section id="Cast"><Section id="Materials">
<Section id="Member_0"><T id="Name" val="Stored"/><T id="Type" val="Material"/><I id="MemberType" val="1"/>
<Section id="Object"><T id="Material Definition File" val="[MP]/Bare.material.xml"/></Section></Section>
<Section id="Member_1"><T id="Name" val="Wood"/><T id="Type" val="Material"/><I id="MemberType" val="1"/>
<Section id="Object"><T id="Material Definition File" val="[MP]/Wood.material.xml"/><F id="Spec Power" val="3"/>
</Section></Section>
</Section></Section></Section></Section></Section></Root>)";

class MaterialLoaderTest : public MaterialFixture
{
protected:
    // Asking for "Props/Materials" also brings the parent "Props" into being, which the destructor
    // and several tests look up by name.
    MaterialLoaderTest() : m_cast(m_casts.GetOrCreateCast("Props/Materials", 0))
    {
        m_folder.WriteFile("Props.Materials.xml", kPropsMaterials);
        // Load is given nothing but the cast, so the file name has to be set on it beforehand.
        m_cast->SetFileName(String((m_folder.Path() / "Props.Materials.xml").string().c_str()));
        EXPECT_TRUE(CastTree::Load(m_cast));
        m_wood = Member("Wood");
        EXPECT_NE(m_wood, nullptr);
    }

    ~MaterialLoaderTest() override
    {
        // Each successful Assemble leaves a reference that the caller must release. They are given
        // back before the removal of "Props" takes the data sets, and the materials in them, away.
        for (Shader* shader : m_shaders)
            shader->Release();
        for (ShaderMaterial* material : m_materials)
            material->Release();
        if (Cast* props = m_casts.FindCast("Props"))
            m_casts.RemoveCast(props);
    }

    // Assembles through the callback list as a model loader does, keeping what it gets.
    bool Assemble(const Description& description)
    {
        ShaderMaterial* material = nullptr;
        Shader* shader = nullptr;
        if (!MaterialShaderAssembly::Assemble(description, material, shader))
            return false;
        // Nothing is stored on failure, so the same index in both vectors belongs to the same
        // successful call.
        m_materials.push_back(material);
        m_shaders.push_back(shader);
        return true;
    }

    // Answers null both when the cast has no such member and when the member's object is not a
    // Material.
    Material* Member(const char* name) const
    {
        CastMember* member = m_cast->FindMember(name);
        return member != nullptr ? dynamic_cast<Material*>(member->GetObject()) : nullptr;
    }

    // Only joins the path. Unlike TextureFile it writes nothing, so it can also name textures that
    // do not exist.
    String InFolder(const char* name) const { return String(TextureFolder().GetCString()) + "/" + name; }

    Cast* m_cast;
    // Points at the object inside the cast's "Wood" member and owns nothing.
    Material* m_wood;
    std::vector<ShaderMaterial*> m_materials;
    std::vector<Shader*> m_shaders;
};
} // namespace

TEST_F(MaterialLoaderTest, AMeshWithoutMaterialNameIsLeftToOlderCallbacks)
{
    MaterialLoader loader(m_cast, TextureFolder());
    CapturedLog log;
    EXPECT_FALSE(Assemble(Description{"Chair.gr2", "Seat", "", {}}));
    EXPECT_THAT(log.Messages(), Contains("No material assigned to '', model 'Chair.gr2', mesh 'Seat'"));
}

TEST_F(MaterialLoaderTest, MeshesShareOneMaterialAndUntakenMaterialsGoAtTheEnd)
{
    {
        MaterialLoader loader(m_cast, TextureFolder());
        ASSERT_TRUE(Assemble(Description{"Chair.gr2", "Seat", "Wood", {}}));
        ASSERT_TRUE(Assemble(Description{"Chair.gr2", "Back", "Wood", {}}));
        // The data set has no "Brass", so the loader has to create the member, while "Wood" is
        // found and handed out twice.
        ASSERT_TRUE(Assemble(Description{"Chair.gr2", "Screws", "Brass", {}}));
        EXPECT_EQ(m_materials[0], m_wood->GetShaderMaterial());
        EXPECT_EQ(m_shaders[1], m_wood->GetProxyShader());
        EXPECT_EQ(m_wood->GetUseCount(), 2);
        // The definition gives specPower 8 and the data set stores "Spec Power" 3, so 3 shows that
        // the stored value was applied on top of the default.
        EXPECT_EQ(Floats(*m_materials[0], "specPower", 1)[0], 3.0f) << "the stored value";

        Material* brass = Member("Brass");
        ASSERT_NE(brass, nullptr);
        EXPECT_EQ(brass->GetShaderMaterial()->GetName(), String("Brass:ShaderMaterial"));
        EXPECT_EQ(brass->GetDefinitionFile(), String(MaterialLoader::NEW_MATERIAL_DEFINITION));
        // Each material has its own proxy, but both proxies resolve to one shader, the one Wood's
        // definition names.
        EXPECT_EQ(brass->GetProxyShader()->GetTarget(), m_wood->GetProxyShader()->GetTarget());
    }
    // The loader has ended here. No mesh took "Stored", so it is gone from the cast, while "Wood"
    // and the newly made "Brass" were taken and stay.
    EXPECT_EQ(Member("Stored"), nullptr);
    EXPECT_EQ(Member("Wood"), m_wood);
    EXPECT_NE(Member("Brass"), nullptr);
}

TEST_F(MaterialLoaderTest, UsagesChooseChannelsAndDefaultsFillTheRest)
{
    // Of the textures named in this test only wood.tga, light.tga and spec_b.tga are written, so
    // the expectations can tell a file that exists from one that does not.
    const String diffuse = TextureFile("wood.tga");
    TextureFile("light.tga");
    TextureFile("spec_b.tga");
    MaterialLoader loader(m_cast, TextureFolder());
    ASSERT_TRUE(Assemble(Description{"Chair.gr2", "Seat", "Wood",
                                     {Map("Texture", "DIFFUSE COLOR", "wood.tga"), Map("Texture", "Diffusemap1", "no.tga"),
                                      Map("Texture", "lightmap", "light.tga"), Map("Texture", "lightmap1", "light1.tga"),
                                      Map("Texture", "specularmap", "spec_a.tga"), Map("Texture", "specularmap", "spec_b.tga"),
                                      Map("HardwareShader", "normalmap", "shader.tga"), Map("Texture", "diffusemap2", "absent.tga"),
                                      Map("Texture", "cubemap0", "absent_cube.tga")}}));
    // "DIFFUSE COLOR" reaches channel 0 in spite of its capitals, while "Diffusemap1" fails on its
    // capital D and leaves channel 1 empty.
    EXPECT_EQ(m_wood->GetChannelPath(0), diffuse);
    EXPECT_EQ(m_wood->GetChannelPath(1), String()) << "usages are exact but for \"diffuse color\"";
    EXPECT_EQ(m_wood->GetChannelPath(2), String()) << "diffuse textures are set only when they exist";
    EXPECT_EQ(m_wood->GetChannelPath(8), InFolder("light.tga"));
    EXPECT_EQ(m_wood->GetChannelPath(9), String());
    EXPECT_EQ(m_wood->GetChannelPath(4), InFolder("spec_b.tga")) << "the last entry of a channel counts";
    // The only "normalmap" entry is of the kind "HardwareShader", not "Texture", so it is passed
    // over and channel 6 gets the default.
    EXPECT_EQ(m_wood->GetChannelPath(6), InFolder("default_norm.tga")) << "defaults need no file";
    // A cube map's path is taken even though its file is absent, unlike the diffuse texture of
    // channel 2.
    EXPECT_EQ(m_wood->GetCubeChannelPath(0), InFolder("absent_cube.tga"));
    EXPECT_EQ(m_wood->GetCubeChannelPath(1), String());

    // The second mesh goes through the same material. It names no specular map, so channel 4 falls
    // from spec_b.tga to the default, whereas the light map is named but missing and channel 8
    // stays as it was.
    ASSERT_TRUE(Assemble(Description{"Chair.gr2", "Back", "Wood", {Map("Texture", "lightmap", "missing.tga")}}));
    EXPECT_EQ(m_wood->GetChannelPath(8), InFolder("light.tga")) << "a missing named texture keeps the path";
    EXPECT_EQ(m_wood->GetChannelPath(4), InFolder("default_spec.tga"));
    EXPECT_EQ(m_wood->GetCubeChannelPath(0), InFolder("default_cubemap.tga"));
}

TEST_F(MaterialLoaderTest, NestedLoadersAssembleInnermostFirst)
{
    Cast* inner = m_casts.GetOrCreateCast("Props/Inner", 0);
    MaterialLoader outer(m_cast, TextureFolder());
    {
        // The loader opened last is asked first, so "Glass" lands in the inner data set. Once this
        // block ends, the outer loader answers again and "Brass" goes to its own cast.
        MaterialLoader nested(inner, TextureFolder());
        ASSERT_TRUE(Assemble(Description{"Lamp.gr2", "Shade", "Glass", {}}));
        EXPECT_EQ(inner->GetMemberCount(), 1);
    }
    ASSERT_TRUE(Assemble(Description{"Lamp.gr2", "Foot", "Brass", {}}));
    EXPECT_NE(Member("Brass"), nullptr);
    EXPECT_EQ(inner->FindMember("Brass"), nullptr);
}

TEST_F(MaterialLoaderTest, AnEmptyDataSetLeavesTheCastTree)
{
    Cast* props = m_casts.FindCast("Props");
    Cast* empty = m_casts.GetOrCreateCast("Props/Empty", 0);
    // No mesh takes this member, so the loader drops it at its end, and the data set left empty is
    // removed from its parent.
    empty->CreateMember(new Material("Unused"), 0);
    {
        MaterialLoader loader(empty, TextureFolder());
    }
    EXPECT_EQ(m_casts.FindCast("Props/Empty"), nullptr);
    // The child that remains is "Props/Materials".
    EXPECT_EQ(props->GetChildCount(), 1);
    {
        MaterialLoader loader(props, TextureFolder());
    }
    EXPECT_EQ(m_casts.FindCast("Props"), props) << "a data set with children stays";
}

TEST_F(MaterialLoaderTest, LoadersOnTwoThreadsRunOneAfterTheOther)
{
    std::atomic<bool> firstEnded{false};
    std::atomic<bool> secondStarted{false};
    // A plain bool is enough: the second thread writes it, and this thread reads it only after
    // join().
    bool overlapped = false;
    // A data set with a child: it outlives both loaders.
    Cast* props = m_casts.FindCast("Props");
    // Held by pointer so that the loader can be ended at a chosen moment, while the second thread
    // is trying to open its own.
    auto first = std::make_unique<MaterialLoader>(props, TextureFolder());
    std::thread second([&] {
        secondStarted = true;
        MaterialLoader loader(props, TextureFolder());
        // Reached only when the second loader's constructor has returned. If the first loader had
        // not been marked as ended by then, both were open at once.
        overlapped = !firstEnded;
    });
    while (!secondStarted)
        std::this_thread::yield();
    // The flag must be set before the reset: the second loader may get through the moment the
    // first one goes, and would otherwise still read false.
    firstEnded = true;
    first.reset();
    second.join();
    EXPECT_FALSE(overlapped);
}

// A stage loading its models registers new materials with the cast manager from inside a loader; a cast
// file being read may open a loader of its own (the audience does). Both take the cast manager's lock
// before the loader's, so the two cannot wait for each other.
TEST_F(MaterialLoaderTest, LoadersAndCastLoadsTakeTheCastManagerLockFirst)
{
    // The two semaphores fix the order: the loader is open, this thread tries the lock, and only
    // then may the loader close.
    std::binary_semaphore loaderOpen{0};
    std::binary_semaphore castsChecked{0};
    bool castsFreeDuringLoader = true;
    std::thread models([&] {
        MaterialLoader loader(m_cast, TextureFolder());
        EXPECT_TRUE(Assemble(Description{"Prop.gr2", "Body", "Fresh", {}})) << "a new member is registered";
        loaderOpen.release();
        castsChecked.acquire();
    });
    loaderOpen.acquire();
    // The attempt has to come from a thread other than the loader's, because the owning thread may
    // take this lock again, as the block at the end does.
    castsFreeDuringLoader = m_casts.GetLock().TryLock();
    // A successful TryLock means that this thread now holds the lock, so it is returned before the
    // other thread goes on.
    if (castsFreeDuringLoader)
        m_casts.GetLock().Unlock();
    castsChecked.release();
    models.join();
    EXPECT_FALSE(castsFreeDuringLoader) << "an open loader holds the cast manager";

    {
        // As a cast file whose member loads models while it is read.
        CastManagerLock castLoad(m_casts.GetLock());
        // This thread already holds the cast manager's lock, so opening the loader takes it a
        // second time and must not block.
        MaterialLoader loader(m_cast, TextureFolder());
        EXPECT_TRUE(Assemble(Description{"Prop.gr2", "Lid", "Other", {}}));
    }
    EXPECT_NE(Member("Fresh"), nullptr);
    EXPECT_NE(Member("Other"), nullptr);
}
