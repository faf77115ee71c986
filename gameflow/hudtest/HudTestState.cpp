/*
 * Runs a developer screen that plays HUD movies over a plain background and prints what it knows
 * of them as text. Loading the controls cast raises member events, and their handlers keep a list
 * of raw control pointers which the per-frame update, the overlay and shutdown all work on. Each
 * update advances the controls first and then, when the state is on top, turns pointer or menu
 * input into one cursor position that is also injected into the movies. Rendering rebuilds the
 * text lines from the controls every time. The settings part writes straight into the state's
 * colours and cursor fields, and the cursor type stack has to stay in step with the show flag from
 * initialization to shutdown.
 */
#include "gameflow/hudtest/HudTestState.h"

#include "app/gamestates/GameStateStack.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastEvents.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/CastMember.h"
#include "data/serialization/Factory.h"
#include "data/serialization/HintPassing.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/SerializerHintCombobox.h"
#include "foundation/math/Vector2i.h"
#include "gameflow/devstates/TestDataState.h"
#include "gameflow/hudtest/HudTestControl.h"
#include "input/InputController.h"
#include "input/mappers/GameInputIds.h"
#include "platform/swf/SwfTypes.h"
#include "render/cameras/Camera.h"
#include "render/cameras/OrthogonalCamera.h"
#include "render/device/RenderBuffer.h"
#include "render/device/RenderDevice.h"
#include "render/device/RenderState.h"
#include "render/immediate/DebugFont.h"
#include "ui/base/HotspotManager.h"
#include "ui/cursor/FlashCursor.h"
#include "ui/flash/FlashFile.h"

#include <algorithm>
#include <array>

FACTORY_REGISTER(GameState, HudTestState);

namespace
{
constexpr std::uint32_t kHudTestClearAll = 7;
constexpr std::uint32_t kHudTestBlendSourceAlpha = 5;
constexpr std::uint32_t kHudTestBlendInverseSourceAlpha = 6;
constexpr float kHudTestLineHeight = 14.0f;
constexpr float kHudTestControlGap = 5.0f;
// Shade 0 is for a control's title, 1 for its movie's state and 2 for the movie's properties. The
// count must match the size of m_fontColours, because RecomputeFontColours writes one entry per
// factor.
constexpr std::array<float, 3> kHudTestShades = {1.0f, 0.85f, 0.7f};
// The order matters: UpdateInput passes the position in this array to FindHotspot as the
// direction, so up is 0, down 1, left 2 and right 3.
constexpr std::array<std::uint32_t, 4> kHudTestDirections = {GameInputIds::MENU_UP, GameInputIds::MENU_DOWN,
                                                             GameInputIds::MENU_LEFT, GameInputIds::MENU_RIGHT};

float HudTestInput(std::uint32_t id)
{
    return InputController::GetInstance()->GetValue(id, -1, 0);
}
} // namespace

// Serves reading and editing alike, so the values may change under each call, and what depends on
// them is rebuilt without checking for a change.
void HudTestState::Settings::Serialize(Serializer& serializer)
{
    serializer.Serialize("Background Color", m_state.m_background);
    serializer.Serialize("Font Color", m_state.m_font);
    m_state.RecomputeFontColours();
    // The pop has to use the flag as it was before serialization and the push below the flag as it
    // is afterwards. Switching the cursor off thus pops one entry and pushes none, switching it on
    // only pushes, and changing the type replaces the entry.
    if (m_state.m_showCursor)
        FlashCursor::PopCursorType();
    serializer.Serialize("Show Cursor", m_state.m_showCursor);
    SerializerHintCombobox cursors;
    cursors.AddEntry("Default Hand", 0);
    cursors.AddEntry("Player 1 Hand", 1);
    cursors.AddEntry("Player 2 Hand", 2);
    cursors.AddEntry("Crosshair", 3);
    // The hint has to come before the value it describes, so that the cursor type is edited as a
    // choice of these four names.
    PassHint(serializer, cursors, 0);
    serializer.Serialize("Cursor Type", m_state.m_cursorType);
    if (m_state.m_showCursor)
        FlashCursor::PushCursorType(m_state.m_cursorType);
}

// The settings part is built before the state's other members, so its constructor may only store
// the reference it gets.
HudTestState::HudTestState()
    : m_settings(*this), m_background(32.0f / 255.0f, 64.0f / 255.0f, 128.0f / 255.0f, 1.0f), m_font(1.0f, 1.0f, 1.0f, 1.0f)
{
    RecomputeFontColours();
}

HudTestState::~HudTestState() = default;

// The factor scales alpha along with the colour channels, so the darker shades are also more
// transparent: a white opaque font gives 0.7 in all four channels for shade 2.
void HudTestState::RecomputeFontColours()
{
    for (std::size_t shade = 0; shade < kHudTestShades.size(); ++shade)
    {
        const float factor = kHudTestShades[shade];
        m_fontColours[shade] = Color32(Vector4(m_font.r * factor, m_font.g * factor, m_font.b * factor, m_font.a * factor));
    }
}

void HudTestState::Initialize(GameStateParameters& /*parameters*/)
{
    GetCamera()->SetFar(FAR_PLANE);
    CastManager& casts = *CastManager::GetInstance();
    m_settingsCast = casts.GetOrCreateCast(SETTINGS_CAST, 1);
    // The member object is embedded in this state, which is why Shutdown takes the cast away
    // before the state can be destroyed.
    m_settingsCast->CreateMember(&m_settings, 1);
    Cast* controls = casts.GetOrCreateCast(CONTROLS_CAST, 1);
    controls->SetFileName(CONTROLS_FILE);
    controls->SetMemberType(HudTestControl::kClassName);
    // Both handlers must be attached before LoadCast below, as the members read from the file
    // reach m_controls only through MemberAdded.
    controls->GetEvents()->MemberAdded.Add(this, &HudTestState::OnMemberAdded);
    controls->GetEvents()->MemberRemoving.Add(this, &HudTestState::OnMemberRemoving);
    casts.LoadCast(CONTROLS_CAST);
    FlashFile::SetClearColour(Color32(0, 0, 0, 0));
    // With the cursor hidden the state keeps no entry of its own on the cursor stack; Shutdown
    // pushes one back under the same condition.
    if (!m_showCursor)
        FlashCursor::PopCursorType();
}

void HudTestState::Shutdown()
{
    // Drops only the pointers; the state does not own the controls.
    m_controls.clear();
    // The developer may remove the cast in the editor view while the state runs, which frees it: the
    // held cast is removed only while the manager still holds it under its name.
    CastManager& casts = *CastManager::GetInstance();
    if (m_settingsCast != nullptr && casts.FindCast(String(SETTINGS_CAST)) == m_settingsCast)
        casts.RemoveCast(m_settingsCast);
    m_settingsCast = nullptr;
    if (!m_showCursor)
        FlashCursor::PushCursorType(FlashCursor::DEFAULT);
}

void HudTestState::OnMemberAdded(void* receiver, Cast* /*cast*/, CastMember* member, std::int32_t /*index*/)
{
    // Members of another class are ignored. The order of arrival is the order of the controls in
    // the overlay.
    if (auto* control = dynamic_cast<HudTestControl*>(member->GetObject()))
        static_cast<HudTestState*>(receiver)->m_controls.push_back(control);
}

void HudTestState::OnMemberRemoving(void* receiver, Cast* /*cast*/, Object* object)
{
    std::vector<HudTestControl*>& controls = static_cast<HudTestState*>(receiver)->m_controls;
    // The comparison is by address, so an object that was not listed changes nothing. Without this
    // step Update and BuildOverlay would follow a dangling pointer.
    std::erase(controls, object);
}

void HudTestState::Update(float dt, bool isTop)
{
    GameState::Update(dt, isTop);
    for (HudTestControl* control : m_controls)
        control->Update(dt);
    // A state on top of this one takes the input away, but the controls' clocks and movies still
    // advance.
    if (isTop)
        UpdateInput();
}

void HudTestState::UpdateInput()
{
    // The pop is only queued, so the rest of this function still runs in this frame.
    if (HudTestInput(GameInputIds::ALIAS_BACK) != 0.0f)
        GetStack()->QueuePop(this);
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    // The deltas are cut to whole numbers, so a movement of 0.6 counts as none and leaves the menu
    // directions in charge. A real movement takes the absolute position and clears the selection,
    // so the next direction press starts again from the pointer.
    if (static_cast<std::int32_t>(HudTestInput(GameInputIds::POINTER_DELTA_X)) != 0 ||
        static_cast<std::int32_t>(HudTestInput(GameInputIds::POINTER_DELTA_Y)) != 0)
    {
        m_pointerX = static_cast<std::int32_t>(HudTestInput(GameInputIds::POINTER_X));
        m_pointerY = static_cast<std::int32_t>(HudTestInput(GameInputIds::POINTER_Y));
        hotspots.SetSelectedIndex(HotspotManager::NO_SELECTION);
    }
    else if (hotspots.GetEnabledHotspotCount() > 0)
    {
        // The first match wins: with up and left held together, up is used.
        const auto pressed = std::find_if(kHudTestDirections.begin(), kHudTestDirections.end(),
                                          [](std::uint32_t id) { return HudTestInput(id) != 0.0f; });
        if (pressed != kHudTestDirections.end())
        {
            Hotspot selected;
            if (hotspots.GetSelectedIndex() == HotspotManager::NO_SELECTION)
            {
                // The first press only picks the hotspot nearest to where the pointer stands.
                hotspots.SetSelectedIndex(hotspots.FindNearestHotspot(Vector2i(m_pointerX, m_pointerY)));
                selected = hotspots.GetHotspot(true);
            }
            else
            {
                selected = hotspots.FindHotspot(static_cast<std::int32_t>(pressed - kHudTestDirections.begin()), true);
            }
            m_pointerX = selected.x;
            m_pointerY = selected.y;
        }
    }
    // Runs on every update on top, moved or not, so a click lands at the last position, including
    // one set by a menu direction.
    FlashCursor::SetPosition(m_pointerX, m_pointerY);
    FlashFile::InjectMouseInput(HudTestInput(GameInputIds::POINTER_CLICK) != 0.0f,
                                HudTestInput(GameInputIds::POINTER_CLICK_END) != 0.0f, static_cast<float>(m_pointerX),
                                static_cast<float>(m_pointerY));
}

// Not a pure query: it also empties callback lists that have run out, so calling it changes the
// controls.
std::vector<HudTestState::OverlayLine> HudTestState::BuildOverlay()
{
    std::vector<OverlayLine> lines;
    float y = 10.0f;
    // Captures y by reference, so each line moves the next one down by 14. A control with only its
    // title at y 10 puts the next title at 29, with the gap of 5 included.
    const auto add = [&](const String& text, float x, Color32 colour) {
        lines.push_back({text, x, y, colour});
        y += kHudTestLineHeight;
    };
    for (HudTestControl* control : m_controls)
    {
        add(String::Format("%s (%s)", control->GetName().GetCString(), control->GetFlashFile().GetCString()), 10.0f,
            m_fontColours[0]);
        // A control whose Flash file could not be read has a wrapper without a movie: its lines would read
        // the size and position of nothing.
        if (HudTestUiWrapper* wrapper = control->GetMovie(); wrapper != nullptr && wrapper->GetMovie() != nullptr)
        {
            FlashFile* movie = wrapper->GetMovie();
            add(String::Format("%s, %s", wrapper->IsVisible() ? "Visible" : "Hidden", movie->IsPaused() ? "Paused" : "Running"),
                20.0f, m_fontColours[1]);
            add(String::Format("W: %d, H: %d, X: %d, Y: %d, Z: %d", static_cast<int>(movie->GetWidth()),
                               static_cast<int>(movie->GetHeight()), static_cast<int>(movie->GetX()),
                               static_cast<int>(movie->GetY()), movie->GetDrawOrder()),
                20.0f, m_fontColours[1]);
            SwfMovieProperties properties{};
            if (FlashFile::GetMovieProperties(movie, properties))
            {
                add(String::Format("Width: %d, Height %d", static_cast<int>(properties.width),
                                   static_cast<int>(properties.height)),
                    30.0f, m_fontColours[2]);
                add(String::Format("%d Frames (%f seconds)", static_cast<int>(properties.frameCount),
                                   static_cast<double>(properties.lengthSeconds)),
                    30.0f, m_fontColours[2]);
            }
        }
        bool anyRecent = false;
        for (const HudTestControl::FiredCallback& fired : control->GetFiredCallbacks())
        {
            const double age = control->GetClock() - fired.time;
            if (age > HudTestControl::CALLBACK_LIFETIME)
                continue;
            anyRecent = true;
            // Full opacity until the last second, then a linear fade: at age 4.75 the factor is
            // 0.25 and the alpha 63.
            const double fade = std::min(HudTestControl::CALLBACK_LIFETIME - age, 1.0);
            add(String::Format("CB: '%s', %f seconds ago.", fired.name.GetCString(), age), 20.0f,
                Color32(255, 255, 255, static_cast<std::uint8_t>(255.0 * fade)));
        }
        // Expired entries are skipped one by one above but dropped only together, once none is
        // recent.
        if (!anyRecent)
            control->GetFiredCallbacks().clear();
        y += kHudTestControlGap;
    }
    return lines;
}

void HudTestState::Render()
{
    const ScopedTestFrame frame(GetOrthogonalCamera());
    frame.GetDevice().Clear(kHudTestClearAll, Color32(m_background.ToVector4()).GetPacked(), 1.0f, 0);
    // The fading callback lines carry their fade in the alpha channel, so they need source-alpha
    // blending while the text is drawn.
    const RenderState blending = RenderState::PushAlphaBlendEnable(1);
    const RenderState sourceBlend = RenderState::PushSrcBlend(kHudTestBlendSourceAlpha);
    const RenderState destinationBlend = RenderState::PushDestBlend(kHudTestBlendInverseSourceAlpha);
    const RenderState alphaTest = RenderState::PushAlphaTestEnable(0);
    for (const OverlayLine& line : BuildOverlay())
        DrawDebugText(line.text.GetCString(), line.x, line.y, line.colour, 1.0f);
}
