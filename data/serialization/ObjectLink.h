#pragma once

#include "foundation/core/Guid.h"

class Object;

// A link to a cast member by the member's GUID. Serializers read and write only the GUID; the cast
// manager resolves the target after a load through Set.
class ObjectLinkBase
{
public:
    ObjectLinkBase() = default;
    ObjectLinkBase(const ObjectLinkBase&) = default;
    ObjectLinkBase& operator=(const ObjectLinkBase&) = default;
    virtual ~ObjectLinkBase() = default;

    // Stores the resolved target; an object that is not of the link's target class leaves the link
    // without target.
    virtual void Set(Object* target) = 0;
    // The class name a target must have (its factory key). The link hint takes this name rather
    // than cutting it out of the link's run-time type name: that text differs between compilers
    // (g++ mangles it), and every class's factory key is its bare class name.
    virtual const char* GetTargetClassName() const = 0;

    Guid guid;
};

// A link whose target must be of class T (T derives from Object).
template <typename T>
class ObjectLink final : public ObjectLinkBase
{
public:
    void Set(Object* target) override { m_target = dynamic_cast<T*>(target); }
    const char* GetTargetClassName() const override { return T::kClassName; }

    // The resolved target; null before resolution or when the member is missing.
    T* Get() const { return m_target; }

private:
    T* m_target = nullptr;
};
