/*
 * Covers how GpuManager turns a source path into a shader library: the resolver maps the path to a
 * compiled library, which is preferred, and the source is compiled when no usable library is
 * found. The fixture writes the files into its folder, which paths reach through the prefix [SP],
 * and the origin and the captured log show which way was taken. The later tests go below the
 * manager, to LoadTextFile and to the includes and errors of GpuCompiledProgram.
 */
#include "render/shaders/GpuManager.h"

#include "data/files/FileBlock.h"
#include "foundation/text/PathUtil.h"
#include "render/shaders/GpuCompiledProgram.h"
#include "render/shaders/GpuPixelPreprocessedLibrary.h"
#include "render/shaders/GpuVertexPreprocessedLibrary.h"
#include "tests/render/shaders/ShaderFilesFixture.h"
#include "tools/shaderlibrary/ShaderLibraryWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
const char* const kVertexSource = R"(
float4x4 matrixWorldViewProjection;
struct Input { float4 position : POSITION; };
float4 main(Input input) : POSITION { return mul(matrixWorldViewProjection, input.position); }
)";

// The library of a source is the source path with the extension "q7".
String BinaryPathOf(const String& sourcePath)
{
    return PathUtil::ReplaceExtension(sourcePath, "q7");
}

class GpuManagerTest : public ShaderFilesFixture
{
protected:
    // The manager gets the address of a member, which stays valid for the whole test body.
    GpuManagerTest() { m_manager.SetBinaryPathResolver(&m_resolver); }

    std::unique_ptr<GpuPreprocessedLibrary> Load(const char* path, std::int32_t target = 0)
    {
        // LoadLibrary hands over a raw pointer that the caller must delete. Target 0 is a vertex
        // library and 1 a pixel library.
        return std::unique_ptr<GpuPreprocessedLibrary>(m_manager.LoadLibrary(path, 0, target));
    }

    GpuManager m_manager;
    GpuManager::BinaryPathResolver m_resolver{&BinaryPathOf};
};
} // namespace

TEST_F(GpuManagerTest, ASourceWithoutLibraryIsCompiledAndALibraryIsPreferredWhenBothExist)
{
    Write("color.vsh", kVertexSource);
    {
        // The enclosing block ends this capture before the second load starts its own.
        CapturedLog log;
        const auto library = Load("[SP]/color.vsh");
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(library->GetOrigin(), GpuPreprocessedLibrary::OriginSource);
        EXPECT_EQ(library->GetIncludeDirectory().Compare("[SP]/"), 0);
        std::string resolved = m_folder / "color.vsh";
        // The log writes paths with backslashes, so the expected path is converted too.
        std::replace(resolved.begin(), resolved.end(), '/', '\\');
        EXPECT_THAT(Messages(log),
                    ElementsAre("Compiling shader from source: [SP]\\color.vsh (resolved:" + resolved + ")\n"));
    }

    ShaderLibraryWriter::Library compiled;
    // Profile and target must equal those Load asks for, since a library with others in its header
    // is refused.
    ASSERT_TRUE(ShaderLibraryWriter::CompileSource("[SP]/color.vsh", 0, 0, compiled));
    // The length is passed because the bytes contain zeros. The data pointer belongs to a
    // temporary that lives until the end of the full expression, so the string copies it in time.
    Write("color.q7", std::string(reinterpret_cast<const char*>(ShaderLibraryWriter::ToBytes(compiled).data()),
                                  ShaderLibraryWriter::ToBytes(compiled).size()));
    CapturedLog log;
    const auto library = Load("[SP]/color.vsh");
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->GetOrigin(), GpuPreprocessedLibrary::OriginFile);
    EXPECT_THAT(Messages(log), ElementsAre("Loading shader from binary: [SP]\\color.vsh ([SP]\\color.q7)\n"));
}

TEST_F(GpuManagerTest, WithoutResolverOrFilesTheSourceOrNothingLoads)
{
    // Without a resolver nothing maps the source path to the q7 file, so the source is compiled.
    m_manager.SetBinaryPathResolver(nullptr);
    Write("color.vsh", kVertexSource);
    Write("color.q7", "not a library");
    const auto library = Load("[SP]/color.vsh");
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->GetOrigin(), GpuPreprocessedLibrary::OriginSource);

    EXPECT_EQ(Load("[SP]/missing.vsh"), nullptr);
    // The file exists, but 2 is neither the vertex nor the pixel target.
    EXPECT_EQ(Load("[SP]/color.vsh", 2), nullptr);
}

TEST_F(GpuManagerTest, ADamagedLibraryFallsBackToTheSource)
{
    Write("color.vsh", kVertexSource);
    // The text has 50 bytes, more than the 40 of the header, so the check reaches the magic
    // number. Its first four bytes, "not ", are 6E 6F 74 20, which read little-endian as 20746F6E.
    Write("color.q7", "not a library at all, but long enough for a header");
    CapturedLog log;
    const auto library = Load("[SP]/color.vsh");
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->GetOrigin(), GpuPreprocessedLibrary::OriginSource);
    EXPECT_TRUE(log.Contains("Invalid magic number, it is: 20746F6E but must be DF0AD0B."));
}

TEST_F(GpuManagerTest, LoadProgramPairLoadsAVertexAndAPixelLibrary)
{
    Write("pair.vsh", kVertexSource);
    Write("pair.psh", "float4 tint;\nfloat4 main() : COLOR { return tint; }\n");
    GpuVertexPreprocessedLibrary* vertex = nullptr;
    GpuPixelPreprocessedLibrary* pixel = nullptr;
    m_manager.LoadProgramPair("[SP]/pair.vsh", "[SP]/pair.psh", vertex, pixel, 1);
    // The raw pointers get owners before the first ASSERT, which leaves the test when it fails.
    const std::unique_ptr<GpuPreprocessedLibrary> ownedVertex(vertex);
    const std::unique_ptr<GpuPreprocessedLibrary> ownedPixel(pixel);
    ASSERT_NE(vertex, nullptr);
    ASSERT_NE(pixel, nullptr);
    EXPECT_EQ(vertex->GetProfile(), 1);
    ASSERT_NE(pixel->GetCurrentPixelProgram(), nullptr);
    EXPECT_NE(pixel->GetCurrentPixelProgram()->FindParameter("tint"), nullptr);
}

TEST_F(GpuManagerTest, LoadTextFileZeroTerminatesTheBytesInAWholeBlock)
{
    Write("text.txt", "abc");
    char* buffer = nullptr;
    // The returned length leaves out the terminating zero.
    EXPECT_EQ(GpuManager::LoadTextFile("[SP]/text.txt", buffer), 3u);
    ASSERT_NE(buffer, nullptr);
    EXPECT_STREQ(buffer, "abc");
    // A missing file has length 0 but still gives an empty string, so the buffer is not null.
    EXPECT_EQ(GpuManager::LoadTextFile("[SP]/missing.txt", buffer), 0u);
    ASSERT_NE(buffer, nullptr);
    EXPECT_STREQ(buffer, "");
    FreeFileBlock(buffer);
}

TEST_F(GpuManagerTest, IncludesAreLocalAndEachHeaderIsHandedOutOncePerCompilation)
{
    Write("a.h", "float4 fromA;\n");
    Write("b.h", "#include \"a.h\"\nfloat4 fromB;\n");
    // Reads a constant from both headers, so it compiles only if both were delivered.
    const char* const main = "float4 main() : COLOR { return fromA + fromB; }\n";
    struct Case
    {
        std::string source;
        bool compiles;
        const char* message;
    };
    // In the third case the source takes a.h itself and b.h then asks for it again. That second
    // request is refused, which fails the compilation; in the first case a.h is asked for once,
    // through b.h.
    const Case cases[] = {
        {std::string("#include \"b.h\"\n") + main, true, nullptr},
        {std::string("#include <b.h>\n") + main, true,
         "System includes for HLSL shader on PC are not supported. Trying to load as local."},
        {std::string("#include \"a.h\"\n#include \"b.h\"\n") + main, false, "Header already included [SP]/a.h"},
        {std::string("#include \"missing.h\"\n") + main, false, "Trying to load inexisting header [SP]/missing.h"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.source);
        CapturedLog log;
        GpuCompiledProgram program(test.source.c_str(), 0, 1, "[SP]/", {});
        EXPECT_EQ(program.HasCode(), test.compiles);
        if (test.message != nullptr)
        {
            EXPECT_TRUE(log.Contains(test.message));
        }
        // The failure message must appear exactly when there is no code.
        EXPECT_EQ(log.Contains("Could not compile program: "), !test.compiles);
    }
}

TEST_F(GpuManagerTest, ACompileFailureLogsTheErrorsAndEveryDefine)
{
    CapturedLog log;
    GpuCompiledProgram program("#error broken\nfloat4 main() : COLOR { return 0; }\n", 0, 1, "", {{"LIGHTS", "2"}});
    EXPECT_FALSE(program.HasCode());
    // The source is compiled from memory, so the error is placed at memory(1), its first line. One
    // message for the define follows.
    EXPECT_THAT(Messages(log), ElementsAre("Could not compile program: memory(1): error X1501: #error broken\n for parameters:\n",
                                           "Variable: LIGHTS, Value=2"));
}

TEST_F(GpuManagerTest, AnUnknownProfileDoesNotCompile)
{
    CapturedLog log;
    // Profile 2 has no name the compiler knows, so it rejects the name it is given.
    GpuCompiledProgram program("float4 main() : COLOR { return 0; }\n", 2, 1, "", {});
    EXPECT_FALSE(program.HasCode());
    EXPECT_TRUE(log.Contains("unknown profile 'Unknown profile'"));
}
