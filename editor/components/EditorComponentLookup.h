#pragma once

#include "editor/components/EditorObjectId.h"
#include "foundation/core/Singleton.h"

class EditorPosition3D;
class EditorScale3D;

// How pick tests find the other components of the editable object they belong to, by its owner id.
// The editor installs its lookup (SetInstance) when it is switched on; until then, and in the game,
// where it never is, this base answers: no object has components, so no pick test hits.
class EditorComponentLookup : public Singleton<EditorComponentLookup, 4, 1>
{
public:
    virtual ~EditorComponentLookup() = default;

    // The installed lookup, or the base.
    static EditorComponentLookup& Current();

    // The owner's component, or null.
    virtual EditorPosition3D* FindPosition3D(EditorObjectId /*owner*/) { return nullptr; }
    virtual EditorScale3D* FindScale3D(EditorObjectId /*owner*/) { return nullptr; }
};
