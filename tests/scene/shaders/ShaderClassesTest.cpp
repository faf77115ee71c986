/*
 * Creates shader classes by name, compares them with a table of slots, parameters and bindings,
 * and then tests the classes that compute values of their own. Textures are told apart by maximum
 * anisotropy: the sources a binding can have carry different values, and a sampler flush writes
 * them to the logged device, so a stage leads back to its source. BindAndRelease runs the cycle of
 * bind, flush, unbind and flush; ConstantValue reads what a bind left in the device's registers.
 * Total time is global, so the fixture resets it after a test.
 */
#include "render/shaders/GpuPixelPreprocessedLibrary.h"
#include "render/shaders/GpuVertexPreprocessedLibrary.h"
#include "render/shaders/GpuCompiledProgram.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/shaders/DescribedShader.h"
#include "scene/shaders/UtilityShaders.h"
#include "tests/scene/shaders/SceneShaderFixture.h"

#include "foundation/math/Vector3.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>
#include <utility>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// Each shader class as the game defines it. Parameters are "name:type" with the types f, f2, f3 and
// f4; bindings are "stage:source" with the sources tN (material texture slot N), sN (material sampler
// slot N), reflection and illumination (the stage environment) and falloff (the skin's own texture).
// Written constants are those a class sets itself; extra stages are sampled by bindings still to come.
struct ShaderClass
{
    const char* name;
    const char* textureSlots;
    const char* samplerSlots;
    bool lighting;
    // A std::string because some rows join it from the shared pieces below; the other lists are
    // plain literals.
    std::string parameters;
    const char* bindings;
    const char* written;
    const char* extraStages;
};

// kDof, kPostmix and kLit have to stay above kShaderClasses. Objects in one file that are
// initialised at run time are built in order of definition, and the table copies and joins these
// strings while it is being built.
const std::string kDof = "cameraNearZ:f cameraFarZ:f sizes:f4";
const std::string kPostmix = "baseAmount:f blurAmount:f blurBlend:f sizes:f4 time:f ffwdParams1:f4 ffwdParams2:f4";
// Ends in a space, unlike kDof and kPostmix, because rows append their own parameters directly.
// Without it "lightingParams:f4" and the next name would run together into one word.
const std::string kLit = "directionalLightColor:f4 directionalLightDirection:f3 lightingParams:f4 ";
const char* const kLitBindings = "0:t0 1:t4 2:t6 3:reflection 4:illumination";

// The slots a class reports as used and the slots it binds are separate facts, and neither follows
// from the other: AudienceShader reports texture slot 0 but also binds 4 and 6, and
// PostmixDofAAShader reports 2 and 3 but binds 8 and 9. The order of parameters matters, since it
// is compared with the order of declaration; the order of slots and bindings does not.
const ShaderClass kShaderClasses[] = {
    {"BlurHShader", "0", "", false, "sizes:f4", "0:t0", "", ""},
    {"BlurVShader", "0", "", false, "sizes:f4", "0:t0", "", ""},
    {"DofDLShader", "0 1", "", false, kDof, "0:t0 1:t1", "", ""},
    {"DofDRShader", "0", "", false, kDof, "0:t0", "", ""},
    {"DofShader", "0 1", "", false, kDof, "0:t0 1:t1", "", ""},
    {"DofUShader", "0", "", false, kDof, "0:t0", "", ""},
    {"DofXShader", "0 1 2 3", "", false, kDof + " cameraDofParams:f4 cameraDofIntensity:f2", "0:t0 1:t1 2:t2 3:t3", "",
     ""},
    {"DownsamplingShader", "0", "", false, "sizes:f4", "0:t0", "", ""},
    {"PostmixAAShader", "0 1 2 6", "", false, kPostmix, "0:t0 1:t1 2:t2 3:t6", "", ""},
    {"PostmixDofAAShader", "0 1 2 3 8", "", false, "baseAmount:f blurAmount:f sizes:f4", "0:t0 1:t1 2:t8 3:t9", "", ""},
    {"PostmixDofShader", "0 1 8 9", "", false,
     "baseAmount:f blurAmount:f sizes:f4 cameraNearZ:f cameraFarZ:f cameraDofParams:f4", "0:t0 1:t1 2:t8 3:t9", "", ""},
    {"PostmixShader", "0 1 2", "", false, kPostmix, "0:t0 1:t1 2:t2", "", ""},
    {"PremixShader", "0", "", false, "bias:f sizes:f4", "0:t0", "", ""},
    {"AudienceShader", "0", "", true, "lightingParams:f3 texOffset0:f2", kLitBindings, "", ""},
    {"BurnedMatchShader", "0 1", "", false, "diffMatchToFlame:f posMatchRoot:f3 smoothHeight:f", "0:t0 1:t1", "", ""},
    {"CarPaintShader", "0 4 6 7", "", true,
     "directionalLightColor:f4 directionalLightDirection:f3 primSpecularParams:f3 secSpecularParams:f4 "
     "secSpecularCenterTint:f4 secSpecularBorderTint:f4 paintParams:f4 reflectionParams:f4 texOffset0:f2",
     "0:t0 1:t4 2:t6 5:t7 3:reflection 4:illumination", "", ""},
    {"ClothShader", "0 4 6", "", true,
     kLit + "reflectionParams:f3 rimParams:f4 environmentIntensities:f2 texOffset0:f2", kLitBindings, "", ""},
    {"PropShader", "0 4 6", "", true,
     kLit + "reflectionParams:f3 alphaParams:f environmentIntensities:f2 texOffset0:f2", kLitBindings, "", ""},
    {"SkinShader", "0 4 6 11", "", true,
     kLit + "reflectionParams:f3 sssFleshColor:f4 sssParams:f3 rimParams:f2 environmentIntensities:f2 texOffset0:f2",
     "0:t0 1:t4 2:t6 3:falloff 4:reflection 5:illumination", "", ""},
    {"MarqueeShader", "0 1 2 4", "0", false,
     "eyePosition:f3 selfIlluminationColor:f4 lightingParams:f4 reflectionParams:f2 marqueeParams:f3 "
     "backgroundParams:f3 matrixParams:f3 marqueeMode:f environmentIntensities:f2",
     "0:t0 2:t1 3:t2 1:t4 4:s0", "", ""},
    {"MirrorShader", "0 8 4 6", "", true, kLit + "reflectionParams:f4", "0:t0 1:t4 2:t6 3:t8", "", "4"},
    {"ParallaxShader", "0 8 4 6", "0", true, kLit + "reflectionParams:f2 parallaxParams:f3 texOffset0:f2",
     "0:t0 3:t8 1:t4 2:t6 4:s0", "", ""},
    {"PhongLiteShader", "0 8", "0", false,
     "eyePosition:f3 ambientLightColor:f4 lightingParams:f4 reflectionParams:f2 environmentIntensities:f2",
     "0:t0 1:t8 2:s0", "", ""},
    {"PhongShader", "0 8 4 6", "0", false,
     "eyePosition:f3 ambientLightColor:f4 " + kLit + "reflectionParams:f2 environmentIntensities:f2 texOffset0:f2",
     "0:t0 3:t8 1:t4 2:t6 4:s0", "", ""},
    {"SelfIlluminationShader", "0 8 4 6", "0", false,
     "eyePosition:f3 ambientLightColor:f4 selfIlluminationColor:f4 lightingParams:f3 reflectionParams:f2 "
     "environmentIntensities:f2 texOffset0:f2",
     "0:t0 3:t8 1:t4 2:t6 4:s0", "", ""},
    {"SkyShader", "0", "", false, "speed:f time:f", "0:t0", "", ""},
    {"TerrainShader", "0 1 4 6 5 7 8", "0", false,
     "eyePosition:f3 ambientLightColor:f4 " + kLit + "reflectionParams:f2 parallaxParams:f3 texOffset0:f2",
     "0:t0 1:t4 2:t6 3:t1 4:t5 5:t7 6:t8 7:s0", "", ""},
    {"DefaultTextureShader", "0", "", false, "", "0:t0", "", ""},
    {"DepthPassShader", "", "", false, "eyePosition:f3", "", "", ""},
    {"DirectionalLightColorShader", "", "", false,
     "ambientLightColor:f4 directionalLightDirection:f3 directionalLightColor:f4 materialColor:f4", "", "", ""},
    {"DirectionalLightShader", "0", "", false, "", "0:t0", "lightDirection:f3", ""},
    {"GooShader", "", "", false, "", "", "", ""},
    {"LightTestShader", "", "", false, "ambientLightColor:f4 directionalLightDirection:f3 directionalLightColor:f4", "",
     "", ""},
    {"SimpleShader1", "0 4 6", "", false, "", "0:t0 1:t4 2:t6", "", ""},
    {"SpecialMissingShader", "", "", false, "", "", "surfaceColor:f4", ""},
    {"LightshaftShader", "0", "", false, "eyePosition:f3", "0:t0", "", ""},
    {"ParticleShader", "0 1", "", false, "eyePosition:f3", "0:t0 1:t1 2:reflection", "", ""},
    {"PixelationShader", "0", "", false, "timer:f exponent:f sizes:f4", "0:t0", "", ""},
    {"ShadowShader", "0", "", false, "shadowIntensity:f", "0:t0", "", ""},
};

// Put in front of the parameters of rows whose lighting flag is set. The order is part of the
// expectation: the lights are grouped by property, four colours, four positions, then four
// attenuations, not light by light.
const char* const kLightingBlock =
    "eyePosition:f3 ambientLightColor:f4 pointLight0Color:f4 pointLight1Color:f4 pointLight2Color:f4 "
    "pointLight3Color:f4 pointLight0Position:f3 pointLight1Position:f3 pointLight2Position:f3 pointLight3Position:f3 "
    "pointLight0Attenuation:f3 pointLight1Attenuation:f3 pointLight2Attenuation:f3 pointLight3Attenuation:f3";

// The anisotropy tags of the textures a binding can come from.
constexpr std::uint32_t kTextureTag = 10;   // + material texture slot
// The ranges must not meet, or a tag would no longer name one source: texture slot 11 gives 21,
// which stays below the 30 of sampler slot 0, and sampler tags must stay below 40.
constexpr std::uint32_t kSamplerTag = 30;   // + material sampler slot
constexpr std::uint32_t kReflectionTag = 40;
constexpr std::uint32_t kIlluminationTag = 41;
constexpr std::uint32_t kBackgroundTag = 50;
constexpr std::uint32_t kMissingTag = 60;
// Differs from kMissingTag so that a test can tell whether an empty slot got the flat or the cube
// replacement.
constexpr std::uint32_t kMissingCubeTag = 61;
constexpr std::uint32_t kUntagged = 1;   // the skin's falloff texture keeps the default

// Splits at white space, and runs of it count as one. An empty text gives an empty list, which is
// how an empty column of the table comes to mean "none".
std::vector<std::string> Words(const std::string& text)
{
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// The set drops order and duplicates, so "0 8 4 6" and "0 4 6 8" mean the same slots. A word that
// does not begin with a number makes stoul throw.
std::set<std::uint32_t> Numbers(const char* text)
{
    std::set<std::uint32_t> numbers;
    for (const std::string& word : Words(text))
        numbers.insert(static_cast<std::uint32_t>(std::stoul(word)));
    return numbers;
}

// "name:f3" → (name, type).
std::vector<std::pair<std::string, std::int32_t>> Parameters(const std::string& text)
{
    // The type becomes the number of floats less one: "f" gives 0, and "f3" gives '3' - '1' = 2.
    // The linkage types and the constant sizes are compared in this same form.
    std::vector<std::pair<std::string, std::int32_t>> parameters;
    for (const std::string& word : Words(text))
    {
        const std::size_t colon = word.find(':');
        const std::string type = word.substr(colon + 1);
        parameters.emplace_back(word.substr(0, colon), type == "f" ? 0 : type[1] - '1');
    }
    return parameters;
}

// "t4" gives 10 + 4 = 14 and "s0" gives 30. The named sources have to be compared first, because
// stoul would throw on the letters left after the first character is cut off.
std::uint32_t TagOf(const std::string& source)
{
    if (source == "reflection")
        return kReflectionTag;
    if (source == "illumination")
        return kIlluminationTag;
    if (source == "falloff")
        return kUntagged;
    const std::uint32_t slot = static_cast<std::uint32_t>(std::stoul(source.substr(1)));
    return (source[0] == 't' ? kTextureTag : kSamplerTag) + slot;
}

// Stage → tag of the bindings, without those of the stage environment when there is none.
std::map<std::uint32_t, std::uint32_t> ExpectedTags(const char* bindings, bool withEnvironment)
{
    // For SkinShader without an environment, stages 0 to 3 remain with the tags 10, 14, 16 and 1,
    // while 4 and 5 drop out. With one, those two carry 40 and 41.
    std::map<std::uint32_t, std::uint32_t> tags;
    for (const std::string& word : Words(bindings))
    {
        const std::size_t colon = word.find(':');
        const std::uint32_t tag = TagOf(word.substr(colon + 1));
        if (withEnvironment || (tag != kReflectionTag && tag != kIlluminationTag))
            tags[static_cast<std::uint32_t>(std::stoul(word.substr(0, colon)))] = tag;
    }
    return tags;
}

// Reduces the map to its stages, for comparison with lists that know no tags, such as the stages
// cleared by unbinding.
std::set<std::uint32_t> StagesOf(const std::map<std::uint32_t, std::uint32_t>& tags)
{
    std::set<std::uint32_t> stages;
    for (const auto& [stage, tag] : tags)
        stages.insert(stage);
    return stages;
}

// Matches names that begin with "matrix". matrixParams begins that way too, but it is a parameter
// of MarqueeShader and has to stay in the comparison of constants.
bool IsAutomaticMatrix(const std::string& name)
{
    return name.rfind("matrix", 0) == 0 && name != "matrixParams";
}

// The reference points into the library's current program, so the library must have one and must
// outlive the use.
const ShaderProgram& ProgramOf(GpuPreprocessedLibrary& library)
{
    return library.GetCurrentProgram()->GetConstants()->GetProgram();
}
} // namespace

class ShaderClassesTest : public SceneShaderFixture
{
protected:
    ShaderClassesTest()
    {
        // The missing textures belong to the manager, so they are tagged in place and not released
        // by this fixture.
        Manager().GetMissingTexture()->SetMaxAnisotropy(kMissingTag);
        Manager().GetMissingCubeTexture()->SetMaxAnisotropy(kMissingCubeTag);
        m_material = new ShaderMaterial("tagged");
        for (std::int32_t slot = 0; slot < ShaderMaterial::TEXTURE_SLOTS; ++slot)
        {
            Texture* texture = m_textureManager->CreateTexture(4, 4, D3DFMT_A8R8G8B8, 1);
            texture->SetMaxAnisotropy(kTextureTag + static_cast<std::uint32_t>(slot));
            m_material->SetTexture(texture, slot);
            // Gives back the count from creation once the material has the texture, leaving the
            // material to keep it alive.
            texture->Release();
        }
        for (std::int32_t slot = 0; slot < ShaderMaterial::CUBE_TEXTURE_SLOTS; ++slot)
        {
            TextureCube* texture = m_textureManager->CreateCubeTexture(4, 4, D3DFMT_A8R8G8B8, 1);
            texture->SetMaxAnisotropy(kSamplerTag + static_cast<std::uint32_t>(slot));
            m_material->SetCubeTexture(texture, slot);
            texture->Release();
        }
        // Unlike the slot textures, these and the background stay on the fixture's own count, and
        // the fakes only hand out the pointers. The destructor releases them.
        m_environment.textures.reflection = m_textureManager->CreateCubeTexture(4, 4, D3DFMT_A8R8G8B8, 1);
        m_environment.textures.reflection->SetMaxAnisotropy(kReflectionTag);
        m_environment.textures.illumination = m_textureManager->CreateCubeTexture(4, 4, D3DFMT_A8R8G8B8, 1);
        m_environment.textures.illumination->SetMaxAnisotropy(kIlluminationTag);
        m_background.texture = m_textureManager->CreateTexture(4, 4, D3DFMT_A8R8G8B8, 1);
        m_background.texture->SetMaxAnisotropy(kBackgroundTag);
    }

    ~ShaderClassesTest() override
    {
        m_background.texture->Release();
        m_environment.textures.illumination->Release();
        m_environment.textures.reflection->Release();
        m_material->Release();
        // TimeInfo is one shared instance whose total keeps adding up. Without the reset, the next
        // test that expects an exact time would start from this one's total.
        TimeInfo::GetInstance()->ResetTotal();
    }

    // Binds with the stage environment present or absent: stage → tag of what was bound; then unbinds
    // and expects those stages released.
    std::map<std::uint32_t, std::uint32_t> BindAndRelease(Shader& shader, ShaderMaterial* material, bool environment)
    {
        // Has to be set before BindTextures, which is when the shader asks for the environment.
        // The setting stays in force after the call.
        m_environment.exists = environment;
        shader.BindTextures(material);
        // The flush invalidates the sampler states first, so every value is written again and a
        // stage shows its tag even if its state did not change since the last bind.
        const std::map<std::uint32_t, std::uint32_t> tags = FlushedStageTags();
        shader.UnbindTextures(material);
        // The sets must be equal, so this fails both for a stage that stays bound and for a
        // cleared stage that was not reported as bound. It does not end the test, and the tags are
        // still returned.
        EXPECT_EQ(FlushedClearedStages(), StagesOf(tags)) << "unbinding releases the stages bound";
        return tags;
    }

    // The four floats of the named constant of the shader's pixel program, else of its vertex program.
    std::array<float, 4> ConstantValue(Shader& shader, const std::string& name)
    {
        // Pixel and vertex constants live in separate registers, so each library is searched
        // together with its own set. If both programs have the name, the pixel value wins. If
        // neither has it, the test fails and zeros are returned.
        const D3D9ShaderRegisters registers = Direct3DDevice().GetShaderRegisters();
        std::array<float, 4> value{};
        if (ReadConstant(*shader.GetPixelLibrary(), name, registers.pixelConstants.data(), value) ||
            ReadConstant(*shader.GetVertexLibrary(), name, registers.vertexConstants.data(), value))
            return value;
        ADD_FAILURE() << name << " is no constant of the programs";
        return value;
    }

    static bool ReadConstant(GpuPreprocessedLibrary& library, const std::string& name, const float* registers,
                             std::array<float, 4>& value)
    {
        for (const ShaderConstant& constant : ProgramOf(library).constants)
        {
            if (constant.name == name)
            {
                // A register holds four floats, so register 3 starts at float 12. All four are
                // copied whatever the constant's size, which is why the tests also expect a fourth
                // value for three-float constants.
                std::copy_n(registers + 4 * constant.registerIndex, 4, value.begin());
                return true;
            }
        }
        return false;
    }

    // Has a tagged texture in every slot, so whichever slot a shader binds can be recognised. The
    // fixture owns one count on it.
    ShaderMaterial* m_material = nullptr;
};

TEST_F(ShaderClassesTest, EveryClassLoadsItsProgramsDeclaresItsConstantsAndBindsItsSlots)
{
    for (const ShaderClass& shaderClass : kShaderClasses)
    {
        SCOPED_TRACE(shaderClass.name);
        Shader* shader = Manager().GetShader(shaderClass.name);
        // A name that cannot be served yields the missing shader, not null, so that is what to
        // compare with. An ASSERT here ends the whole loop, so the classes after a failing one go
        // unchecked; an EXPECT lets them run.
        ASSERT_NE(shader, Manager().GetMissingShader());
        // The list of declared parameters is reached through DescribedShader, not through Shader,
        // hence the cast.
        auto* described = dynamic_cast<DescribedShader*>(shader);
        ASSERT_NE(described, nullptr);
        ASSERT_NE(shader->GetVertexLibrary(), nullptr);
        ASSERT_NE(shader->GetPixelLibrary(), nullptr);
        EXPECT_EQ(shader->GetVertexLibrary()->GetOrigin(), GpuPreprocessedLibrary::OriginFile) << "precompiled";
        EXPECT_EQ(shader->GetPixelLibrary()->GetOrigin(), GpuPreprocessedLibrary::OriginFile) << "precompiled";

        const std::set<std::uint32_t> textureSlots = Numbers(shaderClass.textureSlots);
        const std::set<std::uint32_t> samplerSlots = Numbers(shaderClass.samplerSlots);
        // Goes through every slot rather than the listed ones, so a slot that the shader uses but
        // the table omits fails too.
        for (std::uint32_t slot = 0; slot < ShaderMaterial::TEXTURE_SLOTS; ++slot)
            EXPECT_EQ(shader->UsesTextureSlot(slot), textureSlots.count(slot) != 0) << "texture slot " << slot;
        for (std::uint32_t slot = 0; slot < ShaderMaterial::CUBE_TEXTURE_SLOTS; ++slot)
            EXPECT_EQ(shader->UsesCubeTextureSlot(slot), samplerSlots.count(slot) != 0) << "sampler slot " << slot;

        // Declared in the listed order, the lighting block first.
        const std::vector<std::pair<std::string, std::int32_t>> expected =
            Parameters((shaderClass.lighting ? std::string(kLightingBlock) + " " : std::string()) + shaderClass.parameters);
        // Kept as a vector so that the comparison covers the order of declaration. The later
        // comparisons use maps and ignore order.
        std::vector<std::pair<std::string, std::int32_t>> declared;
        for (const ParameterDeclaration& declaration : described->GetDeclaredParameters())
            declared.emplace_back(declaration.name, declaration.type);
        EXPECT_EQ(declared, expected);

        // Every declared name is linked to a constant of one of the programs, with its type.
        std::map<std::string, std::int32_t> linked;
        // Covers both programs. A name linked in both leaves one entry in the map, so it still
        // matches its single declaration.
        for (std::int32_t which = 0; which < 2; ++which)
        {
            for (std::uint32_t n = 0; n < shader->GetParameters().GetLinkageCount(which, 0); ++n)
            {
                ShaderParameters::LinkageDescription description{};
                ASSERT_TRUE(shader->GetParameters().GetLinkageDescription(which, 0, n, description));
                linked[description.name.GetCString()] = description.type;
            }
        }
        EXPECT_EQ(linked, (std::map<std::string, std::int32_t>(expected.begin(), expected.end())));

        // The programs hold exactly these constants (and what the class writes itself) in their sizes,
        // besides the automatic matrices, and sample exactly the stages bound.
        std::map<std::string, std::int32_t> programConstants;
        std::set<std::uint32_t> samplerStages;
        // A braced list needs one element type, so both pointers are cast to their common base.
        for (GpuPreprocessedLibrary* library : {static_cast<GpuPreprocessedLibrary*>(shader->GetVertexLibrary()),
                                                static_cast<GpuPreprocessedLibrary*>(shader->GetPixelLibrary())})
        {
            // For a sampler the register index is the stage it samples. Other constants are
            // brought into the form Parameters uses: one row of three columns gives 3 - 1 = 2, the
            // same as "f3".
            for (const ShaderConstant& constant : ProgramOf(*library).constants)
            {
                if (constant.registerSet == D3DXRS_SAMPLER)
                    samplerStages.insert(constant.registerIndex);
                else if (!IsAutomaticMatrix(constant.name))
                    programConstants[constant.name] = static_cast<std::int32_t>(constant.rows * constant.columns) - 1;
            }
        }
        // Constants that a class writes itself are not declared as parameters, so they are added
        // here: DirectionalLightShader declares nothing, yet its programs hold lightDirection.
        std::map<std::string, std::int32_t> wanted(expected.begin(), expected.end());
        for (const auto& [name, type] : Parameters(shaderClass.written))
            wanted[name] = type;
        EXPECT_EQ(programConstants, wanted);
        // Taken with the environment present, because what a program samples does not depend on
        // whether one exists. MirrorShader binds stages 0 to 3, and its extra stage 4 completes
        // the set.
        std::set<std::uint32_t> boundStages = StagesOf(ExpectedTags(shaderClass.bindings, true));
        for (const std::uint32_t stage : Numbers(shaderClass.extraStages))
            boundStages.insert(stage);
        EXPECT_EQ(samplerStages, boundStages);

        // The same shader is bound with an environment and then without, so anything left over
        // from the first bind would show in the second. ParticleShader goes from three stages to
        // two, with tags 10 and 11.
        EXPECT_EQ(BindAndRelease(*shader, m_material, true), ExpectedTags(shaderClass.bindings, true));
        EXPECT_EQ(BindAndRelease(*shader, m_material, false), ExpectedTags(shaderClass.bindings, false))
            << "without a stage environment its stages stay unbound";
        shader->Release();
    }
}

TEST_F(ShaderClassesTest, EmptySlotsBindTheShaderManagersMissingTextures)
{
    ShaderMaterial* empty = new ShaderMaterial("empty");
    Shader* phong = Manager().GetShader("PhongShader");
    // Stages 0 to 3 come from texture slots and get the flat replacement; stage 4 comes from a
    // sampler slot and gets the cube one.
    EXPECT_EQ(BindAndRelease(*phong, empty, true),
              (std::map<std::uint32_t, std::uint32_t>{
                  {0, kMissingTag}, {1, kMissingTag}, {2, kMissingTag}, {3, kMissingTag}, {4, kMissingCubeTag}}));
    Shader* particle = Manager().GetShader("ParticleShader");
    // Stage 2 takes the environment's reflection. With no environment it is missing from the map
    // altogether, not filled with a replacement, whereas the two material stages are filled even
    // for a null material.
    EXPECT_EQ(BindAndRelease(*particle, nullptr, false),
              (std::map<std::uint32_t, std::uint32_t>{{0, kMissingTag}, {1, kMissingTag}}))
        << "without a material, and without a stage environment";
    particle->Release();
    phong->Release();
    empty->Release();
}

TEST_F(ShaderClassesTest, SkinSamplesItsOwnClampedFalloffTextureAndReleasesIt)
{
    Shader* skin = Manager().GetShader("SkinShader");
    skin->BindTextures(m_material);
    // Called for its effect, not its result: it clears the log and writes all sampler states
    // again, which the next check reads.
    FlushedStageTags();
    // A superset check, because a flush writes further states for stage 3 besides the two address
    // modes.
    EXPECT_THAT(Calls("IDirect3DDevice9::SetSamplerState(3, "),
                testing::IsSupersetOf({"IDirect3DDevice9::SetSamplerState(3, 1, 0x00000003)",
                                       "IDirect3DDevice9::SetSamplerState(3, 2, 0x00000003)"}))
        << "clamped in U and V";
    EXPECT_NE(StageTexture(3), nullptr);
    // A texture that failed to load could be replaced by the missing one, which a check for null
    // would not notice.
    EXPECT_NE(StageTexture(3), DeviceTextureOf(*Manager().GetMissingTexture())) << "read from the sample data";
    skin->UnbindTextures(m_material);

    // Searches the texture manager's paths for a part of the file name, so the test does not
    // depend on the directory in front of it.
    auto holdsFalloff = [this] {
        for (const auto& [path, entry] : m_textureManager->GetTextures().map)
        {
            if (std::string(path.GetCString()).find("PISSFalloff_diff") != std::string::npos)
                return true;
        }
        return false;
    };
    // Needed before the release: without it, the later check for absence would also pass if the
    // search never matched anything. The stage was unbound above, so the device no longer uses the
    // texture when the shader goes.
    EXPECT_TRUE(holdsFalloff());
    skin->Release();
    EXPECT_FALSE(holdsFalloff()) << "the shader held the only count";
}

TEST_F(ShaderClassesTest, MarqueeShowsTheMenuBackgroundAtStageTwoWhenTheMaterialAsksForIt)
{
    Shader* marquee = Manager().GetShader("MarqueeShader");
    m_material->SetFloat("backgroundMode", 0.0f);
    // If stage 2 was not bound, [2] on the returned map inserts 0, which is not a tag in use, so
    // the comparison fails as it should. Mode 0 shows texture slot 1, tag 11.
    EXPECT_EQ(BindAndRelease(*marquee, m_material, false)[2], kTextureTag + 1);
    m_material->SetFloat("backgroundMode", 1.0f);
    EXPECT_EQ(BindAndRelease(*marquee, m_material, false)[2], kBackgroundTag);
    // The pointer is put back below because the fixture's destructor calls Release through it.
    Texture* background = m_background.texture;
    m_background.texture = nullptr;
    EXPECT_EQ(BindAndRelease(*marquee, m_material, false)[2], kMissingTag) << "while there is no background";
    m_background.texture = background;
    marquee->Release();
}

TEST_F(ShaderClassesTest, MarqueeScrollsItsThreeLayersByTheTotalTime)
{
    TimeInfo::GetInstance()->Update(2.5f, 2.5f);
    m_material->SetVector3("marqueeParams", Vector3(1.0f, 2.0f, 3.0f));
    m_material->SetVector3("matrixParams", Vector3(0.5f, 0.5f, -1.0f));
    Shader* marquee = Manager().GetShader("MarqueeShader");
    marquee->BindTextures(m_material);
    // The first two values are copied and the total time is added to the third: 3 + 2.5 = 5.5. For
    // matrixParams it is -1 + 2.5 = 1.5, and the absent backgroundParams count as zeros, which
    // leaves 2.5.
    EXPECT_THAT(ConstantValue(*marquee, "marqueeParams"), ElementsAre(1.0f, 2.0f, 5.5f, 0.0f));
    EXPECT_THAT(ConstantValue(*marquee, "backgroundParams"), ElementsAre(0.0f, 0.0f, 2.5f, 0.0f)) << "absent: 0";
    EXPECT_THAT(ConstantValue(*marquee, "matrixParams"), ElementsAre(0.5f, 0.5f, 1.5f, 0.0f));
    marquee->UnbindTextures(m_material);
    marquee->Release();
}

TEST_F(ShaderClassesTest, SkyWritesTheTotalTime)
{
    // Update adds to the total, so the two calls give 1.25 + 0.5 = 1.75. Using two steps tells the
    // total from the last step, and these values are exact in binary, which permits the comparison
    // without a tolerance.
    TimeInfo::GetInstance()->Update(1.25f, 1.25f);
    TimeInfo::GetInstance()->Update(0.5f, 0.5f);
    Shader* sky = Manager().GetShader("SkyShader");
    sky->BindTextures(m_material);
    EXPECT_EQ(ConstantValue(*sky, "time")[0], 1.75f);
    sky->UnbindTextures(m_material);
    sky->Release();
}

TEST_F(ShaderClassesTest, DirectionalLightCopiesTheMaterialsDirectionOrLightsFromAbove)
{
    Shader* shader = Manager().GetShader("DirectionalLightShader");
    m_material->SetVector3("directionalLightDirection", Vector3(0.5f, -1.0f, 0.25f));
    shader->BindTextures(m_material);
    // The direction arrives unchanged, with no reversal or normalisation.
    EXPECT_THAT(ConstantValue(*shader, "lightDirection"), ElementsAre(0.5f, -1.0f, 0.25f, 0.0f));
    ShaderMaterial* plain = new ShaderMaterial("plain");
    // Binds the second material without unbinding the first, so the fallback (0, 1, 0) has to
    // overwrite the direction written before.
    shader->BindTextures(plain);
    EXPECT_THAT(ConstantValue(*shader, "lightDirection"), ElementsAre(0.0f, 1.0f, 0.0f, 0.0f));
    shader->UnbindTextures(plain);
    plain->Release();
    shader->Release();
}

TEST_F(ShaderClassesTest, DirectionalLightColorCarriesAnOpaqueBlueOfItsOwn)
{
    Shader* shader = Manager().GetShader("DirectionalLightColorShader");
    const auto* colored = dynamic_cast<DirectionalLightColorShader*>(shader);
    ASSERT_NE(colored, nullptr);
    // Looks at the object's own colour alone; nothing is bound, so no register is read.
    EXPECT_EQ(colored->GetColor(), Vector4(0.0f, 0.0f, 1.0f, 1.0f));
    shader->Release();
}

TEST_F(ShaderClassesTest, BurnedMatchCopiesItsTwoValuesAndZeroWhereTheMaterialHasNone)
{
    Shader* shader = Manager().GetShader("BurnedMatchShader");
    m_material->SetFloat("diffMatchToFlame", 0.25f);
    m_material->SetVector3("posMatchRoot", Vector3(1.0f, 2.0f, 3.0f));
    shader->BindTextures(m_material);
    EXPECT_EQ(ConstantValue(*shader, "diffMatchToFlame")[0], 0.25f);
    EXPECT_THAT(ConstantValue(*shader, "posMatchRoot"), ElementsAre(1.0f, 2.0f, 3.0f, 0.0f));
    shader->UnbindTextures(m_material);

    ShaderMaterial* plain = new ShaderMaterial("plain");
    // Bound after a material that has both values. An absent value must be written as zero, not
    // skipped, or the 0.25 and (1, 2, 3) of the earlier material could show through.
    shader->BindTextures(plain);
    EXPECT_EQ(ConstantValue(*shader, "diffMatchToFlame")[0], 0.0f);
    EXPECT_THAT(ConstantValue(*shader, "posMatchRoot"), ElementsAre(0.0f, 0.0f, 0.0f, 0.0f));
    shader->UnbindTextures(plain);
    plain->Release();
    shader->Release();
}

TEST_F(ShaderClassesTest, SpecialMissingFlashesFourTimesASecondAndUnbindsNothing)
{
    Shader* shader = Manager().GetShader("SpecialMissingShader");
    struct Moment
    {
        float total;
        std::array<float, 4> colour;
    };
    // n = total x 4 truncated; the fractions of n x 0.7, n x 0.11 and n x 0.29.
    const Moment moments[] = {
        {1.30f, {0.5f, 0.55f, 0.45f, 1.0f}},
        {1.45f, {0.5f, 0.55f, 0.45f, 1.0f}},
        {1.50f, {0.2f, 0.66f, 0.74f, 1.0f}},
        {0.10f, {0.0f, 0.0f, 0.0f, 1.0f}},
    };
    // 1.30 s and 1.45 s give 5.2 and 5.8, both cut to n = 5, so the colour holds. At 1.50 s n is
    // 6, and 6 x 0.7 = 4.2 leaves 0.2. At 0.10 s n is 0 and the colour is opaque black.
    for (const Moment& moment : moments)
    {
        // Update adds to the total, so without the reset the second moment would be tested at 1.30
        // + 1.45 = 2.75 s.
        TimeInfo::GetInstance()->ResetTotal();
        TimeInfo::GetInstance()->Update(moment.total, moment.total);
        shader->BindTextures(nullptr);
        const std::array<float, 4> colour = ConstantValue(*shader, "surfaceColor");
        // The fraction of a float product carries rounding error, hence the tolerance.
        for (std::size_t n = 0; n < 4; ++n)
            EXPECT_NEAR(colour[n], moment.colour[n], 1e-5f) << "at " << moment.total << " s, component " << n;
    }
    ClearCalls();
    shader->UnbindTextures(nullptr);
    // Checks for calls made at once; the next line checks that no stage was left waiting to be
    // cleared by the following flush.
    EXPECT_TRUE(D3D9StandIn::GetCallLog().GetCalls().empty());
    EXPECT_TRUE(FlushedClearedStages().empty());
    shader->Release();
}
