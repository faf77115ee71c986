#pragma once

#include "platform/input/InputScript.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Window;

// Plays an input script (InputScript.h) through the input stand-ins: keys through the DirectInput
// keyboard of the game window, pad buttons through XInput, the mouse as the window's mouse messages,
// callbacks through whoever fires a Flash movie's callback (the program's Flash layer), quit as the
// window's close message. Game actions and raw motion go to whoever answers game actions directly
// (the action holder): at every frame start it is told each value held in that frame. Without an
// action holder they do nothing. With a pointer mover, pointer moves go to it instead of the window. The run tells it when each frame starts (before the frame reads its input)
// and every transcript event; it reports every action it takes, "script line N: ACTION" (and
// ": no such movie" for a callback nobody fired), to the report function.
//
//   InputScriptPlayer player(script);
//   player.SetReport([](std::string_view text) { Transcript::Record("%.*s", ...); });
//   SetFrameStartHook([&](std::int64_t frame) { player.OnFrameStart(frame); });
class InputScriptPlayer
{
public:
    // Fires the named callback of the newest loaded movie of that name; false when there is none.
    using CallbackFirer = std::function<bool(const std::string& movie, const std::string& name)>;
    using Report = std::function<void(std::string_view text)>;
    // The game action reads the value on the controller in the coming frame.
    using ActionHolder = std::function<void(std::uint32_t action, std::uint32_t controller, float value)>;
    using PointerMover = std::function<void(std::int32_t x, std::int32_t y)>;

    explicit InputScriptPlayer(InputScript script);

    void SetCallbackFirer(CallbackFirer firer) { m_fireCallback = std::move(firer); }
    void SetReport(Report report) { m_report = std::move(report); }
    void SetActionHolder(ActionHolder holder) { m_holdAction = std::move(holder); }
    void SetPointerMover(PointerMover mover) { m_movePointer = std::move(mover); }

    // Takes the frame's actions, on the window the game draws into.
    void OnFrameStart(std::int64_t frame);
    // Schedules the actions that wait for the event.
    void OnEvent(std::int64_t frame, std::string_view event);

    // Whether an entry is still to run: an "at" entry of a later frame, an "on ... once" entry whose
    // event has not come, or an event's action not yet taken ("on ... every" entries never count).
    bool HasPendingEntries() const;
    // The entries whose action has been taken at least once.
    std::size_t GetPlayedEntryCount() const;
    // The first entry (in the order of the lines) that still waits for its event: an "on" entry without
    // "every" whose event has not come. An entry that quits the game is the script's way out, not a
    // wait, and is never named. Null when no entry waits.
    const InputScriptEntry* FindWaitingEntry() const;
    // Whether a quit action has been taken.
    bool HasQuit() const { return m_quit; }

private:
    struct Scheduled
    {
        std::int64_t frame;
        std::size_t entry;
    };

    void Take(const InputScriptEntry& entry, Window* window);
    void Apply(const InputScriptAction& action, Window* window);
    void SendMouse(Window* window, std::uint32_t message);
    // Tells the action holder the values held in this frame and counts their frames down.
    void HoldActions();

    // A game action (or motion) taken and the frames it is still held, this one included.
    struct Held
    {
        InputScriptAction action;
        std::int64_t frames;
    };

    InputScript m_script;
    std::vector<bool> m_spent; // per entry: an "on ... once" entry that has been triggered
    std::vector<bool> m_played; // per entry: its action has been taken
    std::vector<Scheduled> m_scheduled;
    // The releases of "press" actions, with their frames.
    std::vector<std::pair<std::int64_t, InputScriptAction>> m_releases;
    std::int64_t m_frame = 0;
    bool m_quit = false;
    std::uint16_t m_padButtons[4] = {};
    std::uint32_t m_mouseButtons = 0;
    std::int32_t m_pointerX = 0;
    std::int32_t m_pointerY = 0;
    CallbackFirer m_fireCallback;
    Report m_report;
    ActionHolder m_holdAction;
    PointerMover m_movePointer;
    std::vector<Held> m_held;
};
