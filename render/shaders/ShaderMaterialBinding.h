#pragma once

#include "foundation/core/ReferenceCounted.h"
#include "render/shaders/ShaderMaterial.h"

#include <cstdint>
#include <tuple>
#include <vector>

class GpuPixelShaderParameter;
class GpuVertexShaderParameter;
class ShaderParameters;

// Which material value goes into which GPU constant, for one material layout, one ShaderParameters and
// one pair of current permutations. Built once by the ShaderMaterialBindingRegistry and replayed on
// every draw; shared by every material with the same layout.
class ShaderMaterialBinding : public ReferenceCounted
{
public:
    // Vectors that one vertex array constant can take from a material in one draw.
    static constexpr std::uint32_t MAX_VECTOR_ARRAY = 32;

    struct Key
    {
        std::uint32_t layoutId;
        const ShaderParameters* parameters;
        std::uint32_t vertexPermutation;
        std::uint32_t pixelPermutation;

        // By parameters, then layout id, vertex permutation and pixel permutation.
        bool operator<(const Key& other) const
        {
            return std::tie(parameters, layoutId, vertexPermutation, pixelPermutation) <
                   std::tie(other.parameters, other.layoutId, other.vertexPermutation, other.pixelPermutation);
        }
    };

    template <typename GpuParameter>
    struct Record
    {
        std::uint32_t nameId;
        GpuParameter* parameter;
        std::uint32_t floatCount;
    };

    explicit ShaderMaterialBinding(const Key& key) : m_key(key) {}

    const Key& GetKey() const { return m_key; }
    void AddVertexRecord(std::uint32_t nameId, GpuVertexShaderParameter* parameter, std::uint32_t floatCount);
    void AddPixelRecord(std::uint32_t nameId, GpuPixelShaderParameter* parameter, std::uint32_t floatCount);
    const std::vector<Record<GpuVertexShaderParameter>>& GetVertexRecords() const { return m_vertexRecords; }
    const std::vector<Record<GpuPixelShaderParameter>>& GetPixelRecords() const { return m_pixelRecords; }

    // Finds the material's value of each record by name id (its own, else its links') and writes it into
    // the record's constant; a record without a value is skipped. A value never sends more floats than it
    // has, and a vector array at most MAX_VECTOR_ARRAY vectors. Render thread, under
    // ShaderMaterial::GetLock.
    void Apply(const ShaderMaterial& material) const;

private:
    Key m_key;
    std::vector<Record<GpuPixelShaderParameter>> m_pixelRecords;
    std::vector<Record<GpuVertexShaderParameter>> m_vertexRecords;
};
