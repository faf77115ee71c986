#include "data/serialization/PersistentHints.h"

#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/Factory.h"
#include "data/serialization/Object.h"
#include "data/serialization/ObjectCopy.h"
#include "foundation/diagnostics/Log.h"

PersistentHints::PersistentHints() : m_cast(CastManager::GetInstance()->GetOrCreateCast("PersistentHints", 1))
{
    m_cast->SetMemberType("-");
}

PersistentHints::~PersistentHints()
{
    for (Object* object : m_objects)
    {
        m_cast->RemoveMember(object);
        delete object;
    }
}

Guid PersistentHints::Add(Object& object, const Guid& guid)
{
    Object* copy = Factory::Create(ObjectRegistry::Get(), String(object.GetClassName()), true);
    CopyObject(object, *copy);
    const String baseName = object.GetName().IsEmpty() ? String(object.GetClassName()) : object.GetName();
    copy->SetName(m_cast->MakeUniqueMemberName(baseName));
    m_objects.push_back(copy);
    return m_cast->CreateMemberWithGuid(copy, guid, 1)->GetGuid();
}

void PersistentHints::Update(const Guid& guid, Object& object)
{
    CastMember* member = m_cast->FindMemberByGuid(guid);
    // A GUID that names no stored member (one never added, or from another run) has nothing to copy into:
    // the update is dropped with a log line rather than written through null.
    if (member == nullptr)
    {
        Log("PersistentHints::Update: no member with GUID %s\n", guid.ToString().GetCString());
        return;
    }
    CopyObject(object, *member->GetObject());
    m_cast->NotifyMemberChanged(guid);
}
