#include "scene/services/CastListing.h"

#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"

namespace
{
// The object is listed without belonging to the data set, which is not saved with a scene.
constexpr std::int32_t kCastListingStaticMember = 1;
constexpr std::int32_t kCastListingStaticCast = 1;
} // namespace

CastListing::CastListing(Object* object, const char* path, const char* memberType) : m_object(object)
{
    Cast* cast = CastManager::GetInstance()->GetOrCreateCast(path, kCastListingStaticCast);
    cast->CreateMember(object, kCastListingStaticMember);
    if (memberType != nullptr)
        cast->SetMemberType(memberType);
    m_castGuid = cast->GetGuid();
}

CastListing::~CastListing()
{
    if (Cast* cast = GetCast())
    {
        cast->RemoveMember(m_object);
        CastManager::GetInstance()->RemoveCast(cast);
    }
}

Cast* CastListing::GetCast() const
{
    // The start-up deletes the cast manager at shutdown, possibly before a listed manager goes: asking
    // it then would go through a null pointer.
    CastManager* casts = CastManager::GetInstance();
    return casts != nullptr ? casts->FindCastByGuid(m_castGuid) : nullptr;
}
