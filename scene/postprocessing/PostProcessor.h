#pragma once

#include "data/serialization/Object.h"
#include "foundation/core/Delegate.h"
#include "foundation/math/Vector3.h"
#include "foundation/math/Vector4.h"
#include "foundation/text/String.h"
#include "render/device/TextureBase.h"

#include <cstdint>
#include <memory>

class ColorBuffer;
class OrthogonalCamera;
class RenderTarget;
class Shader;
class ShaderMaterial;
class VertexDeclaration;
class Window;

// Turns the rendered studio scene into the final frame. The owner queues its scene into the scene
// target (with the depth target for the depth pre-pass) and then calls Render, which draws into the
// back buffer: optional depth of field (three small targets and a full-size intermediate), a bloom made
// from a small premixed copy blurred horizontally and vertically, and a final mix with optional
// anti-aliasing and the fast-forward effect (scrolling stripes with distortion, plus an icon while the
// game fast-forwards). Its settings are the member "Post Processing" of the "Rendering" data set.
//
// The postmix material is published in the MaterialRegistry; the postmix and depth-of-field materials
// link the registry's "stateCamera" material (the game camera's constants) whenever the registry's
// listeners are told.
//
//   PostProcessor post({{app, &GameApplication::AddWindowResizeListener},
//                       {app, &GameApplication::RemoveWindowResizeListener}});  // takes the device lock
//   queue.Execute(post.GetDepthTarget(), ...);          // scene drawn into post.GetSceneTarget()
//   post.UpdateFastForward(dt);
//   post.Render();                                      // device lock held, screen camera pushed
class PostProcessor : public Object
{
public:
    OBJECT_CLASS_NAME(PostProcessor)

    using Texture = TextureBase<TextureImpl>;

    static constexpr const char* NAME = "Post Processing";
    static constexpr const char* CAMERA_MATERIAL = "stateCamera";
    static constexpr const char* STRIPES_TEXTURE = "[CP]/Effects/Textures/VideoStripes_diffa.tga";
    static constexpr const char* DISTORTION_TEXTURE = "[CP]/Effects/Textures/VideoStripes_norm.tga";
    static constexpr const char* ICON_TEXTURE = "[CP]/Effects/Textures/FastForward_icon.png";
    // Postmix material slots of the stripes and distortion textures.
    static constexpr std::int32_t STRIPES_SLOT = 2;
    static constexpr std::int32_t DISTORTION_SLOT = 6;

    // The passes, in the order of the shaders and materials.
    enum Pass
    {
        PASS_BLUR_H,
        PASS_BLUR_V,
        PASS_PREMIX,
        PASS_POSTMIX,
        PASS_DOF_U,
        PASS_DOF_DR,
        PASS_DOF_DL,
        PASS_DOF_X,
        PASS_COUNT
    };

    // The small targets, recreated when their sizes change.
    enum SmallTarget
    {
        TARGET_PREMIX,
        TARGET_BLUR_H,
        TARGET_BLUR_V,
        TARGET_DOF_0,
        TARGET_DOF_1,
        TARGET_DOF_2,
        SMALL_TARGET_COUNT
    };

    using WindowResizeListener = Delegate<void, Window*>;
    // Where the post processor hears of window resizes: the application's listener list, reached through
    // these two calls (unbound when nothing resizes).
    struct WindowResizeHooks
    {
        Delegate<void, const WindowResizeListener&> add;
        Delegate<void, const WindowResizeListener&> remove;
    };

    // Needs the render device (opened), the shader and texture managers.
    explicit PostProcessor(const WindowResizeHooks& resizes = {});
    ~PostProcessor() override;
    PostProcessor(const PostProcessor&) = delete;
    PostProcessor& operator=(const PostProcessor&) = delete;

    RenderTarget* GetSceneTarget() const { return m_sceneTarget.get(); }
    RenderTarget* GetDepthTarget() const { return m_depthTarget.get(); }
    RenderTarget* GetIntermediateTarget() const { return m_intermediateTarget.get(); }
    RenderTarget* GetTarget(SmallTarget target) const { return m_targets[target].get(); }

    // Runs the chain into the back buffer. The caller holds the device lock and has its screen camera
    // pushed.
    void Render();
    // Advances the fast-forward clock and writes the stripes' offsets and strength.
    void UpdateFastForward(float dt);

    void Serialize(Serializer& serializer) override;

    void RecreateTargets();
    void ReloadFastForwardTextures();
    void RebuildPostmix();
    // The registry listener: moves the links of the postmix and depth-of-field materials to the
    // registry's "stateCamera" (none when it is not published).
    void LinkCameraMaterial();
    // The application's window-resize listener: the back buffer's size goes into "sizes".
    void OnWindowEvent(Window* window);

    Shader* GetShader(Pass pass) const { return m_shaders[pass]; }
    ShaderMaterial* GetMaterial(Pass pass) const { return m_materials[pass]; }
    ShaderMaterial* GetLinkedCameraMaterial() const { return m_cameraMaterial; }
    const Vector4& GetSizes() const { return m_sizes; }
    bool IsDofEnabled() const { return m_dofEnabled; }
    bool IsFxaaEnabled() const { return m_fxaaEnabled; }

private:
    using Quad = Vector3[4];

    void CreatePass(Pass pass, const char* shaderName, const char* materialName);
    void WritePostmixParameters();
    void WriteSizes();
    void CreateSceneTargets();
    void ReleaseFastForwardTextures();
    // The targets' textures leave the materials before the targets go, so that no texture outlives
    // the target it reads.
    void ReleaseSourceTextures();
    void UnlinkCameraMaterial();
    void RenderDepthOfField(Texture* scene, Texture* depth);
    void RenderBloom(Texture* source);
    void RenderPostmix(Texture* source);
    void RenderFastForwardIcon();
    // Binds the pass's material textures and draws its quad into the target.
    void DrawPass(Pass pass, RenderTarget& target, const Quad& quad);
    void DrawQuad(Shader* shader, ShaderMaterial* material, const Quad& quad);
    void OnReloadButton(const String& parameter);

    WindowResizeHooks m_resizes;
    WindowResizeListener m_windowListener;
    Delegate<void> m_registryListener;
    Vector4 m_sizes{1280.0f, 720.0f, 128.0f, 64.0f};
    float m_bias = 5.0f;
    float m_baseAmount = 0.8f;
    float m_blurAmount = 0.6f;
    Quad m_blurQuad{};
    VertexDeclaration* m_quadDeclaration = nullptr;
    Quad m_fullQuad{};
    std::unique_ptr<OrthogonalCamera> m_blurCamera;
    std::unique_ptr<RenderTarget> m_targets[SMALL_TARGET_COUNT];
    std::unique_ptr<RenderTarget> m_intermediateTarget;
    ColorBuffer* m_sceneColorBuffer = nullptr;
    ColorBuffer* m_depthColorBuffer = nullptr;
    std::unique_ptr<RenderTarget> m_sceneTarget;
    std::unique_ptr<RenderTarget> m_depthTarget;
    bool m_dofEnabled = false;
    bool m_fxaaEnabled = true;
    float m_dofFactor = 0.25f;
    Shader* m_shaders[PASS_COUNT] = {};
    Quad m_dofQuad{};
    std::unique_ptr<OrthogonalCamera> m_dofCamera;
    ShaderMaterial* m_materials[PASS_COUNT] = {};
    // Counted while linked (LinkCameraMaterial says why).
    ShaderMaterial* m_cameraMaterial = nullptr;
    Vector4 m_ffwdParams1{3.0f, 4.0f, 11.11f, -2.0f};
    Vector4 m_ffwdParams2{0.3f, 0.0f, 1.0f, 1.0f};
    String m_stripesPath{STRIPES_TEXTURE};
    Texture* m_stripesTexture = nullptr;
    String m_distortionPath{DISTORTION_TEXTURE};
    Texture* m_distortionTexture = nullptr;
    Texture* m_iconTexture = nullptr;
};
