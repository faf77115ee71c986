/*
 * Compiles small HLSL sources held in strings and checks the result code, the error text and the
 * program that comes back. The sources go through Compile, which calls D3DXCompileShader with the
 * entry point "main", copies out the error text, decodes the code bytes into a ShaderProgram and
 * releases the COM objects. The tests then look at the decoded constants and inputs, so they also
 * depend on ShaderProgram::FromBytes. Sources with #include lines get their files from MapInclude.
 * The last test takes the byte form itself and cuts or changes it.
 */
#include "platform/d3dx/D3DXShader.h"

#include "platform/d3d9/D3D9StandIn.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using testing::ElementsAre;

namespace
{
// Hands out files from a map, like an engine include handler would.
class MapInclude : public ID3DXInclude
{
public:
    explicit MapInclude(std::map<std::string, std::string> files) : m_files(std::move(files)) {}
    virtual ~MapInclude() = default;

    // The name is recorded before the lookup, so a request for a missing file shows up in the list
    // too. On success the caller gets a pointer into the string held by the map, with no copy
    // made, so the data stays valid as long as this handler lives and its map is unchanged.
    HRESULT Open(D3DXINCLUDE_TYPE type, const char* fileName, const void*, const void** data, UINT* bytes) override
    {
        opened.push_back(std::string(type == D3DXINC_SYSTEM ? "<" : "\"") + fileName);
        const auto found = m_files.find(fileName);
        if (found == m_files.end())
            return E_FAIL;
        *data = found->second.data();
        *bytes = static_cast<UINT>(found->second.size());
        return S_OK;
    }
    // There is nothing to free because Open lent out the map's own storage. Counting the calls
    // lets a test compare them with the number of opened files.
    HRESULT Close(const void*) override
    {
        ++closed;
        return S_OK;
    }

    // Names in the order of the requests, with a leading < for a system include or a leading quote
    // for a local one; no closing sign is added.
    std::vector<std::string> opened;
    int closed = 0;

private:
    std::map<std::string, std::string> m_files;
};

// What is left of a compile once its COM objects are released. The result starts as a failure, and
// the program keeps its default state when no code came back.
struct Compiled
{
    HRESULT result = E_FAIL;
    std::string errors;
    ShaderProgram program;
};

// Each output pointer starts null and is tested on its own, so the same path serves a failed
// compile with only an error text and a successful one with code and a table.
Compiled Compile(const std::string& source, const char* profile = "vs_3_0", std::vector<D3DXMACRO> defines = {},
                 ID3DXInclude* include = nullptr)
{
    // D3DX finds the end of the macro list by an entry with a null name, so this must come last,
    // even with no macros. The vector is taken by value, which leaves the caller's list without
    // the extra entry.
    defines.push_back(D3DXMACRO{nullptr, nullptr});
    Compiled compiled;
    ID3DXBuffer* code = nullptr;
    ID3DXBuffer* errors = nullptr;
    ID3DXConstantTable* table = nullptr;
    compiled.result = D3DXCompileShader(source.c_str(), static_cast<UINT>(source.size()), defines.data(), include, "main",
                                        profile, 0, &code, &errors, &table);
    if (errors != nullptr)
    {
        compiled.errors = static_cast<const char*>(errors->GetBufferPointer());
        errors->Release();
    }
    if (code != nullptr)
    {
        // A gtest ASSERT cannot be used in a function that returns a value. With EXPECT,
        // undecodable bytes fail the test while the release below still happens.
        EXPECT_TRUE(ShaderProgram::FromBytes(code->GetBufferPointer(), code->GetBufferSize(), compiled.program));
        code->Release();
    }
    if (table != nullptr)
        table->Release();
    return compiled;
}

// Keeps the program's own order, which the tests compare as well as the names.
std::vector<std::string> ConstantNames(const Compiled& compiled)
{
    std::vector<std::string> names;
    for (const ShaderConstant& constant : compiled.program.constants)
        names.push_back(constant.name);
    return names;
}
} // namespace

// A constant is listed only if main uses it, so the source repeats its conditions inside the body
// of main. Without that, a selected declaration would still be absent from the list.
TEST(D3DXCompileShader, ConditionsDefinesAndMacrosSelectTheDeclarations)
{
    const std::string source = R"(
#define COUNT 3
float4 always;
#if defined(FOG) && LIGHTS >= 2
float4 foggyLights[COUNT];
#elif !defined FOG || (LIGHTS * 2) % 3 == 1
float3 other;
#else
float elseBranch;
#endif
#ifndef FOG
#undef COUNT
#endif
#ifdef COUNT
float4 counted;
#endif
float4 main(float4 p : POSITION) : POSITION { return always + p
#if defined(FOG) && LIGHTS >= 2
  + foggyLights[0]
#elif !defined FOG || (LIGHTS * 2) % 3 == 1
  + other.xyzz
#else
  + elseBranch
#endif
#ifdef COUNT
  + counted
#endif
  ; }
)";
    struct Case
    {
        std::vector<D3DXMACRO> defines;
        std::vector<std::string> constants;
    };
    // With LIGHTS 2, 2 >= 2 picks foggyLights. With no macros, !defined FOG picks other, although
    // LIGHTS has no value, and #ifndef FOG removes COUNT and with it counted. With LIGHTS 1, (1 *
    // 2) % 3 is 2 and not 1, so the #else branch is left. The last two cases show that a null or
    // empty value still makes FOG defined, and that 0x1 is read as a hexadecimal number.
    const Case cases[] = {
        {{{"FOG", "1"}, {"LIGHTS", "2"}}, {"always", "foggyLights", "counted"}},
        {{}, {"always", "other"}},
        {{{"FOG", nullptr}, {"LIGHTS", "1"}}, {"always", "elseBranch", "counted"}},
        {{{"FOG", ""}, {"LIGHTS", "0x1"}}, {"always", "elseBranch", "counted"}},
    };
    for (const Case& test : cases)
    {
        const Compiled compiled = Compile(source, "vs_3_0", test.defines);
        ASSERT_EQ(compiled.result, S_OK) << compiled.errors;
        EXPECT_EQ(ConstantNames(compiled), test.constants);
    }
    const Compiled fogged = Compile(source, "vs_3_0", {{"FOG", "1"}, {"LIGHTS", "2"}});
    // COUNT expands to 3 inside the array size. The whole array keeps its three registers although
    // main reads just element 0.
    EXPECT_EQ(fogged.program.constants[1].elements, 3u);
    EXPECT_EQ(fogged.program.constants[1].registerCount, 3u);
}

// Use is followed through calls: world and bones appear only in Helper, which main calls. The
// unused globals and the static one must not be listed.
TEST(D3DXCompileShader, ConstantsGetRegistersShapesAndOnlyWhatTheEntryPointUses)
{
    const Compiled compiled = Compile(R"(
static float4 notAConstant = float4(1, 2, 3, 4);
float4x4 world;
row_major float4x3 bones[2];
float4 fixedPlace : register(c1);
sampler2D diffuse;
samplerCUBE environment : register(s3);
sampler2D unused;
float unusedToo;
bool flag;
int2 counts;
float4 Helper(float4 v) { return mul(world, v) + mul(v, bones[1]).xyzz; }
float4 main(float4 p : POSITION) : POSITION
{
    return Helper(p) + fixedPlace + tex2D(diffuse, p.xy) + texCUBE(environment, p.xyz) + flag + counts.x + notAConstant;
}
)");
    ASSERT_EQ(compiled.result, S_OK) << compiled.errors;
    std::vector<std::string> described;
    for (const ShaderConstant& constant : compiled.program.constants)
        described.push_back(constant.name + " set " + std::to_string(constant.registerSet) + " at " +
                            std::to_string(constant.registerIndex) + " x" + std::to_string(constant.registerCount) +
                            " class " + std::to_string(constant.parameterClass) + " type " + std::to_string(constant.type) +
                            " " + std::to_string(constant.rows) + "x" + std::to_string(constant.columns));
    // Explicit registers are honoured first, so fixedPlace holds c1. World needs four in a row and
    // cannot start at 0, so it takes 2 to 5; bones takes two times four rows, 6 to 13. Flag needs
    // one register and fills the gap at 0, while counts goes to 14. Samplers are numbered apart,
    // which is why diffuse can also be at 0. The list keeps the order of declaration, not of
    // registers.
    EXPECT_THAT(described, ElementsAre("world set 2 at 2 x4 class 3 type 3 4x4", "bones set 2 at 6 x8 class 2 type 3 4x3",
                                       "fixedPlace set 2 at 1 x1 class 1 type 3 1x4", "diffuse set 3 at 0 x1 class 4 type 12 1x1",
                                       "environment set 3 at 3 x1 class 4 type 14 1x1", "flag set 2 at 0 x1 class 0 type 1 1x1",
                                       "counts set 2 at 14 x1 class 1 type 2 1x2"));
}

TEST(D3DXCompileShader, InputsFollowTheEntryPointsParametersAndStructures)
{
    const Compiled compiled = Compile(R"(
struct Input { float4 position : POSITION0; float3 normal : normal; float4 weights : BLENDWEIGHT; };
float4 main(Input input, in float2 uv : TEXCOORD3, float4 c : COLOR1, float2 screen : VPOS, out float4 o : COLOR0,
            uniform float scale) : POSITION
{ o = c; return input.position * scale; }
)");
    ASSERT_EQ(compiled.result, S_OK) << compiled.errors;
    std::vector<std::pair<UINT, UINT>> inputs;
    for (const D3DXSEMANTIC& input : compiled.program.inputs)
        inputs.emplace_back(input.Usage, input.UsageIndex);
    // Structure members are flattened in place, before the parameters that follow. The lower-case
    // normal is accepted, and a semantic without a number gets index 0. VPOS, the out parameter
    // and the uniform one are no vertex inputs and must be missing here.
    EXPECT_THAT(inputs, ElementsAre(std::pair<UINT, UINT>{0, 0}, std::pair<UINT, UINT>{3, 0}, std::pair<UINT, UINT>{1, 0},
                                    std::pair<UINT, UINT>{5, 3}, std::pair<UINT, UINT>{10, 1}));
}

TEST(D3DXCompileShader, IncludesGoThroughTheHandlerAndEveryFileIsClosed)
{
    MapInclude include({{"lights.h", "#include <shared.h>\nfloat4 light;\n"}, {"shared.h", "float4 shared;\n"}});
    const Compiled compiled = Compile("#include \"lights.h\"\nfloat4 main() : COLOR { return light + shared; }\n",
                                      "ps_2_0", {}, &include);
    ASSERT_EQ(compiled.result, S_OK) << compiled.errors;
    // The nested file's text lands at its #include line, ahead of light, so shared is declared
    // first.
    EXPECT_THAT(ConstantNames(compiled), ElementsAre("shared", "light"));
    EXPECT_THAT(include.opened, ElementsAre("\"lights.h", "<shared.h"));
    EXPECT_EQ(include.closed, 2);
    EXPECT_TRUE(compiled.program.IsPixelProgram());
}

TEST(D3DXCompileShader, FailuresComeWithTheirErrorText)
{
    MapInclude include(std::map<std::string, std::string>{{"self.h", "#include \"self.h\"\n"}});
    struct Case
    {
        std::string source;
        const char* profile;
        std::string errors;
    };
    const std::string main = "float4 main() : COLOR { return 0; }\n";
    const Case cases[] = {
        {main, "Unknown SM 2.0 target", "memory: error X3539: unknown profile 'Unknown SM 2.0 target'\n"},
        {"#error stop here\n" + main, "ps_2_0", "memory(1): error X1501: #error stop here\n"},
        {"\n#if 1\n" + main, "ps_2_0", "memory(4): error X1504: unexpected end of file in a conditional block\n"},
        {"#endif\n" + main, "ps_2_0", "memory(1): error X1503: #endif without #if\n"},
        {"#if (1\n#endif\n" + main, "ps_2_0", "memory(1): error X1512: invalid condition: '(1'\n"},
        {"#define F(x) x\n" + main, "ps_2_0", "memory(1): error X1510: function-like macros are not supported\n"},
        {"#include \"missing.h\"\n" + main, "ps_2_0", "memory(1): error X1507: failed to open source file: 'missing.h'\n"},
        {"#include \"self.h\"\n" + main, "ps_2_0", "self.h(1): error X1508: #include nested too deeply: 'self.h'\n"},
        {"float4 other() { return 0; }\n", "ps_2_0", "memory: error X3501: 'main': entrypoint not found\n"},
        {"float4 main(float4 p) : COLOR { return p; }\n", "ps_2_0", "memory: error X4502: input parameter 'p' missing semantics\n"},
        {"float4 main() : COLOR { return 0;\n", "ps_2_0", "memory: error X3000: unexpected end of file in the body of 'main'\n"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.source);
        const Compiled compiled = Compile(test.source, test.profile, {}, &include);
        EXPECT_EQ(compiled.result, E_FAIL);
        EXPECT_EQ(compiled.errors, test.errors);
    }
}

TEST(D3DXCompileShader, HostileConditionsAndMacrosFailOrWrapInsteadOfCrashing)
{
    const std::string main = "float4 main() : COLOR { return 0; }\n";
    // The one quotient that overflows wraps; its remainder is 0.
    const Compiled wrapped = Compile("#if 0x8000000000000000 / -1 != 0x8000000000000000 || 0x8000000000000000 % -1\n"
                                     "#error wrong\n#endif\n" + main, "ps_2_0");
    // Success needs both sides of the || to be 0: the quotient must equal 0x8000000000000000 again
    // and the remainder must be 0. Otherwise the #error line would be reached.
    EXPECT_EQ(wrapped.result, D3D_OK) << wrapped.errors;

    const std::string deepParentheses = std::string(100000, '(') + "1" + std::string(100000, ')');
    std::string doubling = "#define M0 x x\n";
    for (int level = 1; level <= 22; ++level)
        doubling += "#define M" + std::to_string(level) + " M" + std::to_string(level - 1) + " M" + std::to_string(level - 1) + "\n";
    struct Case
    {
        std::string source;
        std::string errors;
    };
    const Case cases[] = {
        {"#if " + deepParentheses + "\n#endif\n", "memory(1): error X1512: invalid condition"},
        {"#if " + std::string(100000, '!') + "0\n#endif\n", "memory(1): error X1512: invalid condition"},
        {doubling + "M22\n", "memory(24): error X1513: macro expansion exceeds 4194304 bytes\n"},
        {doubling + "#if M22\n#endif\n", "memory(24): error X1513: macro expansion exceeds 4194304 bytes\n"},
    };
    for (const Case& test : cases)
    {
        const Compiled compiled = Compile(test.source + main, "ps_2_0");
        EXPECT_EQ(compiled.result, E_FAIL);
        // Comparing a prefix keeps the 100000 characters of the quoted condition out of the
        // expected text.
        EXPECT_EQ(compiled.errors.substr(0, test.errors.size()), test.errors);
    }
}

TEST(ShaderProgram, BytesRoundTripAndDamagedBytesAreRefused)
{
    const Compiled compiled = Compile("float4 tint;\nsampler2D map;\nfloat4 main(float2 uv : TEXCOORD0) : COLOR { return tint + tex2D(map, uv); }\n", "ps_3_0");
    ASSERT_EQ(compiled.result, S_OK);
    const std::vector<std::uint8_t> bytes = compiled.program.ToBytes();
    ShaderProgram read;
    ASSERT_TRUE(ShaderProgram::FromBytes(bytes.data(), bytes.size(), read));
    // Writing the decoded program again and comparing bytes covers whatever ToBytes stores,
    // without a comparison of single fields.
    EXPECT_EQ(read.ToBytes(), bytes);
    EXPECT_EQ(read.version, D3DPS_VERSION(3, 0));

    // Every shorter length is tried, from 0 to one byte less than the whole, so a cut inside any
    // field has to be noticed.
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(ShaderProgram::FromBytes(bytes.data(), size, read)) << size;
    // The length is that of the accepted buffer, so the refusal comes from the one changed byte.
    // This offset and the 15 below are tied to the byte layout and must move with it.
    std::vector<std::uint8_t> hugeName = bytes;
    hugeName[ShaderProgram::HEADER_SIZE + 1] = 0x7F;
    EXPECT_FALSE(ShaderProgram::FromBytes(hugeName.data(), hugeName.size(), read));
    std::vector<std::uint8_t> manyConstants = bytes;
    manyConstants[15] = 0x40;
    EXPECT_FALSE(ShaderProgram::FromBytes(manyConstants.data(), manyConstants.size(), read));

    UINT count = 0;
    // A null output array asks for the count alone; the one input is TEXCOORD0.
    EXPECT_EQ(D3DXGetShaderInputSemantics(bytes.data(), static_cast<UINT>(bytes.size()), nullptr, &count), S_OK);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(D3DXGetShaderInputSemantics(bytes.data(), 10, nullptr, &count), E_FAIL);
    ID3DXConstantTable* table = nullptr;
    EXPECT_EQ(D3DXGetShaderConstantTable(bytes.data(), 10, &table), E_FAIL);
    EXPECT_EQ(table, nullptr);
}
