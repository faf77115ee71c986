/*
 * Follows compiled shader code into vertex and pixel programs and from there to the device. Each
 * test builds HLSL text, compiles it with GpuCompiledProgram and constructs a GpuVertexProgram or
 * GpuPixelProgram, whose parameters come from the compiled constant table. The results are read
 * back from the device registers or counted in the recorded calls. Programs and automatic matrices
 * are sent when something changed, whereas values set by hand are sent each time.
 */
#include "render/shaders/GpuVertexProgram.h"

#include "platform/d3dx/D3DXConstantTable.h"
#include "render/shaders/GpuCompiledProgram.h"
#include "render/shaders/GpuPixelProgram.h"
#include "tests/render/shaders/ShaderFilesFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
// The order matters: the automatic parameters of a program are compared with this list by
// position.
const char* const kAutomaticNames[] = {
    "matrixWorldViewProjection", "matrixWorld",   "matrixView",   "matrixProj",        "matrixWorldView",
    "matrixWorldViewProjectionIT", "matrixWorldIT", "matrixViewIT", "matrixWorldViewIT",
};

// A vertex program that declares and reads the given float4x4 constants.
std::string VertexSourceReading(const std::vector<std::string>& matrices)
{
    // Each matrix is declared and also used in the sum, because the compiler drops unused
    // constants from the table. For "matrixWorld" the body returns p + mul(matrixWorld, p).
    std::string source;
    std::string sum = "p";
    for (const std::string& name : matrices)
    {
        source += "float4x4 " + name + ";\n";
        sum += " + mul(" + name + ", p)";
    }
    return source + "float4 main(float4 p : POSITION) : POSITION { return " + sum + "; }\n";
}

class GpuProgramTest : public ShaderFilesFixture
{
protected:
    // The vertex float registers of a constant of the program.
    std::vector<float> Registers(const GpuVertexProgram& program, GpuCompiledProgram& compiled, const char* name)
    {
        // Looks up where the compiler placed the constant and reads those registers from the
        // device, four floats for each. A float4x4 in four registers gives 16 values. The constant
        // must exist in the program, as the result of FindParameter is used unchecked.
        D3DXCONSTANT_DESC description{};
        // In and out: the room for descriptions going in, the number filled coming out.
        UINT count = 1;
        compiled.GetConstants()->GetConstantDesc(program.FindParameter(name)->GetHandle(), &description, &count);
        std::vector<float> values(4 * description.RegisterCount);
        Direct3DDevice().GetVertexShaderConstantF(description.RegisterIndex, values.data(), description.RegisterCount);
        return values;
    }
};

// Element (r, c) of a column-major float4x4 constant lies in register c, component r.
Matrix4 FromColumnRegisters(const std::vector<float>& values)
{
    // Needs 16 values. Row 0 of column 3, the x translation, is read from index 4 * 3 + 0 = 12.
    Matrix4 matrix;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            matrix(row, column) = values[static_cast<std::size_t>(4 * column + row)];
    return matrix;
}
} // namespace

TEST_F(GpuProgramTest, AllNineAutomaticMatricesAreRegisteredInTableOrder)
{
    GpuCompiledProgram compiled(VertexSourceReading({std::begin(kAutomaticNames), std::end(kAutomaticNames)}).c_str(), 0, 0, "", {});
    ASSERT_TRUE(compiled.HasCode());
    GpuVertexProgram program(compiled);
    ASSERT_EQ(program.GetAutomaticParameters().size(), 9u);
    // Comparing pointers shows that an automatic entry refers to the same parameter that a search
    // by name finds.
    for (std::size_t index = 0; index < 9; ++index)
        EXPECT_EQ(program.GetAutomaticParameters()[index].parameter, program.FindParameter(kAutomaticNames[index]))
            << kAutomaticNames[index];

    // The constant other is a normal parameter: it counts among the two, but nothing updates it
    // automatically.
    GpuCompiledProgram onlyProjection(VertexSourceReading({"matrixWorldViewProjection", "other"}).c_str(), 0, 0, "", {});
    GpuVertexProgram withoutWorld(onlyProjection);
    ASSERT_EQ(withoutWorld.GetAutomaticParameters().size(), 1u);
    EXPECT_EQ(withoutWorld.GetAutomaticParameters()[0].parameter, withoutWorld.FindParameter("matrixWorldViewProjection"));
    EXPECT_EQ(withoutWorld.GetParameterCount(), 2);
}

TEST_F(GpuProgramTest, AutomaticMatricesAreSentOnlyAfterTheMatrixStackChanged)
{
    GpuCompiledProgram compiled(VertexSourceReading({"matrixWorld", "matrixWorldIT", "matrixWorldViewProjection"}).c_str(), 0, 0, "", {});
    GpuVertexProgram program(compiled);
    ClearCalls();
    program.UpdateAutomaticParameters();
    // Nothing is sent before the stack has changed since the program was made.
    EXPECT_TRUE(Calls("IDirect3DDevice9::SetVertexShaderConstantF").empty());

    // The right factor applies first, so a point is scaled by 2 and then moved: (1, 0, 0) goes to
    // (3, 2, 3).
    const Matrix4 world = Matrix4::Translation({1.0f, 2.0f, 3.0f}) * Matrix4::Scaling({2.0f, 2.0f, 2.0f});
    const Matrix4 projection = Matrix4::Perspective(1.0f, 1.5f, 0.1f, 100.0f);
    m_matrixStack.PushProjection(projection);
    m_matrixStack.PushWorld(world);
    program.UpdateAutomaticParameters();
    // One call for each of the three matrices the program reads, although two pushes came before
    // it.
    EXPECT_EQ(Calls("IDirect3DDevice9::SetVertexShaderConstantF").size(), 3u);
    EXPECT_EQ(FromColumnRegisters(Registers(program, compiled, "matrixWorld")), world);
    EXPECT_EQ(FromColumnRegisters(Registers(program, compiled, "matrixWorldIT")), world.Inverse().Transpose());
    // No view was pushed, so the expected product has just projection and world.
    EXPECT_EQ(FromColumnRegisters(Registers(program, compiled, "matrixWorldViewProjection")), projection * world);

    ClearCalls();
    program.UpdateAutomaticParameters();
    EXPECT_TRUE(Calls("IDirect3DDevice9::SetVertexShaderConstantF").empty());
    // A pop changes the stack as much as a push does, so the three matrices are sent again.
    m_matrixStack.PopWorld();
    program.UpdateAutomaticParameters();
    EXPECT_EQ(Calls("IDirect3DDevice9::SetVertexShaderConstantF").size(), 3u);
}

TEST_F(GpuProgramTest, ProgramsAreSetOnTheDeviceOnlyWhenTheyChange)
{
    GpuCompiledProgram vertexCode(VertexSourceReading({"matrixWorld"}).c_str(), 0, 0, "", {});
    GpuCompiledProgram pixelCode("float4 tint;\nfloat4 main() : COLOR { return tint; }\n", 0, 1, "", {});
    GpuVertexProgram vertex(vertexCode);
    GpuPixelProgram pixel(pixelCode);
    ClearCalls();
    vertex.SetOnDevice();
    pixel.SetOnDevice();
    // The second round sets what is already current and must add no call.
    vertex.SetOnDevice();
    pixel.SetOnDevice();
    EXPECT_EQ(Calls("IDirect3DDevice9::SetVertexShader").size(), 1u);
    EXPECT_EQ(Calls("IDirect3DDevice9::SetPixelShader").size(), 1u);
    EXPECT_EQ(Direct3DDevice().GetShaderRegisters().vertexShader, vertex.GetDeviceShader());

    // A reset device holds no program: both are set again.
    D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::NotReset);
    // The reset happens inside this call; setting the programs before it would not show that they
    // were forgotten.
    ASSERT_EQ(Device().CheckCooperativeLevel(), RenderDevice::DeviceReset);
    vertex.SetOnDevice();
    pixel.SetOnDevice();
    // The calls were not cleared in between, so 2 is one from before the reset and one from after.
    EXPECT_EQ(Calls("IDirect3DDevice9::SetVertexShader").size(), 2u);
    EXPECT_EQ(Calls("IDirect3DDevice9::SetPixelShader").size(), 2u);
}

TEST_F(GpuProgramTest, ADeletedProgramIsNoLongerCurrent)
{
    GpuCompiledProgram code(VertexSourceReading({"matrixWorld"}).c_str(), 0, 0, "", {});
    {
        // The inner block destroys the program while it is the current one.
        GpuVertexProgram first(code);
        first.SetOnDevice();
    }
    // A pointer left in the cache would dangle, and a later program at the same address would pass
    // for already set.
    EXPECT_EQ(DeviceStateCache::GetCurrentVertexProgram(), nullptr);
}

TEST_F(GpuProgramTest, VertexElementsComeFromThePositionNormalTextureTangentBinormalAndColourInputs)
{
    // The blend weight and blend index inputs must not turn into vertex elements. Only p is read
    // by the code, yet the other inputs still have to appear.
    GpuCompiledProgram compiled(R"(
struct Input { float4 p : POSITION; float4 w : BLENDWEIGHT; float4 i : BLENDINDICES; float3 n : NORMAL; };
float4 main(Input input, float2 uv : TEXCOORD1, float4 c : COLOR0, float3 t : TANGENT, float3 b : BINORMAL) : POSITION
{ return input.p; }
)", 0, 0, "", {});
    ASSERT_TRUE(compiled.HasCode());
    const VertexElementList elements = compiled.GetVertexElements();
    std::vector<std::vector<std::int32_t>> described;
    // Each element becomes usage, type, count and usage index. The usages are the Direct3D
    // numbers, so TEXCOORD1 is 5 with index 1 and COLOR0 is 10. The count is 4 even for the float2
    // and float3 inputs, and the order is that of the declarations.
    for (const VertexElement& element : elements.GetElements())
        described.push_back({element.usage, element.type, element.count, element.usageIndex});
    EXPECT_THAT(described, testing::ElementsAre(std::vector<std::int32_t>{0, 0, 4, 0}, std::vector<std::int32_t>{3, 0, 4, 0},
                                                std::vector<std::int32_t>{5, 0, 4, 1}, std::vector<std::int32_t>{10, 0, 4, 0},
                                                std::vector<std::int32_t>{6, 0, 4, 0}, std::vector<std::int32_t>{7, 0, 4, 0}));
}

TEST_F(GpuProgramTest, AProgramWithMoreThan64ConstantsKeepsEveryOne)
{
    std::string source;
    std::string sum = "0";
    std::set<std::string> names;
    for (int index = 0; index < 100; ++index)
    {
        const std::string name = "constant" + std::to_string(index);
        source += "float4 " + name + ";\n";
        // Adding each constant to the result keeps the compiler from removing it.
        sum += " + " + name;
        names.insert(name);
    }
    source += "float4 main() : COLOR { return " + sum + "; }\n";
    // Uses profile 1, because pixel shader model 2.0, which profile 0 stands for, has 32 float
    // constants and could not hold 100.
    GpuCompiledProgram compiled(source.c_str(), 1, 1, "", {});
    GpuPixelProgram program(compiled);
    ASSERT_EQ(program.GetParameterCount(), 100);
    // Names are compared as sets, so the order of the constant table does not matter.
    std::set<std::string> found;
    for (std::int32_t index = 0; index < program.GetParameterCount(); ++index)
        found.insert(program.GetParameterName(index).GetCString());
    EXPECT_EQ(found, names);
    EXPECT_NE(program.FindParameter("constant99"), nullptr);
    // The indices end at 99, so this name was not declared.
    EXPECT_EQ(program.FindParameter("constant100"), nullptr);
}

TEST_F(GpuProgramTest, ParameterSettersReachTheRegistersOfTheirProgramKind)
{
    // Fixed registers make the layout predictable: tint in c3, the two lights in c5 and c6, scale
    // in c8.
    GpuCompiledProgram compiled("float4 tint : register(c3);\nfloat3 light[2] : register(c5);\nfloat scale : register(c8);\n"
                                "float4 main() : COLOR { return tint + light[0].x * scale; }\n",
                                0, 1, "", {});
    GpuPixelProgram program(compiled);
    const float tint[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    const float light[6] = {1, 2, 3, 4, 5, 6};
    program.FindParameter("tint")->SetVector4(tint);
    // Six floats fill two float3 elements. Each starts a register of its own and the fourth
    // component is padded with 0: 1, 2, 3, 0 and 4, 5, 6, 0.
    program.FindParameter("light")->SetFloatArray(light, 6);
    // The constant is a float, so the integer arrives in the register as 7.0.
    program.FindParameter("scale")->SetInt(7);
    // Covers c3 to c8, six registers of four floats. No parameter owns c4 and c7, so they stay 0.
    float registers[4 * 6] = {};
    Direct3DDevice().GetPixelShaderConstantF(3, registers, 6);
    EXPECT_THAT(registers, testing::ElementsAre(0.1f, 0.2f, 0.3f, 0.4f, 0, 0, 0, 0, 1, 2, 3, 0, 4, 5, 6, 0, 0, 0, 0, 0, 7, 0, 0, 0));
    // The numbers are the first register and the register count.
    EXPECT_THAT(Calls("IDirect3DDevice9::SetPixelShaderConstantF"), testing::ElementsAre("IDirect3DDevice9::SetPixelShaderConstantF(3, 1)",
                                                                                         "IDirect3DDevice9::SetPixelShaderConstantF(5, 2)",
                                                                                         "IDirect3DDevice9::SetPixelShaderConstantF(8, 1)"));
}

// Every value a parameter is given reaches the device, the same value again included: the registers may
// have been written by another parameter or by foreign drawing since.
TEST_F(GpuProgramTest, EveryValueSetReachesTheDevice)
{
    GpuCompiledProgram pixelCode("float4 tint : register(c3);\nfloat4 main() : COLOR { return tint; }\n", 0, 1, "", {});
    GpuCompiledProgram vertexCode(VertexSourceReading({"matrixWorld"}).c_str(), 0, 0, "", {});
    GpuPixelProgram pixel(pixelCode);
    GpuVertexProgram vertex(vertexCode);
    GpuPixelShaderParameter& tint = *pixel.FindParameter("tint");
    GpuVertexShaderParameter& world = *vertex.FindParameter("matrixWorld");
    const float red[4] = {1, 0, 0, 1};
    const Matrix4 shift = Matrix4::Translation({1.0f, 2.0f, 3.0f});
    // Drops the calls made while the programs were created.
    ClearCalls();

    tint.SetVector4(red);
    // The same value as before, and it must still cause a second call.
    tint.SetVector4(red);
    EXPECT_EQ(Calls("IDirect3DDevice9::SetPixelShaderConstantF").size(), 2u);
    float registers[4] = {};
    Direct3DDevice().GetPixelShaderConstantF(3, registers, 1);
    EXPECT_THAT(registers, testing::ElementsAreArray(red));

    world.SetMatrix(shift);
    world.SetMatrix(shift);
    // The transposed write comes last, so the registers read back below must hold the transpose
    // and not shift itself.
    world.SetMatrixTranspose(shift);
    EXPECT_EQ(Calls("IDirect3DDevice9::SetVertexShaderConstantF").size(), 3u);
    EXPECT_EQ(FromColumnRegisters(Registers(vertex, vertexCode, "matrixWorld")), shift.Transpose());
}
