#pragma once

#include "data/serialization/Object.h"
#include "foundation/core/NonCopyable.h"

#include <memory>

class FloatEmitter;

// Holds one value emitter whose kind is a setting ("Type": 0 constant, 1 linear) and may change at run
// time; its own settings live in the section "emitter". Starts as a constant 0. Assignment copies the
// other's kind and values; there is no copy construction
// (NonCopyable; the assignment is the class's own).
class GenericFloatEmitter final : public Object, public NonCopyable
{
public:
    OBJECT_CLASS_NAME(GenericFloatEmitter)

    GenericFloatEmitter();
    ~GenericFloatEmitter() override;
    GenericFloatEmitter& operator=(const GenericFloatEmitter& other);

    // A kind read that differs from the held one switches the kind and asks the serializer for a refresh.
    void Serialize(Serializer& serializer) override;

    FloatEmitter& GetEmitter() const { return *m_emitter; }
    void SetEmitter(std::unique_ptr<FloatEmitter> emitter);
    float Sample() const;

private:
    std::unique_ptr<FloatEmitter> m_emitter;
};
