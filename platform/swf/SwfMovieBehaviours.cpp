#include "platform/swf/SwfMovieBehaviours.h"

#include "platform/swf/Swf.h"
#include "platform/swf/SwfObjects.h"
#include "platform/swf/SwfValues.h"

#include <algorithm>
#include <map>
#include <utility>

namespace
{
std::map<std::string, SwfMovieBehaviourMaker>& Makers()
{
    // Local to the function so that it exists at the first registration: registrations are static
    // objects in other source files, and the order in which those are constructed is not fixed.
    static std::map<std::string, SwfMovieBehaviourMaker> makers;
    return makers;
}

// What the dispatcher keeps of one player: its behaviour (null when its script has none) and its
// variables at the last tick.
struct MovieState
{
    // Whether the player has ticked before.
    bool known = false;
    std::unique_ptr<SwfMovieBehaviour> behaviour;
    SwfVariables variables;
    std::vector<std::string> pendingCalls;
    std::vector<SwfMovieClick> pendingClicks;
    // The last pointer position sent, in display pixels.
    std::int32_t pointerX = 0;
    std::int32_t pointerY = 0;
};

struct Dispatcher
{
    // By player number: numbers are not reused until the stand-in is restored, which removes the hooks.
    // A player's state goes with the player.
    std::map<std::uint32_t, MovieState> movies;
    std::uint64_t callsSeen = 0;
    std::uint64_t eventsSeen = 0;

    void TakeRecords();
    void Tick(SwfPlayer* player);
    void Forget(SwfPlayer* player);
};

// A button event is placed at the last position a move reported, so a click needs a move before
// it; without one it lands at 0, 0. Only the release makes a click.
void TakeEvent(MovieState& state, const SwfEvent& event)
{
    if (event.type == SwfEventType::MouseMove)
    {
        state.pointerX = event.x;
        state.pointerY = event.y;
    }
    else if (event.type == SwfEventType::MouseButton && event.button == SWF_MOUSE_BUTTON_RELEASE)
        state.pendingClicks.push_back(SwfMovieClick{state.pointerX, state.pointerY});
}

// The clicks in the movie's own pixels: the player shows its frame rectangle scaled to its display size
// (the clicks stay as sent while it has none).
std::vector<SwfMovieClick> ToMoviePixels(const SwfPlayer& player, std::vector<SwfMovieClick> clicks)
{
    if (player.displayWidth == 0 || player.displayHeight == 0)
        return clicks;
    for (SwfMovieClick& click : clicks)
    {
        // A movie 1280 wide shown at 1920 turns a click at 960 into 960 * 1280 / 1920 = 640. The
        // product is formed in 64 bits because it can exceed 32 before the division.
        click.x = static_cast<std::int32_t>(static_cast<std::int64_t>(click.x) * player.properties.width / player.displayWidth);
        click.y = static_cast<std::int32_t>(static_cast<std::int64_t>(click.y) * player.properties.height / player.displayHeight);
    }
    return clicks;
}

Dispatcher& TheDispatcher()
{
    static Dispatcher dispatcher;
    return dispatcher;
}

// Hands the calls and events recorded since the last look to their players.
void Dispatcher::TakeRecords()
{
    // The index operator makes the state if it is missing, so calls and clicks that come before a
    // player's first tick wait there for it.
    for (SwfScriptCallRecord& call : SwfStandIn::GetScriptCallsSince(callsSeen))
        movies[call.player].pendingCalls.push_back(std::move(call.name));
    for (const SwfEventRecord& event : SwfStandIn::GetEventsSince(eventsSeen))
        TakeEvent(movies[event.player], event.event);
}

void Dispatcher::Forget(SwfPlayer* player)
{
    // Records still waiting are taken first; otherwise the next look would find this player's
    // leftovers and make its state anew after the erase.
    TakeRecords();
    movies.erase(SwfStandIn::GetPlayerNumber(player));
}

void Dispatcher::Tick(SwfPlayer* player)
{
    TakeRecords();
    const std::uint32_t number = SwfStandIn::GetPlayerNumber(player);
    MovieState& state = movies[number];
    // The state may already exist through TakeRecords, so its presence in the map does not tell
    // whether the player has ticked; the flag does.
    if (!state.known)
    {
        state.known = true;
        const auto maker = Makers().find(SwfStandIn::GetScriptName(player));
        if (maker != Makers().end())
            state.behaviour = maker->second();
        // The first snapshot is taken before the behaviour runs, so values already set by then do
        // not count as changed on the first tick.
        state.variables = SwfStandIn::GetVariables(player);
    }
    // Nobody will read this player's calls and clicks, so they are dropped each tick instead of
    // piling up.
    if (state.behaviour == nullptr)
    {
        state.pendingCalls.clear();
        state.pendingClicks.clear();
        return;
    }
    // The script object keeps a reference to state.variables, which therefore must not be replaced
    // until the behaviour's tick is over.
    SwfMovieScript movie(player, state.variables, std::move(state.pendingCalls),
                         ToMoviePixels(*player, std::move(state.pendingClicks)));
    // A vector that was moved from has no specified content, so both are emptied explicitly before
    // new records arrive.
    state.pendingCalls.clear();
    state.pendingClicks.clear();
    state.behaviour->Tick(movie);
    // Taken after the behaviour's own writes, so that the next tick does not report them as
    // changes made by the game.
    state.variables = SwfStandIn::GetVariables(player);
}

// The path of the object that holds the last name of the dotted path, made from the root; false when a
// name on the way cannot be addressed.
bool ParentPath(SwfPlayer* player, const std::string& path, SwfValuePath& parent, std::string& name)
{
    // For "messageBox.headline.text" the loop runs twice and leaves parent at messageBox.headline
    // and name as "text". A name without dots stays under the root, and a path that is empty or
    // ends in a dot is refused for its empty name.
    parent = *SwfPlayerRootPath(player);
    std::size_t start = 0;
    for (std::size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', start))
    {
        SwfValuePath child{};
        if (SwfValuePathMakeNameRef(&child, &parent, path.substr(start, dot - start).c_str()) != SWF_OK)
            return false;
        parent = child;
        start = dot + 1;
    }
    name = path.substr(start);
    return !name.empty();
}

template <typename Setter>
bool SetValue(SwfPlayer* player, const std::string& path, Setter setter)
{
    SwfValuePath parent{};
    std::string name;
    return ParentPath(player, path, parent, name) && setter(parent, name.c_str()) == SWF_OK;
}
} // namespace

// The current variables are copied once here, so a value written through a Set method does not
// show up in Get or Changed during the same tick.
SwfMovieScript::SwfMovieScript(SwfPlayer* player, const SwfVariables& before, std::vector<std::string> calls,
                               std::vector<SwfMovieClick> clicks)
    : m_player(player), m_before(before), m_now(SwfStandIn::GetVariables(player)), m_calls(std::move(calls)),
      m_clicks(std::move(clicks))
{
}

std::string SwfMovieScript::Get(const std::string& path) const
{
    const auto found = m_now.find(path);
    return found != m_now.end() ? found->second : std::string();
}

std::string SwfMovieScript::GetText(const std::string& path) const
{
    const std::string value = Get(path);
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    return value.size() >= 2 && value.front() == '"' && value.back() == '"' ? value.substr(1, value.size() - 2)
                                                                            : std::string();
}

bool SwfMovieScript::Changed(const std::string& path) const
{
    const auto now = m_now.find(path);
    const auto before = m_before.find(path);
    // A variable that has disappeared since the last tick does not count as changed.
    if (now == m_now.end())
        return false;
    return before == m_before.end() || before->second != now->second;
}

bool SwfMovieScript::WasCalled(const std::string& name) const
{
    return std::find(m_calls.begin(), m_calls.end(), name) != m_calls.end();
}

bool SwfMovieScript::SetBool(const std::string& path, bool value)
{
    return SetValue(m_player, path, [value](const SwfValuePath& parent, const char* name) {
        return SwfValueSetBooleanRS(&parent, nullptr, name, value ? 1 : 0);
    });
}

bool SwfMovieScript::SetS32(const std::string& path, std::int32_t value)
{
    return SetValue(m_player, path, [value](const SwfValuePath& parent, const char* name) {
        return SwfValueSetS32RS(&parent, nullptr, name, value);
    });
}

// The array name is used whole, so a dotted path is not taken apart here as it is in the other
// setters. The reference is made for element 0 and then moved to the wanted index.
bool SwfMovieScript::SetS32Element(const std::string& array, std::uint32_t index, std::int32_t value)
{
    SwfValuePath arrayPath{};
    SwfValuePath element{};
    if (SwfValuePathMakeNameRef(&arrayPath, SwfPlayerRootPath(m_player), array.c_str()) != SWF_OK ||
        SwfValuePathMakeArrayRef(&element, &arrayPath, 0) != SWF_OK)
        return false;
    SwfValuePathSetArrayIndex(&element, index);
    return SwfValueSetS32RS(&element, nullptr, nullptr, value) == SWF_OK;
}

bool SwfMovieScript::SetF32(const std::string& path, float value)
{
    return SetValue(m_player, path, [value](const SwfValuePath& parent, const char* name) {
        return SwfValueSetF32RS(&parent, nullptr, name, value);
    });
}

bool SwfMovieScript::SetString(const std::string& path, const std::string& utf8)
{
    return SetValue(m_player, path, [&utf8](const SwfValuePath& parent, const char* name) {
        return SwfValueSetStringUTF8RS(&parent, nullptr, name, utf8.c_str(), static_cast<std::uint32_t>(utf8.size()));
    });
}

bool SwfMovieScript::Fire(const std::string& callback)
{
    return SwfStandIn::FireExternalCall(m_player, callback.c_str());
}

SwfMovieBehaviourRegistration::SwfMovieBehaviourRegistration(const char* script, SwfMovieBehaviourMaker maker)
{
    Makers()[script] = maker;
}

void SwfMovieBehaviours::Install()
{
    Dispatcher& dispatcher = TheDispatcher();
    dispatcher.movies.clear();
    // Reading both records from the start and keeping only the resulting positions skips
    // everything recorded before the installation.
    std::uint64_t seen = 0;
    SwfStandIn::GetScriptCallsSince(seen);
    dispatcher.callsSeen = seen;
    seen = 0;
    SwfStandIn::GetEventsSince(seen);
    dispatcher.eventsSeen = seen;
    SwfStandIn::SetTickHook([](SwfPlayer* player) { TheDispatcher().Tick(player); });
    SwfStandIn::SetDestroyHook([](SwfPlayer* player) { TheDispatcher().Forget(player); });
}

void SwfMovieBehaviours::Remove()
{
    // The hooks go first, so no tick or destruction can reach the dispatcher and make a state
    // again once the map is cleared.
    SwfStandIn::SetTickHook(nullptr);
    SwfStandIn::SetDestroyHook(nullptr);
    TheDispatcher().movies.clear();
}

std::vector<std::string> SwfMovieBehaviours::GetScriptNames()
{
    std::vector<std::string> names;
    for (const auto& [name, maker] : Makers())
        names.push_back(name);
    return names;
}
