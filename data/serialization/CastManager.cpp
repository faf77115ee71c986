/*
 * Owns the tree of casts from its roots down, and two registries that find casts and members by
 * GUID. Paths are walked from root to child by name, creating missing casts on request. Cast calls
 * back into the registries when it creates or removes members and children, so the two classes
 * take each other's changes apart in a fixed order. Loading stores the links read for each member
 * beside its registry entry, and ResolveAllLinks later points them at their objects.
 */
#include "data/serialization/CastManager.h"

#include "data/serialization/Cast.h"
#include "data/serialization/CastMember.h"
#include "data/serialization/Object.h"
#include "data/serialization/PersistentHints.h"
#include "data/serialization/ObjectLink.h"
#include "data/serialization/Serializer.h"
#include "foundation/diagnostics/Log.h"

#include <cstring>

CastManager::CastManager() : m_events(new CastEvents())
{
}

CastManager::~CastManager()
{
    // Finds nothing left to do after DeleteInstance. The events are deleted afterwards because
    // removals still fire through them.
    RemoveAllCasts();
    delete m_events;
    m_members.clear();
    m_casts.clear();
}

void CastManager::DeleteInstance()
{
    CastManager* manager = GetInstance();
    if (manager == nullptr)
        return;
    // Emptied while the instance is still set, because Cast reaches the registries through
    // GetInstance when it removes members and children.
    manager->RemoveAllCasts();
    SetInstance(nullptr);
    delete manager;
}

void CastManager::RemoveAllCasts()
{
    if (m_persistentHints != nullptr)
    {
        delete m_persistentHints;
        // Reset so that the second run, from the destructor, skips this block and a later
        // GetPersistentHints creates new hints.
        m_persistentHints = nullptr;
        RemoveCast(String("PersistentHints"));
    }
    while (!m_roots.empty())
    {
        // RemoveRootCast takes the same lock again, as do many nested calls here, so the lock has
        // to be re-entrant for the thread holding it.
        CastManagerLock lock(m_lock);
        RemoveRootCast(m_roots.front());
    }
}

// Keeps the wanted GUID when it is free and otherwise draws random ones until one is. Of two casts
// with the same name, the first thus gets the GUID made from the name and the second a random one.
template <typename Registry>
Guid CastManager::UnusedGuid(const Registry& registry, Guid guid)
{
    while (registry.count(guid) != 0)
        guid = Guid::CreateRandom();
    return guid;
}

// Looks for the first component among the roots and each later one among the children of the cast
// before it. With create set and just A present, "A/B/C" adds B under A and C under B, both with
// the given isStatic. Without it, the first missing component ends the walk with null.
Cast* CastManager::WalkPath(const String& path, bool create, std::int32_t isStatic)
{
    std::vector<String> components;
    String::Split(path, "/", components);
    Cast* current = nullptr;
    for (const String& component : components)
    {
        Cast* next = nullptr;
        if (current == nullptr)
        {
            for (Cast* root : m_roots)
            {
                if (root->GetName() == component)
                {
                    next = root;
                    break;
                }
            }
        }
        else
        {
            next = current->FindChild(component);
        }
        if (next == nullptr)
        {
            if (!create)
                return nullptr;
            next = CreateCast(component, isStatic);
            if (current == nullptr)
                AddRootCast(next);
            else
                current->AddChild(next);
        }
        current = next;
    }
    return current;
}

Cast* CastManager::FindCast(const String& path) const
{
    CastManagerLock lock(m_lock);
    // The cast from const is sound because WalkPath changes nothing when create is false.
    return const_cast<CastManager*>(this)->WalkPath(path, false, 0);
}

Cast* CastManager::GetOrCreateCast(const String& path, std::int32_t isStatic)
{
    CastManagerLock lock(m_lock);
    return WalkPath(path, true, isStatic);
}

Cast* CastManager::FindCastByGuid(const Guid& guid) const
{
    CastManagerLock lock(m_lock);
    const auto found = m_casts.find(guid);
    return found != m_casts.end() ? found->second : nullptr;
}

// The new cast is in the GUID registry but not yet in the tree; the caller links it with
// AddRootCast or AddChild, as WalkPath does.
Cast* CastManager::CreateCast(const String& name, std::int32_t isStatic)
{
    CastManagerLock lock(m_lock);
    const Guid guid = UnusedGuid(m_casts, Guid::CreateFromName(name));
    Cast* cast = new Cast(name, isStatic, guid);
    m_casts[guid] = cast;
    return cast;
}

// The cast must be empty and off its parent's list by now, as Cast::RemoveChild arranges; here it
// just leaves the registry and is freed.
void CastManager::DestroyCast(Cast* cast)
{
    CastManagerLock lock(m_lock);
    m_casts.erase(cast->GetGuid());
    delete cast;
}

void CastManager::AddRootCast(Cast* cast)
{
    CastManagerLock lock(m_lock);
    cast->m_parent = nullptr;
    m_roots.push_back(cast);
    m_events->ChildAdded.Fire(cast, -1);
}

void CastManager::RemoveRootCast(Cast* cast)
{
    CastManagerLock lock(m_lock);
    // Children and members go first, while the cast is still listed, so their removal events pass
    // through it and reach the manager.
    cast->RemoveAllChildren();
    cast->RemoveAllMembers();
    // Fired on the manager's list directly, before the cast is unlisted and freed, so receivers
    // can still read it.
    m_events->ChildRemoved.Fire(cast);
    std::erase(m_roots, cast);
    m_casts.erase(cast->GetGuid());
    delete cast;
}

void CastManager::RemoveCast(const String& path)
{
    CastManagerLock lock(m_lock);
    if (Cast* cast = FindCast(path))
        RemoveCast(cast);
}

void CastManager::RemoveCast(Cast* cast)
{
    CastManagerLock lock(m_lock);
    // A child has to go through its parent, which drops it from its list and raises ChildRemoved
    // along its ancestors.
    if (cast->GetParent() != nullptr)
        cast->GetParent()->RemoveChild(cast);
    else
        RemoveRootCast(cast);
}

void CastManager::RemoveCast(const Guid& guid)
{
    CastManagerLock lock(m_lock);
    if (Cast* cast = FindCastByGuid(guid))
        RemoveCast(cast);
}

// Puts a cast before its children. Serialize depends on this order: on loading, a parent is then
// made from its own entry, not as a missing component of a child's path.
void CastManager::CollectFrom(Cast* cast, std::vector<Cast*>& casts) const
{
    casts.push_back(cast);
    for (std::int32_t i = 0; i < cast->GetChildCount(); ++i)
        CollectFrom(cast->GetChild(i), casts);
}

void CastManager::CollectCasts(std::vector<Cast*>& casts) const
{
    for (Cast* root : m_roots)
        CollectFrom(root, casts);
}

// Compares the exact class name, so objects of derived classes with another name are passed over.
// Matches are added to what the vector already holds.
void CastManager::FindObjectsOfClass(const char* className, std::vector<Object*>& objects) const
{
    std::vector<Cast*> casts;
    CollectCasts(casts);
    for (Cast* cast : casts)
    {
        for (std::int32_t i = 0; i < cast->GetMemberCount(); ++i)
        {
            Object* object = cast->GetMember(i)->GetObject();
            if (std::strcmp(object->GetClassName(), className) == 0)
                objects.push_back(object);
        }
    }
}

// The member argument may be null; when no cast lists the object it is left unchanged.
Cast* CastManager::FindCastOfObject(const Object* object, CastMember** member) const
{
    std::vector<Cast*> casts;
    CollectCasts(casts);
    for (Cast* cast : casts)
    {
        if (CastMember* found = cast->FindMemberByObject(object))
        {
            if (member != nullptr)
                *member = found;
            return cast;
        }
    }
    return nullptr;
}

Cast* CastManager::FindCastOfObject(const CastMember* member) const
{
    std::vector<Cast*> casts;
    CollectCasts(casts);
    for (Cast* cast : casts)
    {
        if (cast->IndexOfMember(member) >= 0)
            return cast;
    }
    return nullptr;
}

// A slash is refused because it separates path components. The name must also differ from the
// cast's current one and from those of its siblings, which for a root are the other roots.
bool CastManager::IsNameAvailable(const Cast* cast, const String& name) const
{
    if (name.FindChar('/') >= 0 || name == cast->GetName())
        return false;
    if (cast->GetParent() != nullptr)
        return cast->GetParent()->FindChild(name) == nullptr;
    for (Cast* root : m_roots)
    {
        if (root->GetName() == name)
            return false;
    }
    return true;
}

// Prefers the given GUID, then one made from the object's name; either gives way to a random one
// when taken. The entry starts without links, which SetMemberLinks fills in.
CastMember* CastManager::RegisterMember(Object* object, std::int32_t isStatic, const Guid& guid)
{
    CastManagerLock lock(m_lock);
    const Guid key = UnusedGuid(m_members, guid.IsSet() ? guid : Guid::CreateFromName(object->GetName()));
    CastMember* member = new CastMember(object, static_cast<std::uint8_t>(isStatic != 0), key);
    m_members[key] = MemberEntry{member, {}};
    return member;
}

void CastManager::UnregisterMember(CastMember* member)
{
    CastManagerLock lock(m_lock);
    m_members.erase(member->GetGuid());
    delete member;
}

// The member must be registered, since its entry is taken out under its old GUID. A GUID held by
// another member is refused, so that member's entry is not lost.
void CastManager::ChangeMemberGuid(CastMember* member, const Guid& guid)
{
    CastManagerLock lock(m_lock);
    // A copy, because SetGuid changes the member's own before GuidChanged reports both.
    const Guid old = member->GetGuid();
    if (guid == old)
        return;
    if (m_members.count(guid) != 0)
    {
        Log("CastManager::ChangeMemberGuid: GUID %s is held by another member; '%s' keeps %s",
            guid.ToString().GetCString(), member->GetObject()->GetName().GetCString(), old.ToString().GetCString());
        return;
    }
    // Moving the map node changes the key while the entry keeps its member and links.
    auto node = m_members.extract(old);
    node.key() = guid;
    m_members.insert(std::move(node));
    member->SetGuid(guid);
    GuidChanged.Fire(old, guid);
}

CastMember* CastManager::FindMemberByGuid(const Guid& guid) const
{
    CastManagerLock lock(m_lock);
    const auto found = m_members.find(guid);
    return found != m_members.end() ? found->second.member : nullptr;
}

// Replaces the earlier links; an unregistered GUID is ignored. The pointers are kept as given, so
// the links must live as long as the entry.
void CastManager::SetMemberLinks(const Guid& guid, const std::vector<ObjectLinkBase*>& links)
{
    CastManagerLock lock(m_lock);
    const auto found = m_members.find(guid);
    if (found != m_members.end())
        found->second.links = links;
}

// A link whose GUID names no registered member is left as it is.
void CastManager::ResolveLink(ObjectLinkBase* link) const
{
    if (CastMember* member = FindMemberByGuid(link->guid))
        link->Set(member->GetObject());
}

// Meant to run once the members are loaded, because a link may name a member that is read after
// the one holding it.
void CastManager::ResolveAllLinks() const
{
    CastManagerLock lock(m_lock);
    for (const auto& [guid, entry] : m_members)
    {
        for (ObjectLinkBase* link : entry.links)
            ResolveLink(link);
    }
}

void CastManager::Serialize(Serializer& serializer)
{
    CastManagerLock lock(m_lock);
    if (serializer.GetDirection() == Serializer::DIRECTION_TO_OBJECT)
    {
        const std::uint32_t count = serializer.BeginContainer("CastManager", 0, 0);
        for (std::uint32_t i = 0; i < count; ++i)
        {
            serializer.BeginSection(String::Format("Cast_%d", static_cast<std::int32_t>(i)).GetCString());
            String path;
            std::int32_t castType = 0;
            serializer.Serialize("Name", path);
            serializer.Serialize("CastType", castType);
            // Type 0, also the result when the value is missing, marks a static cast, which must
            // already exist; other types are created along their path. Entries follow the order in
            // which they were written.
            Cast* cast = castType == 0 ? FindCast(path) : GetOrCreateCast(path, 0);
            if (cast != nullptr)
            {
                serializer.BeginSection("Cast");
                cast->Serialize(serializer);
                serializer.EndSection();
            }
            else
            {
                // A static cast named by the data that is not there is a problem with the data: it
                // reaches standard error as well as the log.
                LogDataProblem("Static Cast %s not found!", path.GetCString());
            }
            serializer.EndSection();
        }
        serializer.EndContainer();
        return;
    }

    std::vector<Cast*> casts;
    CollectCasts(casts);
    serializer.BeginContainer("CastManager", static_cast<std::uint32_t>(casts.size()), 0);
    for (std::size_t i = 0; i < casts.size(); ++i)
    {
        Cast* cast = casts[i];
        String path = cast->GetPath();
        // The reverse of the static flag: 0 for a static cast, 1 for one that loading may create.
        std::int32_t castType = cast->IsStatic() ? 0 : 1;
        serializer.BeginSection(String::Format("Cast_%d", static_cast<std::int32_t>(i)).GetCString());
        serializer.Serialize("Name", path);
        serializer.Serialize("CastType", castType);
        serializer.BeginSection("Cast");
        cast->Serialize(serializer);
        serializer.EndSection();
        serializer.EndSection();
    }
    serializer.EndContainer();
}

void CastManager::SerializeMember(CastMember* member, Serializer& serializer)
{
    // Cleared first, so that links read for an earlier member are not stored with this one.
    serializer.ClearReadLinks();
    Object* object = member->GetObject();
    serializer.BeginSection(object->GetName().GetCString());
    object->Serialize(serializer);
    serializer.EndSection();
    SetMemberLinks(member->GetGuid(), serializer.GetReadLinks());
}

// Created on first use and owned by the manager until RemoveAllCasts deletes it; a reference must
// not be kept beyond that.
PersistentHints& CastManager::GetPersistentHints()
{
    CastManagerLock lock(m_lock);
    if (m_persistentHints == nullptr)
        m_persistentHints = new PersistentHints();
    return *m_persistentHints;
}
