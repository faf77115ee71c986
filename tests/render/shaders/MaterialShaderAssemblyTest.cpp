/*
 * Checks how a chain of callbacks turns a material description into a shader and, where the
 * callback wants one, a material. The fixture registers the default callback before each test, and
 * a test may register its own, which is then asked earlier. Results land in m_material and
 * m_shader, and Drop releases whatever they hold, so a test must empty a pointer it has no
 * reference for.
 */
#include "render/shaders/MaterialShaderAssembly.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderMaterial.h"
#include "tests/render/shaders/ShaderManagerFixture.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>

#include <string>

using ::testing::ElementsAre;

namespace
{
// A loader's callback that takes only materials whose name starts with "skin", giving the shader it
// was built with.
class Loader
{
public:
    explicit Loader(Shader* shader) : m_shader(shader) {}

    // Leaves the material untouched and hands out the shader without adding a reference, so
    // whoever built the Loader stays its owner. Returning false passes the request on to the next
    // callback.
    bool Assemble(const MaterialShaderAssembly::Description& description, ShaderMaterial*&, Shader*& shader)
    {
        // Counted before the name is checked, so refused materials count as well.
        ++calls;
        if (std::string(description.materialName.GetCString()).rfind("skin", 0) != 0)
            return false;
        shader = m_shader;
        return true;
    }

    int calls = 0;

private:
    Shader* m_shader;
};
} // namespace

class MaterialShaderAssemblyTest : public ShaderManagerFixture
{
protected:
    MaterialShaderAssemblyTest() { MaterialShaderAssembly::RegisterCallback(&m_default); }

    // The list holds a pointer to m_default, so it is emptied before that member goes. Drop runs
    // here because the base destructor takes the shader manager down afterwards.
    ~MaterialShaderAssemblyTest() override
    {
        MaterialShaderAssembly::Clear();
        Drop();
    }

    static MaterialShaderAssembly::Description Named(const char* name)
    {
        MaterialShaderAssembly::Description description;
        description.materialName = name;
        return description;
    }

    // Gives back what the last assembly handed out.
    void Drop()
    {
        if (m_material != nullptr)
            m_material->Release();
        if (m_shader != nullptr)
            m_shader->Release();
        m_material = nullptr;
        m_shader = nullptr;
    }

    MaterialShaderAssembly::Callback m_default{&MaterialShaderAssembly::DefaultCallback};
    ShaderMaterial* m_material = nullptr;
    Shader* m_shader = nullptr;
};

TEST_F(MaterialShaderAssemblyTest, DefaultCallbackGivesTheColourShaderAndANewColourMaterial)
{
    CapturedLog log;
    EXPECT_TRUE(MaterialShaderAssembly::Assemble(Named("wood"), m_material, m_shader));
    Shader* colour = Manager().GetShader("ColorShader");
    EXPECT_EQ(m_shader, colour);
    // GetShader gave this test a reference of its own; the one in m_shader is left for Drop.
    colour->Release();
    ASSERT_NE(m_material, nullptr);
    EXPECT_EQ(m_material->GetName(), String("ColorShaderMaterial"));
    EXPECT_THAT(log.Messages(), ElementsAre("Default assembly callback for material <wood>"));
}

TEST_F(MaterialShaderAssemblyTest, NewestCallbackIsAskedFirstAndTheDefaultCatchesTheRest)
{
    Shader* loaderShader = Manager().GetShader("TextureShader");
    Loader loader(loaderShader);
    MaterialShaderAssembly::Callback loaderCallback(&loader, &Loader::Assemble);
    MaterialShaderAssembly::RegisterCallback(&loaderCallback);

    EXPECT_TRUE(MaterialShaderAssembly::Assemble(Named("skin_face"), m_material, m_shader));
    EXPECT_EQ(m_shader, loaderShader);
    EXPECT_EQ(m_material, nullptr) << "the default was not asked";
    // Loader added no reference for this pointer. Left in place, it would make the next Drop
    // release the one that loaderShader still needs.
    m_shader = nullptr;

    EXPECT_TRUE(MaterialShaderAssembly::Assemble(Named("floor"), m_material, m_shader));
    EXPECT_NE(m_shader, loaderShader);
    // One call for "skin_face", which was taken, and one for "floor", which was refused and went
    // on to the default.
    EXPECT_EQ(loader.calls, 2);
    Drop();

    MaterialShaderAssembly::UnregisterCallback(&loaderCallback);
    // Removing a callback that is no longer in the list must do no harm.
    MaterialShaderAssembly::UnregisterCallback(&loaderCallback);
    EXPECT_TRUE(MaterialShaderAssembly::Assemble(Named("skin_hand"), m_material, m_shader));
    // The name starts with "skin", so a callback still in the list would have raised the count to
    // 3.
    EXPECT_EQ(loader.calls, 2);
    loaderShader->Release();
}

TEST_F(MaterialShaderAssemblyTest, NothingAnswersWithAnEmptyList)
{
    MaterialShaderAssembly::Clear();
    EXPECT_FALSE(MaterialShaderAssembly::Assemble(Named("wood"), m_material, m_shader));
}
