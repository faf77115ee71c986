#include "render/shaders/MaterialShaderAssembly.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// Shaders and materials are only handed around here, never used: opaque addresses stand for them.
alignas(16) unsigned char g_colorShader[16];
alignas(16) unsigned char g_loaderShader[16];
alignas(16) unsigned char g_material[16];

Shader* FakeShader(unsigned char* storage)
{
    return reinterpret_cast<Shader*>(storage);
}

// Stands for the shader manager: remembers what it was asked for.
class FakeSource : public MaterialShaderAssembly::DefaultSource
{
public:
    Shader* GetShader(const String& name) override
    {
        requests.push_back(std::string("shader ") + name.GetCString());
        return FakeShader(g_colorShader);
    }
    ShaderMaterial* CreateMaterial(const String& name) override
    {
        requests.push_back(std::string("material ") + name.GetCString());
        return reinterpret_cast<ShaderMaterial*>(g_material);
    }

    std::vector<std::string> requests;
};

// A loader's callback that takes only materials whose name starts with "skin".
class Loader
{
public:
    bool Assemble(const MaterialShaderAssembly::Description& description, ShaderMaterial*&, Shader*& shader)
    {
        ++calls;
        if (std::string(description.materialName.GetCString()).rfind("skin", 0) != 0)
            return false;
        shader = FakeShader(g_loaderShader);
        return true;
    }

    int calls = 0;
};
} // namespace

class MaterialShaderAssemblyTest : public ::testing::Test
{
protected:
    MaterialShaderAssemblyTest()
    {
        MaterialShaderAssembly::SetDefaultSource(&m_source);
        MaterialShaderAssembly::RegisterCallback(&m_default);
    }

    ~MaterialShaderAssemblyTest() override
    {
        MaterialShaderAssembly::Clear();
        MaterialShaderAssembly::SetDefaultSource(nullptr);
    }

    static MaterialShaderAssembly::Description Named(const char* name) { return MaterialShaderAssembly::Description{name}; }

    FakeSource m_source;
    MaterialShaderAssembly::Callback m_default{&MaterialShaderAssembly::DefaultCallback};
    ShaderMaterial* m_material = nullptr;
    Shader* m_shader = nullptr;
};

TEST_F(MaterialShaderAssemblyTest, DefaultCallbackGivesTheColourShaderAndANewColourMaterial)
{
    CapturedLog log;
    EXPECT_TRUE(MaterialShaderAssembly::Assemble(Named("wood"), m_material, m_shader));
    EXPECT_EQ(m_shader, FakeShader(g_colorShader));
    EXPECT_EQ(m_material, reinterpret_cast<ShaderMaterial*>(g_material));
    EXPECT_THAT(m_source.requests, ElementsAre("shader ColorShader", "material ColorShaderMaterial"));
    EXPECT_THAT(log.Messages(), ElementsAre("Default assembly callback for material <wood>"));
}

TEST_F(MaterialShaderAssemblyTest, NewestCallbackIsAskedFirstAndTheDefaultCatchesTheRest)
{
    Loader loader;
    MaterialShaderAssembly::Callback loaderCallback(&loader, &Loader::Assemble);
    MaterialShaderAssembly::RegisterCallback(&loaderCallback);

    EXPECT_TRUE(MaterialShaderAssembly::Assemble(Named("skin_face"), m_material, m_shader));
    EXPECT_EQ(m_shader, FakeShader(g_loaderShader));
    EXPECT_TRUE(m_source.requests.empty()) << "the default was not asked";

    EXPECT_TRUE(MaterialShaderAssembly::Assemble(Named("floor"), m_material, m_shader));
    EXPECT_EQ(m_shader, FakeShader(g_colorShader));
    EXPECT_EQ(loader.calls, 2);

    MaterialShaderAssembly::UnregisterCallback(&loaderCallback);
    MaterialShaderAssembly::UnregisterCallback(&loaderCallback);
    EXPECT_TRUE(MaterialShaderAssembly::Assemble(Named("skin_hand"), m_material, m_shader));
    EXPECT_EQ(loader.calls, 2);
}

TEST_F(MaterialShaderAssemblyTest, NothingAnswersWithAnEmptyListOrWithoutASource)
{
    MaterialShaderAssembly::Clear();
    EXPECT_FALSE(MaterialShaderAssembly::Assemble(Named("wood"), m_material, m_shader));

    MaterialShaderAssembly::RegisterCallback(&m_default);
    MaterialShaderAssembly::SetDefaultSource(nullptr);
    CapturedLog log;
    EXPECT_FALSE(MaterialShaderAssembly::Assemble(Named("wood"), m_material, m_shader));
    EXPECT_EQ(m_shader, nullptr);
    EXPECT_EQ(m_material, nullptr);
}
