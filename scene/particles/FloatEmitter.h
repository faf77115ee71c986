#pragma once

#include "data/serialization/Object.h"

#include <cstdint>

// A random source of one float for new particles (a lifetime, a size, an angle or their rates). The
// kind says which class it is: KIND_CONSTANT or KIND_LINEAR.
class FloatEmitter : public Object
{
public:
    static constexpr std::int32_t KIND_CONSTANT = 0;
    static constexpr std::int32_t KIND_LINEAR = 1;

    explicit FloatEmitter(std::int32_t kind) : m_kind(kind) {}
    ~FloatEmitter() override = default;

    virtual float Sample() const = 0;
    // The largest value Sample can give.
    virtual float GetMaximum() const = 0;
    // Takes the other's kind and, when it is of this class, its values.
    virtual void CopyFrom(const FloatEmitter& other)
    {
        SetKind(other.GetKind());
        other.CopyTo(*this);
    }
    // Gives the other this emitter's values when it is of this class.
    virtual void CopyTo(FloatEmitter& other) const = 0;
    virtual void SetKind(std::int32_t kind) { m_kind = kind; }
    std::int32_t GetKind() const { return m_kind; }

private:
    std::int32_t m_kind;
};
