#include "platform/input/InputScriptPlayer.h"

#include "platform/input/DirectInput.h"
#include "platform/input/XInput.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"

#include <algorithm>
#include <string>

namespace
{
constexpr std::uint32_t kButtonMasks[] = {MK_LBUTTON, MK_RBUTTON, MK_MBUTTON};
constexpr std::uint32_t kDownMessages[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
constexpr std::uint32_t kUpMessages[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
} // namespace

// The two flag vectors are sized from m_script, as the parameter has been moved from by then. That
// requires m_script to be declared before them in the class.
InputScriptPlayer::InputScriptPlayer(InputScript script)
    : m_script(std::move(script)), m_spent(m_script.entries.size(), false), m_played(m_script.entries.size(), false)
{
}

void InputScriptPlayer::OnFrameStart(std::int64_t frame)
{
    // Set before anything is taken, because Take counts the release of a press from it.
    m_frame = frame;
    Window* window = GetCurrentWindow();
    // Presses end first, so that a key pressed again in this frame goes down again.
    for (auto release = m_releases.begin(); release != m_releases.end();)
    {
        if (release->first > frame)
        {
            ++release;
            continue;
        }
        Apply(release->second, window);
        release = m_releases.erase(release);
    }
    for (const InputScriptEntry& entry : m_script.entries)
        if (entry.trigger == InputScriptTrigger::Frame && entry.frame == frame)
            Take(entry, window);
    // In the order the events came in; an action may record events that schedule further ones.
    std::vector<Scheduled> due;
    // The partition is stable, so due and later items both keep their order. The due ones are
    // moved out before the first Take because OnEvent may append to m_scheduled meanwhile, which
    // could invalidate a loop over it.
    const auto firstLater = std::stable_partition(m_scheduled.begin(), m_scheduled.end(),
                                                  [frame](const Scheduled& item) { return item.frame <= frame; });
    due.assign(m_scheduled.begin(), firstLater);
    m_scheduled.erase(m_scheduled.begin(), firstLater);
    for (const Scheduled& item : due)
        Take(m_script.entries[item.entry], window);
    // Comes last, so that an action taken in this frame is already answered in it.
    HoldActions();
}

void InputScriptPlayer::HoldActions()
{
    for (Held& held : m_held)
    {
        if (!m_holdAction)
            break;
        const InputScriptAction& action = held.action;
        m_holdAction(action.code, action.device, action.value);
        if (action.kind == InputScriptActionKind::Motion)
            m_holdAction(action.code + 1, action.device, action.valueY);
    }
    // Counts down even without a receiver, so that holds still run out. 'for 3' taken in frame 10
    // is answered in frames 10, 11 and 12 and then removed.
    for (Held& held : m_held)
        --held.frames;
    std::erase_if(m_held, [](const Held& held) { return held.frames <= 0; });
}

void InputScriptPlayer::OnEvent(std::int64_t frame, std::string_view event)
{
    // The once-entries of one event text take its occurrences in turn: one entry per text and event.
    std::vector<const std::string*> taken;
    for (std::size_t index = 0; index < m_script.entries.size(); ++index)
    {
        const InputScriptEntry& entry = m_script.entries[index];
        if (entry.trigger != InputScriptTrigger::Event || m_spent[index] || !InputScriptEventMatches(event, entry.event))
            continue;
        if (!entry.every)
        {
            // With two once-entries for the same text, the first occurrence spends the first entry
            // and skips the second, which the next occurrence takes. Entries with different texts
            // that match the same event are all queued.
            if (std::any_of(taken.begin(), taken.end(), [&entry](const std::string* text) { return *text == entry.event; }))
                continue;
            taken.push_back(&entry.event);
            m_spent[index] = true;
        }
        m_scheduled.push_back(Scheduled{frame + entry.after, index});
    }
}

std::size_t InputScriptPlayer::GetPlayedEntryCount() const
{
    // An entry counts once however often it was played.
    return static_cast<std::size_t>(std::count(m_played.begin(), m_played.end(), true));
}

// Returns the first once-entry in script order whose event has not come, leaving out those that
// quit, or null. The pointer refers into m_script.
const InputScriptEntry* InputScriptPlayer::FindWaitingEntry() const
{
    for (std::size_t index = 0; index < m_script.entries.size(); ++index)
    {
        const InputScriptEntry& entry = m_script.entries[index];
        if (entry.trigger == InputScriptTrigger::Event && !entry.every && !m_spent[index] &&
            entry.action.kind != InputScriptActionKind::Quit)
            return &entry;
    }
    return nullptr;
}

bool InputScriptPlayer::HasPendingEntries() const
{
    if (!m_scheduled.empty() || !m_releases.empty() || !m_held.empty())
        return true;
    for (std::size_t index = 0; index < m_script.entries.size(); ++index)
    {
        const InputScriptEntry& entry = m_script.entries[index];
        // Entries with 'every' are left out, since they never become spent and would keep the
        // script pending for good.
        if (entry.trigger == InputScriptTrigger::Frame ? entry.frame > m_frame : !entry.every && !m_spent[index])
            return true;
    }
    return false;
}

void InputScriptPlayer::Take(const InputScriptEntry& entry, Window* window)
{
    // The index comes from the entry's address, so the argument must be an element of
    // m_script.entries and not a copy.
    m_played[static_cast<std::size_t>(&entry - m_script.entries.data())] = true;
    const InputScriptAction& action = entry.action;
    std::string report = "script line " + std::to_string(entry.line) + ": " + action.text;
    if (action.kind == InputScriptActionKind::Callback)
    {
        if (!m_fireCallback || !m_fireCallback(action.movie, action.name))
            report += ": no such movie";
    }
    else
        Apply(action, window);
    if (action.press)
    {
        // The copy has press cleared and goes straight to Apply, so a release is neither reported
        // nor followed by another one. A press in frame 30 ends in frame 32.
        InputScriptAction release = action;
        release.down = false;
        release.press = false;
        m_releases.emplace_back(m_frame + INPUT_SCRIPT_PRESS_FRAMES, release);
    }
    if (m_report)
        m_report(report);
}

void InputScriptPlayer::Apply(const InputScriptAction& action, Window* window)
{
    switch (action.kind)
    {
    case InputScriptActionKind::Key:
        DirectInputStandIn::SetKeyHeld(window, static_cast<std::uint8_t>(action.code), action.down);
        break;
    case InputScriptActionKind::PadButton:
    {
        // The pad state is handed over whole, so the held buttons are collected per pad; otherwise
        // pressing B would let go of A.
        std::uint16_t& buttons = m_padButtons[action.device];
        buttons = static_cast<std::uint16_t>(action.down ? buttons | action.code : buttons & ~action.code);
        XINPUT_GAMEPAD pad;
        pad.wButtons = buttons;
        XInputStandIn::SetPadState(action.device, pad);
        break;
    }
    case InputScriptActionKind::MouseButton:
        // The mask changes before the message is sent, so a down message includes its own button
        // and an up message does not, as in Windows.
        if (action.down)
            m_mouseButtons |= kButtonMasks[action.code];
        else
            m_mouseButtons &= ~kButtonMasks[action.code];
        SendMouse(window, action.down ? kDownMessages[action.code] : kUpMessages[action.code]);
        break;
    case InputScriptActionKind::Pointer:
        // Kept because later button messages are sent with this position.
        m_pointerX = action.x;
        m_pointerY = action.y;
        if (m_movePointer)
            m_movePointer(action.x, action.y);
        else
            SendMouse(window, WM_MOUSEMOVE);
        break;
    case InputScriptActionKind::GameAction:
    case InputScriptActionKind::Motion:
        // The hold gets its own frame count, which leaves the script's entry unchanged for another
        // run under 'every'.
        m_held.push_back({action, action.frames});
        break;
    case InputScriptActionKind::Callback:
        break;
    case InputScriptActionKind::Quit:
        m_quit = true;
        // As a user closing the game's windows.
        for (Window* topLevel : ListVisibleTopLevelWindows())
            PostMessageA(topLevel, WM_CLOSE);
        break;
    }
}

void InputScriptPlayer::SendMouse(Window* window, std::uint32_t message)
{
    SendMessageA(window, message, m_mouseButtons, MakeMousePositionParameter(m_pointerX, m_pointerY));
}
