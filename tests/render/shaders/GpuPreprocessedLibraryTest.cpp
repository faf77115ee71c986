/*
 * Exercises the shader libraries that hold one program per combination of preprocessor variables,
 * loaded from a file, from resource bytes or from source. The tests compile a small pixel shader,
 * turn it into bytes with ShaderLibraryWriter, overwrite single words where a fault is wanted, and
 * load the result. A variable set in the permutation state selects the program that
 * GetCurrentPixelProgram returns. Compiled libraries look it up in their permutation table, while
 * source libraries compile it on demand. A refused file must leave an exact message in the log.
 */
#include "render/shaders/GpuPreprocessedLibrary.h"

#include "foundation/diagnostics/FatalError.h"
#include "platform/d3d9/Direct3DShader9.h"
#include "platform/d3dx/D3DXBuffer.h"
#include "platform/d3dx/ShaderProgram.h"
#include "render/shaders/GpuCompiledProgram.h"
#include "render/shaders/GpuPixelPreprocessedLibrary.h"
#include "render/shaders/GpuVertexPreprocessedLibrary.h"
#include "tests/render/shaders/ShaderFilesFixture.h"
#include "tests/support/ThreadsafeDeathTests.h"
#include "tools/shaderlibrary/ShaderLibraryWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using testing::ElementsAre;

namespace
{
// The constant secondLight exists only when LIGHTS is 2, so finding it in a program tells which
// permutation was taken. An undefined LIGHTS counts as 0 in the #if.
const char* const kPixelSource = R"(
float4 baseColor;
#if LIGHTS == 2
float4 secondLight;
#endif
float4 main() : COLOR
{
#if LIGHTS == 2
    return baseColor + secondLight;
#else
    return baseColor;
#endif
}
)";

// Overwrites four bytes in little-endian order: 0x0DF0AD0C becomes 0C AD F0 0D. Writing byte by
// byte also works at unaligned offsets such as 67. The vector must already hold offset + 4 bytes,
// as the index is not checked.
void PutWord(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value)
{
    for (int index = 0; index < 4; ++index)
        bytes[offset + static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(value >> (8 * index));
}

class GpuPreprocessedLibraryTest : public ShaderFilesFixture
{
protected:
    // A pixel library of shader model 2.0 compiled from kPixelSource: variable LIGHTS (2 bits), four programs.
    std::vector<std::uint8_t> CompiledBytes()
    {
        Write("lights.psh", kPixelSource);
        ShaderLibraryWriter::Library library;
        EXPECT_TRUE(ShaderLibraryWriter::CompileSource("[SP]/lights.psh", 0, 1, library));
        return ShaderLibraryWriter::ToBytes(library);
    }

    // Writes the bytes to a file and loads them as a pixel library of profile 0 and target 1,
    // which the header must match. The library is returned even when the load was expected to
    // fail.
    std::unique_ptr<GpuPixelPreprocessedLibrary> LoadFile(const std::vector<std::uint8_t>& bytes, bool expected)
    {
        Write("lights.q7", std::string(bytes.begin(), bytes.end()));
        auto library = std::make_unique<GpuPixelPreprocessedLibrary>(0, 1, "");
        EXPECT_EQ(library->LoadFromFile("[SP]/lights.q7"), expected);
        return library;
    }
};
} // namespace

TEST_F(GpuPreprocessedLibraryTest, AFileLoadsEveryTabledProgramAndSelectsThemByVariable)
{
    const auto library = LoadFile(CompiledBytes(), true);
    EXPECT_EQ(library->GetOrigin(), GpuPreprocessedLibrary::OriginFile);
    // Two bits for LIGHTS give 2 * 2 = 4 combinations.
    EXPECT_EQ(library->GetPermutationCount(), 4u);
    EXPECT_EQ(library->GetPermutationTable().size(), 4u);

    ASSERT_NE(library->GetCurrentPixelProgram(), nullptr);
    // The state starts with LIGHTS at 0, so the first program lacks the second light.
    EXPECT_EQ(library->GetCurrentPixelProgram()->FindParameter("secondLight"), nullptr);
    ASSERT_TRUE(library->GetPermutationState().SetVariable("LIGHTS", 2));
    GpuPixelProgram* twoLights = library->GetCurrentPixelProgram();
    ASSERT_NE(twoLights, nullptr);
    EXPECT_NE(twoLights->FindParameter("secondLight"), nullptr);
    // Asking again without a change of state gives the same object, not a second program.
    EXPECT_EQ(library->GetCurrentPixelProgram(), twoLights);
}

TEST_F(GpuPreprocessedLibraryTest, TheSameBytesLoadAsAResourceWithoutThePlatformCheck)
{
    std::vector<std::uint8_t> bytes = CompiledBytes();
    // Magic number, version and platform are all given values that a file is refused for; a
    // resource loads despite them.
    PutWord(bytes, 0, 0x12345678u);
    PutWord(bytes, 4, 7);
    PutWord(bytes, 8, 2);
    GpuPixelPreprocessedLibrary library(0, 1, "");
    ASSERT_TRUE(library.LoadFromResourceBytes("lights", bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    EXPECT_EQ(library.GetOrigin(), GpuPreprocessedLibrary::OriginResource);
    // Variables and programs must still be read correctly behind the altered header words.
    ASSERT_TRUE(library.GetPermutationState().SetVariable("LIGHTS", 2));
    ASSERT_NE(library.GetCurrentPixelProgram(), nullptr);
    EXPECT_NE(library.GetCurrentPixelProgram()->FindParameter("secondLight"), nullptr);

    CapturedLog log;
    GpuPixelPreprocessedLibrary missing(0, 1, "");
    EXPECT_FALSE(missing.LoadFromResource("nothing"));
    EXPECT_THAT(log.Messages(), ElementsAre("Default resource, not found: nothing"));
}

TEST_F(GpuPreprocessedLibraryTest, AMinimalFileWithoutVariablesHasOnePermutation)
{
    ShaderLibraryWriter::Library contents;
    // The target must be set to pixel, or the load would end in a target mismatch.
    contents.header.target = 1;
    GpuCompiledProgram compiled("float4 main() : COLOR { return 1; }\n", 0, 1, "", {});
    const auto* code = static_cast<const std::uint8_t*>(compiled.GetCode()->GetBufferPointer());
    // The single entry has permutation index 0, the only index that exists without variables.
    contents.programs.push_back({0, std::vector<std::uint8_t>(code, code + compiled.GetCode()->GetBufferSize())});
    const auto library = LoadFile(ShaderLibraryWriter::ToBytes(contents), true);
    EXPECT_EQ(library->GetPermutationCount(), 1u);
    EXPECT_NE(library->GetCurrentPixelProgram(), nullptr);
    // With one permutation there is no other to step to.
    EXPECT_FALSE(library->GetPermutationState().Next());
}

// A library that tables no program loads, from a file or as a resource, and has no program to give.
TEST_F(GpuPreprocessedLibraryTest, ALibraryWithAnEmptyPermutationTableLoadsWithoutPrograms)
{
    std::vector<std::uint8_t> bytes = CompiledBytes();
    // The word at 32 counts the table entries. The variables stay, so four permutations can still
    // be selected although none has a program.
    PutWord(bytes, 32, 0);
    CapturedLog log;
    const auto library = LoadFile(bytes, true);
    EXPECT_TRUE(library->GetPermutationTable().empty());
    EXPECT_EQ(library->GetPermutationCount(), 4u);
    ASSERT_TRUE(library->GetPermutationState().SetVariable("LIGHTS", 2));
    // An empty table has no first entry to fall back on, so the result is null.
    EXPECT_EQ(library->GetCurrentProgram(), nullptr);
    EXPECT_EQ(library->GetCurrentPixelProgram(), nullptr);
    EXPECT_FALSE(log.Contains("damaged"));

    GpuPixelPreprocessedLibrary resource(0, 1, "");
    ASSERT_TRUE(resource.LoadFromResourceBytes("empty", bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    EXPECT_EQ(resource.GetCurrentPixelProgram(), nullptr);
}

TEST_F(GpuPreprocessedLibraryTest, APermutationMissingFromTheTableLoadsTheFirstEntry)
{
    Write("lights.psh", kPixelSource);
    ShaderLibraryWriter::Library contents;
    ASSERT_TRUE(ShaderLibraryWriter::CompileSource("[SP]/lights.psh", 0, 1, contents));
    // Keeps the entry for LIGHTS 0 and drops the other three.
    contents.programs.resize(1);
    const auto library = LoadFile(ShaderLibraryWriter::ToBytes(contents), true);
    library->GetPermutationState().SetVariable("LIGHTS", 2);
    ASSERT_NE(library->GetCurrentPixelProgram(), nullptr);
    // LIGHTS 2 has no entry now, so the first one is used: a program comes back, but without
    // secondLight.
    EXPECT_EQ(library->GetCurrentPixelProgram()->FindParameter("secondLight"), nullptr);
}

TEST_F(GpuPreprocessedLibraryTest, HeaderChecksRefuseTheFileWithTheirMessage)
{
    const std::vector<std::uint8_t> valid = CompiledBytes();
    const std::string damaged = "Pre-compiled shader [SP]/lights.q7 is damaged: ";
    struct Case
    {
        // Byte position of the header word to overwrite: magic number at 0, version at 4, platform
        // at 8, reserved words at 12 and 16, profile at 20, target at 24.
        std::size_t offset;
        std::uint32_t value;
        // The complete log in order. Version and platform refusals write one message, as do the
        // reserved fields; the others write a specific message and then the general one.
        std::vector<std::string> messages;
    };
    // Each refusal names the file as a problem with the data.
    const Case cases[] = {
        {0, 0x0DF0AD0Cu, {"Invalid magic number, it is: DF0AD0C but must be DF0AD0B.", damaged + "its magic number is wrong.\n"}},
        {4, 3, {"Invalid version for pre-compiled shader [SP]/lights.q7 is: 3."}},
        {8, 2, {"Invalid platform for pre-compiled shader [SP]/lights.q7 is: 2."}},
        {12, 1, {damaged + "the reserved header fields are not 0 and 4.\n"}},
        {16, 0, {damaged + "the reserved header fields are not 0 and 4.\n"}},
        {20, 1, {"Profile mismatch: loaded 1, desired 0", damaged + "its profile is not the one asked for.\n"}},
        {24, 0, {"Target mismatch: loaded 0, desired 1", damaged + "its target is not the one asked for.\n"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.messages.front());
        // Starting from the valid bytes in each round leaves exactly one wrong field, so the
        // message belongs to that field.
        std::vector<std::uint8_t> bytes = valid;
        PutWord(bytes, test.offset, test.value);
        CapturedLog log;
        LoadFile(bytes, false);
        EXPECT_EQ(Messages(log), test.messages);
    }

    CapturedLog log;
    GpuPixelPreprocessedLibrary missing(0, 1, "");
    EXPECT_FALSE(missing.LoadFromFile("[SP]/missing.q7"));
    EXPECT_TRUE(log.Contains("Unable to open file: [SP]/missing.q7 for reading."));
}

TEST_F(GpuPreprocessedLibraryTest, DamagedTablesAreRefusedBeforeAnythingIsReadOutsideTheFile)
{
    const std::vector<std::uint8_t> valid = CompiledBytes();
    // The compiled library: one variable ("LIGHTS", 6 bytes of name), table at 40 + 20 + 7 = 67.
    ASSERT_EQ(valid[28], 1u);
    // The cases below write at fixed offsets that hold for this layout alone. If the compiled
    // library came out differently, they would damage other fields, so the test stops here. One
    // byte is enough to compare, as 67 fits in the low byte.
    ASSERT_EQ(valid[36], 67u);
    struct Case
    {
        // Both the description of the case and the reason expected in the log message.
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    // The header takes 40 bytes and a variable 20, so two variables would end at 80, behind the
    // table at 67. The names block has 7 bytes, less than 8. A table entry starts with its index,
    // which must be below 4, then the program's offset at 71 and size at 75. The huge values also
    // catch sums that wrap: in 32 bits, an offset plus 0xFFFFFFFF is the offset minus 1 and would
    // look valid.
    const Case cases[] = {
        {"the header is cut off", [](std::vector<std::uint8_t>& bytes) { bytes.resize(39); }},
        {"the permutation table overlaps the variable table", [](std::vector<std::uint8_t>& bytes) { PutWord(bytes, 28, 2); }},
        {"the permutation table lies past the end", [](std::vector<std::uint8_t>& bytes) { PutWord(bytes, 32, 0x10000000u); }},
        {"the permutation table lies past the end", [](std::vector<std::uint8_t>& bytes) { PutWord(bytes, 36, 0xFFFFFFF0u); }},
        {"a variable name runs past the names block", [](std::vector<std::uint8_t>& bytes) { PutWord(bytes, 44, 8); }},
        {"the variables take too many bits", [](std::vector<std::uint8_t>& bytes) { PutWord(bytes, 48, 17); }},
        {"a permutation index lies outside the variables' range", [](std::vector<std::uint8_t>& bytes) { PutWord(bytes, 67, 4); }},
        {"a program lies past the end", [](std::vector<std::uint8_t>& bytes) { PutWord(bytes, 71, 0x7FFFFFF0u); }},
        {"a program lies past the end", [](std::vector<std::uint8_t>& bytes) { PutWord(bytes, 75, 0xFFFFFFFFu); }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        std::vector<std::uint8_t> bytes = valid;
        test.damage(bytes);
        CapturedLog log;
        LoadFile(bytes, false);
        // Exactly one message: loading stops at the first fault found.
        EXPECT_THAT(Messages(log), ElementsAre(std::string("Pre-compiled shader [SP]/lights.q7 is damaged: ") + test.what + ".\n"));

        // A resource is checked against its size the same way.
        if (bytes.size() >= 40)
        {
            // The file cut to 39 bytes is left out, so the resource loader is called with at least
            // a whole header.
            GpuPixelPreprocessedLibrary resource(0, 1, "");
            EXPECT_FALSE(resource.LoadFromResourceBytes("damaged", bytes.data(), static_cast<std::uint32_t>(bytes.size())));
        }
    }
}

// A tabled program of no bytes lies inside the file, so the tables pass, but it is no program: taking it
// ends the game with the fatal error that names it, from a file as from a resource.
TEST_F(GpuPreprocessedLibraryTest, AnEmptyProgramEndsTheGameWithTheFatalErrorThatNamesIt)
{
    std::vector<std::uint8_t> bytes = CompiledBytes();
    // Sets the size of the first entry to 0. That entry belongs to LIGHTS 0, which is the current
    // permutation after loading.
    PutWord(bytes, 75, 0);
    // The load itself succeeds; the fatal error comes when the program is asked for.
    const auto fromFile = [&] { LoadFile(bytes, true)->GetCurrentPixelProgram(); };
    const auto fromResource = [&] {
        GpuPixelPreprocessedLibrary resource(0, 1, "");
        resource.LoadFromResourceBytes("empty", bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        resource.GetCurrentPixelProgram();
    };
    // In this style googletest starts the test program anew for each death test, so the exit ends
    // the child process and not the test run.
    ScopedThreadsafeDeathTests threadsafe;
    EXPECT_EXIT(fromFile(), testing::ExitedWithCode(FATAL_ERROR_EXIT_CODE), "Could not extract constant table");
    EXPECT_EXIT(fromResource(), testing::ExitedWithCode(FATAL_ERROR_EXIT_CODE), "Could not extract constant table");
}

TEST_F(GpuPreprocessedLibraryTest, ASourceLibraryCompilesEachPermutationWhenFirstAsked)
{
    Write("lights.psh", kPixelSource);
    GpuPixelPreprocessedLibrary library(0, 1, "[SP]/");
    ASSERT_TRUE(library.LoadFromSource("[SP]/lights.psh"));
    // Loading scans the text for variables without needing a program yet, so the four permutations
    // are known at once.
    EXPECT_TRUE(library.IsSourceScanned());
    EXPECT_EQ(library.GetPermutationCount(), 4u);

    // From here on, each pixel shader created belongs to a permutation asked for below.
    ClearCalls();
    GpuPixelProgram* none = library.GetCurrentPixelProgram();
    library.GetPermutationState().SetVariable("LIGHTS", 2);
    GpuPixelProgram* two = library.GetCurrentPixelProgram();
    // The third request finds the program made by the second, which is why two shaders are created
    // and not three.
    EXPECT_EQ(library.GetCurrentPixelProgram(), two);
    EXPECT_EQ(Calls("IDirect3DDevice9::CreatePixelShader").size(), 2u);
    ASSERT_NE(none, nullptr);
    ASSERT_NE(two, nullptr);
    // One constant is baseColor; with LIGHTS at 2 secondLight joins it.
    EXPECT_EQ(none->GetParameterCount(), 1);
    EXPECT_EQ(two->GetParameterCount(), 2);
}

TEST_F(GpuPreprocessedLibraryTest, APermutationThatDoesNotCompileHasNoProgramObject)
{
    Write("broken.psh", "#if BROKEN\n#error broken\n#endif\nfloat4 main() : COLOR { return 0; }\n");
    GpuPixelPreprocessedLibrary library(0, 1, "[SP]/");
    ASSERT_TRUE(library.LoadFromSource("[SP]/broken.psh"));
    // With BROKEN at 0 the #error is skipped, so the same source has a working permutation.
    EXPECT_NE(library.GetCurrentPixelProgram(), nullptr);
    library.GetPermutationState().SetVariable("BROKEN", 1);
    // The capture starts before the request because compilation, and with it the error message,
    // happens there.
    CapturedLog log;
    EXPECT_EQ(library.GetCurrentPixelProgram(), nullptr);
    // The compiled program object is kept although it has no code; just the pixel program made
    // from it is missing. A caller must therefore check HasCode and not the pointer alone.
    ASSERT_NE(library.GetCurrentProgram(), nullptr);
    EXPECT_FALSE(library.GetCurrentProgram()->HasCode());
    EXPECT_TRUE(log.Contains("Variable: BROKEN, Value=1"));
}

TEST_F(GpuPreprocessedLibraryTest, DumpVariablesListsEachVariableWithItsBits)
{
    Write("lights.psh", kPixelSource);
    GpuPixelPreprocessedLibrary library(0, 1, "[SP]/");
    ASSERT_TRUE(library.LoadFromSource("[SP]/lights.psh"));
    CapturedLog log;
    library.DumpVariables();
    // Two bits are needed because the source compares LIGHTS with 2, which is 10 in binary.
    EXPECT_THAT(log.Messages(), ElementsAre("------Preprocessor Variables------", "LIGHTS: uses 2 bits"));
}
