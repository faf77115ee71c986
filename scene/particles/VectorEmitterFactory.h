#pragma once

#include "scene/particles/VectorEmitter.h"

#include <cstdint>
#include <memory>

// The kinds of position emitters, as data names them.
enum VectorEmitterKind : std::int32_t
{
    VECTOR_EMITTER_NONE = -1,
    VECTOR_EMITTER_POINT = 0,
    VECTOR_EMITTER_BOX = 1,
    VECTOR_EMITTER_SPHERE = 2,
    VECTOR_EMITTER_CIRCLE = 3,
};

// Making position emitters, switching the kind a slot holds and deleting the emitter a slot holds.
std::unique_ptr<VectorEmitter> CreatePointEmitter(const Vector3& position);
std::unique_ptr<VectorEmitter> CreateBoxEmitter(const Vector3& position, const Vector3& size);
std::unique_ptr<VectorEmitter> CreateSphereEmitter(const Vector3& position, float radius);
std::unique_ptr<VectorEmitter> CreateCircleEmitter(const Vector3& position, float radius);
// An emitter of the kind at (0, 0, 0) with zero size or radius; kinds other than box, sphere and circle
// make a point.
std::unique_ptr<VectorEmitter> CreateVectorEmitter(std::int32_t kind);
// VECTOR_EMITTER_NONE for anything that is not one of the four kinds (null included).
std::int32_t GetVectorEmitterKind(const Object* object);
// False when the slot already holds that kind; else replaces its emitter by a new one of the kind.
bool ChangeVectorEmitterKind(std::unique_ptr<VectorEmitter>& slot, std::int32_t kind);
// Deletes the emitter the slot holds; the slot is empty afterwards.
void DeleteVectorEmitter(std::unique_ptr<VectorEmitter>& slot);
