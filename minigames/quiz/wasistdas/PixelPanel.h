#pragma once

#include "render/device/TextureBase.h"

#include <array>
#include <cstdint>

class Shader;
class ShaderMaterial;
class String;
class VertexDeclaration;

// A rectangle on the back buffer, in pixels.
struct PixelRect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const PixelRect&) const = default;
};

// The reveal's progress after dt more seconds of a reveal lasting duration seconds, within 0 and 1. A
// duration of 0 or less (or not a number) completes the reveal at once.
float AdvancePixelProgress(float progress, float dt, float duration);

// Where a picture of the size is drawn in the target. Without keepAspect it fills the target (stretched);
// with it, it keeps its shape, as wide as the target (centred vertically) when it is relatively wider,
// else as high (centred horizontally). A picture or target without height fills the target, logged.
PixelRect FitPixelPicture(const PixelRect& target, float imageWidth, float imageHeight, bool keepAspect);

// A picture on the screen that starts as coarse blocks and sharpens over the duration: the
// "PixelationShader" reads the progress as "timer" (1 shows the sharp picture), the "exponent" that
// shapes the reveal and "sizes" = (draw width, draw height, 1 / picture width, 1 / picture height).
// Drawn in the overlay pass as one screen quad.
//
// Double-buffered: LoadNext loads the next picture into the other slot on that slot's own worker thread
// ("AsyncCaller Thread") while the current one shows, and SwapToNext makes it current once it has loaded.
// A request while the slot's loader is busy is dropped; a picture that does not exist never becomes
// ready, so the current one stays.
//
//   PixelPanel panel;
//   panel.LoadNext("[PP]/.../Images/Stern.png");
//   ... frames later: if (panel.SwapToNext()) panel.Start();
//   each frame: panel.Update(dt); panel.Draw();
//
// Main thread only; the loaders' threads touch only their own slot, which the main thread reads after
// seeing the loader idle. Destroying the panel waits (bounded) for loads still running.
class PixelPanel
{
public:
    using Texture = TextureBase<TextureImpl>;

    static constexpr const char* SHADER = "PixelationShader";
    static constexpr const char* MATERIAL = "pixelationMaterial";
    // The texture manager's mip mode for the pictures.
    static constexpr std::int32_t TEXTURE_MODE = 2;
    static constexpr float DEFAULT_DURATION = 20.0f;
    static constexpr float DEFAULT_EXPONENT = 1.0f;

    PixelPanel();
    ~PixelPanel();
    PixelPanel(const PixelPanel&) = delete;
    PixelPanel& operator=(const PixelPanel&) = delete;

    // Takes effect at the next swap.
    void SetRectangle(const PixelRect& target, bool keepAspect);
    const PixelRect& GetTargetRectangle() const { return m_target; }
    const PixelRect& GetDrawRectangle() const { return m_draw; }
    bool KeepsAspect() const { return m_keepAspect; }

    void SetDuration(float seconds) { m_duration = seconds; }
    float GetDuration() const { return m_duration; }
    // Reaches the shader at the next swap.
    void SetExponent(float exponent) { m_exponent = exponent; }
    float GetExponent() const { return m_exponent; }
    // Reaches the shader with the next update while running.
    void SetProgress(float progress) { m_progress = progress; }
    float GetProgress() const { return m_progress; }
    void Start() { m_running = true; }
    void Stop() { m_running = false; }
    bool IsRunning() const { return m_running; }

    // While running: the progress moves on by dt / duration and reaches the shader's "timer".
    void Update(float dt);
    // The current picture through the shader; nothing before the first swap.
    void Draw();

    // Starts loading the picture into the next slot when that slot's loader is idle; else nothing.
    void LoadNext(const String& path);
    // The next slot's loader is idle and its picture loaded.
    bool IsNextReady();
    // False, and nothing changes, while the next picture is not ready. Else it becomes current: progress
    // 0, the draw rectangle fitted, and the material set (texture stage 0, "timer", "exponent", "sizes").
    bool SwapToNext();

    Texture* GetCurrentTexture() const;
    // The next slot's picture; null while it loads.
    Texture* GetNextTexture();
    // The slot shown (0 or 1), -1 before the first swap.
    std::int32_t GetCurrentSlot() const { return m_current; }
    ShaderMaterial* GetMaterial() const { return m_material; }
    Shader* GetShader() const { return m_shader; }

private:
    struct PixelationTexture;

    std::int32_t NextSlot() const { return (m_current + 1) % 2; }
    static void ReleaseSlot(PixelationTexture* slot);

    std::int32_t m_current = -1;
    std::array<PixelationTexture*, 2> m_slots{};
    ShaderMaterial* m_material = nullptr;
    Shader* m_shader = nullptr;
    VertexDeclaration* m_declaration = nullptr;
    PixelRect m_target;
    PixelRect m_draw;
    bool m_keepAspect = true;
    float m_progress = 0.0f;
    bool m_running = false;
    float m_duration = DEFAULT_DURATION;
    float m_exponent = DEFAULT_EXPONENT;
};
