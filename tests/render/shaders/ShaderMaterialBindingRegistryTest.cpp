#include "platform/d3dx/D3DXConstantTable.h"
#include "render/shaders/GpuShaderParameter.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/shaders/ShaderMaterialBindingRegistry.h"
#include "tests/render/shaders/ShaderManagerFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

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

    // The pixel register that "offset" goes into, as the device holds it; the material must bind it.
    std::vector<float> OffsetRegister(ShaderMaterial& material)
    {
        const auto& record = Registry().GetBinding(material, m_shader->GetParameters())->GetPixelRecords().at(0);
        D3DXCONSTANT_DESC description{};
        UINT count = 1;
        record.parameter->GetTable()->GetConstantDesc(record.parameter->GetHandle(), &description, &count);
        std::vector<float> values(4);
        Direct3DDevice().GetPixelShaderConstantF(description.RegisterIndex, values.data(), 1);
        return values;
    }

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
    EXPECT_EQ(Registry().GetBindingCount(), 0u) << "the binding goes with its last material";

    ShaderMaterial* third = WithOffset("third");
    ShaderMaterialBinding* rebuilt = Registry().GetBinding(*third, m_shader->GetParameters());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->GetReferenceCount(), 1);
    EXPECT_EQ(Registry().GetBindingCount(), 1u);
    third->Release();
}

// A material that goes takes only its own bindings, and so does the release of unreferenced bindings;
// the full purge takes all.
TEST_F(ShaderMaterialBindingRegistryTest, AMaterialThatGoesLeavesTheBindingsOthersHold)
{
    ShaderMaterial* kept = WithOffset("kept");
    ShaderMaterial* gone = WithOffset("gone");
    gone->SetFloat("gloss", 0.5f);
    ShaderMaterialBinding* inUse = Registry().GetBinding(*kept, m_shader->GetParameters());
    Registry().GetBinding(*gone, m_shader->GetParameters());
    ASSERT_EQ(Registry().GetBindingCount(), 2u);
    gone->Release();
    EXPECT_EQ(Registry().GetBindingCount(), 1u);
    PurgeUnusedShaderMaterialBindings();
    EXPECT_EQ(Registry().GetBindingCount(), 1u) << "the release of unreferenced bindings keeps those in use";
    EXPECT_EQ(Registry().GetBinding(*kept, m_shader->GetParameters()), inUse);

    PurgeAllShaderMaterialBindings();
    EXPECT_EQ(Registry().GetBindingCount(), 0u);
    kept->Release();
}

TEST_F(ShaderMaterialBindingRegistryTest, ChangedMaterialsAndClearingRebuildBindings)
{
    ShaderMaterial* material = WithOffset("m");
    ShaderMaterialBinding* before = Registry().GetBinding(*material, m_shader->GetParameters());
    const std::uint32_t layout = before->GetKey().layoutId;

    PurgeAllShaderMaterialBindings();
    EXPECT_EQ(Registry().GetBindingCount(), 0u);
    EXPECT_EQ(Registry().GetBinding(*material, m_shader->GetParameters())->GetKey().layoutId, layout);

    // A value of another size under the same name is not bound by a binding built for it.
    material->Clear();
    material->SetFloat("offset", 1.0f);
    ShaderMaterialBinding* after = Registry().GetBinding(*material, m_shader->GetParameters());
    EXPECT_NE(after->GetKey().layoutId, 0u);
    EXPECT_TRUE(after->GetPixelRecords().empty());
    material->Release();
}

// Every draw finds the material's values anew: what it and its links set later reaches the draws, and a
// change of its names or links takes effect at once.
TEST_F(ShaderMaterialBindingRegistryTest, AppliedValuesFollowTheMaterialAndItsLinks)
{
    ShaderMaterial* shared = WithOffset("shared");
    auto* material = new ShaderMaterial("m");
    material->LinkMaterial(shared);
    Registry().ApplyBinding(*material, m_shader->GetParameters());
    EXPECT_THAT(OffsetRegister(*shared), testing::ElementsAre(1, 2, 3, 4));

    shared->SetVector4("offset", Vector4(5, 6, 7, 8));
    Registry().ApplyBinding(*material, m_shader->GetParameters());
    EXPECT_THAT(OffsetRegister(*shared), testing::ElementsAre(5, 6, 7, 8));
    material->SetVector4("offset", Vector4(9, 9, 9, 9));
    Registry().ApplyBinding(*material, m_shader->GetParameters());
    EXPECT_THAT(OffsetRegister(*shared), testing::ElementsAre(9, 9, 9, 9)) << "its own value wins";

    // Without the link and its own value, the material binds nothing: the register keeps what it had.
    auto* other = WithOffset("other");
    material->Clear();
    Registry().ApplyBinding(*other, m_shader->GetParameters());
    Registry().ApplyBinding(*material, m_shader->GetParameters());
    EXPECT_THAT(OffsetRegister(*shared), testing::ElementsAre(1, 2, 3, 4));
    other->Release();
    material->Release();
    shared->Release();
}
