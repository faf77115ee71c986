/*
 * Checks the standard material definitions of the sample data against the shader classes they
 * name, in both directions. The parameters of a definition are collected from its groups and
 * compared with the texture slots and declared constants of the class; then each declared constant
 * must be supplied by the definition, by the class itself or by a linked sub-material. One test
 * drives the helpers over the list of standard definitions, and its cache has to outlive the node
 * pointers they collect.
 */
#include "data/serialization/Factory.h"
#include "data/xml/XmlDocument.h"
#include "scene/materials/MaterialDefinitionCache.h"
#include "scene/materials/MaterialDefinitionFormat.h"
#include "scene/shaders/DescribedShader.h"
#include "tests/scene/shaders/SceneShaderFixture.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

using namespace MaterialDefinitionFormat;

namespace
{
// Material values some classes read themselves, outside their declared constants.
const std::set<std::string> kValuesReadByClasses = {"backgroundMode", "mirrorPlane"};
// Constants some classes write themselves while they bind.
const std::set<std::string> kConstantsWrittenByClasses = {"time"};

// Which published material supplies a declared constant the definition does not give itself.
const struct
{
    // Matched as the beginning of a constant's name, so one row can cover several constants of the
    // same light.
    const char* constantPrefix;
    const char* publishedName;
} kPublishedConstants[] = {
    {"eyePosition", "stateCamera"},
    {"ambientLight", "ambientLight"},
    {"directionalLight", "directionalLight"},
    {"pointLight", "pointLight"},
};

struct DefinitionContents
{
    std::vector<const XmlNode*> parameters;
    std::set<std::string> subMaterials;
};

void Collect(const XmlNode* node, DefinitionContents& contents)
{
    // Groups are flattened by recursion, so a parameter's place in the tree does not matter
    // afterwards. The node passed in must not be null. An unknown element fails the test, but the
    // walk goes on to its siblings.
    for (const XmlNode* child = node->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (std::strcmp(child->GetName(), "Parameter") == 0)
            contents.parameters.push_back(child);
        else if (std::strcmp(child->GetName(), "ParameterGroup") == 0)
            Collect(child, contents);
        else if (std::strcmp(child->GetName(), "SubMaterial") == 0)
            contents.subMaterials.insert(child->GetValue());
        else
            ADD_FAILURE() << "unknown parameter element " << child->GetName();
    }
}

ShaderParameters::Type DeclaredTypeOf(ParameterType type)
{
    // Apart from Color, which is declared as a four-component vector, the mapping relies on both
    // enums listing their types in the same order with ParameterType one ahead; a type inserted in
    // one of them alone would shift the rest.
    return type == ParameterType::Color ? ShaderParameters::TypeVector4
                                        : static_cast<ShaderParameters::Type>(static_cast<int>(type) - 1);
}

// The components the "SubParameter" pieces cover; 0 without pieces.
std::int32_t PieceComponents(const XmlNode* parameter)
{
    std::int32_t covered = 0;
    // Asks for the nth piece until there is none. A piece without a size counts as 1, so one piece
    // of size 2 and one without a size cover 3 components.
    for (std::uint32_t n = 0; const XmlNode* piece = parameter->FindChild("SubParameter", n); ++n)
        covered += piece->HasAttribute("size") ? String(piece->GetAttribute("size")).ToInt() : 1;
    return covered;
}

void CheckNumeric(const XmlNode* parameter, ParameterType type, const DescribedShader* described)
{
    const std::int32_t components = ComponentCount(type);
    // Room for four components is enough because CheckParameter does not send matrices here.
    float values[4];
    EXPECT_EQ(ReadDefaultValues(parameter->GetValue(), values, components), components) << "incomplete default";
    const std::int32_t covered = PieceComponents(parameter);
    EXPECT_TRUE(covered == 0 || covered == components) << "pieces cover " << covered;
    const std::string name = parameter->GetAttribute("name");
    // Without declared constants there is nothing to compare with, and a value the class reads
    // itself is not expected among them.
    if (described == nullptr || kValuesReadByClasses.count(name) != 0)
        return;
    bool declared = false;
    for (const ParameterDeclaration& declaration : described->GetDeclaredParameters())
    {
        if (name == declaration.name)
        {
            declared = true;
            EXPECT_EQ(declaration.type, DeclaredTypeOf(type)) << "type of the constant";
        }
    }
    EXPECT_TRUE(declared) << "the class declares no constant of this name";
}

void CheckParameter(const XmlNode* parameter, const Shader& shader, const DescribedShader* described)
{
    SCOPED_TRACE(parameter->GetAttribute("displayName"));
    EXPECT_STRNE(parameter->GetAttribute("displayName"), "");
    const ParameterType type = ParseParameterType(parameter->GetAttribute("type"));
    const std::int32_t channel = ParseTextureChannel(parameter->GetAttribute("channel"));
    switch (type)
    {
    case ParameterType::Texture2D:
        // NO_CHANNEL is ruled out before the cast, so it is not taken for a slot number. Slots for
        // 2D and cube textures are asked for separately.
        EXPECT_TRUE(channel != NO_CHANNEL && shader.UsesTextureSlot(static_cast<std::uint32_t>(channel)));
        break;
    case ParameterType::TextureCube:
        EXPECT_TRUE(channel != NO_CHANNEL && shader.UsesCubeTextureSlot(static_cast<std::uint32_t>(channel)));
        break;
    case ParameterType::None:
    case ParameterType::Matrix4:
        ADD_FAILURE() << "a standard definition declares no value the material cannot set";
        break;
    default:
        CheckNumeric(parameter, type, described);
    }
}

// Every constant the class declares is a parameter of the definition or comes from a sub-material.
void CheckConstantsAreSupplied(const DescribedShader& shader, const DefinitionContents& contents)
{
    std::set<std::string> given;
    for (const XmlNode* parameter : contents.parameters)
        given.insert(parameter->GetAttribute("name"));
    for (const ParameterDeclaration& declaration : shader.GetDeclaredParameters())
    {
        const std::string name = declaration.name;
        bool supplied = given.count(name) != 0 || kConstantsWrittenByClasses.count(name) != 0;
        for (const auto& published : kPublishedConstants)
        {
            // rfind at position 0 is a starts-with test. A constant beginning with eyePosition,
            // for example, counts as supplied when the definition links stateCamera; the matching
            // name alone is not enough.
            if (name.rfind(published.constantPrefix, 0) == 0)
                supplied = supplied || contents.subMaterials.count(published.publishedName) != 0;
        }
        EXPECT_TRUE(supplied) << name << " is not supplied";
    }
}

// The standard definitions of the generated sample data, with the shader classes they name.
class StandardDefinitionsTest : public SceneShaderFixture
{
protected:
    StandardDefinitionsTest() { FileSystem::GetInstance()->AddShortcut("[MP]", "[CP]/Materials/Definitions"); }
    // The file system is a shared instance, so a shortcut left in place would reach tests that run
    // later.
    ~StandardDefinitionsTest() override { FileSystem::GetInstance()->RemoveShortcut("[MP]"); }

    MaterialDefinitionCache m_cache;
};
} // namespace

TEST_F(StandardDefinitionsTest, TheSampleDataHoldsTheSeventeenStandardDefinitionsEachFitForItsShaderClass)
{
    m_cache.LoadDirectory("[MP]");
    m_cache.LoadAllTexts();
    m_cache.ParseAll();
    // The exact count also catches a definition in the folder that the list walked below does not
    // name.
    EXPECT_EQ(m_cache.GetCount(), 17);

    CapturedLog log;
    for (const StandardDefinition& definition : GetStandardDefinitions())
    {
        SCOPED_TRACE(definition.path);
        const XmlDocument* document = m_cache.Find(definition.path);
        ASSERT_NE(document, nullptr);
        const XmlNode* root = document->GetRoot();
        EXPECT_STRNE(root->GetAttribute("name"), "");
        ASSERT_NE(root->FindChild("ShaderMaterial"), nullptr);
        EXPECT_FALSE(PublishesShaderMaterial(root->FindChild("ShaderMaterial")->GetAttribute("register")));

        const String shaderName = root->FindChild("Shader")->GetAttribute("name");
        // Looked up among the registered classes first, so a misspelt name stops the test here and
        // is shown in the message.
        ASSERT_NE(FactoryRegistry<Shader>::Get()->Find(shaderName), nullptr) << shaderName.GetCString();
        Shader* shader = Manager().GetShader(shaderName);
        ASSERT_NE(shader, nullptr);
        // Null when the shader is not a DescribedShader; its texture slots are still checked then,
        // but its constants are not.
        const auto* described = dynamic_cast<const DescribedShader*>(shader);

        DefinitionContents contents;
        Collect(root->FindChild("Parameters"), contents);
        for (const XmlNode* parameter : contents.parameters)
            CheckParameter(parameter, *shader, described);
        if (described != nullptr)
            CheckConstantsAreSupplied(*described, contents);
        shader->Release();
    }
    EXPECT_FALSE(log.Contains("not loaded"));
}
