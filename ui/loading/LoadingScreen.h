#pragma once

#include "foundation/core/Singleton.h"

#include <cstdint>
#include <mutex>

class OrthogonalCamera;
class TextureImpl;
template <typename Impl>
class TextureBase;

// The loading screen: the menu background with the game logo in the middle (the logo layer) and a
// rotating ring in the lower right corner (the ring layer), drawn straight with the render device on top
// of the frame. Each layer fades in and out by itself. The logo follows state changes; the ring is
// nested, so it stays up until the last of several overlapping loads has ended.
//
// The fade calls may come from loading threads; the logo's only write plain fields, the ring's (which
// save and load threads call) hold the ring's lock, as do Update and Render where they touch the ring.
// Update and Render run on the main thread, Render under the device lock the frame holds.
//
// The operations keep the names the loading screen's own description gives them; descriptions of its
// users also call FadeInLogo "FadeLogo", FadeOutLogo "FadeBackground", and ShowRing and HideRing "FadeText"
// and "UpdateRing".
//
//   LoadingScreen& screen = *LoadingScreen::GetInstance();
//   screen.ShowRing(0.25f);   // a load begins
//   screen.HideRing(0.25f);   // and ends
class LoadingScreen : public Singleton<LoadingScreen, 4, 0>
{
public:
    // The fade state of a layer.
    enum FadeState : std::int32_t
    {
        HIDDEN = 0,
        FADING_IN = 1,
        SHOWN = 2,
        FADING_OUT = 3,
    };

    static constexpr const char* LOGO_TEXTURE = "[CP]/Gui/LoadingScreen/ZMK3Logo.tga";
    static constexpr const char* RING_TEXTURE = "[CP]/Gui/LoadingScreen/LoadingRing.png";

    LoadingScreen() = default;
    ~LoadingScreen() override;

    // Loads both textures (a missing one draws with the texture manager's placeholder) and makes the
    // camera. Called on the application's start-up thread.
    void Load(const char* logoPath = LOGO_TEXTURE, const char* ringPath = RING_TEXTURE);
    // Releases the textures and the camera.
    void Unload();

    // A fade time of 0 or less shows (hides) the layer at once.
    void FadeInLogo(float seconds);
    void FadeOutLogo(float seconds);
    // Nested: every ShowRing needs its HideRing; the count never drops below 0.
    void ShowRing(float seconds);
    void HideRing(float seconds);

    FadeState GetLogoState() const { return m_logoState; }
    FadeState GetRingState() const;
    float GetLogoAlpha() const { return m_logoAlpha; }
    float GetRingAlpha() const;
    float GetRingAngle() const;
    std::int32_t GetRingRequests() const;

    void Enable() { m_enabled = true; }
    void Disable() { m_enabled = false; }
    bool IsEnabled() const { return m_enabled; }

    // Advances the fades and the ring's rotation.
    void Update(float dt);
    // Draws the visible layers over the back buffer; nothing at all while disabled or with both layers
    // hidden.
    void Render();

private:
    static void AdvanceFade(FadeState& state, float& alpha, float fadeTime, float dt);
    void DrawLogo(float width, float height);
    void DrawRing(float alpha, float angle);

    mutable std::mutex m_ringLock;
    std::int32_t m_ringRequests = 0;
    TextureBase<TextureImpl>* m_logoTexture = nullptr;
    TextureBase<TextureImpl>* m_ringTexture = nullptr;
    float m_logoAlpha = 0.0f;
    float m_logoFadeTime = 1.0f;
    float m_ringAlpha = 0.0f;
    float m_ringFadeTime = 1.0f;
    float m_ringAngle = 0.0f;
    FadeState m_logoState = HIDDEN;
    FadeState m_ringState = HIDDEN;
    bool m_enabled = true;
    OrthogonalCamera* m_camera = nullptr;
};
