#pragma once

#include "foundation/core/Singleton.h"
#include "ui/background/BackgroundStreaks.h"

#include <cstdint>

class OrthogonalCamera;
class RenderTarget;
class TextureImpl;
template <typename Impl>
class TextureBase;

// The animated background behind the menus, on the loading screen and on the studio's screens: a
// gradient under two slowly rotating star layers, three light cones sweeping over them, a lens flare that
// wanders across the picture and the streaks (BackgroundStreaks). It is simulated every frame and drawn
// into its own render target, whose texture the others show. Main thread only after Load; Render runs
// inside the frame under the device lock.
//
//   BackgroundAnim& background = *BackgroundAnim::GetInstance();
//   background.Update(dt);
//   background.Render();   // after every update
//   TextureBase<TextureImpl>* picture = background.GetTexture();
class BackgroundAnim : public Singleton<BackgroundAnim, 4, 0>
{
public:
    static constexpr std::int32_t TARGET_WIDTH = 1024;
    static constexpr std::int32_t TARGET_HEIGHT = 512;
    static constexpr const char* TARGET_NAME = "Background Animation Main Target";

    BackgroundAnim() = default;
    ~BackgroundAnim() override;

    // Creates the target, the camera, the textures and the streaks' textures; a render is due.
    void Load();
    // Releases everything Load made.
    void Unload();

    // Width over height of the picture the texture is shown in (2 after Load).
    void SetAspect(float aspect);
    float GetAspect() const { return m_aspect; }
    // Makes the target again at the size, with the aspect width / height.
    void SetResolution(std::int32_t width, std::int32_t height);

    // Advances the animation by dt with the engine's random generator; a render is due afterwards.
    void Update(float dt);
    // Draws the picture into the target when a render is due.
    void Render();

    // The target's texture (no count for the caller); null before Load and after Unload (no target).
    TextureBase<TextureImpl>* GetTexture() const;
    RenderTarget* GetTarget() const { return m_target; }
    bool IsRenderPending() const { return m_renderPending; }
    float GetTime() const { return m_time; }
    const BackgroundStreaks& GetStreaks() const { return m_streaks; }
    // How many times the picture has been drawn.
    std::uint64_t GetRenderCount() const { return m_renderCount; }

private:
    void CreateTarget(std::int32_t width, std::int32_t height);
    void DrawLayers();
    void DrawFlares();

    TextureBase<TextureImpl>* m_gradientTexture = nullptr;
    TextureBase<TextureImpl>* m_mulStarTexture = nullptr;
    TextureBase<TextureImpl>* m_blendStarTexture = nullptr;
    TextureBase<TextureImpl>* m_lightConeTexture = nullptr;
    TextureBase<TextureImpl>* m_fullFlareTexture = nullptr;
    TextureBase<TextureImpl>* m_rainbowFlareTexture = nullptr;
    OrthogonalCamera* m_camera = nullptr;
    RenderTarget* m_target = nullptr;
    float m_aspect = 2.0f;
    bool m_renderPending = false;
    float m_time = 0.0f;
    std::uint64_t m_renderCount = 0;
    BackgroundStreaks m_streaks;
};
