#pragma once

#include "foundation/core/NonCopyable.h"

#include <cstdint>

class Shader;
class ShaderMaterial;

// One draw request of a render queue: its sort key, its item type and the passes it is drawn in. The
// queue hands Draw the shader and material its key selects. Items of the five built-in types live in
// the queue's pools and are made and destroyed by the queue; they never own what they point to.
//
//   class Flare : public KeyRenderable { void Draw(Shader* s, ShaderMaterial* m) override; };
class KeyRenderable : public NonCopyable
{
public:
    // The item types; the code selects the pool an item comes from.
    enum TypeCode : std::uint32_t
    {
        TYPE_DEFAULT = 0,
        TYPE_DEFAULT_MVP = 1,
        TYPE_QUAD = 2,
        TYPE_MANUAL = 3,
        TYPE_MANUAL_MVP = 4,
        TYPE_COUNT = 5,
    };

    // Pass-mask bits.
    static constexpr std::uint32_t PASS_MAIN = 1;
    static constexpr std::uint32_t PASS_DEPTH = 2;

    // Key 0, drawn in the main pass.
    explicit KeyRenderable(std::uint32_t typeCode) : m_typeCode(typeCode) {}

    virtual void Draw(Shader* shader, ShaderMaterial* material) = 0;

    std::uint64_t GetKey() const { return m_key; }
    void SetKey(std::uint64_t key) { m_key = key; }
    std::uint32_t GetTypeCode() const { return m_typeCode; }
    std::uint32_t GetPassMask() const { return m_passMask; }
    void SetPassMask(std::uint32_t mask) { m_passMask = mask; }

private:
    std::uint64_t m_key = 0;
    std::uint32_t m_typeCode;
    std::uint32_t m_passMask = PASS_MAIN;
};
