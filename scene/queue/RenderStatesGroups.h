#pragma once

#include "foundation/text/String.h"

#include <cstdint>
#include <map>

class RenderStatesGroup;

// The program's fifteen named render-states groups (depth test and write, culling, alpha test and
// blending), built once at application start-up and destroyed at exit. Materials choose theirs by name
// through the registry, which lists the names in byte order; scene code takes the groups it opens
// scopes for through their handles.
//
//   RenderStatesGroups::BuildAll();
//   RenderQueue::StatesGroupScope group(RenderStatesGroups::Get(RenderStatesGroups::LightShaftBlending));
//   RenderStatesGroup* decal = RenderStatesGroups::Find("Decal blending");
//
// Building, destroying and registering may happen on start-up threads and are locked; lookups are not
// (the groups do not change while scenes are drawn).
class RenderStatesGroups
{
public:
    // The groups in the order they are built.
    enum Handle
    {
        Default,
        AlphaBlending,
        AlphaBlendingBacksides,
        AlphaBlendingDoubleSided,
        AlphaTesting,
        AlphaTestingDoubleSided,
        LightShaftBlending,
        MirrorGroup,
        DownsamplingGroup,
        DecalBlending,
        DecalBlendingAdditive,
        DecalBlendingMultiply,
        ShadowGroup,
        AudienceMirrorGroup,
        DecalTopmost,
        HANDLE_COUNT,
    };

    using Map = std::map<String, RenderStatesGroup*>;

    // Builds and registers the fifteen groups; later calls do nothing until DestroyAll.
    static void BuildAll();
    // Unregisters and deletes every group, the built and the registered ones, and empties the registry.
    static void DestroyAll();
    static bool IsBuilt();

    // Registers the group under the name unless the name is taken (the group then stays unregistered and
    // the caller's). A registered group is the registry's from then on: DestroyAll deletes it.
    static void Register(const String& name, RenderStatesGroup* group);
    // Removes the entry of this group.
    static void Unregister(const RenderStatesGroup* group);

    // The built group; null while the groups are not built.
    static RenderStatesGroup* Get(Handle handle);
    static const char* GetHandleName(Handle handle);
    // The registered group of the name, or null.
    static RenderStatesGroup* Find(const String& name);

    static const Map& GetMap();
    static std::int32_t GetCount();
    // The name and group at a position in name order; empty and null outside the registry.
    static const String& GetName(std::int32_t index);
    static RenderStatesGroup* GetGroup(std::int32_t index);
};
