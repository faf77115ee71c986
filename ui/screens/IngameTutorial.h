#pragma once

#include "foundation/core/AsyncCaller.h"
#include "ui/base/UiBase.h"
#include "ui/screens/TutorialPages.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

// The small tutorial panel of a minigame, "[PFP]/Gui/hud/HudTutorial.swf" ("HudTutorial_move.swf" for
// the motion controller), which shows one page of one or two hints (icon and text) from the tutorial
// table (TutorialPages) by page id, or two pages taking turns every SWITCH_TIME seconds. The minigame
// manager owns one: it loads it in the background when a minigame starts, hides it once it is loaded
// (which makes it ready), shows pages by id and calls UpdateTimer every frame. The panel sets its movie
// directly (Update does nothing) and ignores every message of its movie. Each page asked for is noted in
// the run's transcript ("tutorial show 310", "tutorial show 310 311").
//
//   IngameTutorial tutorial;
//   tutorial.LoadAsync();
//   ... once tutorial.GetState() == IngameTutorial::LOADED: tutorial.Hide();
//   tutorial.ShowAlternating(310, 311, true);
//   tutorial.UpdateTimer(dt);   // every frame
//
// The loader's thread writes the movie and the pages and then publishes LOADED (release); the owner's
// thread reads them only after it has seen LOADED (acquire). Everything else runs on the owner's thread.
class IngameTutorial : public UiBase
{
public:
    static constexpr const char* MOVIE_PATH = "[PFP]/Gui/hud/HudTutorial.swf";
    static constexpr const char* MOVE_MOVIE_PATH = "[PFP]/Gui/hud/HudTutorial_move.swf";
    static constexpr const char* LOADER_NAME = "IngameTutorial Async Caller";
    static constexpr float SWITCH_TIME = 2.0f;
    static constexpr std::int32_t ON_TOP_DRAW_ORDER = 1000;
    static constexpr std::int32_t BELOW_DRAW_ORDER = -1000;

    enum State : std::int32_t
    {
        NOT_LOADED = 0,
        LOADING = 1,
        LOADED = 2,
        // Hidden or showing a page.
        READY = 3,
    };

    IngameTutorial();
    // Waits for a load that still runs.
    ~IngameTutorial() override;

    // LOADING, and the movie and the table load on the loader's thread; then LOADED. Does nothing while
    // a load runs.
    void LoadAsync();
    // Hides the panel (drawn below everything) and stops the pages taking turns; READY.
    virtual void Hide();
    // Hides the panel and stops the pages taking turns, in whatever state it is: the state stays.
    void HidePages();
    // Unloads the movie and forgets the pages; NOT_LOADED.
    virtual void Unload();

    // The first page for the current input platform with the id: its hints written to the movie, which
    // is shown on top or below everything; without such a page the panel is hidden and stops taking
    // turns.
    void ShowPage(std::int32_t id);
    // One page.
    void ShowTutorial(std::int32_t id, bool onTop);
    // Two pages taking turns, the first one now.
    void ShowAlternating(std::int32_t firstId, std::int32_t secondId, bool onTop);
    // In READY: while two pages take turns, switches to the other one each time SWITCH_TIME has passed.
    void UpdateTimer(float dt);

    State GetState() const { return m_state.load(std::memory_order_acquire); }
    // Read them once the state has reached LOADED.
    const std::vector<TutorialPage>& GetPages() const { return m_pages; }
    bool IsAlternating() const { return m_alternating; }

    // The panel calls "UpdateHudElement" itself.
    void Update() override {}
    // The panel's movie sends nothing the panel answers.
    void OnFlashCallback(const String&) override {}

private:
    // The loading job (on the loader's thread).
    void Load(void*);

    std::vector<TutorialPage> m_pages;
    std::atomic<State> m_state = NOT_LOADED;
    bool m_onTop = false;
    bool m_alternating = false;
    std::array<std::int32_t, 2> m_pageIds{};
    std::int32_t m_currentSlot = 0;
    float m_timer = 0.0f;
    // The movie path, taken when the load starts.
    String m_moviePath;
    // Last: destroyed first, so a running load ends before the pages go.
    AsyncCaller m_loader;
};
