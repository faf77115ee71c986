/*
 * Tests how a material is built from an XML definition and from stored data, and what that does to
 * its nodes, constants, target shader and place in the registry. Loading a definition drops what
 * the previous one set up; reading stored data loads the named definition before the stored
 * values, since the nodes that take those values come from it. Results are observed through the
 * shader material, the proxy shader's target and the registry. Further tests follow a texture
 * channel from its settings to the sampler states of the loaded texture.
 */
#include "data/files/File.h"
#include "data/files/MemoryInputStream.h"
#include "data/files/MemoryOutputStream.h"
#include "data/serialization/BinXmlSerializerFromObject.h"
#include "data/serialization/BinXmlSerializerToObject.h"
#include "data/serialization/Factory.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "render/shaders/ProxyShader.h"
#include "scene/materials/Material.h"
#include "scene/materials/MaterialNodeParameter.h"
#include "scene/materials/MaterialRegistry.h"
#include "scene/materials/TextureSamplerModes.h"
#include "tests/data/serialization/RecordingSerializer.h"
#include "tests/scene/materials/MaterialFixture.h"
#include "tests/support/CapturedLog.h"
#include "tools/xmlwriter/XmlSerializerFromObject.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace
{
using Floats4 = std::array<float, 4>;

class MaterialTest : public MaterialFixture
{
protected:
    static bool Published(const Material& material)
    {
        // Addresses are compared, not just tested for null, since a different material of the same
        // name could be the one found.
        const ShaderMaterial* found = MaterialRegistry::GetInstance()->Find(material.GetShaderMaterial()->GetName());
        return found == material.GetShaderMaterial();
    }

    Shader* ShaderNamed(const char* name)
    {
        Shader* shader = Manager().GetShader(name);
        // The count GetShader handed out is given back at once, so the caller gets a borrowed
        // pointer, good for comparing with a proxy's target and not to be released.
        shader->Release();
        return shader;
    }

    // Runs Serialize against a recorder that turns the calls into text such as "String Key=None",
    // so a test can check what is written and in what order without parsing a format.
    static std::vector<std::string> Written(Material& material)
    {
        RecordingSerializer writer;
        material.Serialize(writer);
        return writer.calls;
    }
};
} // namespace

TEST_F(MaterialTest, ConstructorsNameTheShaderMaterialAndChooseTheDefaultGroup)
{
    const std::unique_ptr<Object> created(Factory::Create(ObjectRegistry::Get(), "Material", true));
    auto* material = dynamic_cast<Material*>(created.get());
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetName(), String("Material"));
    EXPECT_EQ(material->GetShaderMaterial()->GetName(), String("DefaultShaderMaterial"));
    EXPECT_EQ(material->GetShaderMaterial()->GetRenderStatesGroup(), RenderStatesGroups::Get(RenderStatesGroups::Default));
    EXPECT_EQ(material->GetProxyShader()->GetTarget(), nullptr);

    Material wood("Wood");
    EXPECT_EQ(wood.GetShaderMaterial()->GetName(), String("Wood:ShaderMaterial"));
}

TEST_F(MaterialTest, LoadDefinitionBuildsShaderPublicationNodesAndDefaults)
{
    Material material("Wood");
    CapturedLog log;
    EXPECT_EQ(material.LoadDefinition("[MP]/Wood.material.xml"), 9);
    EXPECT_EQ(material.GetNodes().size(), 8u) << "the unknown element makes no node";
    EXPECT_THAT(log.Messages(), Contains("Encountered unknown parameter type 'Unknown'"));
    EXPECT_EQ(material.GetMaterialName(), String("Wood"));
    EXPECT_EQ(material.GetProxyShader()->GetTarget(), ShaderNamed("PhongShader"));
    EXPECT_TRUE(Published(material));

    const ShaderMaterial& constants = *material.GetShaderMaterial();
    EXPECT_EQ(Floats(constants, "specPower", 1)[0], 8.0f);
    EXPECT_EQ(Floats(constants, "tint", 4), (Floats4{0.5f, 0.25f, 0.0f, 0.0f})) << "left-out components are 0";
    // Three components are asked for and the fourth place of the result reads -1, which tells an
    // untouched place from a component that was read as 0.
    EXPECT_EQ(Floats(constants, "blendParams", 3), (Floats4{1.0f, 2.0f, 3.0f, -1.0f}));
    EXPECT_EQ(constants.GetParameterSize("world", false), 0u);
    EXPECT_EQ(constants.GetParameterSize("nothing", false), 0u);
}

TEST_F(MaterialTest, APathWithoutDocumentLeavesNothingOfTheOldDefinition)
{
    Material material("Wood");
    material.LoadDefinition("[MP]/Wood.material.xml");
    CapturedLog log;
    EXPECT_EQ(material.LoadDefinition("[MP]/Absent.material.xml"), 0);
    EXPECT_THAT(log.Messages(), Contains("Unable to load material definition from '[MP]/Absent.material.xml'"));
    EXPECT_TRUE(material.GetNodes().empty());
    // No target at all, unlike a definition that loads but names no shader, which ends up with
    // MissingShader.
    EXPECT_EQ(material.GetProxyShader()->GetTarget(), nullptr);
    EXPECT_EQ(material.GetShaderMaterial()->GetParameterSize("specPower", true), 0u);
    EXPECT_FALSE(Published(material));
}

TEST_F(MaterialTest, ADefinitionWithoutShaderChildrenIsDrawnByTheMissingShaderAndNotPublished)
{
    Material material("Bare");
    EXPECT_EQ(material.LoadDefinition("[MP]/Bare.material.xml"), 1);
    EXPECT_EQ(material.GetShaderNameText(), String());
    EXPECT_EQ(material.GetProxyShader()->GetTarget(), ShaderNamed("MissingShader"));
    EXPECT_FALSE(Published(material));
}

TEST_F(MaterialTest, AShaderNameNoClassHasIsDrawnByTheMissingShader)
{
    m_folder.WriteFile("Definitions/Typo.material.xml", R"(<MaterialDefinition name="Typo">
  <Shader name="PhongShadr"/><ShaderMaterial name="typo" register="true"/></MaterialDefinition>)");
    Material material("Typo");
    CapturedLog log;
    // A result of 0 does not by itself mean failure: this definition has no parameters, yet its
    // fallback shader and its publication are set up. An absent document answers 0 as well.
    EXPECT_EQ(material.LoadDefinition("[MP]/Typo.material.xml"), 0);
    EXPECT_EQ(material.GetProxyShader()->GetTarget(), ShaderNamed("MissingShader"));
    EXPECT_THAT(log.Messages(), Contains(HasSubstr("names the shader 'PhongShadr', which does not exist")));
    EXPECT_TRUE(Published(material));

    // The same fallback reached through stored data, where the shader name is read directly and no
    // definition is loaded.
    Material stored("Stored");
    Read(stored, R"(<S id="Shader Name" val="NoSuchShader"/>)");
    EXPECT_THAT(log.Messages(), Contains(HasSubstr("Material 'Stored' names the shader 'NoSuchShader'")));
    EXPECT_EQ(stored.GetProxyShader()->GetTarget(), ShaderNamed("MissingShader"));
}

TEST_F(MaterialTest, LoadingAnotherDefinitionReplacesThePublication)
{
    Material material("Wood");
    material.LoadDefinition("[MP]/Wood.material.xml");
    ASSERT_TRUE(Published(material));
    // Bare publishes nothing, so loading it in between shows that the old publication is withdrawn
    // and not merely replaced by the next one.
    material.LoadDefinition("[MP]/Bare.material.xml");
    EXPECT_FALSE(Published(material));
    material.LoadDefinition("[MP]/Stone.material.xml");
    EXPECT_TRUE(Published(material));
    EXPECT_EQ(material.GetProxyShader()->GetTarget(), ShaderNamed("TerrainShader"));
}

TEST_F(MaterialTest, ReadingAStoredMaterialRebuildsTheNodesBeforeTheStoredValues)
{
    Material material("Wood");
    material.LoadDefinition("[MP]/Wood.material.xml");
    // One value the definition knows and one it does not: after the read, specPower is back from
    // 99 to the default 8 and leftover is gone, so old constants do not survive the reload.
    material.GetShaderMaterial()->SetFloat("specPower", 99.0f);
    material.GetShaderMaterial()->SetFloat("leftover", 1.0f);

    // The order inside the read matters: the definition brings the node that understands Tint and
    // sets tint to (0.5, 0.25, 0, 0), and after that the stored colour (1, 0, 0, 1) replaces it.
    EXPECT_TRUE(Read(material, R"(<S id="Material Definition File" val="[MP]/Wood.material.xml"/>
        <S id="RenderStatesParameter" val="Alpha blending"/><B id="Register Material" val="1"/>
        <S id="ShaderMaterial Name" val="storedWood"/><C id="Tint" r="1" g="0" b="0" a="1"/>)"));
    const ShaderMaterial& constants = *material.GetShaderMaterial();
    EXPECT_EQ(Floats(constants, "specPower", 1)[0], 8.0f) << "the definition's default is back";
    EXPECT_EQ(constants.GetParameterSize("leftover", false), 0u);
    EXPECT_EQ(Floats(constants, "tint", 4), (Floats4{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(constants.GetRenderStatesGroup(), RenderStatesGroups::Find("Alpha blending"));
    EXPECT_EQ(constants.GetName(), String("storedWood"));
    EXPECT_TRUE(Published(material));
}

TEST_F(MaterialTest, AnUnregisteredMaterialIsNamedAfterItsObjectAndLeavesTheRegistry)
{
    Material material("Wood");
    // Loaded on its own, this definition publishes the material; a stored 0 for registering
    // overrides that. The stored name is then passed over for one made from the object's name,
    // with an underscore where the constructor uses a colon.
    EXPECT_TRUE(Read(material, R"(<S id="Material Definition File" val="[MP]/Wood.material.xml"/>
        <B id="Register Material" val="0"/><S id="ShaderMaterial Name" val="storedWood"/>)"));
    EXPECT_EQ(material.GetShaderMaterial()->GetName(), String("Wood_ShaderMaterial"));
    EXPECT_EQ(MaterialRegistry::GetInstance()->Find("Wood_ShaderMaterial"), nullptr);
    EXPECT_EQ(MaterialRegistry::GetInstance()->Find("woodMaterial"), nullptr);
}

TEST_F(MaterialTest, RenderStatesChoicesAndUnknownGroups)
{
    Material material("Wood");
    const std::vector<std::string> written = Written(material);
    // The choices are written as key and value pairs, so the entry after the key None is what that
    // choice stores: the name of the default group.
    const auto none = std::find(written.begin(), written.end(), "String Key=None");
    ASSERT_NE(none, written.end());
    EXPECT_EQ(*(none + 1), "String Value=Default");
    EXPECT_THAT(written, Contains("String Key=Decal Topmost"));

    // A known group is set first; otherwise the fallback to the default group could not be told
    // from a read that changed nothing.
    Read(material, R"(<S id="RenderStatesParameter" val="Decal blending"/>)");
    ASSERT_NE(material.GetShaderMaterial()->GetRenderStatesGroup(), RenderStatesGroups::Get(RenderStatesGroups::Default));
    Read(material, R"(<S id="RenderStatesParameter" val="No Such Group"/>)");
    EXPECT_EQ(material.GetShaderMaterial()->GetRenderStatesGroup(), RenderStatesGroups::Get(RenderStatesGroups::Default));
}

TEST_F(MaterialTest, AShaderNameWithoutDefinitionRetargetsTheProxy)
{
    Material material("Wood");
    // The data names no definition, so Read answers false, but the shader name still takes effect.
    EXPECT_FALSE(Read(material, R"(<S id="Shader Name" val="SkyShader"/>)"));
    EXPECT_EQ(material.GetProxyShader()->GetTarget(), ShaderNamed("SkyShader"));
}

TEST_F(MaterialTest, StoredEmptyNamesCountAsReadToo)
{
    Material wood("Wood");
    wood.LoadDefinition("[MP]/Wood.material.xml");
    CapturedLog log;
    // The definition entry is present, so the read takes the definition path: the load fails, what
    // Wood had set up is cleared, and the stored SkyShader is not looked at.
    EXPECT_TRUE(Read(wood, R"(<S id="Material Definition File" val=""/><S id="Shader Name" val="SkyShader"/>)"));
    EXPECT_THAT(log.Messages(), Contains("Unable to load material definition from ''"));
    EXPECT_EQ(wood.GetDefinitionFile(), String());
    EXPECT_TRUE(wood.GetNodes().empty());
    EXPECT_EQ(wood.GetProxyShader()->GetTarget(), nullptr) << "the shader name is not read after a definition";

    Material fresh("Fresh");
    Read(fresh, R"(<S id="Shader Name" val=""/>)");
    EXPECT_EQ(fresh.GetProxyShader()->GetTarget(), ShaderNamed("MissingShader"));
}

TEST_F(MaterialTest, RoundTripsThroughBothFormatsKeepEditedValues)
{
    Material stored("Wood");
    stored.LoadDefinition("[MP]/Wood.material.xml");
    // Three kinds of edit: a whole value, one component of a vector, which turns blendParams from
    // (1, 2, 3) into (1, 2, 7), and a channel setting nested inside the section of a group.
    Read(stored, R"(<F id="Spec Power" val="3"/><F id="Blend" val="7"/>
        <Section id="Textures"><Section id="Diffuse"><I id="Texture Filter" val="0"/></Section></Section>)");
    for (const bool xml : {false, true})
    {
        SCOPED_TRACE(xml ? "XML" : "binary XML");
        MemoryOutputStream stream;
        {
            // The writer is destroyed at the end of this block, before the stream is read, so
            // whatever it writes last is already in the data.
            std::unique_ptr<Serializer> writer;
            if (xml)
                writer = std::make_unique<XmlSerializerFromObject>(&stream);
            else
                writer = std::make_unique<BinXmlSerializerFromObject>(&stream, 0);
            stored.Serialize(*writer);
        }
        // Both inputs are set up over the same bytes, this one for the binary reader and the file
        // for the XML reader. stream is declared before them and so outlives them.
        MemoryInputStream input(stream.GetData(), stream.Tell());
        File file;
        file.OpenMemory(const_cast<unsigned char*>(stream.GetData()), stream.Tell(), false);
        std::unique_ptr<Serializer> reader;
        if (xml)
            reader = std::make_unique<XmlSerializerToObject>(file, 0);
        else
            reader = std::make_unique<BinXmlSerializerToObject>(input, 0, 0);
        Material loaded("Wood");
        loaded.Serialize(*reader);

        EXPECT_EQ(loaded.GetDefinitionFile(), String("[MP]/Wood.material.xml"));
        EXPECT_EQ(Floats(*loaded.GetShaderMaterial(), "specPower", 1)[0], 3.0f);
        EXPECT_EQ(Floats(*loaded.GetShaderMaterial(), "blendParams", 3), (Floats4{1.0f, 2.0f, 7.0f, -1.0f}));
        EXPECT_EQ(loaded.GetChannel(0)->filter, TextureSamplerModes::FILTER_POINT);
        EXPECT_EQ(loaded.GetShaderMaterial()->GetName(), String("woodMaterial"));
    }
}

TEST_F(MaterialTest, ChannelPathLoadsAppliesSamplingAndBinds)
{
    Material material("Wood");
    // The settings are made while channel 6 has no texture, so the channel has to keep them and
    // apply them when SetChannelPath loads one.
    material.SetChannelFilter(6, TextureSamplerModes::FILTER_POINT);
    material.SetChannelAddressMode(6, 0, TextureSamplerModes::ADDRESS_CLAMP);
    material.SetChannelAddressMode(6, 1, TextureSamplerModes::ADDRESS_MIRROR);
    material.SetChannelMipBias(6, -0.5f);
    material.SetChannelPath(TextureFile("norm.tga"), 6);

    Texture* texture = material.GetChannelTexture(6);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(material.GetShaderMaterial()->GetTexture(6), texture);
    EXPECT_EQ(texture->GetMagFilter(), 1u);
    // Clamp and mirror arrive as the Direct3D 9 values 3 and 2; the W direction was not set and is
    // at 1, which is wrap.
    EXPECT_EQ(texture->GetAddressU(), 3u);
    EXPECT_EQ(texture->GetAddressV(), 2u);
    EXPECT_EQ(texture->GetAddressW(), 1u);
    EXPECT_EQ(texture->GetMipLodBias(), -0.5f);

    // CHANNELS is one past the last index: setting a path there is ignored and asking for it gives
    // an empty string.
    material.SetChannelPath(TextureFile("x.tga"), Material::CHANNELS);
    EXPECT_EQ(material.GetChannelPath(Material::CHANNELS), String()) << "no channel past the last";
}

TEST_F(MaterialTest, ModelTextureOffReleasesAndOnReloadsWithoutBinding)
{
    Material material("Wood");
    const String path = TextureFile("diffuse.tga");
    material.SetChannelPath(path, 0);
    material.SetChannelUseModelTexture(false, 0);
    EXPECT_EQ(material.GetChannelTexture(0), nullptr);

    // Emptying the slot by hand gives the later check its meaning: switching the model texture on
    // reloads it from the path the channel kept, but leaves the slot as it was.
    material.GetShaderMaterial()->SetTexture(nullptr, 0);
    material.SetChannelUseModelTexture(true, 0);
    ASSERT_NE(material.GetChannelTexture(0), nullptr);
    EXPECT_EQ(material.GetShaderMaterial()->GetTexture(0), nullptr);

    material.SetCubeChannelPath(TextureFile("cube.tga"), 1);
    ASSERT_NE(material.GetCubeChannelTexture(1), nullptr);
    EXPECT_EQ(material.GetShaderMaterial()->GetCubeTexture(1), material.GetCubeChannelTexture(1));
    material.SetCubeChannelUseModelTexture(false, 1);
    EXPECT_EQ(material.GetCubeChannelTexture(1), nullptr);
}

TEST_F(MaterialTest, TextureFiltersFollowTheMipLevels)
{
    struct Case
    {
        std::int32_t filter;
        std::int32_t levels;
        std::uint32_t magnification, minification, mip, anisotropy;
    };
    // The expected numbers are Direct3D 9 filter types: 0 none, 1 point, 2 linear, 3 anisotropic.
    // Anisotropic filtering with 3 levels gives 2, 3 and 2 with an anisotropy of 8; with a single
    // level just the mip filter changes, to 0, as there is no second level to go to.
    const Case cases[] = {
        {TextureSamplerModes::FILTER_POINT, 3, 1, 1, 1, 1},       {TextureSamplerModes::FILTER_BILINEAR, 3, 2, 2, 1, 1},
        {TextureSamplerModes::FILTER_TRILINEAR, 3, 2, 2, 2, 1},   {TextureSamplerModes::FILTER_ANISOTROPIC, 3, 2, 3, 2, 8},
        {TextureSamplerModes::FILTER_ANISOTROPIC, 1, 2, 3, 0, 8}, {TextureSamplerModes::FILTER_POINT, 1, 1, 1, 0, 1},
    };
    for (const Case& c : cases)
    {
        Texture* texture = TextureManager::GetInstance()->CreateTexture(4, 4, D3DFMT_A8R8G8B8, c.levels);
        EXPECT_TRUE(ApplyTextureFilter(texture, c.filter));
        EXPECT_EQ(texture->GetMagFilter(), c.magnification) << c.filter << "/" << c.levels;
        EXPECT_EQ(texture->GetMinFilter(), c.minification) << c.filter << "/" << c.levels;
        EXPECT_EQ(texture->GetMipFilter(), c.mip) << c.filter << "/" << c.levels;
        EXPECT_EQ(texture->GetMaxAnisotropy(), c.anisotropy) << c.filter << "/" << c.levels;
        EXPECT_FALSE(ApplyTextureFilter(texture, 4));
        EXPECT_FALSE(ApplyTextureAddressMode(texture, 0, 3));
        texture->Release();
    }
    EXPECT_FALSE(ApplyTextureFilter(nullptr, 0));
}
