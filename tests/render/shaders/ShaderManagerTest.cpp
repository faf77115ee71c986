/*
 * Exercises the shader manager together with the resources, factories, materials and textures it
 * relies on. Tests fetch shaders by name, look at their programs or draw with them, and release
 * the reference that GetShader gave them, except where shutdown with a held shader is the point.
 * Factory registrations are global and outlast the fixture, so a test that replaces a built-in one
 * has to put it back.
 */
#include "data/serialization/Factory.h"
#include "foundation/core/Thread.h"
#include "foundation/diagnostics/FatalError.h"
#include "render/device/VertexDeclaration.h"
#include "render/shaders/BuiltinShaders.h"
#include "render/shaders/GpuPixelPreprocessedLibrary.h"
#include "render/shaders/GpuVertexPreprocessedLibrary.h"
#include "render/shaders/MissingShader.h"
#include "render/shaders/ResourceManager.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/images/Image.h"
#include "render/images/ImageWriterManager.h"
#include "render/textures/MissingTexturePicture.h"
#include "tests/render/shaders/ShaderManagerFixture.h"
#include "tests/support/ThreadsafeDeathTests.h"

#include <gmock/gmock.h>

#include <cstring>
#include <thread>
#include <vector>

using ::testing::ElementsAre;
using ::testing::FloatNear;

namespace
{
// Used to look up each built-in factory after one of them has been replaced and restored.
const char* const kBuiltinNames[] = {"ColorShader", "PositionOnlyShader", "TextureColorShader", "TextureShader",
                                     "MissingShader", "TextureAlphaOnlyShader", "MultisampleAntiAliasingShader"};

// What the programs of each built-in shader declare: vertex constants, pixel constants and samplers.
struct BuiltinInterface
{
    const char* className;
    // Kept in sorted order, because PixelParameterNames sorts what it returns.
    std::vector<std::string> pixelParameters;
};

// Reads the names from the current pixel program and sorts them, so the comparison does not depend
// on the order in which the program lists its constants and samplers. The shader must have a pixel
// library.
std::vector<std::string> PixelParameterNames(Shader& shader)
{
    std::vector<std::string> names;
    const GpuPixelProgram* program = shader.GetPixelLibrary()->GetCurrentPixelProgram();
    for (std::int32_t n = 0; n < program->GetParameterCount(); ++n)
        names.push_back(program->GetParameterName(n).GetCString());
    std::sort(names.begin(), names.end());
    return names;
}

// Left unsorted: the built-in shaders are expected to have a single vertex constant.
std::vector<std::string> VertexParameterNames(Shader& shader)
{
    std::vector<std::string> names;
    const GpuVertexProgram* program = shader.GetVertexLibrary()->GetCurrentVertexProgram();
    for (std::int32_t n = 0; n < program->GetParameterCount(); ++n)
        names.push_back(program->GetParameterName(n).GetCString());
    return names;
}
} // namespace

class ShaderManagerTest : public ShaderManagerFixture
{
};

TEST(ResourceManagerTest, DefaultResourcesAreRegisteredAndUnknownNamesGiveNothing)
{
    const ResourceManager& resources = *ResourceManager::GetInstance();
    // An ASSERT, because the comparison below reads 3072 bytes and must not run on a shorter
    // resource.
    ASSERT_EQ(resources.GetSize("Vantorel/MissingTexture"), 3072);
    EXPECT_EQ(std::memcmp(resources.GetData("Vantorel/MissingTexture"), MissingTexturePicture::GetPixels(), 3072), 0);
    EXPECT_TRUE(resources.Exists("Vantorel/DefaultShader/colorShader.vsh"));
    EXPECT_TRUE(resources.Exists("Vantorel/DefaultShader/MultisampleAntiAliasingShader.psh"));
    EXPECT_FALSE(resources.Exists("Vantorel/DefaultShader/ColorShader.vsh")) << "names compare byte for byte";
    // An unknown name gives a null pointer and size 0.
    EXPECT_EQ(resources.GetData("Vantorel/Nothing"), nullptr);
    EXPECT_EQ(resources.GetSize("Vantorel/Nothing"), 0);
}

TEST_F(ShaderManagerTest, BuiltinShadersHaveTheirConstantsAndSamplers)
{
    const BuiltinInterface interfaces[] = {
        {"ColorShader", {}},
        {"MissingShader", {"errorColor"}},
        {"PositionOnlyShader", {}},
        {"TextureColorShader", {"Texture"}},
        {"TextureShader", {"Texture"}},
        {"TextureAlphaOnlyShader", {"Texture"}},
        {"MultisampleAntiAliasingShader", {"diffuseTex", "offset"}},
    };
    for (const BuiltinInterface& expected : interfaces)
    {
        SCOPED_TRACE(expected.className);
        Shader* shader = Manager().GetShader(expected.className);
        // The helpers below dereference both libraries, so the test stops here if one is null.
        ASSERT_NE(shader->GetVertexLibrary(), nullptr);
        ASSERT_NE(shader->GetPixelLibrary(), nullptr);
        // The programs must come from the built-in resources and not from files.
        EXPECT_EQ(shader->GetVertexLibrary()->GetOrigin(), GpuPreprocessedLibrary::OriginResource);
        EXPECT_THAT(VertexParameterNames(*shader), ElementsAre("matrixWorldViewProjection"));
        EXPECT_EQ(PixelParameterNames(*shader), expected.pixelParameters);
        // Slot 0 is in use exactly when the pixel program has a sampler. In this table that means
        // a non-empty list whose first name is not errorColor, the only entry made up of a plain
        // constant.
        EXPECT_EQ(shader->UsesTextureSlot(0), !expected.pixelParameters.empty() && expected.pixelParameters[0] != "errorColor");
        shader->Release();
    }
    Shader* antiAliasing = Manager().GetShader("MultisampleAntiAliasingShader");
    EXPECT_EQ(antiAliasing->GetParameters().GetLinkageCount(1, 0), 1u) << "\"offset\" declared at start-up";
    antiAliasing->Release();
}

TEST_F(ShaderManagerTest, MissingShaderColourJumpsFourTimesASecond)
{
    Shader* missing = Manager().GetShader("MissingShader");
    // The fixture set the total time to 0, so it is now 0.3 s, and 0.3 * 4 = 1.2 puts the colour
    // in step 1: 0.7, 0.11, 0.29.
    TimeInfo::GetInstance()->Update(0.3f, 0.3f);
    missing->SetOnDevice();
    EXPECT_THAT(PixelRegister(0), ElementsAre(FloatNear(0.7f, 1e-6f), FloatNear(0.11f, 1e-6f), FloatNear(0.29f, 1e-6f), 1.0f));
    // The total is now 0.5 s, which is step 2. Twice the first colour is 1.4, 0.22, 0.58, and only
    // the fraction is kept, so red becomes 0.4.
    TimeInfo::GetInstance()->Update(0.2f, 0.2f);
    missing->SetOnDevice();
    EXPECT_THAT(PixelRegister(0), ElementsAre(FloatNear(0.4f, 1e-6f), FloatNear(0.22f, 1e-6f), FloatNear(0.58f, 1e-6f), 1.0f));
    missing->Release();
}

TEST_F(ShaderManagerTest, TextureShaderBindsTheMissingTextureForAnEmptySlot)
{
    Shader* shader = Manager().GetShader("TextureShader");
    ShaderMaterial* material = new ShaderMaterial("empty");
    VertexDeclaration* declaration = GetVertexDeclaration(*shader->GetVertexElements());
    float vertices[32] = {};
    shader->DrawUserPrimitives(material, DrawPrimitiveUPDesc{declaration, vertices, D3DPT_TRIANGLELIST, 0, 1});
    // The material has no texture in slot 0, so the draw used the manager's missing texture, which
    // is still on the stage at this point.
    EXPECT_EQ(StageTexture(0), DeviceTextureOf(*Manager().GetMissingTexture()));
    // The unbinding after a draw reaches the device only with this flush.
    FlushSamplerStates();
    EXPECT_EQ(StageTexture(0), nullptr) << "unbound after the draw";

    auto* own = new TextureBase<TextureImpl>(8, 8, D3DFMT_A8R8G8B8, 1, 1);
    material->SetTexture(own, 0);
    // Apply binds without drawing, so the material's own texture can be seen on the stage with no
    // flush.
    shader->Apply(material);
    EXPECT_EQ(StageTexture(0), DeviceTextureOf(*own));
    own->Release();
    ReleaseVertexDeclaration(&declaration);
    material->Release();
    shader->Release();
}

TEST_F(ShaderManagerTest, ShadersAreSharedByNameAndCreatedAgainAfterRelease)
{
    Shader* first = Manager().GetShader("TextureShader");
    Shader* second = Manager().GetShader("TextureShader");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetReferenceCount(), 3) << "the manager's own count and two callers";

    // A class the manager did not build is created by the factory and shared until released.
    FactoryRegistry<Shader>::Register("ExtraShader", []() -> Shader* { return new ColorShader(); });
    Shader* extra = Manager().GetShader("ExtraShader");
    Shader* again = Manager().GetShader("ExtraShader");
    EXPECT_EQ(extra, again);
    // Two callers and nothing more: unlike TextureShader above, the manager keeps no count of its
    // own for a shader it did not build at start-up.
    EXPECT_EQ(extra->GetReferenceCount(), 2);
    extra->Release();
    again->Release();
    // Both references are gone, so this call has to run the factory again. The count of 1 is
    // checked and not the address, since a new object may be given the address of the old one.
    Shader* renewed = Manager().GetShader("ExtraShader");
    EXPECT_EQ(renewed->GetReferenceCount(), 1) << "a new object";
    renewed->Release();

    first->Release();
    second->Release();
}

using ShaderManagerDeathTest = ShaderManagerTest;

// A material or data set that names a class no shader registered under is damaged data the game cannot
// draw: the factory's fatal report ends it, naming the class. Names compare byte for byte.
TEST_F(ShaderManagerDeathTest, AnUnknownNameEndsInTheFactorysFatalError)
{
    ScopedThreadsafeDeathTests threadsafe;
    // EXPECT_EXIT runs the call in a child process, so the fatal exit leaves this one alive for
    // the second check.
    EXPECT_EXIT(Manager().GetShader("NoSuchShader"), testing::ExitedWithCode(FATAL_ERROR_EXIT_CODE),
                "Factory: could not create\n\"NoSuchShader\"");
    // Differs from an existing name only in the case of its first letter.
    EXPECT_EXIT(Manager().GetShader("textureShader"), testing::ExitedWithCode(FATAL_ERROR_EXIT_CODE),
                "Factory: could not create\n\"textureShader\"");
}

TEST_F(ShaderManagerTest, ARegistrationUnderAnExistingNameReplacesIt)
{
    const FactoryRegistry<Shader>* registry = FactoryRegistry<Shader>::Get();
    // Kept so that the built-in factory can be restored; otherwise later tests in this process
    // would get a PositionOnlyShader as ColorShader.
    const auto original = registry->Find("ColorShader");
    const auto replacement = []() -> Shader* { return new PositionOnlyShader(); };
    FactoryRegistry<Shader>::Register("ColorShader", replacement);
    EXPECT_EQ(registry->Find("ColorShader"), replacement);
    FactoryRegistry<Shader>::Register("ColorShader", original);
    std::vector<std::string> names;
    // A name without a factory adds an empty string, which the check below rejects.
    for (const char* name : kBuiltinNames)
        names.push_back(registry->Find(name) != nullptr ? name : "");
    EXPECT_THAT(names, ::testing::Each(::testing::Not("")));
}

TEST_F(ShaderManagerTest, ShadersHeldAtShutdownAreReportedOnceAndDestroyed)
{
    Shader* held = Manager().GetShader("TextureShader");
    // Together with the reference from GetShader this makes two outside the manager, the number
    // the report must give. The manager's own count is not included.
    held->AddReference();
    // Preloading twice must neither raise the reference count nor lead to a second report.
    Manager().PreloadShaders();
    Manager().PreloadShaders();

    CapturedLog log;
    DestroyManager();
    std::vector<std::string> reports;
    // Shutdown may log other things as well, so only the lines about shaders are kept.
    for (const std::string& message : log.Messages())
        if (message.rfind("Shader <", 0) == 0)
            reports.push_back(message);
    // Must hold before reports[0] is read.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], ::testing::StartsWith("Shader <TextureShader> (0x"));
    EXPECT_THAT(reports[0], ::testing::EndsWith(") was not deleted (reference count=2)!"));
}

TEST_F(ShaderManagerTest, LoaderThreadsShareOneShaderPerName)
{
    FactoryRegistry<Shader>::Register("ThreadedShader", []() -> Shader* { return new ColorShader(); });
    constexpr int kThreads = 4;
    Shader* results[kThreads] = {};
    std::vector<std::thread> threads;
    // Each thread writes only its own element of results, and the array is read after the joins,
    // so it needs no lock. The index is captured by value because the loop goes on changing n.
    for (int n = 0; n < kThreads; ++n)
        threads.emplace_back([&, n]() {
            // The first 49 rounds release the shader at once, so its count can drop to zero in one
            // thread while another asks for the same name. The last round keeps its reference for
            // the checks below.
            for (int round = 0; round < 50; ++round)
            {
                Shader* shader = Manager().GetShader("ThreadedShader");
                if (round + 1 < 50)
                    shader->Release();
                else
                    results[n] = shader;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    // The first reference that is kept holds the object alive, so the other threads must end up
    // with the same one.
    for (Shader* result : results)
        EXPECT_EQ(result, results[0]);
    // One reference per thread, 4 in all; a higher count would mean that one was leaked along the
    // way.
    EXPECT_EQ(results[0]->GetReferenceCount(), kThreads);
    for (Shader* result : results)
        result->Release();
}

TEST_F(ShaderManagerTest, RefreshingASlotReadsItsTextureAgain)
{
    // Writes a square picture of the given size over wall.tga. A failed ASSERT leaves only this
    // lambda and not the test, which then goes on to the later checks.
    const auto writeImage = [this](std::int32_t size) {
        Image image;
        ASSERT_TRUE(image.Create(size, size, 32));
        ASSERT_TRUE(ImageWriterManager::GetInstance()->WriteImage(String((m_folder / "wall.tga").c_str()), image));
    };
    writeImage(4);
    TextureManager::Texture* wall = m_textureManager->LoadTexture("[SP]\\wall.tga", 0);
    ShaderMaterial* material = new ShaderMaterial("wall");
    material->SetTexture(wall, 2);
    // Replaces the file while the texture made from the 4 x 4 picture is still in use.
    writeImage(8);
    material->RefreshTexture(2);
    // The width is read through the old pointer: refreshing reloads the existing texture object,
    // so its holders see the new picture.
    EXPECT_EQ(wall->GetImpl()->GetWidth(), 8);
    // Slot 3 was never given a texture; refreshing it must do nothing.
    material->RefreshTexture(3);
    material->Release();
    wall->Release();
}
