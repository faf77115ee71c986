#pragma once

#include "app/gamestates/GameState.h"
#include "data/serialization/Object.h"
#include "foundation/math/Vector3.h"
#include "gameflow/startup/StartupScreen.h"
#include "minigames/framework/assets/AssetRequestList.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class IntroLogo;
class UnboundedWait;

// The first state of the game: while the application finishes its start-up in the background, it
// shows the start-up screens of "[CP]/Startup/StartupSettings.xml" one after the other with cross-fades
// (pictures, plain colours, the animated game logo), starting with a built-in black screen. On the last
// screen, once the application is initialised, the start button of any controller replaces it by the
// main menu. The settings file's cast "Startup" holds the state itself (its "Blend time"); its child
// cast "Startup/Screens" holds the StartupScreen objects. Without the file only the black screen shows.
//
// Phases: 0 start, 1 waiting for the screens' textures and the logo, 2 showing a screen, 3 blending to
// the next screen.
class StartupState : public GameState, public Object
{
public:
    OBJECT_CLASS_NAME(StartupState)

    using Texture = TextureBase<TextureImpl>;

    static constexpr const char* STATE_NAME = "StartupState";
    static constexpr const char* CAST_NAME = "Startup";
    static constexpr const char* SCREENS_CAST = "Startup/Screens";
    static constexpr const char* SETTINGS_FILE = "[CP]/Startup/StartupSettings.xml";
    static constexpr const char* PROMPT_TEXTURE = "[PFP]/Startup/Startup_diffa.tga";
    static constexpr const char* SUBTITLE_TEXTURE = "[CP]/Startup/Subtitle_diffa.tga";
    static constexpr const char* NEXT_STATE = "MainMenuState";
    static constexpr const char* INTRO_NAME = "GameLogo";
    static constexpr std::uint32_t ACTION_START = 0x40554000;
    static constexpr std::uint32_t ACTION_SKIP = 0x40564008;
    static constexpr std::int32_t TEXTURE_FLAGS = 2;
    static constexpr std::uint32_t WAIT_SLEEP_MILLISECONDS = 5;
    static constexpr float PROMPT_EARLIEST = 4.5f;
    static constexpr float SUBTITLE_START = 4.5f;
    static constexpr float SUBTITLE_END = 5.5f;

    enum Phase : std::int32_t
    {
        PHASE_START = 0,
        PHASE_WAITING = 1,
        PHASE_SHOWING = 2,
        PHASE_BLENDING = 3,
    };

    StartupState();
    ~StartupState() override;

    String GetName() const override { return STATE_NAME; }
    void Serialize(Serializer& serializer) override;

    void Initialize(GameStateParameters& /*parameters*/) override {}
    void Load(GameStateParameters& parameters) override;
    void OnLoaded(GameStateParameters& /*parameters*/) override {}
    void Shutdown() override;
    void Update(float dt, bool isTop) override;
    void PrepareRender() override {}
    void Render() override;

    // Asked whether the application has finished its initialisation (by default the running
    // application; true when there is none).
    void SetInitialisedQuery(std::function<bool()> query) { m_isInitialised = std::move(query); }

    std::int32_t GetPhase() const { return m_phase.load(std::memory_order_acquire); }
    float GetBlendTime() const { return m_blendTime; }
    float GetBlendTimer() const { return m_blendTimer; }
    float GetScreenTimer() const { return m_screenTimer; }
    // The screens in the order shown; the built-in black screen among them.
    const std::vector<StartupScreen*>& GetScreens() const { return m_screens; }
    const StartupScreen* GetBuiltInScreen() const { return m_builtIn.get(); }
    const StartupScreen* GetCurrentScreen() const;
    const StartupScreen* GetPreviousScreen() const;
    bool IsOnLastScreen() const;
    // Tells the transcript which screen shows now.
    void RecordScreen() const;
    IntroLogo* GetIntroLogo() const { return m_intro.get(); }
    // The overlay quads in back-buffer pixels: top left, top right, bottom right, bottom left.
    const Vector3 (&GetPromptQuad() const)[4] { return m_promptQuad; }
    const Vector3 (&GetSubtitleQuad() const)[4] { return m_subtitleQuad; }
    // The alphas (0..255) RenderTop gives the subtitle and the prompt now; the prompt's is -1 while its
    // start time is not set.
    std::int32_t GetSubtitleAlpha() const;
    std::int32_t GetPromptAlpha() const;
    // The prompt's start time is kept for the program's run; tests forget it.
    static void ResetPromptStart();

private:
    static constexpr std::int32_t NO_SCREEN = -1;

    void LoadScreens();
    void Prepare(StartupScreen* screen);
    static void ReleaseTexture(StartupScreen* screen);
    void UpdateWaiting();
    void UpdateShowing(float dt);
    void UpdateBlending(float dt);
    bool IsInitialised() const;
    void DrawScreen(const StartupScreen& screen, float alpha) const;
    void DrawIntroScreen();
    void DrawOverlay(const Vector3 (&quad)[4], Texture* texture, std::int32_t alpha) const;

    float m_blendTime = 0.5f;
    float m_blendTimer = 0.0f;
    float m_screenTimer = 0.0f;
    std::atomic<std::int32_t> m_phase{PHASE_START};
    std::unique_ptr<StartupScreen> m_builtIn;
    std::vector<StartupScreen*> m_screens;
    std::int32_t m_current = NO_SCREEN;
    std::int32_t m_previous = NO_SCREEN;
    std::unique_ptr<IntroLogo> m_intro;
    Texture* m_promptTexture = nullptr;
    Texture* m_subtitleTexture = nullptr;
    Vector3 m_promptQuad[4];
    Vector3 m_subtitleQuad[4];
    AssetRequestList m_requests;
    std::unique_ptr<UnboundedWait> m_assetWait;
    std::function<bool()> m_isInitialised;
    // Whether the transcript has been told that the start action is awaited.
    bool m_readyRecorded = false;
};
