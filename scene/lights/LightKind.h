#pragma once

#include "data/serialization/Object.h"
#include "scene/lights/LightManager.h"

// What the kinds of light share: a serialisable Object made of LightBase and the aspects, in the order
// they are listed, each of which publishes its constant. A live light (the default) is published and
// managed from its construction; a light that a lighting setup stores is neither. Serialising writes
// the base's names, then each aspect's values.
//
// A kind names itself, its material and its defaults, and initialises LightBase (the virtual base):
//
//   class PointLight final : public LightKind<Emitter, Positioned, Attenuated> { ... };
template <typename... Aspects>
class LightKind : public Object, public Aspects...
{
public:
    LightKind& operator=(const LightKind& other)
    {
        // A light assigned to itself stays as it is (see LightBase::operator=).
        if (this != &other)
        {
            Object::operator=(other);
            LightBase::operator=(other);
            (Aspects::AssignAspect(other), ...);
        }
        return *this;
    }

    // Unpublishes before it leaves the manager, so that the registry notification the manager sends
    // has the materials that linked the light drop it. A light outside the manager (a stored copy) leaves
    // it all the same.
    ~LightKind() override
    {
        if (LightBase::IsRegistered())
            LightBase::SetRegistered(false);
        LightBase::SetManaged(false);
    }

    void Serialize(Serializer& serializer) override
    {
        LightBase::Serialize(serializer);
        (Aspects::SerializeAspect(serializer), ...);
    }

protected:
    LightKind(const char* objectName, bool live) : Object(objectName)
    {
        if (live)
            LightBase::SetManaged(true);
    }

    LightKind(const LightKind& other) : LightBase(other), Object(other), Aspects(other)... {}

    void SetInManager(bool inManager) override { LightManager::SetLightManaged(*this, *this, inManager); }
};
