#include "platform/swf/SwfMovieBehaviours.h"

#include "platform/swf/Swf.h"
#include "platform/swf/SwfObjects.h"
#include "platform/swf/SwfRuntime.h"
#include "platform/swf/SwfValues.h"

#include <algorithm>
#include <map>
#include <utility>

namespace
{
std::map<std::string, SwfMovieBehaviourMaker>& Makers()
{
    static std::map<std::string, SwfMovieBehaviourMaker> makers;
    return makers;
}

// What the dispatcher keeps of one player: its behaviour (null when its script has none) and what reached
// the player since its last tick.
struct MovieState
{
    // Whether the player has ticked before.
    bool known = false;
    std::unique_ptr<SwfMovieBehaviour> behaviour;
    std::vector<SwfWatchedVariable> watched;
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
        click.x = static_cast<std::int32_t>(static_cast<std::int64_t>(click.x) * player.properties.width / player.displayWidth);
        click.y = static_cast<std::int32_t>(static_cast<std::int64_t>(click.y) * player.properties.height / player.displayHeight);
    }
    return clicks;
}

void KeepWatchedValues(const SwfPlayer* player, std::vector<SwfWatchedVariable>& watched)
{
    for (SwfWatchedVariable& variable : watched)
        variable.value = SwfStandIn::GetVariable(player, variable.path);
}

Dispatcher& TheDispatcher()
{
    static Dispatcher dispatcher;
    return dispatcher;
}

// Hands the calls and events recorded since the last look to their players.
void Dispatcher::TakeRecords()
{
    for (SwfScriptCallRecord& call : SwfStandIn::GetScriptCallsSince(callsSeen))
        movies[call.player].pendingCalls.push_back(std::move(call.name));
    for (const SwfEventRecord& event : SwfStandIn::GetEventsSince(eventsSeen))
        TakeEvent(movies[event.player], event.event);
}

void Dispatcher::Forget(SwfPlayer* player)
{
    TakeRecords();
    movies.erase(SwfStandIn::GetPlayerNumber(player));
}

void Dispatcher::Tick(SwfPlayer* player)
{
    TakeRecords();
    const std::uint32_t number = SwfStandIn::GetPlayerNumber(player);
    MovieState& state = movies[number];
    if (!state.known)
    {
        state.known = true;
        const auto maker = Makers().find(SwfStandIn::GetScriptName(player));
        if (maker != Makers().end())
            state.behaviour = maker->second();
        if (state.behaviour != nullptr)
            for (std::string& path : state.behaviour->GetWatchedVariables())
                state.watched.push_back(SwfWatchedVariable{std::move(path), {}});
        KeepWatchedValues(player, state.watched);
    }
    if (state.behaviour == nullptr)
    {
        state.pendingCalls.clear();
        state.pendingClicks.clear();
        return;
    }
    SwfMovieScript movie(player, state.watched, std::move(state.pendingCalls),
                         ToMoviePixels(*player, std::move(state.pendingClicks)));
    state.pendingCalls.clear();
    state.pendingClicks.clear();
    state.behaviour->Tick(movie);
    KeepWatchedValues(player, state.watched);
}

// The path of the object that holds the last name of the dotted path, made from the root; false when a
// name on the way cannot be addressed.
bool ParentPath(SwfPlayer* player, const std::string& path, SwfValuePath& parent, std::string& name)
{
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

// Writes element `index` of a root array.
template <typename Setter>
bool SetElement(SwfPlayer* player, const std::string& array, std::uint32_t index, Setter setter)
{
    SwfValuePath arrayPath{};
    SwfValuePath element{};
    if (SwfValuePathMakeNameRef(&arrayPath, SwfPlayerRootPath(player), array.c_str()) != SWF_OK ||
        SwfValuePathMakeArrayRef(&element, &arrayPath, 0) != SWF_OK)
        return false;
    SwfValuePathSetArrayIndex(&element, index);
    return setter(element) == SWF_OK;
}
} // namespace

// The movie's values in the declaration's shape (objects by index, their members in order), outside the
// player's memory: a value's fields and text, copied without formatting.
struct SwfMovieScript::TickStartValues
{
    struct Value
    {
        SwfValueType type;
        bool boolean;
        std::int32_t s32;
        std::uint32_t u32;
        float f32;
        std::string text;
    };

    struct Member
    {
        SwfMemberKind kind;
        Value value;
        std::vector<Value> elements;
    };

    static Value Copy(const SwfValue& value)
    {
        return Value{value.type, value.boolean, value.s32, value.u32, value.f32, std::string(value.text.data(), value.text.size())};
    }

    explicit TickStartValues(const SwfDeclaration& declaration)
    {
        objects.reserve(declaration.objects.size());
        for (const SwfObject& object : declaration.objects)
        {
            std::vector<Member>& members = objects.emplace_back();
            members.reserve(object.members.size());
            for (const SwfMember& member : object.members)
            {
                Member& copy = members.emplace_back(Member{member.kind, Copy(member.value), {}});
                copy.elements.reserve(member.elements.size());
                for (const SwfValue& element : member.elements)
                    copy.elements.push_back(Copy(element));
            }
        }
    }

    // The value the place held, when it was one then (the movie may have grown since).
    std::optional<std::string> Text(const SwfVariablePlace& place) const
    {
        if (place.object >= objects.size() || place.member >= objects[place.object].size())
            return std::nullopt;
        const Member& member = objects[place.object][place.member];
        if (!place.element.has_value())
            return member.kind == SwfMemberKind::Value ? std::optional(SwfValueText(member.value)) : std::nullopt;
        return member.kind == SwfMemberKind::Array && *place.element < member.elements.size()
                   ? std::optional(SwfValueText(member.elements[*place.element]))
                   : std::nullopt;
    }

    std::vector<std::vector<Member>> objects;
};

SwfMovieScript::SwfMovieScript(SwfPlayer* player, const std::vector<SwfWatchedVariable>& watched,
                               std::vector<std::string> calls, std::vector<SwfMovieClick> clicks)
    : m_player(player), m_watched(watched), m_calls(std::move(calls)), m_clicks(std::move(clicks))
{
}

SwfMovieScript::~SwfMovieScript() = default;

std::optional<std::string> SwfMovieScript::GetTickStartValue(const std::string& path) const
{
    if (m_tickStart == nullptr)
        return SwfStandIn::GetVariable(m_player, path);
    const std::optional<SwfVariablePlace> place = FindSwfVariable(m_player->declaration, path);
    return place.has_value() ? m_tickStart->Text(*place) : std::nullopt;
}

std::string SwfMovieScript::Get(const std::string& path) const
{
    return GetTickStartValue(path).value_or(std::string());
}

std::string SwfMovieScript::GetText(const std::string& path) const
{
    const std::string value = Get(path);
    return value.size() >= 2 && value.front() == '"' && value.back() == '"' ? value.substr(1, value.size() - 2)
                                                                            : std::string();
}

bool SwfMovieScript::Changed(const std::string& path) const
{
    const std::optional<std::string> now = GetTickStartValue(path);
    if (!now.has_value())
        return false;
    const auto watched = std::find_if(m_watched.begin(), m_watched.end(),
                                      [&path](const SwfWatchedVariable& variable) { return variable.path == path; });
    return watched == m_watched.end() || watched->value != now;
}

void SwfMovieScript::KeepTickStartValues()
{
    if (m_tickStart == nullptr)
        m_tickStart = std::make_unique<TickStartValues>(m_player->declaration);
}

bool SwfMovieScript::WasCalled(const std::string& name) const
{
    return std::find(m_calls.begin(), m_calls.end(), name) != m_calls.end();
}

bool SwfMovieScript::SetBool(const std::string& path, bool value)
{
    KeepTickStartValues();
    return SetValue(m_player, path, [value](const SwfValuePath& parent, const char* name) {
        return SwfValueSetBooleanRS(&parent, nullptr, name, value ? 1 : 0);
    });
}

bool SwfMovieScript::SetS32(const std::string& path, std::int32_t value)
{
    KeepTickStartValues();
    return SetValue(m_player, path, [value](const SwfValuePath& parent, const char* name) {
        return SwfValueSetS32RS(&parent, nullptr, name, value);
    });
}

bool SwfMovieScript::SetS32Element(const std::string& array, std::uint32_t index, std::int32_t value)
{
    KeepTickStartValues();
    return SetElement(m_player, array, index, [value](const SwfValuePath& element) {
        return SwfValueSetS32RS(&element, nullptr, nullptr, value);
    });
}

bool SwfMovieScript::SetBoolElement(const std::string& array, std::uint32_t index, bool value)
{
    KeepTickStartValues();
    return SetElement(m_player, array, index, [value](const SwfValuePath& element) {
        return SwfValueSetBooleanRS(&element, nullptr, nullptr, value ? 1 : 0);
    });
}

bool SwfMovieScript::SetF32(const std::string& path, float value)
{
    KeepTickStartValues();
    return SetValue(m_player, path, [value](const SwfValuePath& parent, const char* name) {
        return SwfValueSetF32RS(&parent, nullptr, name, value);
    });
}

bool SwfMovieScript::SetString(const std::string& path, const std::string& utf8)
{
    KeepTickStartValues();
    return SetValue(m_player, path, [&utf8](const SwfValuePath& parent, const char* name) {
        return SwfValueSetStringUTF8RS(&parent, nullptr, name, utf8.c_str(), static_cast<std::uint32_t>(utf8.size()));
    });
}

bool SwfMovieScript::Fire(const std::string& callback)
{
    KeepTickStartValues();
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
