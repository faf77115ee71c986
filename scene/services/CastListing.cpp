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
    CastManager* casts = CastManager::GetInstance();
    // The cast manager is created and destroyed by its owner; a manager made before it or after it (a
    // tool or test without data sets) would otherwise list itself through nothing and crash.
    if (casts == nullptr)
        return;
    Cast* cast = casts->GetOrCreateCast(path, kCastListingStaticCast);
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
    CastManager* casts = CastManager::GetInstance();
    return casts != nullptr ? casts->FindCastByGuid(m_castGuid) : nullptr;
}
