#include "render/shaders/Shader.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/shaders/ShaderMaterialBindingRegistry.h"
#include "tests/render/shaders/ShaderManagerFixture.h"

#include <gtest/gtest.h>

// Bindings of the anti-aliasing shader, whose pixel program links the material value "offset".
class ShaderMaterialBindingRegistryTest : public ShaderManagerFixture
{
protected:
    ShaderMaterialBindingRegistryTest() : m_shader(Manager().GetShader("MultisampleAntiAliasingShader")) {}
    ~ShaderMaterialBindingRegistryTest() override { m_shader->Release(); }

    static ShaderMaterial* WithOffset(const char* name)
    {
        auto* material = new ShaderMaterial(name);
        material->SetVector4("offset", Vector4(1, 2, 3, 4));
        return material;
    }

    ShaderMaterialBindingRegistry& Registry() { return *ShaderMaterialBindingRegistry::GetInstance(); }

    Shader* m_shader;
};

TEST_F(ShaderMaterialBindingRegistryTest, MaterialsOfOneLayoutShareABindingUntilTheLastIsRemoved)
{
    ShaderMaterial* first = WithOffset("first");
    ShaderMaterial* second = WithOffset("second");
    ShaderMaterialBinding* binding = Registry().GetBinding(*first, m_shader->GetParameters());
    ASSERT_NE(binding, nullptr);
    ASSERT_EQ(binding->GetPixelRecords().size(), 1u);
    EXPECT_EQ(binding->GetPixelRecords()[0].floatCount, 4u);
    EXPECT_EQ(Registry().GetBinding(*second, m_shader->GetParameters()), binding);
    EXPECT_EQ(binding->GetReferenceCount(), 2);

    first->Release();
    EXPECT_EQ(Registry().GetBindingCount(), 1u);
    EXPECT_EQ(binding->GetReferenceCount(), 1);
    second->Release();
    EXPECT_EQ(Registry().GetBindingCount(), 0u);
}

TEST_F(ShaderMaterialBindingRegistryTest, ChangedMaterialsAndClearingRebuildBindings)
{
    ShaderMaterial* material = WithOffset("m");
    ShaderMaterialBinding* before = Registry().GetBinding(*material, m_shader->GetParameters());
    const std::uint32_t layout = before->GetKey().layoutId;

    PurgeAllShaderMaterialBindings();
    EXPECT_EQ(Registry().GetBindingCount(), 0u);
    EXPECT_EQ(Registry().GetBinding(*material, m_shader->GetParameters())->GetKey().layoutId, layout);

    // A value of another size under the same name is not bound.
    material->Clear();
    material->SetFloat("offset", 1.0f);
    ShaderMaterialBinding* after = Registry().GetBinding(*material, m_shader->GetParameters());
    EXPECT_NE(after->GetKey().layoutId, 0u);
    EXPECT_TRUE(after->GetPixelRecords().empty());
    material->Release();
}
