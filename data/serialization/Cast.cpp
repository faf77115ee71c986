/*
 * Keeps one node of the cast tree: its ordered members, its ordered child casts and the events it
 * reports. A new member is registered with the manager under a GUID and then listed here; removal
 * detaches it first and unregisters it last. Changes are reported through Raise, which starts at a
 * cast and goes up through its ancestors to the manager. The lists hold plain pointers, so a cast
 * has to be emptied before it is destroyed.
 */
#include "data/serialization/Cast.h"

#include "data/serialization/CastManager.h"
#include "data/serialization/Object.h"

#include <algorithm>

namespace
{
// Needs an existing manager instance, unlike ManagerEvents, which copes with none: registering and
// destroying cannot go on without the registry.
CastManager& Manager()
{
    return *CastManager::GetInstance();
}
} // namespace

CastEvents* Cast::ManagerEvents()
{
    CastManager* manager = CastManager::GetInstance();
    return manager != nullptr ? manager->GetEvents() : nullptr;
}

Cast::Cast(const String& name, std::int32_t isStatic, const Guid& guid) : m_static(isStatic), m_name(name), m_guid(guid)
{
}

// Frees just the events. Members and children are left alone, which is why RemoveChild and
// CastManager::RemoveRootCast empty a cast before it is deleted.
Cast::~Cast()
{
    delete m_events;
}

// The GUID stays as it was, while the paths of the whole subtree change at once, since GetPath
// builds them on request.
void Cast::SetName(const String& name)
{
    m_name = name;
    Raise([this](CastEvents& events) { events.NameChanged.Fire(this, m_name); });
}

void Cast::SetFileName(const String& fileName)
{
    m_fileName = fileName;
    Raise([this](CastEvents& events) { events.FileNameChanged.Fire(this, m_fileName); });
}

void Cast::SetMemberType(const String& memberType)
{
    m_memberType = memberType;
    Raise([this](CastEvents& events) { events.MemberTypeChanged.Fire(this, m_memberType); });
}

// Recurses up to the root: a cast C under B under the root A gives "A/B/C", the form that
// CastManager::WalkPath splits again.
String Cast::GetPath() const
{
    return m_parent != nullptr ? m_parent->GetPath() + "/" + m_name : m_name;
}

// Created on first request; until then Raise passes over this cast.
CastEvents* Cast::GetEvents()
{
    if (m_events == nullptr)
        m_events = new CastEvents();
    return m_events;
}

// The index must lie in 0 to the member count, as nothing is checked here. The event follows the
// insertion, so receivers find the member in place.
CastMember* Cast::AddRegistered(CastMember* member, std::int32_t index)
{
    m_members.insert(m_members.begin() + index, member);
    Raise([this, member, index](CastEvents& events) { events.MemberAdded.Fire(this, member, index); });
    return member;
}

CastMember* Cast::CreateMember(Object* object, std::int32_t isStatic)
{
    return CreateMemberWithGuid(object, Guid(), isStatic);
}

// RegisterMember replaces a GUID that is unset or already taken, so the GUID that counts is the
// one on the returned member.
CastMember* Cast::CreateMemberWithGuid(Object* object, const Guid& guid, std::int32_t isStatic)
{
    return AddRegistered(Manager().RegisterMember(object, isStatic, guid), GetMemberCount());
}

CastMember* Cast::InsertMember(Object* object, std::int32_t index, std::int32_t isStatic)
{
    // An index outside the sequence would insert out of bounds and corrupt the member list; the nearer
    // end is taken, and MemberAdded reports where the member really went.
    const std::int32_t position = std::clamp(index, 0, GetMemberCount());
    return AddRegistered(Manager().RegisterMember(object, isStatic, Guid()), position);
}

// Expects a member that is registered already, such as one from DetachMember; the manager's
// registry is not touched.
void Cast::AppendMember(CastMember* member, bool notify)
{
    m_members.push_back(member);
    if (notify)
    {
        const std::int32_t index = GetMemberCount() - 1;
        Raise([this, member, index](CastEvents& events) { events.MemberAdded.Fire(this, member, index); });
    }
}

void Cast::RemoveMember(Object* object)
{
    const std::int32_t index = IndexOfObject(object);
    if (index < 0)
        return;
    // Raised while the object is still alive and listed, so receivers can still use it.
    Raise([this, object](CastEvents& events) { events.MemberRemoving.Fire(this, object); });
    // Copied now, because the object may be gone by the time MemberRemoved reports its name.
    const String name = object->GetName();
    CastMember* member = DetachMember(index);
    // The object of a static member is left alive; the CastMember itself is deleted by
    // UnregisterMember in both cases.
    if (!member->IsStatic())
        delete object;
    Manager().UnregisterMember(member);
    Raise([this, &name](CastEvents& events) { events.MemberRemoved.Fire(this, name); });
}

void Cast::RemoveAllMembers()
{
    // Takes the front afresh on each pass, since the erase in RemoveMember would invalidate an
    // iterator kept across it.
    while (!m_members.empty())
        RemoveMember(m_members.front()->GetObject());
}

CastMember* Cast::FindMember(const String& name) const
{
    for (CastMember* member : m_members)
    {
        if (member->GetObject()->GetName() == name)
            return member;
    }
    return nullptr;
}

CastMember* Cast::FindMemberByObject(const Object* object) const
{
    const std::int32_t index = IndexOfObject(object);
    return index >= 0 ? GetMember(index) : nullptr;
}

CastMember* Cast::FindMemberByGuid(const Guid& guid) const
{
    const std::int32_t index = IndexOfGuid(guid);
    return index >= 0 ? GetMember(index) : nullptr;
}

std::int32_t Cast::IndexOfObject(const Object* object) const
{
    for (std::size_t i = 0; i < m_members.size(); ++i)
    {
        if (m_members[i]->GetObject() == object)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

std::int32_t Cast::IndexOfMember(const CastMember* member) const
{
    const auto found = std::find(m_members.begin(), m_members.end(), member);
    return found != m_members.end() ? static_cast<std::int32_t>(found - m_members.begin()) : -1;
}

std::int32_t Cast::IndexOfGuid(const Guid& guid) const
{
    for (std::size_t i = 0; i < m_members.size(); ++i)
    {
        if (m_members[i]->GetGuid() == guid)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

// Tries the plain name, then numbers from 1: with "Box" and "Box (1)" taken, "Box" gives "Box
// (2)". Just the members of this cast are compared.
String Cast::MakeUniqueMemberName(const String& baseName) const
{
    String name = baseName;
    for (std::int32_t number = 1; FindMember(name) != nullptr; ++number)
        name = String::Format("%s (%d)", baseName.GetCString(), number);
    return name;
}

// A GUID that is not in this cast still raises the event, with a null member.
void Cast::NotifyMemberChanged(const Guid& guid)
{
    CastMember* member = FindMemberByGuid(guid);
    Raise([this, member](CastEvents& events) { events.MemberChanged.Fire(this, member); });
}

void Cast::AddChild(Cast* child)
{
    child->m_parent = this;
    m_children.push_back(child);
    // The index -1 stands for the end of the list. Raise starts at the parent, so the child's own
    // receivers are not called.
    Raise([child](CastEvents& events) { events.ChildAdded.Fire(child, -1); });
}

void Cast::RemoveChild(Cast* child)
{
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    if (found == m_children.end())
        return;
    // Emptied while still linked to its parent, so that removals inside the child are also
    // reported to this cast and its ancestors.
    child->RemoveAllChildren();
    child->RemoveAllMembers();
    Raise([child](CastEvents& events) { events.ChildRemoved.Fire(child); });
    // Searched again because receivers may have changed the list since the first search, which
    // would invalidate that iterator.
    m_children.erase(std::find(m_children.begin(), m_children.end(), child));
    Manager().DestroyCast(child);
}

void Cast::RemoveAllChildren()
{
    while (!m_children.empty())
        RemoveChild(m_children.front());
}

Cast* Cast::FindChild(const String& name) const
{
    for (Cast* child : m_children)
    {
        if (child->m_name == name)
            return child;
    }
    return nullptr;
}

Cast* Cast::FindChildByGuid(const Guid& guid) const
{
    for (Cast* child : m_children)
    {
        if (child->m_guid == guid)
            return child;
    }
    return nullptr;
}

// Leaves the member registered and its object alive, and raises nothing; the caller has to list
// the member again or unregister it.
CastMember* Cast::DetachMember(std::int32_t index)
{
    CastMember* member = GetMember(index);
    m_members.erase(m_members.begin() + index);
    return member;
}

Cast* Cast::DetachChild(std::int32_t index)
{
    Cast* child = GetChild(index);
    m_children.erase(m_children.begin() + index);
    return child;
}

// Judges the index against the count before the entry is taken out; -1 means the end. With 4
// entries, 0 to 3 are kept, while 4 and -2 give -1.
std::int32_t Cast::PlaceMoved(std::int32_t index, std::int32_t countBefore) const
{
    return index >= 0 && index < countBefore ? index : -1;
}

void Cast::MoveMember(const Guid& guid, std::int32_t index)
{
    const std::int32_t from = IndexOfGuid(guid);
    if (from < 0)
        return;
    const std::int32_t reported = PlaceMoved(index, GetMemberCount());
    CastMember* member = DetachMember(from);
    // The position counts after the detach: moving A to 2 in A B C D leaves B C D, then gives B C
    // A D.
    const std::int32_t position = reported < 0 ? GetMemberCount() : reported;
    m_members.insert(m_members.begin() + position, member);
    const CastMoveInfo info{this, this, guid, reported, CastMoveInfo::KIND_MEMBER};
    Raise([&info](CastEvents& events) { events.Moved.Fire(&info); });
}

void Cast::MoveChild(const Guid& guid, std::int32_t index)
{
    Cast* child = FindChildByGuid(guid);
    if (child == nullptr)
        return;
    const std::int32_t reported = PlaceMoved(index, GetChildCount());
    m_children.erase(std::find(m_children.begin(), m_children.end(), child));
    const std::int32_t position = reported < 0 ? GetChildCount() : reported;
    m_children.insert(m_children.begin() + position, child);
    const CastMoveInfo info{this, this, guid, reported, CastMoveInfo::KIND_CHILD};
    Raise([&info](CastEvents& events) { events.Moved.Fire(&info); });
}

// The member keeps its GUID and registration. Moved goes up from the source cast, and its report
// names both casts.
void Cast::MoveMemberTo(const Guid& guid, Cast* destination, std::int32_t index)
{
    const std::int32_t from = IndexOfGuid(guid);
    if (from < 0)
        return;
    destination->m_members.push_back(DetachMember(from));
    const CastMoveInfo info{this, destination, guid, index, CastMoveInfo::KIND_MEMBER};
    Raise([&info](CastEvents& events) { events.Moved.Fire(&info); });
}
