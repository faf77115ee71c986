#include "platform/d3d9/D3D9StandIn.h"
#include "platform/d3d9/Direct3D9.h"
#include "platform/d3d9/Direct3DDevice9.h"
#include "platform/d3d9/Direct3DShader9.h"
#include "platform/d3dx/D3DXConstantTable.h"
#include "platform/d3dx/ShaderProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
class Direct3DDevice9ShadersTest : public ::testing::Test
{
protected:
    Direct3DDevice9ShadersTest()
    {
        D3D9StandIn::Restore();
        m_direct3D = Direct3DCreate9(D3D_SDK_VERSION);
        m_direct3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &m_parameters, &m_device);
    }

    ~Direct3DDevice9ShadersTest() override
    {
        m_device->Release();
        m_direct3D->Release();
        D3D9StandIn::Restore();
    }

    // Describes one table entry. Rows and columns belong to a single element, while registerCount
    // spans the whole array: two row-major 4 x 3 elements take 2 * 4 = 8 registers.
    static ShaderConstant Constant(const char* name, D3DXPARAMETER_CLASS parameterClass, std::uint32_t rows,
                                   std::uint32_t columns, std::uint32_t elements, std::uint32_t registerIndex,
                                   std::uint32_t registerCount)
    {
        ShaderConstant constant;
        constant.name = name;
        constant.parameterClass = parameterClass;
        constant.rows = rows;
        constant.columns = columns;
        constant.elements = elements;
        constant.registerIndex = registerIndex;
        constant.registerCount = registerCount;
        return constant;
    }

    // The order of the entries matters: the table test asks for index 0 expecting "matrix", and
    // for index 3 expecting nothing.
    static std::vector<std::uint8_t> Program(DWORD version)
    {
        return Program(version, {
                                    Constant("matrix", D3DXPC_MATRIX_COLUMNS, 4, 3, 1, 2, 3),
                                    // row_major float4x3 bones[2]: a register per row.
                                    Constant("bones", D3DXPC_MATRIX_ROWS, 4, 3, 2, 5, 8),
                                    // Reaches past the last of the 256 vertex registers.
                                    Constant("past", D3DXPC_VECTOR, 1, 4, 4, 254, 4),
                                });
    }

    static std::vector<std::uint8_t> Program(DWORD version, std::vector<ShaderConstant> constants)
    {
        ShaderProgram program;
        program.version = version;
        // The call log shows this value as the argument when a shader is set, so the creation test
        // can recognise its shader there.
        program.fingerprint = 0x1234ABCDu;
        program.constants = std::move(constants);
        return program.ToBytes();
    }

    D3DPRESENT_PARAMETERS m_parameters{};
    IDirect3D9* m_direct3D = nullptr;
    IDirect3DDevice9* m_device = nullptr;
};
} // namespace

TEST_F(Direct3DDevice9ShadersTest, ShadersAreCreatedOnlyFromProgramsOfTheirKind)
{
    // Both programs carry the same constants and fingerprint and differ only in version, so the
    // version alone decides which creation call accepts them.
    const std::vector<std::uint8_t> vertex = Program(D3DVS_VERSION(2, 0));
    const std::vector<std::uint8_t> pixel = Program(D3DPS_VERSION(2, 0));
    const auto* vertexCode = reinterpret_cast<const DWORD*>(vertex.data());
    const auto* pixelCode = reinterpret_cast<const DWORD*>(pixel.data());

    IDirect3DVertexShader9* vertexShader = nullptr;
    IDirect3DPixelShader9* pixelShader = nullptr;
    EXPECT_EQ(m_device->CreateVertexShader(pixelCode, &vertexShader), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->CreatePixelShader(vertexCode, &pixelShader), D3DERR_INVALIDCALL);
    std::vector<std::uint8_t> garbage(64, 0xAB);
    EXPECT_EQ(m_device->CreateVertexShader(reinterpret_cast<const DWORD*>(garbage.data()), &vertexShader), D3DERR_INVALIDCALL);
    EXPECT_EQ(vertexShader, nullptr);

    ASSERT_EQ(m_device->CreateVertexShader(vertexCode, &vertexShader), D3D_OK);
    ASSERT_EQ(m_device->CreatePixelShader(pixelCode, &pixelShader), D3D_OK);
    EXPECT_EQ(vertexShader->GetFunction(), vertex);
    // Drops the creation calls, so that the log holds just the two bindings that follow.
    D3D9StandIn::GetCallLog().Clear();
    m_device->SetVertexShader(vertexShader);
    m_device->SetPixelShader(nullptr);
    EXPECT_THAT(D3D9StandIn::GetCallLog().GetCalls("IDirect3DDevice9::Set"),
                testing::ElementsAre("IDirect3DDevice9::SetVertexShader(0x1234ABCD)", "IDirect3DDevice9::SetPixelShader(null)"));
    EXPECT_EQ(m_device->GetShaderRegisters().vertexShader, vertexShader);
    vertexShader->Release();
    pixelShader->Release();
}

TEST_F(Direct3DDevice9ShadersTest, RegistersStatesAndStagesAreBoundedAndAResetClearsThem)
{
    const float values[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The limits are exclusive: the limit value itself is the first one refused.
    const auto pastLastState = static_cast<D3DRENDERSTATETYPE>(D3D9_RENDER_STATE_LIMIT);
    const auto pastLastSamplerState = static_cast<D3DSAMPLERSTATETYPE>(D3D9_SAMPLER_STATE_LIMIT);
    std::uint32_t value = 0;
    EXPECT_EQ(m_device->SetRenderState(pastLastState, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->GetRenderState(pastLastState, &value), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->SetSamplerState(0, pastLastSamplerState, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->GetRenderState(D3DRS_ZENABLE, &value), D3DERR_INVALIDCALL) << "never set";
    // Zero is a stored value like any other. Before this call the read fails, and after it the
    // read succeeds and gives 0.
    ASSERT_EQ(m_device->SetRenderState(D3DRS_ZENABLE, 0), D3D_OK);
    ASSERT_EQ(m_device->GetRenderState(D3DRS_ZENABLE, &value), D3D_OK);
    EXPECT_EQ(value, 0u);
    // The last argument counts registers of four floats. 254 + 2 = 256 just fits the vertex
    // registers, while starting at 255 would need a 257th.
    EXPECT_EQ(m_device->SetVertexShaderConstantF(254, values, 2), D3D_OK);
    EXPECT_EQ(m_device->SetVertexShaderConstantF(255, values, 2), D3DERR_INVALIDCALL);
    // Pixel shaders have fewer registers, 224 of them, so 223 is the last that can be written.
    EXPECT_EQ(m_device->SetPixelShaderConstantF(223, values, 1), D3D_OK);
    EXPECT_EQ(m_device->SetPixelShaderConstantF(224, values, 1), D3DERR_INVALIDCALL);
    // Samplers run from 0 to 15, and textures share the same bound.
    EXPECT_EQ(m_device->SetSamplerState(16, D3DSAMP_MAGFILTER, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->SetSamplerState(15, D3DSAMP_SRGBTEXTURE, 1), D3D_OK);
    EXPECT_EQ(m_device->SetTexture(16, nullptr), D3DERR_INVALIDCALL);

    float read[8] = {};
    ASSERT_EQ(m_device->GetVertexShaderConstantF(254, read, 2), D3D_OK);
    EXPECT_THAT(read, testing::ElementsAreArray(values));
    ASSERT_EQ(m_device->GetSamplerState(15, D3DSAMP_SRGBTEXTURE, &value), D3D_OK);
    EXPECT_EQ(value, 1u);

    D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::NotReset);
    ASSERT_EQ(m_device->Reset(&m_parameters), D3D_OK);
    // Registers and states come back differently from a reset: constants read as zero, while
    // states return to being unset, so reading them fails again.
    ASSERT_EQ(m_device->GetVertexShaderConstantF(254, read, 2), D3D_OK);
    EXPECT_THAT(read, testing::Each(0.0f));
    EXPECT_EQ(m_device->GetRenderState(D3DRS_ZENABLE, &value), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->GetSamplerState(15, D3DSAMP_SRGBTEXTURE, &value), D3DERR_INVALIDCALL);
}

TEST_F(Direct3DDevice9ShadersTest, ConstantTablesLayMatricesAndArraysIntoRegistersUpToTheLast)
{
    const std::vector<std::uint8_t> bytes = Program(D3DVS_VERSION(2, 0));
    ID3DXConstantTable* table = nullptr;
    ASSERT_EQ(D3DXGetShaderConstantTable(bytes.data(), static_cast<UINT>(bytes.size()), &table), S_OK);
    // Each entry encodes its own position, with the row in the tens and the column in the units,
    // so 21 is row 2, column 1.
    D3DXMATRIX matrix{};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            matrix.m[row][column] = static_cast<float>(10 * row + column);

    // A 4 x 3 column-major constant: register 2 + c holds column c, rows 0 to 3.
    ASSERT_EQ(table->SetMatrix(m_device, "matrix", &matrix), D3D_OK);
    // Only three registers belong to the constant, so the matrix's last column (3, 13, 23, 33) is
    // not stored.
    float registers[12] = {};
    m_device->GetVertexShaderConstantF(2, registers, 3);
    EXPECT_THAT(registers, testing::ElementsAre(0, 10, 20, 30, 1, 11, 21, 31, 2, 12, 22, 32));
    // Index 0 without a parent is "matrix" again, this time found by handle. Transposing first
    // puts source row c into register 2 + c, and row 3 is dropped instead of column 3.
    ASSERT_EQ(table->SetMatrixTranspose(m_device, table->GetConstant(nullptr, 0), &matrix), D3D_OK);
    m_device->GetVertexShaderConstantF(2, registers, 3);
    EXPECT_THAT(registers, testing::ElementsAre(0, 1, 2, 3, 10, 11, 12, 13, 20, 21, 22, 23));

    // Element e, row r of the row-major array is register 5 + 4e + r, its columns the components.
    float bones[24];
    // 24 floats are 2 elements of 4 rows by 3 columns, packed without gaps. Element 1 starts at
    // bones[12], which is 13, and lands in register 5 + 4 = 9; the fourth component of each
    // register reads as zero.
    for (int index = 0; index < 24; ++index)
        bones[index] = static_cast<float>(index + 1);
    ASSERT_EQ(table->SetFloatArray(m_device, "bones", bones, 24), D3D_OK);
    float rows[32] = {};
    m_device->GetVertexShaderConstantF(5, rows, 8);
    EXPECT_THAT(rows, testing::ElementsAre(1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0, 13, 14, 15, 0, 16, 17, 18, 0, 19,
                                           20, 21, 0, 22, 23, 24, 0));

    // A constant past the last register is refused whole by the device.
    const float past[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    EXPECT_EQ(table->SetFloatArray(m_device, "past", past, 16), D3DERR_INVALIDCALL);
    // Registers 254 and 255 do exist and would hold 1 to 8 had the part that fits been written.
    float last[8] = {};
    m_device->GetVertexShaderConstantF(254, last, 2);
    EXPECT_THAT(last, testing::Each(0.0f));
    EXPECT_EQ(table->SetFloatArray(m_device, "past", past, 8), D3D_OK) << "two vectors still fit";

    // An unknown name and a missing device are both refused with the same error, and an index past
    // the three constants gives a null handle.
    EXPECT_EQ(table->SetFloat(m_device, "missing", 1.0f), D3DERR_INVALIDCALL);
    EXPECT_EQ(table->SetFloat(nullptr, "matrix", 1.0f), D3DERR_INVALIDCALL);
    EXPECT_EQ(table->GetConstant(nullptr, 3), nullptr);
    table->Release();
}

// A damaged table may give an array fewer registers than its elements' rows take, so that an element
// that begins below the last register ends past it: the table reads and writes only registers there are.
TEST_F(Direct3DDevice9ShadersTest, AConstantWhoseLastElementsEndPastTheLastRegisterIsRefusedWhole)
{
    // row_major float4x4 bones[86] told 258 registers: 3 per element, the last on registers 255 to 257.
    const std::vector<std::uint8_t> bytes =
        Program(D3DVS_VERSION(2, 0), {Constant("bones", D3DXPC_MATRIX_ROWS, 4, 4, 86, 0, 258)});
    // With 258 / 86 = 3 registers per element, element 85 begins at 85 * 3 = 255, which exists,
    // but its four rows would run on to 258. Checking only where an element begins would let it
    // through.
    ID3DXConstantTable* table = nullptr;
    ASSERT_EQ(D3DXGetShaderConstantTable(bytes.data(), static_cast<UINT>(bytes.size()), &table), S_OK);
    // Enough floats for all 86 elements, so the length of the input cannot be what stops the write
    // early. They are ones, so that a stray write shows against the zeroed registers.
    const std::vector<float> values(86 * 16, 1.0f);
    EXPECT_EQ(table->SetFloatArray(m_device, "bones", values.data(), static_cast<UINT>(values.size())), D3DERR_INVALIDCALL);
    // Register 0 belongs to the first element, which is well within range. It still reads zero, so
    // nothing was written before the refusal.
    float first[4] = {};
    m_device->GetVertexShaderConstantF(0, first, 1);
    EXPECT_THAT(first, testing::Each(0.0f));
    table->Release();
}
