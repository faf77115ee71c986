#pragma once

#include "data/files/FileSystem.h"
#include "data/serialization/CastManager.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/queue/RenderStatesGroups.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/data/serialization/ReadFromXml.h"
#include "tests/scene/shaders/SceneShaderFixture.h"

#include <array>
#include <string>

// Definition files of the tests, in the folder "[MP]" stands for.
namespace MaterialFixtureFiles
{
// Every kind of parameter node; the texture parameter "Lost" names no channel, "Bad Pieces" has a
// piece past its last component, one with a "hint" but no entries and one of size 0, "Unknown" is no parameter.
inline constexpr const char* kWood = R"(<MaterialDefinition name="Wood">
  <Shader name="PhongShader"/>
  <ShaderMaterial name="woodMaterial" register="true"/>
  <Parameters>
    <Parameter name="specPower" displayName="Spec Power" hintText="Sharpness" type="Float">8</Parameter>
    <Parameter name="tint" displayName="Tint" type="color">0.5, 0.25</Parameter>
    <Parameter name="blendParams" displayName="Blend Params" type="Vector3">1, 2, 3
      <SubParameter displayName="Offset" size="2"/>
      <SubParameter displayName="Blend" hint=""><Entry displayName="Half">0.5</Entry><Entry displayName="More">1.7</Entry></SubParameter>
    </Parameter>
    <Parameter name="badParams" displayName="Bad Pieces" type="Vector2">4, 5
      <SubParameter displayName="Low" hint=""/>
      <SubParameter displayName="Empty" size="0" hint=""><Entry displayName="Only">2</Entry></SubParameter>
      <SubParameter displayName="Too Wide" size="2"/>
    </Parameter>
    <Parameter name="world" displayName="World" type="Matrix4"/>
    <Parameter name="nothing" displayName="Nothing" type="None"/>
    <ParameterGroup displayName="Textures">
      <Parameter name="diffuseMap" displayName="Diffuse" hintText="Base colour" type="Texture2D" channel="MAP_TYPE_DIFFUSE0"/>
      <Parameter name="reflection" displayName="Reflection" hintText="Mirror image" type="TextureCube" channel="cube_map_type1"/>
      <Parameter name="lostMap" displayName="Lost" type="Texture2D" channel="MAP_TYPE_NOWHERE"/>
    </ParameterGroup>
    <Unknown/>
    <SubMaterial displayName="Key Light">ambientLight</SubMaterial>
  </Parameters>
</MaterialDefinition>)";

inline constexpr const char* kStone = R"(<MaterialDefinition name="Stone">
  <Shader name="TerrainShader"/><ShaderMaterial name="stoneMaterial" register="true"/>
</MaterialDefinition>)";

// Neither a "Shader" nor a "ShaderMaterial" child.
inline constexpr const char* kBare = R"(<MaterialDefinition name="Bare"><Parameters>
  <Parameter name="glow" displayName="Glow" type="Float">0.25</Parameter></Parameters></MaterialDefinition>)";

inline constexpr const char* kPhong = R"(<MaterialDefinition name="Phong">
  <Shader name="PhongShader"/><ShaderMaterial name="phong"/><Parameters>
  <Parameter name="lightingParams" displayName="Lighting" type="Vector4">1.0, 0.5, 16.0, 1.0</Parameter>
  </Parameters></MaterialDefinition>)";
} // namespace MaterialFixtureFiles

// The scene shaders and the texture manager over the sample data, the definition cache over a folder of
// the test's definitions ("[MP]"), the render-states groups and a cast manager.
class MaterialFixture : public SceneShaderFixture
{
protected:
    MaterialFixture()
    {
        m_folder.WriteFile("Definitions/Wood.material.xml", MaterialFixtureFiles::kWood);
        m_folder.WriteFile("Definitions/Stone.material.xml", MaterialFixtureFiles::kStone);
        m_folder.WriteFile("Definitions/Bare.material.xml", MaterialFixtureFiles::kBare);
        m_folder.WriteFile("Definitions/Phong.material.xml", MaterialFixtureFiles::kPhong);
        FileSystem::GetInstance()->AddShortcut("[MP]", (m_folder.Path() / "Definitions").string().c_str());
        CastManager::SetInstance(&m_casts);
        RenderStatesGroups::BuildAll();
    }

    ~MaterialFixture() override
    {
        RenderStatesGroups::DestroyAll();
        CastManager::SetInstance(nullptr);
        FileSystem::GetInstance()->RemoveShortcut("[MP]");
    }

    // Reads the object from data in the XML serializer's format: "<Root>...</Root>".
    static bool Read(Object& object, const std::string& xml) { return ReadFromXml(object, "<Root>" + xml + "</Root>"); }

    static std::array<float, 4> Floats(const ShaderMaterial& material, const char* name, std::uint32_t count)
    {
        std::array<float, 4> values{-1.0f, -1.0f, -1.0f, -1.0f};
        EXPECT_TRUE(material.GetFloatArray(name, values.data(), count)) << name;
        return values;
    }

    // A file of the test's texture folder (its content is no image: loading it gives the placeholder's
    // data under its name).
    String TextureFile(const char* name) const
    {
        m_folder.WriteFile(std::string("Textures/") + name, "not an image");
        return String(TextureFolder().GetCString()) + "/" + name;
    }

    String TextureFolder() const { return String((m_folder.Path() / "Textures").string().c_str()); }

    TemporaryFolder m_folder;
    CastManager m_casts;
};
