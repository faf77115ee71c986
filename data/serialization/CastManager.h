#pragma once

#include "data/serialization/CastEvents.h"
#include "foundation/core/CriticalSection.h"
#include "foundation/core/Guid.h"
#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"

#include <cstdint>
#include <map>
#include <vector>

class Cast;
class CastMember;
class Object;
class ObjectLinkBase;
class PersistentHints;
class Serializer;

// Owns the cast tree, the registry of all members by GUID (with the object links read from them) and
// the registry of all casts by GUID.
class CastManager : public Singleton<CastManager, 4, 1>
{
public:
    CastManager();
    // Removes whatever casts are left (see RemoveAllCasts); the instance must still be this manager.
    ~CastManager();
    CastManager(const CastManager&) = delete;
    CastManager& operator=(const CastManager&) = delete;

    CastEventList<const Guid&, const Guid&> GuidChanged;

    // The program's tear-down: removes every cast, whatever its path, while the manager is still the
    // instance (members reach for it as they leave), then clears the instance and deletes the manager.
    static void DeleteInstance();

    Cast* FindCast(const String& path) const;
    Cast* GetOrCreateCast(const String& path, std::int32_t isStatic);
    Cast* FindCastByGuid(const Guid& guid) const;
    Cast* CreateCast(const String& name, std::int32_t isStatic);
    void DestroyCast(Cast* cast);
    void AddRootCast(Cast* cast);
    void RemoveRootCast(Cast* cast);
    void RemoveCast(const String& path);
    void RemoveCast(Cast* cast);
    void RemoveCast(const Guid& guid);
    // Removes the persistent hints and every root cast with its children and members.
    void RemoveAllCasts();
    std::int32_t GetRootCastCount() const { return static_cast<std::int32_t>(m_roots.size()); }
    Cast* GetRootCast(std::int32_t index) const { return m_roots[static_cast<std::size_t>(index)]; }
    void CollectCasts(std::vector<Cast*>& casts) const;
    void FindObjectsOfClass(const char* className, std::vector<Object*>& objects) const;
    Cast* FindCastOfObject(const Object* object, CastMember** member = nullptr) const;
    Cast* FindCastOfObject(const CastMember* member) const;
    bool IsNameAvailable(const Cast* cast, const String& name) const;

    CastMember* RegisterMember(Object* object, std::int32_t isStatic, const Guid& guid);
    void UnregisterMember(CastMember* member);
    // A GUID that another member holds is refused: the member keeps its GUID and the refusal is logged.
    void ChangeMemberGuid(CastMember* member, const Guid& guid);
    CastMember* FindMemberByGuid(const Guid& guid) const;
    void SetMemberLinks(const Guid& guid, const std::vector<ObjectLinkBase*>& links);
    void ResolveLink(ObjectLinkBase* link) const;
    void ResolveAllLinks() const;

    bool LoadCast(const String& path);
    void Serialize(Serializer& serializer);
    void SerializeMember(CastMember* member, Serializer& serializer);
    // Created on first request.
    PersistentHints& GetPersistentHints();

    CastEvents* GetEvents() { return m_events; }
    CriticalSection& GetLock() { return m_lock; }

private:
    struct MemberEntry
    {
        CastMember* member;
        std::vector<ObjectLinkBase*> links;
    };
    struct GuidOrder
    {
        bool operator()(const Guid& a, const Guid& b) const { return a.Compare(b) < 0; }
    };

    // The first GUID that no entry of the registry holds. The name's GUID changes only with the clock, and
    // the program's own clock of a scripted run (ReplayClock: --autotest, replays) stands still within a
    // frame, so making a taken GUID again from the name would loop for ever there; a taken one is replaced
    // by one from the random generator, which moves on every call.
    template <typename Registry>
    static Guid UnusedGuid(const Registry& registry, Guid guid);
    Cast* WalkPath(const String& path, bool create, std::int32_t isStatic);
    void CollectFrom(Cast* cast, std::vector<Cast*>& casts) const;

    std::map<Guid, MemberEntry, GuidOrder> m_members;
    std::map<Guid, Cast*, GuidOrder> m_casts;
    std::vector<Cast*> m_roots;
    CastEvents* m_events;
    PersistentHints* m_persistentHints = nullptr;
    mutable CriticalSection m_lock;
};

// Holds the manager's lock for its scope.
class CastManagerLock
{
public:
    explicit CastManagerLock(CriticalSection& lock) : m_lock(lock) { m_lock.Lock(); }
    ~CastManagerLock() { m_lock.Unlock(); }
    CastManagerLock(const CastManagerLock&) = delete;
    CastManagerLock& operator=(const CastManagerLock&) = delete;

private:
    CriticalSection& m_lock;
};
