#pragma once

#include "app/gamestates/GameState.h"
#include "data/serialization/Object.h"
#include "foundation/math/Color.h"
#include "foundation/math/Color32.h"
#include "foundation/text/String.h"

#include <cstdint>
#include <vector>

class Cast;
class CastMember;
class HudTestControl;

// A developer state for trying out HUD movies without a minigame: the controls of
// "[CP]/TestData/HudTestState.xml" (cast "HudTestState/FlashFiles", members of class HudTestControl)
// each load a movie, push values into it, call its functions and record its callbacks, and the state
// shows what it knows of every movie as text over a plain background. Its own settings (colours, the
// cursor) are the member "HudTestSettings" of the cast "HudTestState". The back action pops it; the
// direct-start tool starts it (tools/directstart).
class HudTestState : public GameState
{
public:
    static constexpr const char* STATE_NAME = "HudTestState";
    static constexpr const char* SETTINGS_CAST = "HudTestState";
    static constexpr const char* CONTROLS_CAST = "HudTestState/FlashFiles";
    static constexpr const char* CONTROLS_FILE = "[CP]/TestData/HudTestState.xml";
    static constexpr float FAR_PLANE = 10000.0f;

    // One line of the text overlay, in screen pixels.
    struct OverlayLine
    {
        String text;
        float x;
        float y;
        Color32 colour;
    };

    // The state's settings part.
    class Settings : public Object
    {
    public:
        explicit Settings(HudTestState& state) : Object(String("HudTestSettings")), m_state(state) {}
        const char* GetClassName() const override { return "HudTestSettings"; }
        void Serialize(Serializer& serializer) override;

    private:
        HudTestState& m_state;
    };

    HudTestState();
    ~HudTestState() override;

    String GetName() const override { return STATE_NAME; }
    void Initialize(GameStateParameters& parameters) override;
    void Load(GameStateParameters& /*parameters*/) override {}
    void OnLoaded(GameStateParameters& /*parameters*/) override {}
    void Shutdown() override;
    void Update(float dt, bool isTop) override;
    void PrepareRender() override {}
    void Render() override;

    // What Render writes over the background.
    std::vector<OverlayLine> BuildOverlay();

    const std::vector<HudTestControl*>& GetControls() const { return m_controls; }
    Settings& GetSettings() { return m_settings; }
    const Color& GetBackgroundColour() const { return m_background; }
    Color32 GetFontColour(std::int32_t shade) const { return m_fontColours[static_cast<std::size_t>(shade)]; }
    bool ShowsCursor() const { return m_showCursor; }
    std::int32_t GetPointerX() const { return m_pointerX; }
    std::int32_t GetPointerY() const { return m_pointerY; }

private:
    static void OnMemberAdded(void* receiver, Cast* cast, CastMember* member, std::int32_t index);
    static void OnMemberRemoving(void* receiver, Cast* cast, Object* object);
    void UpdateInput();
    void RecomputeFontColours();

    Settings m_settings;
    // The cast "HudTestState" that holds the settings part and, below it, the controls; none before
    // Initialize and after Shutdown.
    Cast* m_settingsCast = nullptr;
    std::int32_t m_pointerX = 0;
    std::int32_t m_pointerY = 0;
    Color m_background;
    Color m_font;
    // The font colour at 100 %, 85 % and 70 %.
    Color32 m_fontColours[3];
    std::int32_t m_cursorType = 0;
    bool m_showCursor = true;
    std::vector<HudTestControl*> m_controls;
};
