/*
 * Takes a shader made of two short HLSL sources through linking, permutation changes and draws,
 * and reads the result back from the device. The fixture writes the sources to files, and
 * LitShader loads them by path and declares three parameters, which are linked by name to the
 * constants of each permutation. A draw applies the values of a ShaderMaterial through the binding
 * registry, and the tests compare the constant registers and recorded calls. Where a call takes a
 * kind, 0 is the vertex program and 1 the pixel program. Other tests cover a shader without
 * libraries, a proxy that draws with another shader, and the running totals of TimeInfo.
 */
#include "foundation/math/Color.h"
#include "foundation/math/Vector4.h"
#include "render/device/VertexDeclaration.h"
#include "render/shaders/GpuPixelPreprocessedLibrary.h"
#include "render/shaders/ProxyShader.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/shaders/ShaderMaterialBindingRegistry.h"
#include "render/shaders/TimeInfo.h"
#include "tests/render/shaders/ShaderManagerFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace
{
// The matrix takes the first four constant registers and bones the four after them, which is where
// the draw test looks for the bones. The color input is what gives the shader a COLOR vertex
// element.
const char* const kShaderVertexSource = R"(
float4x4 matrixWorldViewProjection;
float4 bones[4];
float4 main(float4 position : POSITION, float4 color : COLOR0) : POSITION
{
    return mul(matrixWorldViewProjection, position) + bones[0] + color;
}
)";

// LIGHTS (2 bits) and FOG (1 bit): eight permutations; secondLight exists only where LIGHTS is 2.
const char* const kShaderPixelSource = R"(
float4 baseColor;
#if LIGHTS == 2
float4 secondLight;
#endif
float4 main() : COLOR
{
#if LIGHTS == 2
    return baseColor + secondLight;
#elif FOG
    return baseColor * 0.5;
#else
    return baseColor;
#endif
}
)";

// A scene-style shader over the two sources above.
class LitShader : public Shader
{
public:
    LitShader() : Shader("[SP]/vertex/lit.vsh", "[SP]/pixel/lit.psh", 0, 0)
    {
        GetParameters().DeclareParameter("baseColor", ShaderParameters::TypeColor, 0);
        // Only the permutations with LIGHTS at 2 have this constant; a declared name need not
        // exist in all of them.
        GetParameters().DeclareParameter("secondLight", ShaderParameters::TypeVector4, 0);
        // Declared as a matrix although the source has an array of four vectors: both are 16
        // floats.
        GetParameters().DeclareParameter("bones", ShaderParameters::TypeMatrix4, 0);
    }
};
} // namespace

class ShaderTest : public ShaderManagerFixture
{
protected:
    // The files have to exist before a test body constructs a LitShader, which loads them in its
    // constructor.
    ShaderTest()
    {
        m_folder.WriteFile("vertex/lit.vsh", kShaderVertexSource);
        m_folder.WriteFile("pixel/lit.psh", kShaderPixelSource);
    }
};

// A declared name is linked in those permutations whose program has a constant of that name, so
// the linkage count differs between permutations.
TEST_F(ShaderTest, DeclaredNamesAreLinkedInEveryPermutationThatHasThem)
{
    LitShader shader;
    const ShaderParameters& parameters = shader.GetParameters();
    ASSERT_EQ(shader.GetPixelLibrary()->GetPermutationCount(), 8u);
    std::vector<std::uint32_t> withSecondLight;
    for (std::uint32_t permutation = 0; permutation < 8; ++permutation)
    {
        const std::uint32_t count = parameters.GetLinkageCount(1, permutation);
        EXPECT_GE(count, 1u);
        // One linkage is baseColor, which each permutation uses; a second can only be secondLight.
        // LIGHTS is 2 in one of its four values, so 8 / 4 = 2 permutations qualify.
        if (count == 2)
            withSecondLight.push_back(permutation);
    }
    EXPECT_EQ(withSecondLight.size(), 2u) << "LIGHTS = 2 with and without FOG";

    ShaderParameters::LinkageDescription description{};
    // The arguments are the kind, the permutation and the index of the linkage within it.
    // Permutation 0 has a single linkage, so index 0 is filled in and index 5 below is refused.
    ASSERT_TRUE(parameters.GetLinkageDescription(1, 0, 0, description));
    EXPECT_EQ(description.kind, 1);
    EXPECT_EQ(description.name, String("baseColor"));
    EXPECT_EQ(description.type, ShaderParameters::TypeVector4) << "a colour reads back as a Vector4";
    EXPECT_FALSE(parameters.GetLinkageDescription(1, 0, 5, description));
    // The program also uses matrixWorldViewProjection, but an undeclared name is not linked and
    // does not count.
    EXPECT_EQ(parameters.GetLinkageCount(0, 0), 1u) << "bones in the vertex program";
    EXPECT_EQ(shader.GetVertexElements()->CountUsage(D3DDECLUSAGE_COLOR), 1);
}

TEST_F(ShaderTest, DeclaringKeepsTheCurrentPermutationAndRemovingUnlinks)
{
    LitShader shader;
    // The last argument is the kind whose library gets the variable. Only the pixel library knows
    // LIGHTS, and 7 is no kind, so the two calls below are refused.
    ASSERT_TRUE(shader.SetPermutationVariable("LIGHTS", 2, 1));
    EXPECT_FALSE(shader.SetPermutationVariable("LIGHTS", 2, 0)) << "the vertex library has no such variable";
    EXPECT_FALSE(shader.SetPermutationVariable("LIGHTS", 2, 7));
    // Declaring a name links it across all permutations, and the index noted here shows that the
    // selected one is the same afterwards.
    const std::uint32_t current = shader.GetParameters().GetPermutationIndex(1);
    shader.GetParameters().DeclareParameter("fogColor", ShaderParameters::TypeVector4, 0);
    EXPECT_EQ(shader.GetParameters().GetPermutationIndex(1), current);

    shader.GetParameters().RemoveParameter("secondLight");
    // This permutation had LIGHTS at 2 and so linked two names; baseColor is the one left.
    EXPECT_EQ(shader.GetParameters().GetLinkageCount(1, current), 1u);
}

// Material values reach the registers of the permutation selected at the time of the draw.
TEST_F(ShaderTest, DrawAppliesMaterialValuesOfTheCurrentPermutations)
{
    LitShader shader;
    ShaderMaterial* material = new ShaderMaterial("lit");
    material->SetColor("baseColor", Color(0.25f, 0.5f, 0.75f, 1.0f));
    material->SetVector4("secondLight", Vector4(1, 1, 1, 1));
    Vector4 bones[4];
    // Bone n starts with n + 1, so each register can be told from the others.
    for (int n = 0; n < 4; ++n)
        bones[n] = Vector4(static_cast<float>(n + 1), 0, 0, 1);
    material->SetVector4Array("bones", bones, 4);

    VertexDeclaration* declaration = GetVertexDeclaration(*shader.GetVertexElements());
    // Room for three vertices of eight floats, a position and a colour of four each.
    float vertices[24] = {};
    Device().BeginScene();
    shader.DrawUserPrimitives(material, DrawPrimitiveUPDesc{declaration, vertices, D3DPT_TRIANGLELIST, 0, 1});
    EXPECT_EQ(Calls("IDirect3DDevice9::DrawPrimitiveUP").size(), 1u);
    EXPECT_THAT(PixelRegister(0), ElementsAre(0.25f, 0.5f, 0.75f, 1.0f));
    const auto registers = Direct3DDevice().GetShaderRegisters();
    // The constants lie in one flat array, four floats to a register, with the bones from register
    // 4 on. Bone 3 starts at float 4 * (4 + 3) = 28 and holds 3 + 1 = 4 there.
    const auto bonesRegister = [&](int n) { return registers.vertexConstants[4 * (4 + n)]; };
    EXPECT_EQ(bonesRegister(3), 4.0f) << "the vector array reaches the GPU whole";

    // Another permutation gets a binding of its own (the old one is dropped), and secondLight now
    // reaches its constant.
    shader.SetPermutationVariable("LIGHTS", 2, 1);
    shader.DrawUserPrimitives(material, DrawPrimitiveUPDesc{declaration, vertices, D3DPT_TRIANGLELIST, 0, 1});
    EXPECT_EQ(ShaderMaterialBindingRegistry::GetInstance()->GetBindingCount(), 1u);
    // The second light takes the pixel register after baseColor, which stays in register 0.
    EXPECT_THAT(PixelRegister(1), ElementsAre(1.0f, 1.0f, 1.0f, 1.0f));
    Device().EndScene();

    ReleaseVertexDeclaration(&declaration);
    material->Release();
    // The shader still exists here: the binding goes with the material, not with the shader.
    EXPECT_EQ(ShaderMaterialBindingRegistry::GetInstance()->GetBindingCount(), 0u);
}

// A shader without libraries stays usable as an object, and its draw still reaches the device with
// the programs of the missing shader.
TEST_F(ShaderTest, AShaderWhoseLibrariesDidNotLoadDrawsAsTheMissingShader)
{
    CapturedLog log;
    Shader broken("[SP]/vertex/absent.vsh", "[SP]/pixel/absent.psh", 0, 0);
    EXPECT_EQ(broken.GetVertexLibrary(), nullptr);
    ShaderMaterial* material = new ShaderMaterial("m");
    // The vertex layout has to suit the programs that really draw, so it comes from the missing
    // shader and not from the broken one.
    VertexDeclaration* declaration = GetVertexDeclaration(*Manager().GetMissingShader()->GetVertexElements());
    float vertices[12] = {};
    broken.DrawUserPrimitives(material, DrawPrimitiveUPDesc{declaration, vertices, D3DPT_TRIANGLELIST, 0, 1});
    EXPECT_EQ(Calls("IDirect3DDevice9::DrawPrimitiveUP").size(), 1u);
    EXPECT_EQ(Direct3DDevice().GetShaderRegisters().pixelShader,
              Manager().GetMissingShader()->GetPixelLibrary()->GetCurrentPixelProgram()->GetDeviceShader());
    ReleaseVertexDeclaration(&declaration);
    material->Release();
}

// The proxy hands out its target's parameters, while its vertex elements and libraries are its own
// and stay empty.
TEST_F(ShaderTest, ProxyDrawsWithItsTargetButKeepsItsOwnElements)
{
    auto* target = new LitShader();
    ProxyShader proxy;
    proxy.SetTarget(target);
    EXPECT_EQ(&proxy.GetParameters(), &target->GetParameters());
    EXPECT_TRUE(proxy.GetVertexElements()->GetElements().empty());
    EXPECT_EQ(proxy.GetVertexLibrary(), nullptr);

    ShaderMaterial* material = new ShaderMaterial("lit");
    material->SetColor("baseColor", Color(1, 0, 0, 1));
    // Apply without a draw is enough to put the material's values into the registers.
    proxy.Apply(material);
    EXPECT_THAT(PixelRegister(0), ElementsAre(1.0f, 0.0f, 0.0f, 1.0f));
    material->Release();

    proxy.ReleaseTarget();
    EXPECT_EQ(proxy.GetTarget(), nullptr);
}

TEST(TimeInfoTest, ResetThenOneUpdateReadsOneFrameOfOneSecond)
{
    TimeInfo& time = *TimeInfo::GetInstance();
    // TimeInfo is one shared instance, so this update gives the reset something to clear, whatever
    // ran before.
    time.Update(0.5f, 0.6f);
    time.ResetTotal();
    time.Update(1.0f, 1.0f);
    EXPECT_EQ(time.GetTotal(), 1.0f);
    EXPECT_EQ(time.GetFrameCount(), 1u);
    time.Update(0.25f, 0.3f);
    // The undo takes back the total and the frame count, but the raw step stays at 0.3, the second
    // argument of the update that was undone.
    time.UndoUpdate();
    EXPECT_EQ(time.GetTotal(), 1.0f);
    EXPECT_EQ(time.GetFrameCount(), 1u);
    EXPECT_EQ(time.GetRawStep(), 0.3f);
}
