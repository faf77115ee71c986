#include "data/serialization/PersistentHints.h"

#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/Factory.h"
#include "data/serialization/Object.h"
#include "data/serialization/ObjectCopy.h"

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
    if (member == nullptr)
        return;
    CopyObject(object, *member->GetObject());
    m_cast->NotifyMemberChanged(guid);
}
