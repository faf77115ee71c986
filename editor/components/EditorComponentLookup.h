#pragma once

#include "editor/components/EditorComponent.h"
#include "foundation/core/Singleton.h"

// How the editor finds the components of an editable object by the object's id and the component's
// kind: the pick tests for their owner's position and scale, the selection handlers for the selected
// objects' values. A lookup is installed with SetInstance (and the previous one put back after); until
// one is, and in the game, where the editor is never switched on, this base answers: no object has
// components, so no pick test hits and no handler changes anything.
//
//   EditorPosition3D* position = EditorComponentLookup::Current().Find<EditorPosition3D>(owner);
class EditorComponentLookup : public Singleton<EditorComponentLookup, 4, 1>
{
public:
    virtual ~EditorComponentLookup() = default;

    // The installed lookup, or the base.
    static EditorComponentLookup& Current();

    // The owner's component of the kind, or null.
    virtual EditorComponent* FindComponent(EditorObjectId /*owner*/, EditorComponentClass /*kind*/) { return nullptr; }

    // The owner's component of class Component (one of the kinds, named by its kClass), or null.
    template <typename Component>
    Component* Find(EditorObjectId owner)
    {
        return static_cast<Component*>(FindComponent(owner, Component::kClass));
    }
};
