/*
 * Runs the post-processing chain on a Direct3D 9 device that logs its calls, and checks the chain
 * through that log and through the values and textures its materials hold. The fixture starts the
 * services the chain needs, then builds it. Its Render helper clears the log, draws one frame and
 * turns the calls into a list of draws. Settings change by reading small XML texts into the
 * processor, after which the tests look at which targets, materials and sizes were rebuilt. The
 * log is shared, so it has to be cleared before the step under test.
 */
#include "scene/postprocessing/PostProcessor.h"

#include "foundation/core/ServiceSlot.h"
#include "data/files/File.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "foundation/math/Vector4.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/OrthogonalCamera.h"
#include "render/device/ColorBuffer.h"
#include "render/device/RenderContext.h"
#include "render/device/RenderTarget.h"
#include "render/immediate/ImmediateDrawingStartup.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/materials/MaterialRegistry.h"
#include "scene/queue/RenderStatesGroups.h"
#include "scene/services/FastForwardState.h"
#include "tests/data/serialization/ReadFromXml.h"
#include "tests/scene/shaders/SceneShaderFixture.h"
#include "tests/support/SampleData.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{
// A fast-forward service that the tests steer by writing its fields. AddTime accumulates into the
// same clock that GetClock returns, so a test can set the clock back to 0 between cases.
class FakeFastForward : public FastForwardState
{
public:
    bool IsActive() const override { return active; }
    float GetClock() const override { return clock; }
    void AddTime(float seconds) override { clock += seconds; }

    bool active = false;
    float clock = 0.0f;
};

// One draw of the chain as the call log shows it: the pass of its pixel program ("other" for a program
// that is not the chain's), whether a render target was bound since the previous draw, and the stages
// given a texture since then.
struct Draw
{
    // Holds a name from kPassNames, or "other".
    std::string pass;
    bool bound;
    std::set<unsigned> stages;
};

// The names of the values a reader found.
struct FoundValues
{
    void OnLookup(const char*, const char* name, void* element)
    {
        // A null element means the text has no such setting, so only settings really present are
        // kept. They stay in lookup order, which the last test compares.
        if (element != nullptr)
            names.push_back(name);
    }

    std::vector<std::string> names;
};

// Indexed by PostProcessor::Pass, so the order has to follow that enumeration. A pass added
// without a name here would leave a null pointer at the end of the array.
constexpr const char* kPassNames[PostProcessor::PASS_COUNT] = {"BlurH",   "BlurV",  "Premix", "Postmix",
                                                               "DofU",    "DofDR",  "DofDL",  "DofX"};

// The chain over the sample data's shaders and textures on the fixture's 640 x 480 back buffer, with
// the render-states groups built, the immediate-draw state started and a fake fast-forward state.
class PostProcessorTest : public SceneShaderFixture
{
protected:
    // The processor is built last, once the render-states groups, immediate drawing and the
    // fast-forward service are in place.
    PostProcessorTest()
    {
        RenderStatesGroups::BuildAll();
        StartImmediateDrawing();
        ServiceSlot<FastForwardState>::Install(&m_fastForward);
        // Counted before the processor loads anything, as the baseline that its destruction has to
        // return to.
        m_textures = LoadedTextureCount();
        // From here the log holds only what the processor's constructor does, which the
        // construction test examines.
        ClearCalls();
        m_post = std::make_unique<PostProcessor>();
    }

    ~PostProcessorTest() override
    {
        // The processor goes first, while the services set up before it still exist.
        m_post.reset();
        // The slot points at a member of this fixture, so it must be emptied before that member is
        // destroyed.
        ServiceSlot<FastForwardState>::Install(nullptr);
        StopImmediateDrawing();
        ImmediatePrimitive::Shutdown();
        RenderStatesGroups::DestroyAll();
    }

    // Adds up both of the manager's collections, so a texture left behind in either one changes
    // the count.
    std::size_t LoadedTextureCount() const
    {
        return m_textureManager->GetTextures().map.size() + m_textureManager->GetTextures().created.size();
    }

    // Fetches the material anew on each call, because switching "Enable FXAA" rebuilds the
    // postmix. A reference kept across such a read may no longer be the current material.
    ShaderMaterial& Material(PostProcessor::Pass pass) { return *m_post->GetMaterial(pass); }

    Vector4 Sizes(PostProcessor::Pass pass)
    {
        // Starts from -1, which is no valid size, so a parameter that is not found cannot pass for
        // a real one. The failed expectation does not stop the test.
        Vector4 sizes(-1.0f, -1.0f, -1.0f, -1.0f);
        EXPECT_TRUE(Material(pass).GetVector4("sizes", sizes)) << kPassNames[pass];
        return sizes;
    }

    // The tests hold the device lock while they ask for target textures.
    PostProcessor::Texture* TargetTexture(PostProcessor::SmallTarget target)
    {
        return m_post->GetTarget(target)->GetTexture();
    }

    // Renders the chain with the screen camera pushed and returns its draws.
    std::vector<Draw> Render()
    {
        // Maps the logged SetPixelShader call of a pass to the pass name. It is rebuilt for each
        // frame because the postmix shader depends on the settings.
        std::map<std::string, std::string> passes;
        for (std::int32_t pass = 0; pass < PostProcessor::PASS_COUNT; ++pass)
            passes[PixelProgramCall(m_post->GetShader(static_cast<PostProcessor::Pass>(pass)))] = kPassNames[pass];
        // Forgets the cached device state, since a shader or texture still set from an earlier
        // frame could otherwise be skipped as unchanged and be missing from the log.
        Device().InvalidateStateCache();
        ClearCalls();
        OrthogonalCamera screen(640.0f, 480.0f);
        screen.Update(0.0f);
        Device().Lock();
        PushCamera(&screen);
        m_post->Render();
        // The stack holds the address of a local camera, so it has to be popped before this
        // function returns.
        PopCamera();
        Device().Unlock();

        std::vector<Draw> draws;
        // Kept from draw to draw, unlike next: a draw that sets no new pixel shader still uses the
        // last one.
        std::string program;
        Draw next{"", false, {}};
        for (const std::string& call : Calls("IDirect3DDevice9::"))
        {
            // Calling rfind with position 0 matches only at the start of the string, so it works
            // as a prefix test.
            unsigned stage = 0;
            if (call.rfind("IDirect3DDevice9::SetPixelShader(", 0) == 0)
                program = call;
            else if (call.rfind("IDirect3DDevice9::SetRenderTarget(0, surface)", 0) == 0)
                next.bound = true;
            else if (std::sscanf(call.c_str(), "IDirect3DDevice9::SetTexture(%u, texture)", &stage) == 1)
                next.stages.insert(stage);
            else if (call.rfind("IDirect3DDevice9::DrawPrimitiveUP", 0) == 0)
            {
                // The count check keeps the lookup from inserting an empty name for an unknown
                // program. The fast-forward icon is such a draw and becomes "other".
                next.pass = passes.count(program) != 0 ? passes[program] : "other";
                draws.push_back(next);
                // The next draw starts empty, so a target or texture set earlier is not credited
                // to it.
                next = Draw{"", false, {}};
            }
        }
        return draws;
    }

    static std::vector<std::string> PassesOf(const std::vector<Draw>& draws)
    {
        std::vector<std::string> passes;
        for (const Draw& draw : draws)
            passes.push_back(draw.pass);
        return passes;
    }

    // The render-target textures created, as "width x height format".
    static std::vector<std::string> CreatedTargets()
    {
        std::vector<std::string> targets;
        for (const std::string& call : Calls("IDirect3DDevice9::CreateTexture"))
        {
            // A call counts only if all five fields were read and the usage has the render-target
            // bit, which leaves out the textures loaded from image files.
            unsigned width = 0, height = 0, levels = 0, usage = 0, format = 0;
            if (std::sscanf(call.c_str(), "IDirect3DDevice9::CreateTexture(%u, %u, %u, 0x%X, %u", &width, &height,
                            &levels, &usage, &format) == 5 &&
                (usage & D3DUSAGE_RENDERTARGET) != 0)
                targets.push_back(std::to_string(width) + "x" + std::to_string(height) + " " + std::to_string(format));
        }
        return targets;
    }

    // The blending states changed between the postmix draw and the icon draw, as "state=value".
    static std::string IconStates()
    {
        std::string states;
        // Reads the log left by the last Render. Four draws precede the icon only while depth of
        // field is off: premix, both blurs and the postmix. With it on, nine draws would come
        // first and the count of 4 would point into the middle of the chain.
        int drawsSeen = 0;
        for (const std::string& call : Calls("IDirect3DDevice9::"))
        {
            unsigned state = 0, value = 0;
            if (call.rfind("IDirect3DDevice9::DrawPrimitiveUP", 0) == 0)
                ++drawsSeen;
            else if (drawsSeen == 4 &&
                     std::sscanf(call.c_str(), "IDirect3DDevice9::SetRenderState(%u, %u)", &state, &value) == 2 &&
                     (state == D3DRS_ALPHABLENDENABLE || state == D3DRS_SRCBLEND || state == D3DRS_DESTBLEND))
                states += (states.empty() ? "" : " ") + std::to_string(state) + "=" + std::to_string(value);
        }
        return states;
    }

    // A setting missing from the text keeps its value: reading only a blur width of 256 leaves the
    // blur height at 64. A test therefore names just the settings it changes.
    void Read(const std::string& xml) { ReadFromXml(*m_post, xml); }

    FakeFastForward m_fastForward;
    std::size_t m_textures = 0;
    std::unique_ptr<PostProcessor> m_post;
};

TEST_F(PostProcessorTest, ConstructionCreatesTheTargetsSharesTheDepthBufferAndClearsTheSceneToRed)
{
    // The order is part of the check: three targets of the blur size, three at a quarter of 640 x
    // 480 for depth of field, then three of the full size. Format 21 is A8R8G8B8, and 114 is R32F,
    // used for the depth target.
    EXPECT_THAT(CreatedTargets(), ElementsAre("128x64 21", "128x64 21", "128x64 21", "160x120 21", "160x120 21",
                                              "160x120 21", "640x480 21", "640x480 114", "640x480 21"));
    // Flags 7 are target, z-buffer and stencil (1 + 2 + 4), 0xFFFF0000 is opaque red in ARGB
    // order, and the depth is cleared to 1 and the stencil to 0.
    EXPECT_THAT(Calls("IDirect3DDevice9::Clear"), ElementsAre("IDirect3DDevice9::Clear(0, null, 0x00000007, 0xFFFF0000, 1, 0)"));

    DepthBuffer* backBufferDepth = Device().GetContext()->GetDepthBuffer();
    // The pointers are compared, so the scene and depth targets must use the back buffer's own
    // depth buffer, not one of equal size.
    EXPECT_EQ(m_post->GetSceneTarget()->GetDepthBuffer(), backBufferDepth);
    EXPECT_EQ(m_post->GetDepthTarget()->GetDepthBuffer(), backBufferDepth);
    EXPECT_EQ(m_post->GetDepthTarget()->GetColorBuffer(0)->GetFormat(), D3DFMT_R32F);
    Device().Lock();
    EXPECT_EQ(m_post->GetIntermediateTarget()->GetTexture()->GetAddressU(), D3DTADDRESS_CLAMP);
    EXPECT_EQ(TargetTexture(PostProcessor::TARGET_DOF_2)->GetAddressV(), D3DTADDRESS_CLAMP);
    Device().Unlock();

    EXPECT_EQ(MaterialRegistry::GetInstance()->Find("PostmixShaderMaterial"), &Material(PostProcessor::PASS_POSTMIX));
    // GetShader on the manager hands out a reference that the caller has to release, which happens
    // right after the comparison. The anti-aliased variant is the default.
    Shader* postmixAA = Manager().GetShader("PostmixAAShader");
    EXPECT_EQ(m_post->GetShader(PostProcessor::PASS_POSTMIX), postmixAA);
    postmixAA->Release();
    // In the order of the passes, like kPassNames, because the loop below indexes it by pass.
    const char* const materials[] = {"BlurHShaderMaterial", "BlurVShaderMaterial", "PremixShaderMaterial",
                                     "PostmixShaderMaterial", "DofUShaderMaterial", "DofDRShaderMaterial",
                                     "DofDLShaderMaterial", "DofXShaderMaterial"};
    for (std::int32_t pass = 0; pass < PostProcessor::PASS_COUNT; ++pass)
        EXPECT_EQ(Material(static_cast<PostProcessor::Pass>(pass)).GetName(), String(materials[pass]));

    // x and y are the screen size, z and w the size of the small targets the pass belongs to: 128
    // x 64 for the blur, 160 x 120 for depth of field.
    EXPECT_EQ(Sizes(PostProcessor::PASS_POSTMIX), Vector4(640.0f, 480.0f, 128.0f, 64.0f));
    EXPECT_EQ(Sizes(PostProcessor::PASS_DOF_X), Vector4(640.0f, 480.0f, 160.0f, 120.0f));
    float bias = 0.0f;
    Vector4 ffwd;
    EXPECT_TRUE(Material(PostProcessor::PASS_PREMIX).GetFloat("bias", bias));
    EXPECT_FLOAT_EQ(bias, 5.0f);
    EXPECT_TRUE(Material(PostProcessor::PASS_POSTMIX).GetVector4("ffwdParams1", ffwd));
    // z and w are the stripe speeds that the stripe offset test multiplies by the clock.
    EXPECT_EQ(ffwd, Vector4(3.0f, 4.0f, 11.11f, -2.0f));

    // The stripes, their normals and the icon come from the sample data.
    for (const char* path : {PostProcessor::STRIPES_TEXTURE, PostProcessor::DISTORTION_TEXTURE, PostProcessor::ICON_TEXTURE})
        EXPECT_TRUE(m_textureManager->TextureExists(path)) << path;
    TextureSampler* missing = Manager().GetMissingTexture();
    for (const std::int32_t slot : {PostProcessor::STRIPES_SLOT, PostProcessor::DISTORTION_SLOT})
    {
        TextureSampler* texture = Material(PostProcessor::PASS_POSTMIX).GetTexture(slot);
        ASSERT_NE(texture, nullptr) << slot;
        // Two sampler objects could differ and still show the same texture, so the implementations
        // behind them are compared with that of the missing texture.
        EXPECT_NE(static_cast<TextureBase<TextureImpl>*>(texture)->GetImpl(),
                  static_cast<TextureBase<TextureImpl>*>(missing)->GetImpl())
            << slot;
    }
}

TEST_F(PostProcessorTest, DestructionLeavesNothingForTheManagersToReport)
{
    // A frame is drawn first, so that the materials hold target textures when the chain is
    // destroyed.
    Render();
    m_post.reset();
    EXPECT_EQ(MaterialRegistry::GetInstance()->Find("PostmixShaderMaterial"), nullptr);
    EXPECT_EQ(LoadedTextureCount(), m_textures);
    // A second chain made and destroyed leaves the device as the first left it.
    const std::int32_t live = D3D9StandIn::GetLiveObjectCount();
    m_post = std::make_unique<PostProcessor>();
    Render();
    m_post.reset();
    EXPECT_EQ(D3D9StandIn::GetLiveObjectCount(), live);

    // Has to exist before the managers go down, because that is when they report what was not
    // deleted.
    const CapturedLog log;
    StopImmediateDrawing();
    DestroyManager();
    // Clears the global pointer before the manager it names is destroyed, so it does not dangle.
    TextureManager::SetInstance(nullptr);
    m_textureManager.reset();
    for (const std::string& message : log.Messages())
        EXPECT_EQ(message.find("was not deleted"), std::string::npos) << message;
}

TEST_F(PostProcessorTest, RenderRunsThePassesInOrderWithAndWithoutDepthOfField)
{
    std::vector<Draw> draws = Render();
    EXPECT_THAT(PassesOf(draws), ElementsAre("Premix", "BlurH", "BlurV", "Postmix"));
    // A draw without a newly bound target would write over the output of the pass before it.
    for (const Draw& draw : draws)
        EXPECT_TRUE(draw.bound) << draw.pass;
    Device().Lock();
    PostProcessor::Texture* scene = m_post->GetSceneTarget()->GetTexture();
    // After the frame a material still holds the textures of its last use, which reveals the flow:
    // scene to premix, then horizontal blur, then vertical blur, and the postmix joins the scene
    // with the blurred result.
    EXPECT_EQ(Material(PostProcessor::PASS_PREMIX).GetTexture(0), scene);
    EXPECT_EQ(Material(PostProcessor::PASS_BLUR_H).GetTexture(0), TargetTexture(PostProcessor::TARGET_PREMIX));
    EXPECT_EQ(Material(PostProcessor::PASS_BLUR_V).GetTexture(0), TargetTexture(PostProcessor::TARGET_BLUR_H));
    EXPECT_EQ(Material(PostProcessor::PASS_POSTMIX).GetTexture(0), scene);
    EXPECT_EQ(Material(PostProcessor::PASS_POSTMIX).GetTexture(1), TargetTexture(PostProcessor::TARGET_BLUR_V));
    Device().Unlock();

    Read(R"(<Root><B id="Enable DOF" val="1"/></Root>)");
    draws = Render();
    // DofDR runs twice with DofDL in between, so the chain grows from four draws to nine.
    EXPECT_THAT(PassesOf(draws),
                ElementsAre("DofU", "DofDR", "DofDL", "DofDR", "DofX", "Premix", "BlurH", "BlurV", "Postmix"));
    Device().Lock();
    PostProcessor::Texture* intermediate = m_post->GetIntermediateTarget()->GetTexture();
    PostProcessor::Texture* dof0 = TargetTexture(PostProcessor::TARGET_DOF_0);
    EXPECT_EQ(Material(PostProcessor::PASS_DOF_U).GetTexture(0), scene);
    // The material keeps only its last binding, so this sees the input of the second run, not of
    // the first.
    EXPECT_EQ(Material(PostProcessor::PASS_DOF_DR).GetTexture(0), dof0) << "the second DofDR pass";
    EXPECT_EQ(Material(PostProcessor::PASS_DOF_DL).GetTexture(0), dof0);
    EXPECT_EQ(Material(PostProcessor::PASS_DOF_DL).GetTexture(1), TargetTexture(PostProcessor::TARGET_DOF_1));
    ShaderMaterial& mix = Material(PostProcessor::PASS_DOF_X);
    // The mixing pass needs four inputs: the sharp scene, two reduced targets and the depth by
    // which they can be weighed.
    EXPECT_EQ(mix.GetTexture(0), scene);
    EXPECT_EQ(mix.GetTexture(1), TargetTexture(PostProcessor::TARGET_DOF_1));
    EXPECT_EQ(mix.GetTexture(2), TargetTexture(PostProcessor::TARGET_DOF_2));
    EXPECT_EQ(mix.GetTexture(3), m_post->GetDepthTarget()->GetTexture());
    // With depth of field on, the premix and the postmix read the intermediate target in place of
    // the scene. Leaving either on the scene would lose the effect there.
    EXPECT_EQ(Material(PostProcessor::PASS_PREMIX).GetTexture(0), intermediate);
    EXPECT_EQ(Material(PostProcessor::PASS_POSTMIX).GetTexture(0), intermediate);
    Device().Unlock();
}

TEST_F(PostProcessorTest, WithoutAntiAliasingThePostmixReadsSlotsZeroToTwoOnly)
{
    // Fast-forward is inactive, so no icon follows and the last draw is the postmix.
    EXPECT_TRUE(Render().back().stages.count(3) != 0) << "the anti-aliased postmix reads the distortion";

    Read(R"(<Root><B id="Enable FXAA" val="0"/></Root>)");
    Shader* plain = Manager().GetShader("PostmixShader");
    EXPECT_EQ(m_post->GetShader(PostProcessor::PASS_POSTMIX), plain);
    plain->Release();
    // The replacement material is registered under the same name as the anti-aliased one, so
    // lookups by name keep working after the switch.
    EXPECT_EQ(MaterialRegistry::GetInstance()->Find("PostmixShaderMaterial"), &Material(PostProcessor::PASS_POSTMIX));
    float blend = 0.0f;
    // The new material starts without the old one's values, so a parameter found here was written
    // again after the switch.
    EXPECT_TRUE(Material(PostProcessor::PASS_POSTMIX).GetFloat("blurBlend", blend));
    EXPECT_FLOAT_EQ(blend, 1.0f);

    const Draw postmix = Render().back();
    EXPECT_EQ(postmix.pass, "Postmix");
    for (const unsigned stage : postmix.stages)
        EXPECT_LE(stage, 2u);
}

TEST_F(PostProcessorTest, FastForwardForcesFullStrengthAndDrawsTheIcon)
{
    Read(R"(<Root><F id="FFWD Overall Strength" val="0.4"/></Root>)");
    m_post->UpdateFastForward(0.1f);
    Vector4 params;
    ASSERT_TRUE(Material(PostProcessor::PASS_POSTMIX).GetVector4("ffwdParams2", params));
    // While fast-forward is inactive, y carries the configured strength.
    EXPECT_FLOAT_EQ(params.y, 0.4f);
    EXPECT_EQ(PassesOf(Render()).back(), "Postmix") << "no icon while not fast-forwarding";

    m_fastForward.active = true;
    m_post->UpdateFastForward(0.1f);
    ASSERT_TRUE(Material(PostProcessor::PASS_POSTMIX).GetVector4("ffwdParams2", params));
    // Active fast-forward overrides the 0.4 with full strength.
    EXPECT_FLOAT_EQ(params.y, 1.0f);
    // The icon is the fifth draw. Its pixel program belongs to no pass, hence "other".
    EXPECT_THAT(PassesOf(Render()), ElementsAre("Premix", "BlurH", "BlurV", "Postmix", "other"));
    // 27 is D3DRS_ALPHABLENDENABLE. Only changes reach the log, so the two blend factors do not
    // appear.
    EXPECT_EQ(IconStates(), "27=1") << "source alpha and inverse source alpha are the group's already";
    // The rectangle (64, 496) to (224, 656), moved half a pixel onto whole pixels.
    const auto* icon = static_cast<const TexturedVertex*>(ImmediatePrimitive::GetVertices());
    // The icon is the last primitive of the frame, so the shared vertex buffer still holds its
    // corners.
    ASSERT_NE(icon, nullptr);
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (int corner = 0; corner < 4; ++corner)
    {
        // Collecting the extremes makes the check independent of the order in which the corners
        // were written.
        left = std::min(left, icon[corner].x);
        right = std::max(right, icon[corner].x);
        top = std::min(top, icon[corner].y);
        bottom = std::max(bottom, icon[corner].y);
        EXPECT_EQ(icon[corner].colour, 0xFFFFFFFFu);
    }
    // 64 - 0.5 = 63.5 and 496 - 0.5 = 495.5. Direct3D 9 has pixel centres at whole coordinates, so
    // the shift lines texels up with pixels.
    EXPECT_FLOAT_EQ(left, 63.5f);
    EXPECT_FLOAT_EQ(top, 495.5f);
    EXPECT_FLOAT_EQ(right, 223.5f);
    EXPECT_FLOAT_EQ(bottom, 655.5f);
}

TEST_F(PostProcessorTest, StripeOffsetsKeepTheSignOfTheirSpeed)
{
    struct Case
    {
        float clock;
        float x;
        float y;
    };
    // Speeds 11.11 and -2.
    const Case cases[] = {{0.3f, 0.333f, -0.6f}, {0.5f, 0.555f, 0.0f}, {1.2f, 0.332f, -0.4f}};
    for (const Case& entry : cases)
    {
        // The clock accumulates, so without this reset the second case would stand at 0.8 instead
        // of 0.5.
        m_fastForward.clock = 0.0f;
        m_post->UpdateFastForward(entry.clock);
        Vector4 params;
        ASSERT_TRUE(Material(PostProcessor::PASS_POSTMIX).GetVector4("ffwdParams2", params));
        // The offset is the fraction of speed times clock: 11.11 * 1.2 = 13.332 leaves 0.332.
        EXPECT_NEAR(params.z, entry.x, 1e-3f) << entry.clock;
        // The remainder keeps its sign: -2 * 1.2 = -2.4 leaves -0.4, where rounding down would
        // give 0.6. At 0.5 the product is -1 and nothing remains.
        EXPECT_NEAR(params.w, entry.y, 1e-5f) << entry.clock;
        EXPECT_LE(params.w, 0.0f) << entry.clock;
        EXPECT_FLOAT_EQ(params.x, 0.3f);
    }
}

TEST_F(PostProcessorTest, BlurWidthRecreatesTargetsAndRewritesEverySizeWhileBiasTouchesOnlyThePremix)
{
    // No size calculation yields -7, so a marker that survives proves that the sizes of that pass
    // were not written.
    const Vector4 marker(-7.0f, -7.0f, -7.0f, -7.0f);
    for (std::int32_t pass = 0; pass < PostProcessor::PASS_COUNT; ++pass)
        Material(static_cast<PostProcessor::Pass>(pass)).SetVector4("sizes", marker);
    RenderTarget* premix = m_post->GetTarget(PostProcessor::TARGET_PREMIX);
    Read(R"(<Root><F id="Bias" val="7"/></Root>)");
    float bias = 0.0f;
    EXPECT_TRUE(Material(PostProcessor::PASS_PREMIX).GetFloat("bias", bias));
    EXPECT_FLOAT_EQ(bias, 7.0f);
    // A new bias must not recreate the targets, so the pointer stays the same.
    EXPECT_EQ(m_post->GetTarget(PostProcessor::TARGET_PREMIX), premix);
    for (std::int32_t pass = 0; pass < PostProcessor::PASS_COUNT; ++pass)
        EXPECT_EQ(Sizes(static_cast<PostProcessor::Pass>(pass)), marker) << kPassNames[pass];

    // Drawing binds target textures to the materials, which gives the following read something to
    // unbind.
    Render();
    ClearCalls();
    Read(R"(<Root><F id="Blur Target Width" val="256"/></Root>)");
    EXPECT_EQ(Material(PostProcessor::PASS_BLUR_H).GetTexture(0), nullptr) << "no texture outlives its target";
    EXPECT_EQ(Material(PostProcessor::PASS_POSTMIX).GetTexture(1), nullptr);
    // Only the textures of recreated targets are dropped. The stripes come from a file and stay
    // bound.
    EXPECT_NE(Material(PostProcessor::PASS_POSTMIX).GetTexture(PostProcessor::STRIPES_SLOT), nullptr);
    EXPECT_EQ(m_post->GetTarget(PostProcessor::TARGET_PREMIX)->GetWidth(), 256);
    EXPECT_EQ(m_post->GetTarget(PostProcessor::TARGET_BLUR_V)->GetWidth(), 256);
    // The three depth-of-field targets are recreated too, though their size is unchanged, while
    // the three full-size targets are left alone.
    EXPECT_THAT(CreatedTargets(), ElementsAre("256x64 21", "256x64 21", "256x64 21", "160x120 21", "160x120 21",
                                              "160x120 21"));
    for (const PostProcessor::Pass pass :
         {PostProcessor::PASS_BLUR_H, PostProcessor::PASS_BLUR_V, PostProcessor::PASS_PREMIX, PostProcessor::PASS_POSTMIX})
        EXPECT_EQ(Sizes(pass), Vector4(640.0f, 480.0f, 256.0f, 64.0f)) << kPassNames[pass];
    // These markers are overwritten as well, with the same 160 x 120 as before.
    for (const PostProcessor::Pass pass :
         {PostProcessor::PASS_DOF_U, PostProcessor::PASS_DOF_DR, PostProcessor::PASS_DOF_DL, PostProcessor::PASS_DOF_X})
        EXPECT_EQ(Sizes(pass), Vector4(640.0f, 480.0f, 160.0f, 120.0f)) << kPassNames[pass];
}

// Tells its listeners of window resizes, as the application does.
class PostProcessorResizeHost
{
public:
    void Add(const PostProcessor::WindowResizeListener& listener) { m_listeners.push_back(listener); }
    void Remove(const PostProcessor::WindowResizeListener& listener)
    {
        // The listener must have been added before, since erasing the end iterator is undefined.
        // Finding it relies on equality, so the processor has to pass a listener equal to the one
        // it added.
        m_listeners.erase(std::find(m_listeners.begin(), m_listeners.end(), listener));
    }
    void OnWindowResized(Window* window)
    {
        // Walks the list itself, so a listener must not add or remove listeners during the call.
        for (const PostProcessor::WindowResizeListener& listener : m_listeners)
            listener(window);
    }

private:
    std::vector<PostProcessor::WindowResizeListener> m_listeners;
};

TEST_F(PostProcessorTest, WindowResizesRewriteTheSizesOfThePremixAndPostmix)
{
    PostProcessorResizeHost application;
    // Without this the old chain would still be alive while the new one is constructed, because
    // the assignment destroys it only afterwards, and both would register materials of the same
    // names.
    m_post.reset();
    m_post = std::make_unique<PostProcessor>(
        PostProcessor::WindowResizeHooks{{&application, &PostProcessorResizeHost::Add},
                                         {&application, &PostProcessorResizeHost::Remove}});
    const Vector4 marker(-7.0f, -7.0f, -7.0f, -7.0f);
    for (std::int32_t pass = 0; pass < PostProcessor::PASS_COUNT; ++pass)
        Material(static_cast<PostProcessor::Pass>(pass)).SetVector4("sizes", marker);

    // A null window is enough, since the sizes checked here do not come from it.
    application.OnWindowResized(nullptr);
    EXPECT_EQ(Sizes(PostProcessor::PASS_PREMIX), Vector4(640.0f, 480.0f, 128.0f, 64.0f));
    EXPECT_EQ(Sizes(PostProcessor::PASS_POSTMIX), Vector4(640.0f, 480.0f, 128.0f, 64.0f));
    // The markers on the blur and depth-of-field passes survive, so a resize writes only the
    // premix and the postmix.
    EXPECT_EQ(Sizes(PostProcessor::PASS_BLUR_H), marker);
    EXPECT_EQ(Sizes(PostProcessor::PASS_DOF_X), marker);

    m_post.reset();
    // If the destroyed processor had left its listener behind, this call would reach a dead
    // object.
    application.OnWindowResized(nullptr);
}

TEST_F(PostProcessorTest, SizesOfZeroOrBelowGiveTargetsOfOnePixel)
{
    // Between them the two texts give each setting zero and a negative value. A factor of -0.5
    // would make the width 640 * -0.5 = -320 without the lower limit of 1.
    const char* const settings[] = {
        R"(<F id="Blur Target Width" val="0"/><F id="Blur Target Height" val="-5"/><F id="DOF downsampling factor" val="0"/>)",
        R"(<F id="Blur Target Width" val="-1"/><F id="Blur Target Height" val="0"/><F id="DOF downsampling factor" val="-0.5"/>)",
    };
    for (const char* setting : settings)
    {
        Read(std::string("<Root>") + setting + "</Root>");
        for (std::int32_t target = 0; target < PostProcessor::SMALL_TARGET_COUNT; ++target)
        {
            EXPECT_EQ(m_post->GetTarget(static_cast<PostProcessor::SmallTarget>(target))->GetWidth(), 1) << setting;
            EXPECT_EQ(m_post->GetTarget(static_cast<PostProcessor::SmallTarget>(target))->GetHeight(), 1) << setting;
        }
        EXPECT_EQ(Sizes(PostProcessor::PASS_BLUR_H), Vector4(640.0f, 480.0f, 1.0f, 1.0f)) << setting;
        EXPECT_EQ(Sizes(PostProcessor::PASS_DOF_U), Vector4(640.0f, 480.0f, 1.0f, 1.0f)) << setting;
        // The chain still draws its four passes with targets of one pixel.
        EXPECT_EQ(PassesOf(Render()).size(), 4u) << setting;
    }
}

TEST_F(PostProcessorTest, CameraMaterialLinksFollowTheRegistry)
{
    MaterialRegistry& registry = *MaterialRegistry::GetInstance();
    // With no camera material registered, a notification leaves the processor without a link, and
    // the camera values are not found through the passes.
    registry.NotifyAll();
    EXPECT_EQ(m_post->GetLinkedCameraMaterial(), nullptr);
    float nearZ = 0.0f;
    EXPECT_FALSE(Material(PostProcessor::PASS_DOF_U).GetFloat("cameraNearZ", nearZ));

    auto* first = new ShaderMaterial(PostProcessor::CAMERA_MATERIAL);
    first->SetFloat("cameraNearZ", 2.0f);
    registry.Register(first);
    registry.NotifyAll();
    // These five passes see the camera's values through the link. The blurs and the premix do not,
    // as checked below.
    const PostProcessor::Pass linked[] = {PostProcessor::PASS_POSTMIX, PostProcessor::PASS_DOF_U,
                                          PostProcessor::PASS_DOF_DR, PostProcessor::PASS_DOF_DL,
                                          PostProcessor::PASS_DOF_X};
    for (const PostProcessor::Pass pass : linked)
    {
        EXPECT_TRUE(Material(pass).GetFloat("cameraNearZ", nearZ)) << kPassNames[pass];
        EXPECT_FLOAT_EQ(nearZ, 2.0f);
    }
    for (const PostProcessor::Pass pass : {PostProcessor::PASS_BLUR_H, PostProcessor::PASS_BLUR_V, PostProcessor::PASS_PREMIX})
        EXPECT_FALSE(Material(pass).GetFloat("cameraNearZ", nearZ)) << kPassNames[pass];

    // The camera goes; its material lives on while linked, and the next notification moves the links.
    registry.Unregister(first);
    first->Release();
    // Created while the linked first material is still alive, so the two cannot share an address
    // and the pointer comparison below is meaningful.
    auto* second = new ShaderMaterial(PostProcessor::CAMERA_MATERIAL);
    second->SetFloat("cameraNearZ", 3.0f);
    registry.Register(second);
    registry.NotifyAll();
    EXPECT_EQ(m_post->GetLinkedCameraMaterial(), second);
    for (const PostProcessor::Pass pass : linked)
    {
        EXPECT_TRUE(Material(pass).GetFloat("cameraNearZ", nearZ)) << kPassNames[pass];
        EXPECT_FLOAT_EQ(nearZ, 3.0f);
    }

    Read(R"(<Root><B id="Enable FXAA" val="0"/></Root>)");
    // No notification has run since the switch, so the rebuild itself has to link the new postmix
    // material.
    EXPECT_TRUE(Material(PostProcessor::PASS_POSTMIX).GetFloat("cameraNearZ", nearZ)) << "the rebuilt postmix";

    registry.Unregister(second);
    registry.NotifyAll();
    EXPECT_EQ(m_post->GetLinkedCameraMaterial(), nullptr);
    // Once the links are gone the value is no longer found, not merely stale.
    EXPECT_FALSE(Material(PostProcessor::PASS_DOF_X).GetFloat("cameraNearZ", nearZ));
    second->Release();
}

TEST_F(PostProcessorTest, TheSampleRenderingDataSetHoldsEverySettingWithItsDefault)
{
    std::ifstream stream(SampleDataPath("/DvdPc/Common/Utils/Rendering.xml"), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    File file;
    // The text is declared before the file and the reader and so outlives both.
    file.OpenMemory(text.data(), static_cast<std::uint32_t>(text.size()), false);
    XmlSerializerToObject reader(file, 0);
    FoundValues found;
    // Added before the processor reads, so that its lookups are observed from the first setting
    // on.
    reader.AddLookupObserver(Serializer::LookupDelegate(&found, &FoundValues::OnLookup));
    // Opens the nested sections from the outside in, down to the object that holds the settings.
    // The repeated "Cast" is a second, inner section.
    for (const char* section : {"Cast", "CastManager", "Cast_0", "Cast", "Rendering", "Member_1", "Object"})
        reader.BeginSection(section);
    // Both pointers are taken before reading, to show afterwards that values equal to the current
    // ones rebuild nothing.
    RenderTarget* premix = m_post->GetTarget(PostProcessor::TARGET_PREMIX);
    Shader* postmix = m_post->GetShader(PostProcessor::PASS_POSTMIX);
    m_post->Serialize(reader);

    // Compares names and order. A setting missing from the data would not be in the list, because
    // its lookup yields a null element.
    EXPECT_THAT(found.names, ElementsAreArray({"Blur Target Width", "Blur Target Height", "Bias", "Base Amount",
                                         "Blur Amount", "Enable DOF", "DOF downsampling factor", "Enable FXAA",
                                         "FFWD Scale X", "FFWD Scale Y", "FFWD Speed X", "FFWD Speed Y",
                                         "FFWD Distortion", "FFWD Overall Strength", "FFWD Texture Path",
                                         "FFWD Distortion Path"}));
    EXPECT_EQ(m_post->GetTarget(PostProcessor::TARGET_PREMIX), premix) << "the defaults change nothing";
    EXPECT_EQ(m_post->GetShader(PostProcessor::PASS_POSTMIX), postmix);
}
} // namespace
