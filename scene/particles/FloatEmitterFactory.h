#pragma once

#include "scene/particles/FloatEmitter.h"

#include <cstdint>
#include <memory>

// Making value emitters, switching the kind a slot holds and deleting the emitter a slot holds.
std::unique_ptr<FloatEmitter> CreateConstantEmitter(float value);
std::unique_ptr<FloatEmitter> CreateLinearEmitter(float base, float variance);
// KIND_LINEAR makes a linear emitter (0, 0); any other kind a constant 0.
std::unique_ptr<FloatEmitter> CreateFloatEmitter(std::int32_t kind);
// False when the slot already holds that kind; else replaces its emitter by a new one of the kind.
bool ChangeFloatEmitterKind(std::unique_ptr<FloatEmitter>& slot, std::int32_t kind);
// Deletes the emitter the slot holds; the slot is empty afterwards.
void DeleteFloatEmitter(std::unique_ptr<FloatEmitter>& slot);
