#pragma once

#include "foundation/core/Guid.h"

class Cast;
class Object;

// Lists a process-wide manager in a static data set of its own (created at the path when missing)
// without the data set owning it, so that the editor finds the manager; the listing and the data set
// go with this object. The cast manager must exist when the listing is made.
//
//   FxManager::FxManager() : m_listing(this, "FxManager", "none") {}
class CastListing
{
public:
    // A member type, when given, names the class of the data set's members.
    CastListing(Object* object, const char* path, const char* memberType);
    ~CastListing();
    CastListing(const CastListing&) = delete;
    CastListing& operator=(const CastListing&) = delete;

    // The data set; null once the cast manager is gone. It is looked up by its GUID, so that a
    // listing that outlives the cast tree never touches a deleted cast.
    Cast* GetCast() const;

private:
    Object* m_object;
    Guid m_castGuid;
};
