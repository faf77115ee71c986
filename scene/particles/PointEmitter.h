/*
 * A vector emitter with no shape fields, so copying one passes on no more than its position.
 */
#pragma once

#include "scene/particles/VectorEmitter.h"

// Always its position.
class PointEmitter final : public VectorEmitter
{
public:
    OBJECT_CLASS_NAME(PointEmitter)

    using VectorEmitter::VectorEmitter;

    Vector3 Sample() const override { return GetPosition(); }

protected:
    void CopyShapeTo(VectorEmitter&) const override {}
};
