#pragma once

#include "app/gamestates/GameState.h"
#include "app/gamestates/LoadingIndicator.h"
#include "app/gamestates/MessagePopup.h"
#include "app/gamestates/PopupUi.h"
#include "input/InputMapper.h"
#include "render/cameras/GameStateCameras.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// What happened, in order, across the fake states and services of a test.
class Journal
{
public:
    static Journal& Get();

    void Add(const std::string& entry);
    std::vector<std::string> Entries() const;
    // The entries that start with the prefix.
    std::vector<std::string> EntriesStartingWith(const std::string& prefix) const;
    void Clear();

private:
    mutable std::mutex m_lock;
    std::vector<std::string> m_entries;
};

// A state that writes each call into the journal as "<name>.<call>", with the is-top argument of
// Update and the names of the states given to OnCovered and OnUncovered. Subclasses only name
// themselves; each is registered with the game-state factory under its class name.
class RecordingState : public GameState
{
public:
    void Initialize(GameStateParameters& parameters) override;
    void Load(GameStateParameters& parameters) override;
    void OnLoaded(GameStateParameters& parameters) override;
    void Shutdown() override;
    void Update(float dt, bool isTop) override;
    void PrepareRender() override;
    void Render() override;
    void OnCovered(GameState* newTop) override;
    void OnUncovered(GameState* poppedState) override;
    void OnControllerAbort() override;

    // The thread Load ran on.
    std::thread::id GetLoadThread() const { return m_loadThread; }

private:
    void Record(const std::string& call) const;

    std::thread::id m_loadThread;
};

class MenuState final : public RecordingState
{
public:
    String GetName() const override { return "MenuState"; }
};

class PlayState final : public RecordingState
{
public:
    String GetName() const override { return "PlayState"; }
};

// The application's first state, which the game's flow gives the program: the application's tests start
// into this one.
class StartupState final : public RecordingState
{
public:
    String GetName() const override { return "StartupState"; }
};

class PauseState final : public RecordingState
{
public:
    String GetName() const override { return "PauseState"; }
};

// Cameras that are names: the scene camera of "MenuState" is "MenuState:DefaultCamera", screen
// cameras are "screen". The current view is recorded in the journal as "view <scene>|<screen>".
class RecordingCameras final : public GameStateCameras
{
public:
    Camera* CreateSceneCamera(const String& name) override;
    OrthogonalCamera* CreateScreenCamera() override;
    void DestroyCameras(Camera* sceneCamera, OrthogonalCamera* screenCamera) override;
    void UpdateCameras(Camera* sceneCamera, OrthogonalCamera* screenCamera, float dt) override;
    void SetCurrentView(Camera* sceneCamera, OrthogonalCamera* screenCamera) override;

    std::size_t GetLiveCount() const { return m_cameras.size(); }
    // A screen camera that no state owns, such as the application's.
    OrthogonalCamera* MakeScreenCamera(const std::string& name);

private:
    // A fake camera is the address of its name; nothing ever reads through it.
    template <typename CameraType>
    CameraType* Make(const std::string& name);
    // "" for null.
    std::string NameOf(const void* camera) const;

    std::map<const void*, std::unique_ptr<std::string>> m_cameras;
};

class RecordingLoadingIndicator final : public LoadingIndicator
{
public:
    void StartShowing(float fadeSpeed) override;
    void AddLoad(float fadeSpeed) override;
    void RemoveLoad(float fadeSpeed) override;
    void StartHiding(float fadeSpeed) override;

    std::int32_t GetLoadCount() const { return m_loadCount; }

private:
    std::int32_t m_loadCount = 0;
};

class RecordingPopup final : public MessagePopup
{
public:
    void SetMissingController(bool missing) override { m_missingController = missing; }
    void Setup(const Text& headline, const Text& text, std::int32_t count, const Text& firstText,
               const Text& secondText) override;
    void SetButtonCallbacks(const PopupButtonCallback& first, const PopupButtonCallback& second) override;
    void SetHotspotEnabled(std::int32_t button, bool enabled) override;
    void MakeHotspotsCurrent() override { ++m_hotspotActivations; }
    void SetVisible(bool visible) override { m_visible = visible; }
    bool IsVisible() const override { return m_visible; }

    std::string GetText() const;
    std::int32_t GetButtonCount() const { return m_buttonCount; }
    std::string GetFirstButtonText() const;
    bool IsMissingController() const { return m_missingController; }
    bool IsHotspotEnabled(std::int32_t button) const { return m_hotspots[button]; }
    void PressFirstButton() const;

private:
    bool m_visible = false;
    bool m_missingController = false;
    Text m_headline;
    Text m_text;
    std::int32_t m_buttonCount = 0;
    Text m_firstButtonText;
    PopupButtonCallback m_firstCallback;
    bool m_hotspots[2] = {false, false};
    std::int32_t m_hotspotActivations = 0;
};

class RecordingPopupUi final : public PopupUi
{
public:
    void PushCursorType(std::int32_t type) override { m_cursorTypes.push_back(type); }
    void PopCursorType() override;
    std::int32_t GetCursorType() const override;
    void SetCursorPosition(std::int32_t x, std::int32_t y) override;
    bool IsRenderingEnabled() const override { return m_renderingEnabled; }
    void SetRenderingEnabled(bool enabled) override { m_renderingEnabled = enabled; }
    void InjectMouseInput(bool firstButton, bool secondButton, std::int32_t x, std::int32_t y) override;
    void PushHotspotState() override { ++m_hotspotStateDepth; }
    void PopHotspotState() override { --m_hotspotStateDepth; }
    std::int32_t GetEnabledHotspotCount() const override { return m_enabledHotspots; }
    void FindHotspot(std::int32_t direction, std::int32_t& x, std::int32_t& y) override;

    std::size_t GetCursorTypeDepth() const { return m_cursorTypes.size(); }
    std::int32_t GetHotspotStateDepth() const { return m_hotspotStateDepth; }
    void SetEnabledHotspots(std::int32_t count) { m_enabledHotspots = count; }
    // Where FindHotspot finds a hotspot, by direction.
    std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> hotspots;

private:
    std::vector<std::int32_t> m_cursorTypes;
    bool m_renderingEnabled = false;
    std::int32_t m_hotspotStateDepth = 0;
    std::int32_t m_enabledHotspots = 0;
};

// A mapper that answers the action ids a test sets and claims no other.
class ScriptedMapper final : public InputMapper
{
public:
    float GetValue(std::uint32_t id, std::int32_t player, std::int32_t flags) override;

    std::map<std::uint32_t, float> values;
};
