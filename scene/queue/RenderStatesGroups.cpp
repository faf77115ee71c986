/*
 * Builds the named render-states groups from a constant table and keeps them in one process-wide
 * registry. BuildAll turns each table entry into a group, filed by handle in an array and by name
 * in a map; Register and Unregister change only the map. Lookups read either container without the
 * lock, so they must not overlap with building, registering or destroying. DestroyAll gathers the
 * groups from both containers, deletes them and lets BuildAll run again.
 */
#include "scene/queue/RenderStatesGroups.h"

#include "render/device/RenderStatesGroup.h"

#include <iterator>
#include <mutex>
#include <set>
#include <vector>

namespace
{
// One render state a group may set: called with a value it gives the setting.
struct State
{
    RenderStateSlot slot;
    D3DRENDERSTATETYPE state;

    constexpr RenderStateSetting operator()(std::uint32_t value) const { return {slot, state, value}; }
};

// Each constant ties a slot to the Direct3D state it stands for, so the tables below cannot pair
// them differently.
constexpr State ZWrite{RENDER_STATE_SLOT_ZWRITEENABLE, D3DRS_ZWRITEENABLE};
constexpr State ZEnable{RENDER_STATE_SLOT_ZENABLE, D3DRS_ZENABLE};
constexpr State ZFunction{RENDER_STATE_SLOT_ZFUNC, D3DRS_ZFUNC};
constexpr State Cull{RENDER_STATE_SLOT_CULLMODE, D3DRS_CULLMODE};
constexpr State AlphaBlend{RENDER_STATE_SLOT_ALPHABLENDENABLE, D3DRS_ALPHABLENDENABLE};
constexpr State SourceBlend{RENDER_STATE_SLOT_SRCBLEND, D3DRS_SRCBLEND};
constexpr State DestinationBlend{RENDER_STATE_SLOT_DESTBLEND, D3DRS_DESTBLEND};
constexpr State AlphaTest{RENDER_STATE_SLOT_ALPHATESTENABLE, D3DRS_ALPHATESTENABLE};
constexpr State AlphaFunction{RENDER_STATE_SLOT_ALPHAFUNC, D3DRS_ALPHAFUNC};
constexpr State AlphaReference{RENDER_STATE_SLOT_ALPHAREF, D3DRS_ALPHAREF};

constexpr std::uint32_t kOn = 1;
constexpr std::uint32_t kOff = 0;
// Together with D3DCMP_GREATEREQUAL, an alpha of 128 passes the test and 127 is rejected.
constexpr std::uint32_t kAlphaReference = 128;

struct GroupDefinition
{
    const char* name;
    std::vector<RenderStateSetting> settings;
};

// The colour drawn is weighted by its alpha and the colour behind it by the rest: alpha 0.25 gives
// a quarter of the new colour and three quarters of the old. The list holds no depth function and
// no alpha test setting.
std::vector<RenderStateSetting> AlphaBlendingWithCull(std::uint32_t cull)
{
    return {ZWrite(kOn), ZEnable(kOn), AlphaBlend(kOn), SourceBlend(D3DBLEND_SRCALPHA),
            DestinationBlend(D3DBLEND_INVSRCALPHA), Cull(cull)};
}

// Pixels that fail the test write neither colour nor depth, so depth writing can stay on without
// blending.
std::vector<RenderStateSetting> AlphaTestingWithCull(std::uint32_t cull)
{
    return {ZWrite(kOn), ZEnable(kOn), AlphaTest(kOn), AlphaFunction(D3DCMP_GREATEREQUAL), AlphaBlend(kOff),
            AlphaReference(kAlphaReference), Cull(cull)};
}

// Indexed by RenderStatesGroups::Handle.
const std::vector<GroupDefinition>& GetDefinitions()
{
    // Built on the first call and kept for the whole run. The order must match the Handle
    // enumerators, with exactly HANDLE_COUNT entries: entry 6, "Light shaft blending", is what
    // LightShaftBlending selects. A longer table would write past the handles array in BuildAll, a
    // shorter one would be read past its end in GetHandleName. The blend factors decide how a
    // group mixes: ZERO with SRCCOLOR multiplies, so 0.5 drawn over 0.8 gives 0.4, while ONE with
    // ONE adds the two.
    static const std::vector<GroupDefinition> definitions = {
        {"Default", {ZWrite(kOn), ZFunction(D3DCMP_LESSEQUAL), ZEnable(kOn), AlphaBlend(kOff), Cull(D3DCULL_CCW)}},
        {"Alpha blending", AlphaBlendingWithCull(D3DCULL_CCW)},
        {"Alpha blending (Backsides)", AlphaBlendingWithCull(D3DCULL_CW)},
        {"Alpha blending (Double sided)", AlphaBlendingWithCull(D3DCULL_NONE)},
        {"Alpha testing", AlphaTestingWithCull(D3DCULL_CCW)},
        {"Alpha testing (Double sided)", AlphaTestingWithCull(D3DCULL_NONE)},
        {"Light shaft blending",
         {AlphaBlend(kOn), SourceBlend(D3DBLEND_SRCALPHA), DestinationBlend(D3DBLEND_ONE), AlphaTest(kOff), ZWrite(kOff),
          ZFunction(D3DCMP_LESS), ZEnable(kOn)}},
        {"Mirror group",
         {Cull(D3DCULL_CW), ZFunction(D3DCMP_LESS), ZWrite(kOn), ZEnable(kOn), AlphaBlend(kOff), AlphaTest(kOff)}},
        {"Downsampling Group", {AlphaBlend(kOff), Cull(D3DCULL_NONE), ZEnable(kOff), ZWrite(kOff)}},
        {"Decal blending",
         {ZWrite(kOff), ZEnable(kOn), ZFunction(D3DCMP_LESSEQUAL), AlphaBlend(kOn), SourceBlend(D3DBLEND_SRCALPHA),
          DestinationBlend(D3DBLEND_INVSRCALPHA), Cull(D3DCULL_NONE)}},
        {"Decal blending (additive)",
         {ZWrite(kOff), ZEnable(kOn), ZFunction(D3DCMP_LESSEQUAL), AlphaBlend(kOn), DestinationBlend(D3DBLEND_ONE),
          SourceBlend(D3DBLEND_ONE)}},
        {"Decal blending (multiply)",
         {ZWrite(kOff), ZEnable(kOn), ZFunction(D3DCMP_LESSEQUAL), AlphaBlend(kOn), SourceBlend(D3DBLEND_ZERO),
          DestinationBlend(D3DBLEND_SRCCOLOR)}},
        {"Shadow Group",
         {ZWrite(kOff), ZEnable(kOn), AlphaTest(kOff), AlphaBlend(kOn), SourceBlend(D3DBLEND_ZERO),
          DestinationBlend(D3DBLEND_SRCCOLOR), ZFunction(D3DCMP_LESSEQUAL)}},
        {"Audience Mirror Group",
         {ZFunction(D3DCMP_LESS), ZWrite(kOn), ZEnable(kOn), AlphaBlend(kOff), AlphaTest(kOn),
          AlphaFunction(D3DCMP_GREATEREQUAL), AlphaReference(kAlphaReference), Cull(D3DCULL_NONE)}},
        {"Decal Topmost",
         {ZWrite(kOff), ZEnable(kOn), ZFunction(D3DCMP_LESSEQUAL), AlphaBlend(kOff), AlphaTest(kOff)}},
    };
    return definitions;
}

struct RenderStatesGroupsRegistry
{
    // Held by the functions that change the registry; the lookups do not take it.
    std::mutex lock;
    RenderStatesGroups::Map map;
    // Filled by BuildAll and nulled by DestroyAll. Unregister leaves it alone, so a built group
    // taken out of the map is still found by its handle.
    RenderStatesGroup* handles[RenderStatesGroups::HANDLE_COUNT] = {};
    bool built = false;
};

RenderStatesGroupsRegistry& GetRenderStatesGroupsRegistry()
{
    // Constructed on first use, so the registry is ready whichever function is called first.
    static RenderStatesGroupsRegistry registry;
    return registry;
}

// The caller must hold the lock: BuildAll calls this with it held, and a std::mutex must not be
// locked twice by one thread. emplace leaves an existing entry of the same name as it is.
void RegisterUnlocked(RenderStatesGroupsRegistry& registry, const String& name, RenderStatesGroup* group)
{
    registry.map.emplace(name, group);
}

void UnregisterUnlocked(RenderStatesGroupsRegistry& registry, const RenderStatesGroup* group)
{
    // The map is keyed by name, so finding a group means a walk over all entries. It stops after
    // the first match, since erasing invalidates the iterator; a group that is not registered
    // changes nothing.
    for (auto entry = registry.map.begin(); entry != registry.map.end(); ++entry)
    {
        if (entry->second == group)
        {
            registry.map.erase(entry);
            return;
        }
    }
}

// Yields end() for a position outside the map, which callers must check before reading the entry:
// with 15 entries, 14 is the last valid index. Reaching an index takes that many steps, so GetMap
// suits a pass over all entries better.
RenderStatesGroups::Map::const_iterator EntryAt(std::int32_t index)
{
    const RenderStatesGroups::Map& map = GetRenderStatesGroupsRegistry().map;
    if (index < 0 || index >= static_cast<std::int32_t>(map.size()))
        return map.end();
    return std::next(map.begin(), index);
}
} // namespace

void RenderStatesGroups::BuildAll()
{
    RenderStatesGroupsRegistry& registry = GetRenderStatesGroupsRegistry();
    const std::lock_guard<std::mutex> guard(registry.lock);
    // Tested under the lock, so that of two threads arriving together only one builds.
    if (registry.built)
        return;
    const std::vector<GroupDefinition>& definitions = GetDefinitions();
    for (std::size_t handle = 0; handle < definitions.size(); ++handle)
    {
        auto* group = new RenderStatesGroup();
        for (const RenderStateSetting& setting : definitions[handle].settings)
            group->Add(setting.slot, setting.state, setting.value);
        // The handle is set even if the name was registered earlier and the map keeps that other
        // group; DestroyAll then still finds this one.
        registry.handles[handle] = group;
        RegisterUnlocked(registry, definitions[handle].name, group);
    }
    registry.built = true;
}

// Pointers handed out earlier by the lookups are invalid afterwards.
void RenderStatesGroups::DestroyAll()
{
    RenderStatesGroupsRegistry& registry = GetRenderStatesGroupsRegistry();
    const std::lock_guard<std::mutex> guard(registry.lock);
    // The registry owns every group in it, the registered ones as much as the built ones; a built group
    // taken out of the map is still the registry's through its handle. Each is deleted once, also when it
    // is registered under several names.
    std::set<RenderStatesGroup*> groups;
    for (const auto& [name, group] : registry.map)
        groups.insert(group);
    for (RenderStatesGroup*& group : registry.handles)
    {
        groups.insert(group);
        // The loop variable is a reference, so this empties the slot itself and Get returns null
        // from here on.
        group = nullptr;
    }
    // Slots that were never filled put a null into the set.
    groups.erase(nullptr);
    registry.map.clear();
    for (RenderStatesGroup* group : groups)
        delete group;
    registry.built = false;
}

// Tells whether BuildAll has run since the last DestroyAll; registering or unregistering groups
// does not affect it.
bool RenderStatesGroups::IsBuilt()
{
    return GetRenderStatesGroupsRegistry().built;
}

void RenderStatesGroups::Register(const String& name, RenderStatesGroup* group)
{
    RenderStatesGroupsRegistry& registry = GetRenderStatesGroupsRegistry();
    const std::lock_guard<std::mutex> guard(registry.lock);
    RegisterUnlocked(registry, name, group);
}

void RenderStatesGroups::Unregister(const RenderStatesGroup* group)
{
    RenderStatesGroupsRegistry& registry = GetRenderStatesGroupsRegistry();
    const std::lock_guard<std::mutex> guard(registry.lock);
    UnregisterUnlocked(registry, group);
}

RenderStatesGroup* RenderStatesGroups::Get(Handle handle)
{
    return handle >= 0 && handle < HANDLE_COUNT ? GetRenderStatesGroupsRegistry().handles[handle] : nullptr;
}

// Reads the constant table, not the registry, so names are available before BuildAll and after
// DestroyAll.
const char* RenderStatesGroups::GetHandleName(Handle handle)
{
    return handle >= 0 && handle < HANDLE_COUNT ? GetDefinitions()[handle].name : "";
}

RenderStatesGroup* RenderStatesGroups::Find(const String& name)
{
    // Uses find because operator[] would insert a null entry for an unknown name, changing the map
    // during an unlocked lookup.
    const Map& map = GetRenderStatesGroupsRegistry().map;
    const auto found = map.find(name);
    return found != map.end() ? found->second : nullptr;
}

// This is the live map, not a copy: later registrations show up in it, and an iterator to an entry
// that is removed becomes invalid.
const RenderStatesGroups::Map& RenderStatesGroups::GetMap()
{
    return GetRenderStatesGroupsRegistry().map;
}

// Counts names, so a group registered under two names counts twice.
std::int32_t RenderStatesGroups::GetCount()
{
    return static_cast<std::int32_t>(GetRenderStatesGroupsRegistry().map.size());
}

const String& RenderStatesGroups::GetName(std::int32_t index)
{
    // Static so that the reference returned for a bad index stays valid; a reference to a real
    // name lasts until its entry is removed.
    static const String empty;
    const auto entry = EntryAt(index);
    return entry != GetRenderStatesGroupsRegistry().map.end() ? entry->first : empty;
}

// Positions shift when a name that sorts earlier is added or removed, so an index should not be
// kept across such changes.
RenderStatesGroup* RenderStatesGroups::GetGroup(std::int32_t index)
{
    const auto entry = EntryAt(index);
    return entry != GetRenderStatesGroupsRegistry().map.end() ? entry->second : nullptr;
}
