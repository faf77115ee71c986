/*
 * Answers the menu's questions about its surroundings from values a test sets, and keeps the
 * menu's requests for the test to read back. The fakes that log hold a reference to a CallLog
 * owned elsewhere and pass it on to the characters, request lists and renderers they create, so
 * entries from different fakes fall into one order and the log must outlive them all. Replaceable
 * functions decide when the stage and the camera files count as loaded. End events wait in the
 * camera until the flight's time is up or Arrive is called, and popup callbacks wait until Press.
 * FakeFlow connects its popup to a GameStateStack, so code that goes through the stack reaches the
 * fake.
 */
#pragma once

#include "app/gamestates/GameStateStack.h"
#include "audio/engine/SoundSampleData.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/math/Matrix4.h"
#include "ui/game/UiAssetLoader.h"
#include "ui/game/UiCamera.h"
#include "ui/game/UiCharacter.h"
#include "ui/game/UiGameFlow.h"
#include "ui/game/UiGameWorld.h"
#include "ui/game/UiMenuRenderer.h"
#include "ui/game/UiMiniGames.h"
#include "ui/game/UiScene.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Recording stand-ins for the game above the main menu: the world with its characters, the minigames,
// the asset loader, the camera, the renderer and the scene, and a game flow whose game-state stack has a
// message popup. Each fake writes what it was asked into one shared, thread-safe log ("stage switch
// MainStage StageMinigame").
namespace MainMenuFakes
{
class CallLog
{
public:
    void Add(const std::string& call)
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_calls.push_back(call);
    }
    // Returns a copy made under the lock, so the caller can walk through it while other threads go
    // on adding.
    std::vector<std::string> Calls() const
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        return m_calls;
    }
    // Matches whole entries, not parts: "stage render" is not found in a log that holds just
    // "stage render audience". Calls takes the lock itself, and std::mutex is not recursive, so
    // m_lock must not be held here.
    bool Contains(const std::string& call) const
    {
        const std::vector<std::string> calls = Calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    std::int32_t Count(const std::string& call) const
    {
        const std::vector<std::string> calls = Calls();
        return static_cast<std::int32_t>(std::count(calls.begin(), calls.end(), call));
    }
    void Clear()
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_calls.clear();
    }

private:
    // Mutable because the const readers have to lock it too.
    mutable std::mutex m_lock;
    std::vector<std::string> m_calls;
};

// A character two units wide and two high around its feet, so that neighbours overlap on screen.
class FakeCharacter final : public UiCharacter
{
public:
    FakeCharacter(CallLog& log, const String& id, const String& variation)
        : m_log(log), m_id(id.GetCString()), m_variation(variation.GetCString())
    {
    }
    String GetCharacterId() const override { return String(m_id.c_str()); }
    String GetVariationName() const override { return String(m_variation.c_str()); }
    // For the id "A", the file "f" and the folder "d" the entry reads "A graph f d".
    void LoadStateGraph(const String& file, const String& folder) override
    {
        m_log.Add(m_id + " graph " + file.GetCString() + " " + folder.GetCString());
    }
    // A state change is recorded and nothing else, so it does not alter what the character answers
    // later.
    void RequestStateChange(const String& state) override { m_log.Add(m_id + " state " + state.GetCString()); }
    void ForceStateChange(const String& transition) override { m_log.Add(m_id + " force " + transition.GetCString()); }
    // Seen through StageProjection, a character at the origin covers x 480 to 800 and y 360 to
    // 540. One standing a unit to the right covers x 640 to 960, so the two share the strip from
    // 640 to 800.
    AxisAlignedBox ComputeBoundingBox() override { return AxisAlignedBox(-1.0f, 1.0f, 0.0f, 2.0f, -0.5f, 0.5f); }
    void Update(float) override { m_log.Add(m_id + " update"); }
    void Draw() override { m_log.Add(m_id + " draw"); }

private:
    CallLog& m_log;
    std::string m_id;
    std::string m_variation;
};

class FakeWorld final : public UiGameWorld
{
public:
    explicit FakeWorld(CallLog& log) : m_log(log) {}
    // Starts no load: whether the stage counts as loaded is up to stageLoads alone, whichever
    // stage was asked for.
    void SwitchStage(const String& stage, const String& side) override
    {
        m_log.Add(std::string("stage switch ") + stage.GetCString() + " " + side.GetCString());
    }
    bool IsStageLoaded() const override { return stageLoads(); }
    void RenderStage(bool audience) override { m_log.Add(audience ? "stage render audience" : "stage render"); }
    // Just a looping sound gets the suffix, so an exact search for the plain entry does not match
    // a loop.
    void PlayAudienceSound(const String& label, bool loop) override
    {
        m_log.Add(std::string("audience sound ") + label.GetCString() + (loop ? " loop" : ""));
    }
    void StartCheering(float probability, float excitement) override
    {
        // A stream writes 0.5 as "0.5", where std::to_string would write "0.500000". A call with
        // 0.5 and 1 gives "audience cheer 0.5 1".
        std::ostringstream text;
        text << "audience cheer " << probability << " " << excitement;
        m_log.Add(text.str());
    }
    // Logs the request, then checks that the caller holds the build lock. The quotes keep an empty
    // variation visible in the entry, as ''.
    std::unique_ptr<UiCharacter> CreateCharacter(const String& id, const String& file, const String& variation) override
    {
        m_log.Add(std::string("create ") + id.GetCString() + " " + file.GetCString() + " '" + variation.GetCString() + "'");
        // Another thread can take the build lock only while the builder does not hold it.
        bool free = false;
        // The lock is recursive, so a try on the calling thread would succeed even while that
        // thread holds it; hence the helper thread. It unlocks what it locked, and the join makes
        // its result readable here.
        std::thread([&] {
            free = buildLock.try_lock();
            if (free)
                buildLock.unlock();
        }).join();
        // Written just when the rule is broken, so a test can check that the entry is absent.
        if (free)
            m_log.Add("built without the build lock");
        return std::make_unique<FakeCharacter>(m_log, id, variation);
    }
    std::recursive_mutex* GetCharacterBuildLock() override { return &buildLock; }

    // Asked again on each query. A test that replaces it can hold the stage back and let it finish
    // later.
    std::function<bool()> stageLoads = [] { return true; };
    std::recursive_mutex buildLock;

private:
    CallLog& m_log;
};

// Plain storage without a log: tests set and read the public fields directly. Side and team are
// indexes into the two lists, so they have to be 0 or 1.
class FakeMiniGames final : public UiMiniGames
{
public:
    // Hands out a copy, so changes to the returned list do not reach the stored one.
    std::vector<PlayerListEntry> GetPlayerList(std::int32_t side) const override { return lists[side]; }
    void AddToPlayerList(const PlayerListEntry& entry, std::int32_t team) override { lists[team].push_back(entry); }
    // Empties both sides but leaves difficulty, view and the results counter as they are.
    void ResetPlayers() override
    {
        lists[0].clear();
        lists[1].clear();
    }
    void ClearResults() override { ++resultsCleared; }
    std::int32_t GetDifficulty() const override { return difficulty; }
    void SetDifficulty(std::int32_t value) override { difficulty = value; }
    bool IsFirstPersonView() const override { return firstPerson; }
    void SetFirstPersonView(bool value) override { firstPerson = value; }

    std::vector<PlayerListEntry> lists[2];
    std::int32_t resultsCleared = 0;
    std::int32_t difficulty = NORMAL_DIFFICULTY;
    bool firstPerson = false;
};

class FakeRequestList final : public UiAssetRequestList
{
public:
    // Keeps a reference to the loader's function, not a copy. Replacing cameraFilesLoad therefore
    // also changes the answer of lists created earlier, and the loader must outlive its lists.
    FakeRequestList(CallLog& log, const std::function<bool()>& loads) : m_log(log), m_loads(loads) {}
    void AddModel(const String& path) override { m_log.Add(std::string("request ") + path.GetCString()); }
    bool IsLoaded() const override { return m_loads(); }
    void ProcessFinished() override { m_log.Add("requests finished"); }

private:
    CallLog& m_log;
    const std::function<bool()>& m_loads;
};

// Samples finish loading at once (as failed loads, which count as finished), or never.
class FakeAssetLoader final : public UiAssetLoader
{
public:
    explicit FakeAssetLoader(CallLog& log) : m_log(log) {}
    // With samplesFinish off, the caller gets a bare SoundSampleData on which no load was started
    // here.
    SoundSampleData* RequestSoundSample(const String& path) override
    {
        m_log.Add(std::string("sample ") + path.GetCString());
        // The engine finishes a sample whose file is missing at once, as failed.
        return samplesFinish ? UiAssetLoader::RequestSoundSample(path) : new SoundSampleData(path);
    }
    std::unique_ptr<UiAssetRequestList> CreateRequestList() override
    {
        return std::make_unique<FakeRequestList>(m_log, cameraFilesLoad);
    }

    std::function<bool()> cameraFilesLoad = [] { return true; };
    bool samplesFinish = true;

private:
    CallLog& m_log;
};

// Flights end when the test says so, or at once when jumped to their end.
class FakeCamera final : public UiCamera
{
public:
    // With steps of 1.5 seconds a flight ends on the third Update, at 4.5; after the second it
    // stands at 3.
    static constexpr float LENGTH = 4.0f;

    explicit FakeCamera(CallLog& log) : m_log(log) {}
    void SetName(const String& name) override { m_log.Add(std::string("camera name ") + name.GetCString()); }
    void SetControllerMode(std::int32_t mode) override { m_log.Add("camera mode " + std::to_string(mode)); }
    // The flag is left out, so publishing and unpublishing write the same entry.
    void SetPublished(bool) override { m_log.Add("camera published"); }
    // Restarts the clock so that the new flight takes its full length. End events already added
    // stay and run when this flight arrives.
    void PlayAnimation(const String& file, bool reversed) override
    {
        m_log.Add(std::string("camera play ") + file.GetCString() + (reversed ? " reversed" : ""));
        m_time = 0.0f;
    }
    float GetAnimationLength() const override { return LENGTH; }
    // Moves the clock without ending the flight: after a jump to LENGTH it takes an Update, even
    // one of 0 seconds, to run the events.
    void SetAnimationTime(float seconds) override { m_time = seconds; }
    // The clock is not reset on arrival, so an event added afterwards runs on the next Update
    // unless a new animation or an earlier time is set first.
    void Update(float dt) override
    {
        m_time += dt;
        if (m_time >= LENGTH)
            Arrive();
    }
    void AddEndEvent(const EndEvent& event) override { m_events.push_back(event); }
    Matrix4 GetWorldViewProjection() const override { return projection; }
    // The flight ends: its events run once.
    void Arrive()
    {
        // The events are moved out before they run. One that adds another through AddEndEvent does
        // not disturb this loop, and the added event waits for the next arrival.
        const std::vector<EndEvent> events = std::move(m_events);
        m_events.clear();
        for (const EndEvent& event : events)
            event();
    }

    Matrix4 projection = Matrix4::Identity;

private:
    CallLog& m_log;
    float m_time = 0.0f;
    std::vector<EndEvent> m_events;
};

class FakeRenderer final : public UiMenuRenderer
{
public:
    explicit FakeRenderer(CallLog& log) : m_log(log) {}
    void SetKeyLayout(std::int32_t component, std::int32_t bits, std::int32_t order) override
    {
        m_log.Add("key " + std::to_string(component) + " " + std::to_string(bits) + " " + std::to_string(order));
    }
    // Runs the draw callback before returning, so whatever it logs lies between the two marks.
    void RenderScene(const Draw& draw) override
    {
        m_log.Add("render begin");
        draw();
        m_log.Add("render end");
    }

private:
    CallLog& m_log;
};

class FakeScene final : public UiScene
{
public:
    explicit FakeScene(CallLog& log) : m_log(log) {}
    void SetLightingSetup(const String& name) override { m_log.Add(std::string("lighting ") + name.GetCString()); }
    void NotifyMaterials() override { m_log.Add("materials notified"); }
    std::unique_ptr<UiMenuRenderer> CreateMenuRenderer(UiCamera&) override
    {
        return std::make_unique<FakeRenderer>(m_log);
    }

private:
    CallLog& m_log;
};

// Keeps what it was set up with; a test presses its buttons.
class FakePopup final : public MessagePopup
{
public:
    void SetMissingController(bool) override {}
    void Setup(const Text& headline, const Text& text, std::int32_t buttonCount, const Text& firstButton,
               const Text& secondButton) override
    {
        // Converted to plain strings so that tests can compare them with literals. Each setup
        // replaces the one before.
        texts = {headline.ToAscii().GetCString(), text.ToAscii().GetCString(), firstButton.ToAscii().GetCString(),
                 secondButton.ToAscii().GetCString()};
        buttons = buttonCount;
    }
    void SetButtonCallbacks(const PopupButtonCallback& first, const PopupButtonCallback& second) override
    {
        m_first = first;
        m_second = second;
    }
    // Button 0 or 1.
    void Press(std::int32_t button) const
    {
        // Works on a copy, so a callback that sets new button callbacks does not replace the one
        // that is running. SetButtonCallbacks has to come first, and any number other than 0
        // presses the second button.
        const PopupButtonCallback callback = button == 0 ? m_first : m_second;
        callback();
    }
    void SetHotspotEnabled(std::int32_t, bool) override {}
    // Counts up and is never reset here, so a test can tell how many times the popup claimed the
    // navigation.
    void MakeHotspotsCurrent() override { ++madeCurrent; }
    void SetVisible(bool visible) override { m_visible = visible; }
    bool IsVisible() const override { return m_visible; }

    std::int32_t madeCurrent = 0;
    // Headline, text and the two button texts.
    std::vector<std::string> texts;
    std::int32_t buttons = 0;

private:
    bool m_visible = false;
    PopupButtonCallback m_first;
    PopupButtonCallback m_second;
};

class FakeFlow final : public UiGameFlow
{
public:
    // The stack is given a pointer to the popup. The popup is declared before the stack, so it is
    // destroyed after it.
    FakeFlow() { stack.SetPopup(&popup); }
    GameStateStack* GetGameStateStack() override { return &stack; }

    FakePopup popup;
    GameStateStack stack;
};

// Every draw gives the same index.
class FixedRandom final : public RandomGenerator
{
public:
    explicit FixedRandom(std::int32_t index) : m_index(index) {}
    void SetSeed(std::uint32_t) override {}
    float GetFloat() override { return 0.0f; }
    float GetFloatSigned() override { return 0.0f; }
    // Gives the lower bound, whatever the upper one is.
    std::int32_t GetInt(std::int32_t min, std::int32_t) override { return min; }
    // Ignores the size it is given, so the test has to choose an index that fits the caller's
    // list.
    std::int32_t GetIndex(std::int32_t) override { return m_index; }
    void SetIndex(std::int32_t index) { m_index = index; }

private:
    std::int32_t m_index;
};

// The camera of the stage tests: screen coordinates x = (0.25 wx + 1) 640, y = (1.5 - 0.25 wy) 360.
inline Matrix4 StageProjection()
{
    // The last row keeps w at 1, so depth does not change the size on screen. The world origin
    // lands at (640, 540) and the point (2, 2, 0) at (960, 360).
    return Matrix4(0.25f, 0.0f, 0.0f, 0.0f, 0.0f, 0.25f, 0.0f, -0.5f, 0.0f, 0.0f, 0.1f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
}
} // namespace MainMenuFakes
