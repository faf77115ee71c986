/*
 * Builds position emitters and tells their kinds apart by dynamic cast, so the kind is read from
 * the object's class. ChangeVectorEmitterKind joins both halves: it asks for the kind in a slot
 * and builds a replacement when that differs.
 */
#include "scene/particles/VectorEmitterFactory.h"

#include "scene/particles/BoxEmitter.h"
#include "scene/particles/CircleEmitter.h"
#include "scene/particles/PointEmitter.h"
#include "scene/particles/SphereEmitter.h"

std::unique_ptr<VectorEmitter> CreatePointEmitter(const Vector3& position)
{
    return std::make_unique<PointEmitter>(position);
}

std::unique_ptr<VectorEmitter> CreateBoxEmitter(const Vector3& position, const Vector3& size)
{
    return std::make_unique<BoxEmitter>(position, size);
}

std::unique_ptr<VectorEmitter> CreateSphereEmitter(const Vector3& position, float radius)
{
    return std::make_unique<SphereEmitter>(position, radius);
}

std::unique_ptr<VectorEmitter> CreateCircleEmitter(const Vector3& position, float radius)
{
    return std::make_unique<CircleEmitter>(position, radius);
}

std::unique_ptr<VectorEmitter> CreateVectorEmitter(std::int32_t kind)
{
    switch (kind)
    {
    case VECTOR_EMITTER_BOX:
        return CreateBoxEmitter(Vector3::Zero, Vector3::Zero);
    case VECTOR_EMITTER_SPHERE:
        return CreateSphereEmitter(Vector3::Zero, 0.0f);
    case VECTOR_EMITTER_CIRCLE:
        return CreateCircleEmitter(Vector3::Zero, 0.0f);
    // Point and unknown numbers both end here, so kind 7 gives a point and the result is never
    // null.
    default:
        return CreatePointEmitter(Vector3::Zero);
    }
}

std::int32_t GetVectorEmitterKind(const Object* object)
{
    // A dynamic_cast of null gives null, so a null object fails each test and reaches the last
    // return.
    if (dynamic_cast<const PointEmitter*>(object) != nullptr)
        return VECTOR_EMITTER_POINT;
    if (dynamic_cast<const BoxEmitter*>(object) != nullptr)
        return VECTOR_EMITTER_BOX;
    if (dynamic_cast<const SphereEmitter*>(object) != nullptr)
        return VECTOR_EMITTER_SPHERE;
    if (dynamic_cast<const CircleEmitter*>(object) != nullptr)
        return VECTOR_EMITTER_CIRCLE;
    return VECTOR_EMITTER_NONE;
}

bool ChangeVectorEmitterKind(std::unique_ptr<VectorEmitter>& slot, std::int32_t kind)
{
    // An empty slot counts as VECTOR_EMITTER_NONE, so asking for kind 0 fills it with a point.
    if (GetVectorEmitterKind(slot.get()) == kind)
        return false;
    // Destroys the old emitter with its position and key; pointers to it dangle afterwards.
    slot = CreateVectorEmitter(kind);
    return true;
}

void DeleteVectorEmitter(std::unique_ptr<VectorEmitter>& slot) { slot.reset(); }
