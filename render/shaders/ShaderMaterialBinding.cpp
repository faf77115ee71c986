#include "render/shaders/ShaderMaterialBinding.h"

#include "foundation/math/Vector4.h"
#include "render/shaders/GpuShaderParameter.h"
#include "render/shaders/ShaderMaterial.h"

#include <algorithm>

void ShaderMaterialBinding::AddVertexRecord(std::uint32_t nameId, GpuVertexShaderParameter* parameter, std::uint32_t floatCount)
{
    m_vertexRecords.push_back({nameId, parameter, floatCount});
}

void ShaderMaterialBinding::AddPixelRecord(std::uint32_t nameId, GpuPixelShaderParameter* parameter, std::uint32_t floatCount)
{
    m_pixelRecords.push_back({nameId, parameter, floatCount});
}

void ShaderMaterialBinding::Apply(const ShaderMaterial& material) const
{
    static Vector4 staging[MAX_VECTOR_ARRAY];

    // Materials of one layout share the binding by their names alone: another material's value of a name
    // may hold fewer floats than the record was built for, and sending the record's count would read
    // past it.
    for (const Record<GpuVertexShaderParameter>& record : m_vertexRecords)
    {
        const ShaderMaterial::Parameter* parameter = material.FindParameterById(record.nameId);
        if (parameter == nullptr || record.parameter == nullptr)
            continue;
        if (parameter->vectorArrayCount != 0)
        {
            const std::uint32_t count = std::min(parameter->vectorArrayCount, MAX_VECTOR_ARRAY);
            const float* source = parameter->values.get();
            for (std::uint32_t n = 0; n < count; ++n)
                staging[n] = Vector4(source[4 * n], source[4 * n + 1], source[4 * n + 2], source[4 * n + 3]);
            record.parameter->SetVectorArray(staging, count);
        }
        else
        {
            record.parameter->SetFloatArray(parameter->values.get(), std::min(record.floatCount, parameter->floatCount));
        }
    }
    // A name the shader declares but its compiled program dropped gives a record without a GPU parameter
    // (as for vertex records): setting through it would call through null.
    for (const Record<GpuPixelShaderParameter>& record : m_pixelRecords)
    {
        const ShaderMaterial::Parameter* parameter = material.FindParameterById(record.nameId);
        if (parameter != nullptr && record.parameter != nullptr)
            record.parameter->SetFloatArray(parameter->values.get(), std::min(record.floatCount, parameter->floatCount));
    }
}
