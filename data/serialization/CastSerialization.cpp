/*
 * Writes a cast's members into numbered sections of a container and reads them back, with the
 * serializer's direction choosing the branch. Each section holds name, type, member type and GUID,
 * then the object's own fields in a nested "Object" section. Reading must take these header values
 * first, because they decide whether an existing static member is filled or a new object is made.
 * The manager holds the GUID registry and receives the links that each object's fields produced,
 * to be resolved after the load.
 */
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/Factory.h"
#include "data/serialization/Object.h"
#include "data/serialization/Serializer.h"
#include "foundation/diagnostics/Log.h"

void Cast::Serialize(Serializer& serializer)
{
    // When reading, the returned count drives the loop; the size passed in matters only to a
    // writer.
    const std::uint32_t count =
        serializer.BeginContainer(m_name.GetCString(), static_cast<std::uint32_t>(m_members.size()), 0);
    if (serializer.GetDirection() == Serializer::DIRECTION_TO_OBJECT)
    {
        for (std::uint32_t j = 0; j < count; ++j)
        {
            serializer.BeginSection(String::Format("Member_%d", static_cast<std::int32_t>(j)).GetCString());
            SerializeReadMember(serializer);
            serializer.EndSection();
        }
    }
    else
    {
        for (std::size_t j = 0; j < m_members.size(); ++j)
        {
            CastMember* member = m_members[j];
            Object* object = member->GetObject();
            // The value operations take references to fields, so the header values are put in
            // locals first.
            String name = object->GetName();
            String type = object->GetClassName();
            // 0 marks a static member and 1 one whose object the cast owns; the reader branches on
            // the same numbers.
            std::int32_t memberType = member->IsStatic() ? 0 : 1;
            String guidText = member->GetGuid().ToString();
            serializer.BeginSection(String::Format("Member_%d", static_cast<std::int32_t>(j)).GetCString());
            serializer.Serialize("Name", name);
            serializer.Serialize("Type", type);
            serializer.Serialize("MemberType", memberType);
            serializer.Serialize("MemberGuid", guidText);
            serializer.BeginSection("Object");
            object->Serialize(serializer);
            serializer.EndSection();
            serializer.EndSection();
        }
    }
    serializer.EndContainer();
}

void Cast::SerializeReadMember(Serializer& serializer)
{
    CastManager& manager = *CastManager::GetInstance();
    String name;
    String type;
    // An entry without a "MemberType" value keeps this 0 and is therefore looked up as a static
    // member.
    std::int32_t memberType = 0;
    String guidText;
    serializer.Serialize("Name", name);
    serializer.Serialize("Type", type);
    serializer.Serialize("MemberType", memberType);
    serializer.Serialize("MemberGuid", guidText);
    Guid guid = guidText.IsEmpty() ? Guid() : Guid::FromText(guidText.GetCString());

    CastMember* member = nullptr;
    if (memberType == 0)
    {
        member = FindMember(name);
        if (member == nullptr)
        {
            // A static member named by the data that is not there is a problem with the data: it reaches
            // standard error as well as the log.
            LogDataProblem("Static cast member '%s' not found in cast '%s'!", name.GetCString(), m_name.GetCString());
            // Only this entry is skipped: "Object" is not open yet, and the caller still closes
            // the "Member_" section.
            return;
        }
        if (guid.IsSet())
            manager.ChangeMemberGuid(member, guid);
    }
    else
    {
        Object* object = Factory::Create(ObjectRegistry::Get(), type, true);
        object->SetName(name);
        if (!guid.IsSet())
            guid = Guid::CreateFromName(name);
        // Registration comes before the fields are read, so the GUID has its entry when the links
        // are handed over below.
        member = manager.RegisterMember(object, 0, guid);
    }

    // Drops the links of earlier members, so that the list handed over below holds this object's
    // alone.
    serializer.ClearReadLinks();
    serializer.BeginSection("Object");
    member->GetObject()->Serialize(serializer);
    serializer.EndSection();
    // The GUID is taken from the member, not from the text read, since a change to a GUID already
    // in use is refused.
    manager.SetMemberLinks(member->GetGuid(), serializer.GetReadLinks());

    if (memberType == 0)
        Raise([this, member](CastEvents& events) { events.MemberChanged.Fire(this, member); });
    else
        AppendMember(member, true);
}
