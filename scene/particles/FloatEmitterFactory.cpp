/*
 * Builds the constant or linear emitter for a float setting and swaps the one a slot owns when
 * another kind is asked for.
 */
#include "scene/particles/FloatEmitterFactory.h"

#include "scene/particles/ConstantEmitter.h"
#include "scene/particles/LinearEmitter.h"

std::unique_ptr<FloatEmitter> CreateConstantEmitter(float value) { return std::make_unique<ConstantEmitter>(value); }

std::unique_ptr<FloatEmitter> CreateLinearEmitter(float base, float variance)
{
    return std::make_unique<LinearEmitter>(base, variance);
}

std::unique_ptr<FloatEmitter> CreateFloatEmitter(std::int32_t kind)
{
    if (kind == FloatEmitter::KIND_LINEAR)
        return CreateLinearEmitter(0.0f, 0.0f);
    return CreateConstantEmitter(0.0f);
}

bool ChangeFloatEmitterKind(std::unique_ptr<FloatEmitter>& slot, std::int32_t kind)
{
    // An empty slot counts as a mismatch and is filled. A switch frees the old emitter with its
    // values, so references to it end here.
    if (slot != nullptr && slot->GetKind() == kind)
        return false;
    slot = CreateFloatEmitter(kind);
    return true;
}

void DeleteFloatEmitter(std::unique_ptr<FloatEmitter>& slot) { slot.reset(); }
