/*
 * Builds, resizes and tears down what the post-processing chain draws with: a shader and a
 * material per pass, small blur and depth-of-field targets, full-size targets and the fast-forward
 * textures. Most of it follows m_sizes, where x and y are the back buffer's size and z and w the
 * wanted blur size. RecreateTargets derives targets, quads, cameras and shader constants from it.
 * The materials must exist first, because parameters, textures and sizes are all written into
 * them. The camera material comes from the registry and is linked again whenever the registry
 * calls the listener.
 */
#include "scene/postprocessing/PostProcessor.h"

#include "render/cameras/OrthogonalCamera.h"
#include "render/device/ColorBuffer.h"
#include "render/device/DeviceLock.h"
#include "render/device/RenderBuffer.h"
#include "render/device/RenderContext.h"
#include "render/device/RenderDevice.h"
#include "render/device/RenderTarget.h"
#include "render/device/VertexDeclaration.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderManager.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/textures/TextureManager.h"
#include "scene/materials/MaterialRegistry.h"
#include "scene/renderables/TargetQuad.h"

namespace
{
constexpr std::int32_t kPostProcessorTextureMipMode = 2;
// Opaque red as 0xRRGGBBAA.
constexpr std::uint32_t kSceneClearColour = 0xFF0000FF;
constexpr std::uint32_t kClearAll = 7;

// Makes one camera unit one target pixel: a 320 by 180 target gets extents 0 to 320 and 0 to 180.
void SizeCamera(OrthogonalCamera& camera, float width, float height)
{
    camera.SetExtents(0.0f, width, 0.0f, height);
    camera.Update(0.0f);
}

// A colour target of its own of the size, sampled with clamped addressing.
std::unique_ptr<RenderTarget> ClampedTarget(float width, float height, const char* name)
{
    // The casts drop a fraction: a width of 341.5 makes a target 341 wide.
    auto target = std::make_unique<RenderTarget>(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
                                                 D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, false, name);
    const DeviceLock lock;
    PostProcessor::Texture* texture = target->GetTexture();
    // A target whose colour buffer the device could not make has no texture to address.
    if (texture != nullptr)
    {
        // With clamping, a blur that samples past the border reads the edge texels again instead
        // of wrapping round to the opposite side.
        texture->SetAddressMode(0, D3DTADDRESS_CLAMP);
        texture->SetAddressMode(1, D3DTADDRESS_CLAMP);
    }
    return target;
}

RenderContext& BackBuffer() { return *RenderDevice::GetInstance()->GetContext(); }

// What is not made yet, or was released already, is null: releasing it would go through null.
template <typename T>
void PostProcessorReleaseCounted(T*& object)
{
    if (object != nullptr)
        object->Release();
    // Cleared as well, so a second call on the same pointer does nothing.
    object = nullptr;
}

// Indexed by SmallTarget, so the names must keep that enum's order.
const char* const kSmallTargetNames[PostProcessor::SMALL_TARGET_COUNT] = {
    "Premix Target", "Blur H Target", "Blur V Target", "DoF 0 Target", "DoF 1 Target", "DoF 2 Target",
};

// How many slots from 0 up each pass's material reads the chain's targets through.
constexpr std::int32_t kSourceSlots[PostProcessor::PASS_COUNT] = {1, 1, 1, 2, 1, 1, 2, 4};

// The materials that read the game camera's constants.
constexpr PostProcessor::Pass kCameraPasses[] = {PostProcessor::PASS_POSTMIX, PostProcessor::PASS_DOF_U,
                                                 PostProcessor::PASS_DOF_DR, PostProcessor::PASS_DOF_DL,
                                                 PostProcessor::PASS_DOF_X};
} // namespace

PostProcessor::PostProcessor(const WindowResizeHooks& resizes)
    : Object(NAME), m_resizes(resizes), m_windowListener(this, &PostProcessor::OnWindowEvent),
      m_registryListener(this, &PostProcessor::LinkCameraMaterial)
{
    m_quadDeclaration = GetVertexDeclaration(PositionUvLayout());
    // Both cameras must exist before RecreateTargets, which gives them their final extents. Until
    // then the depth-of-field camera has the default 1280 * 0.25 by 720 * 0.25, that is 320 by
    // 180.
    m_blurCamera = std::make_unique<OrthogonalCamera>(m_sizes.z, m_sizes.w);
    m_dofCamera = std::make_unique<OrthogonalCamera>(m_sizes.x * m_dofFactor, m_sizes.y * m_dofFactor);

    CreatePass(PASS_BLUR_H, "BlurHShader", "BlurHShaderMaterial");
    CreatePass(PASS_BLUR_V, "BlurVShader", "BlurVShaderMaterial");
    CreatePass(PASS_PREMIX, "PremixShader", "PremixShaderMaterial");
    CreatePass(PASS_POSTMIX, m_fxaaEnabled ? "PostmixAAShader" : "PostmixShader", "PostmixShaderMaterial");
    CreatePass(PASS_DOF_U, "DofUShader", "DofUShaderMaterial");
    CreatePass(PASS_DOF_DR, "DofDRShader", "DofDRShaderMaterial");
    CreatePass(PASS_DOF_DL, "DofDLShader", "DofDLShaderMaterial");
    CreatePass(PASS_DOF_X, "DofXShader", "DofXShaderMaterial");
    // The registry keeps no count of its own, so this material must be unregistered before it is
    // released, as RebuildPostmix and the destructor do.
    MaterialRegistry::GetInstance()->Register(m_materials[PASS_POSTMIX]);

    ReloadFastForwardTextures();
    m_materials[PASS_PREMIX]->SetFloat("bias", m_bias);
    WritePostmixParameters();
    RecreateTargets();
    if (m_resizes.add.IsBound())
        m_resizes.add(m_windowListener);
    CreateSceneTargets();
    // Needs the back buffer's size, which RecreateTargets has put into m_sizes.
    m_intermediateTarget = ClampedTarget(m_sizes.x, m_sizes.y, "DoF Intermediate Target");
    MaterialRegistry::GetInstance()->AddListener(m_registryListener);
}

PostProcessor::~PostProcessor()
{
    // Goes first, because a relink during teardown would reach materials that are already
    // released.
    MaterialRegistry::GetInstance()->RemoveListener(m_registryListener);
    ReleaseSourceTextures();
    ReleaseFastForwardTextures();
    m_sceneTarget.reset();
    m_depthTarget.reset();
    PostProcessorReleaseCounted(m_sceneColorBuffer);
    PostProcessorReleaseCounted(m_depthColorBuffer);
    if (m_resizes.remove.IsBound())
        m_resizes.remove(m_windowListener);
    // Has to run while the pass materials are alive, since it calls each one that holds a camera
    // link.
    UnlinkCameraMaterial();
    MaterialRegistry::GetInstance()->Unregister(m_materials[PASS_POSTMIX]);
    for (std::int32_t pass = 0; pass < PASS_COUNT; ++pass)
    {
        PostProcessorReleaseCounted(m_shaders[pass]);
        PostProcessorReleaseCounted(m_materials[pass]);
    }
    for (std::unique_ptr<RenderTarget>& target : m_targets)
        target.reset();
    m_intermediateTarget.reset();
    ReleaseVertexDeclaration(&m_quadDeclaration);
}

// Overwrites both array slots without releasing what they held, so RebuildPostmix empties them
// before calling this.
void PostProcessor::CreatePass(Pass pass, const char* shaderName, const char* materialName)
{
    m_shaders[pass] = ShaderManager::GetInstance()->GetShader(shaderName);
    m_materials[pass] = new ShaderMaterial(materialName);
}

void PostProcessor::WritePostmixParameters()
{
    ShaderMaterial& postmix = *m_materials[PASS_POSTMIX];
    postmix.SetVector4("ffwdParams1", m_ffwdParams1);
    postmix.SetVector4("ffwdParams2", m_ffwdParams2);
    postmix.SetFloat("baseAmount", m_baseAmount);
    postmix.SetFloat("blurAmount", m_blurAmount);
    postmix.SetFloat("blurBlend", 1.0f);
    // Here z and w are the blur size as set. The constructor and RebuildPostmix both reach
    // WriteSizes afterwards, which replaces them with the extents the blur targets are made with.
    postmix.SetVector4("sizes", m_sizes);
}

void PostProcessor::ReleaseSourceTextures()
{
    for (std::int32_t pass = 0; pass < PASS_COUNT; ++pass)
    {
        // PASS_POSTMIX gives up slots 0 and 1 only, so its stripes (slot 2) and distortion (slot
        // 6) stay bound; PASS_DOF_X gives up slots 0 to 3.
        for (std::int32_t slot = 0; slot < kSourceSlots[pass]; ++slot)
            m_materials[pass]->ReleaseTexture(slot);
    }
}

void PostProcessor::RecreateTargets()
{
    ReleaseSourceTextures();
    // All old targets go before the first new one is made, so the two sets never take up memory
    // together.
    for (std::unique_ptr<RenderTarget>& target : m_targets)
        target.reset();
    RenderContext& backBuffer = BackBuffer();
    {
        const DeviceLock lock;
        if (Texture* copy = backBuffer.GetTexture())
        {
            copy->SetAddressMode(0, D3DTADDRESS_CLAMP);
            copy->SetAddressMode(1, D3DTADDRESS_CLAMP);
        }
    }
    // Must be read before the depth-of-field extents below: a 1920 by 1080 back buffer with factor
    // 0.25 passes 480 and 270 to TargetQuad::Extent.
    m_sizes.x = static_cast<float>(backBuffer.GetWidth());
    m_sizes.y = static_cast<float>(backBuffer.GetHeight());

    const float blurWidth = TargetQuad::Extent(m_sizes.z);
    const float blurHeight = TargetQuad::Extent(m_sizes.w);
    // The two loops rely on the enum's order: TARGET_PREMIX to TARGET_BLUR_V share the blur size,
    // TARGET_DOF_0 to TARGET_DOF_2 the depth-of-field size.
    for (std::int32_t target = TARGET_PREMIX; target <= TARGET_BLUR_V; ++target)
        m_targets[target] = ClampedTarget(blurWidth, blurHeight, kSmallTargetNames[target]);
    const float dofWidth = TargetQuad::Extent(m_sizes.x * m_dofFactor);
    const float dofHeight = TargetQuad::Extent(m_sizes.y * m_dofFactor);
    for (std::int32_t target = TARGET_DOF_0; target <= TARGET_DOF_2; ++target)
        m_targets[target] = ClampedTarget(dofWidth, dofHeight, kSmallTargetNames[target]);

    // Quads and cameras take the very extents the targets were made with, so that a quad fills its
    // target; a change to one of the three has to reach the others.
    TargetQuad::SetCorners(m_dofQuad, dofWidth, dofHeight);
    SizeCamera(*m_dofCamera, dofWidth, dofHeight);
    TargetQuad::SetCorners(m_blurQuad, blurWidth, blurHeight);
    SizeCamera(*m_blurCamera, blurWidth, blurHeight);
    TargetQuad::SetCorners(m_fullQuad, m_sizes.x, m_sizes.y);
    WriteSizes();
}

void PostProcessor::WriteSizes()
{
    // Each group of passes gets the full size in x and y and the size of its own small targets in
    // z and w. The formulas must match those in RecreateTargets, or the shaders would work with
    // another size than the targets have.
    const Vector4 blurSizes(m_sizes.x, m_sizes.y, TargetQuad::Extent(m_sizes.z), TargetQuad::Extent(m_sizes.w));
    for (const Pass pass : {PASS_BLUR_H, PASS_BLUR_V, PASS_PREMIX, PASS_POSTMIX})
        m_materials[pass]->SetVector4("sizes", blurSizes);
    const Vector4 dofSizes(m_sizes.x, m_sizes.y, TargetQuad::Extent(m_sizes.x * m_dofFactor),
                           TargetQuad::Extent(m_sizes.y * m_dofFactor));
    for (const Pass pass : {PASS_DOF_U, PASS_DOF_DR, PASS_DOF_DL, PASS_DOF_X})
        m_materials[pass]->SetVector4("sizes", dofSizes);
}

void PostProcessor::CreateSceneTargets()
{
    RenderContext& backBuffer = BackBuffer();
    const std::int32_t width = backBuffer.GetWidth();
    const std::int32_t height = backBuffer.GetHeight();
    m_sceneColorBuffer = new ColorBuffer(width, height, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, "Scene Color Buffer");
    m_depthColorBuffer = new ColorBuffer(width, height, D3DFMT_R32F, D3DMULTISAMPLE_NONE, "Depth Color Buffer");
    // Both targets share the back buffer's depth buffer, which is why their colour buffers take
    // the back buffer's size. Depth written through one target is seen when drawing into the other
    // until it is cleared.
    DepthBuffer* depthBuffer = backBuffer.GetDepthBuffer();
    m_sceneTarget = std::make_unique<RenderTarget>(m_sceneColorBuffer, depthBuffer, nullptr);
    m_depthTarget = std::make_unique<RenderTarget>(m_depthColorBuffer, depthBuffer, nullptr);

    const DeviceLock lock;
    // Declared after the lock, so it is destroyed before the lock is released.
    const RenderBuffer scene(*m_sceneTarget, 0);
    RenderDevice::GetInstance()->Clear(kClearAll, kSceneClearColour, 1.0f, 0);
}

void PostProcessor::ReleaseFastForwardTextures()
{
    PostProcessorReleaseCounted(m_stripesTexture);
    PostProcessorReleaseCounted(m_distortionTexture);
    PostProcessorReleaseCounted(m_iconTexture);
}

void PostProcessor::ReloadFastForwardTextures()
{
    ShaderMaterial& postmix = *m_materials[PASS_POSTMIX];
    // The material lets go of both slots before the counts held here are dropped.
    postmix.ReleaseTexture(STRIPES_SLOT);
    postmix.ReleaseTexture(DISTORTION_SLOT);
    // On the constructor's call the three pointers are still null, so nothing is released.
    ReleaseFastForwardTextures();
    TextureManager& textures = *TextureManager::GetInstance();
    m_stripesTexture = textures.LoadTexture(m_stripesPath, kPostProcessorTextureMipMode);
    m_distortionTexture = textures.LoadTexture(m_distortionPath, kPostProcessorTextureMipMode);
    // The icon takes no postmix slot; it is just kept in m_iconTexture.
    m_iconTexture = textures.LoadTexture(ICON_TEXTURE, kPostProcessorTextureMipMode);
    postmix.SetTexture(m_stripesTexture, STRIPES_SLOT);
    postmix.SetTexture(m_distortionTexture, DISTORTION_SLOT);
}

// Replaces the postmix shader and material so that the current m_fxaaEnabled picks the shader. The
// new material starts without the old one's state, so parameters, sizes, textures and the camera
// link are all set again.
void PostProcessor::RebuildPostmix()
{
    // A reference to the array slot, not a copy of the pointer: after CreatePass it names the new
    // material.
    ShaderMaterial*& postmix = m_materials[PASS_POSTMIX];
    if (m_cameraMaterial != nullptr)
        postmix->UnlinkMaterial(m_cameraMaterial);
    MaterialRegistry::GetInstance()->Unregister(postmix);
    PostProcessorReleaseCounted(postmix);
    PostProcessorReleaseCounted(m_shaders[PASS_POSTMIX]);

    CreatePass(PASS_POSTMIX, m_fxaaEnabled ? "PostmixAAShader" : "PostmixShader", "PostmixShaderMaterial");
    MaterialRegistry::GetInstance()->Register(postmix);
    WritePostmixParameters();
    WriteSizes();
    ReloadFastForwardTextures();
    // Only this material needs its link back; the depth-of-field materials were not replaced and
    // keep theirs.
    if (m_cameraMaterial != nullptr)
    {
        postmix->LinkMaterial(m_cameraMaterial);
        postmix->Invalidate();
    }
}

void PostProcessor::UnlinkCameraMaterial()
{
    if (m_cameraMaterial == nullptr)
        return;
    for (const Pass pass : kCameraPasses)
        m_materials[pass]->UnlinkMaterial(m_cameraMaterial);
    // The count is dropped after the last link is gone, and the pointer becomes null, so a
    // repeated call returns at once.
    PostProcessorReleaseCounted(m_cameraMaterial);
}

void PostProcessor::LinkCameraMaterial()
{
    // Old links go before the lookup, so when nothing is published the passes are left without a
    // camera material.
    UnlinkCameraMaterial();
    m_cameraMaterial = MaterialRegistry::GetInstance()->Find(CAMERA_MATERIAL);
    if (m_cameraMaterial == nullptr)
        return;
    // A count of our own, though the registry keeps none: the game camera (or a published material) that
    // owns "stateCamera" may clear it, which drops the links made on it and the counts they held, and
    // then release it; the pointer kept for the next relink must not outlive the material (the relink
    // would unlink whatever took its address).
    m_cameraMaterial->AddReference();
    for (const Pass pass : kCameraPasses)
    {
        m_materials[pass]->LinkMaterial(m_cameraMaterial);
        m_materials[pass]->Invalidate();
    }
}

void PostProcessor::OnWindowEvent(Window* /*window*/)
{
    // The size is read from the back buffer, not the window, so the back buffer must already have
    // its new size when this listener runs.
    const RenderContext& backBuffer = BackBuffer();
    m_sizes.x = static_cast<float>(backBuffer.GetWidth());
    m_sizes.y = static_cast<float>(backBuffer.GetHeight());
    // Only x and y change: at 1920 by 1080 with the default blur size this is 1920, 1080,
    // Extent(128), Extent(64).
    const Vector4 sizes(m_sizes.x, m_sizes.y, TargetQuad::Extent(m_sizes.z), TargetQuad::Extent(m_sizes.w));
    m_materials[PASS_PREMIX]->SetVector4("sizes", sizes);
    m_materials[PASS_POSTMIX]->SetVector4("sizes", sizes);
}
