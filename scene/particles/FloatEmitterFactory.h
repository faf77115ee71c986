#pragma once

#include "scene/particles/FloatEmitter.h"

#include <cstdint>
#include <memory>

// Making value emitters and switching the kind a slot holds. A slot holds its emitter in a
// std::unique_ptr, so there is no delete function: resetting or replacing the slot deletes the emitter.
std::unique_ptr<FloatEmitter> CreateConstantEmitter(float value);
std::unique_ptr<FloatEmitter> CreateLinearEmitter(float base, float variance);
// KIND_LINEAR makes a linear emitter (0, 0); any other kind a constant 0.
std::unique_ptr<FloatEmitter> CreateFloatEmitter(std::int32_t kind);
// False when the slot already holds that kind; else replaces its emitter by a new one of the kind.
bool ChangeFloatEmitterKind(std::unique_ptr<FloatEmitter>& slot, std::int32_t kind);
