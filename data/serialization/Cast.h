#pragma once

#include "data/serialization/CastEvents.h"
#include "data/serialization/CastMember.h"
#include "foundation/core/Guid.h"
#include "foundation/core/NonCopyable.h"
#include "foundation/text/String.h"

#include <cstdint>
#include <vector>

class Object;
class Serializer;

// A node of the cast tree: an ordered set of members and an ordered set of child casts.
class Cast : public NonCopyable
{
public:
    Cast(const String& name, std::int32_t isStatic, const Guid& guid);
    ~Cast() override;

    const String& GetName() const { return m_name; }
    void SetName(const String& name);
    const String& GetFileName() const { return m_fileName; }
    void SetFileName(const String& fileName);
    const String& GetMemberType() const { return m_memberType; }
    void SetMemberType(const String& memberType);
    bool IsStatic() const { return m_static != 0; }
    const Guid& GetGuid() const { return m_guid; }
    Cast* GetParent() const { return m_parent; }
    String GetPath() const;
    CastEvents* GetEvents();

    std::int32_t GetMemberCount() const { return static_cast<std::int32_t>(m_members.size()); }
    CastMember* GetMember(std::int32_t index) const { return m_members[static_cast<std::size_t>(index)]; }
    std::int32_t GetChildCount() const { return static_cast<std::int32_t>(m_children.size()); }
    Cast* GetChild(std::int32_t index) const { return m_children[static_cast<std::size_t>(index)]; }

    CastMember* CreateMember(Object* object, std::int32_t isStatic);
    CastMember* CreateMemberWithGuid(Object* object, const Guid& guid, std::int32_t isStatic);
    // An index outside 0 to the member count is taken as the nearer end (see Cast.cpp).
    CastMember* InsertMember(Object* object, std::int32_t index, std::int32_t isStatic);
    void AppendMember(CastMember* member, bool notify);
    // Does nothing when the object is not a member of this cast: a non-member has no index, and the
    // removal would otherwise detach and unregister past the member list. Callers that tidy up an
    // object whose cast may already have let it go (the cursor's settings) count on this.
    void RemoveMember(Object* object);
    void RemoveAllMembers();

    CastMember* FindMember(const String& name) const;
    CastMember* FindMemberByObject(const Object* object) const;
    CastMember* FindMemberByGuid(const Guid& guid) const;
    std::int32_t IndexOfObject(const Object* object) const;
    std::int32_t IndexOfMember(const CastMember* member) const;
    std::int32_t IndexOfGuid(const Guid& guid) const;
    String MakeUniqueMemberName(const String& baseName) const;
    void NotifyMemberChanged(const Guid& guid);

    void AddChild(Cast* child);
    // Does nothing when the cast is not a child of this cast: erasing it would erase past the children,
    // and destroying it would free a cast that its real parent still lists, which then reads freed
    // memory.
    void RemoveChild(Cast* child);
    void RemoveAllChildren();
    Cast* FindChild(const String& name) const;
    Cast* FindChildByGuid(const Guid& guid) const;

    CastMember* DetachMember(std::int32_t index);
    Cast* DetachChild(std::int32_t index);
    // The moves do nothing when the GUID names no member (no child) of this cast: there is no entry to
    // detach, and moving one anyway would erase and insert outside the sequence.
    void MoveMember(const Guid& guid, std::int32_t index);
    void MoveChild(const Guid& guid, std::int32_t index);
    void MoveMemberTo(const Guid& guid, Cast* destination, std::int32_t index);

    void Serialize(Serializer& serializer);

    // Calls the function with the events of this cast (when created), of each ancestor and of the manager.
    template <typename Function>
    void Raise(Function function)
    {
        for (Cast* cast = this; cast != nullptr; cast = cast->m_parent)
        {
            if (cast->m_events != nullptr)
                function(*cast->m_events);
        }
        if (CastEvents* managerEvents = ManagerEvents())
            function(*managerEvents);
    }

private:
    // The manager makes a cast a root cast, which has no parent.
    friend class CastManager;

    // The events of the cast manager, null when there is no manager.
    static CastEvents* ManagerEvents();

    CastMember* AddRegistered(CastMember* member, std::int32_t index);
    std::int32_t PlaceMoved(std::int32_t index, std::int32_t countBefore) const;
    void SerializeReadMember(Serializer& serializer);

    std::vector<CastMember*> m_members;
    std::vector<Cast*> m_children;
    Cast* m_parent = nullptr;
    String m_fileName;
    String m_memberType;
    std::int32_t m_static;
    CastEvents* m_events = nullptr;
    String m_name;
    Guid m_guid;
};
