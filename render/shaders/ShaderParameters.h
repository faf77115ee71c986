#pragma once

#include "foundation/text/String.h"

#include <cstdint>
#include <map>

class GpuPixelPreprocessedLibrary;
class GpuPixelShaderParameter;
class GpuVertexPreprocessedLibrary;
class GpuVertexShaderParameter;
class Color;
class Matrix4;
class Vector4;

// The material parameters a shader declares, linked to the matching GPU constants of every permutation
// of its vertex and pixel libraries (which it does not own).
class ShaderParameters
{
public:
    // Types of DeclareParameter.
    enum Type : std::int32_t
    {
        TypeFloat = 0,
        TypeVector2 = 1,
        TypeVector3 = 2,
        TypeVector4 = 3,
        TypeMatrix4 = 4,
        TypeColor = 5,
    };

    // The only update class the engine declares: the value comes from the material.
    static constexpr std::uint8_t UPDATE_FROM_MATERIAL = 0;

    template <typename GpuParameter>
    struct ParameterLinkage
    {
        std::uint32_t componentCount;
        std::uint32_t permutationIndex;
        std::uint8_t updateClass;
        GpuParameter* parameter;
    };
    using VertexParameterLinkage = ParameterLinkage<GpuVertexShaderParameter>;
    using PixelParameterLinkage = ParameterLinkage<GpuPixelShaderParameter>;

    // Per permutation index, the linked names of that permutation's program, in name order (the order
    // GetLinkageDescription counts in and bindings are built in). Ordered maps rather than the engine's
    // fixed tables of 64: a library may have up to 2^16 permutations, and names leave one by one
    // (RemoveParameter), which those tables cannot do. A name declared again replaces its record: a
    // second record would have every binding send the constant twice, once with the old size.
    template <typename Linkage>
    using LinkageTable = std::map<std::uint32_t, std::map<String, Linkage>>;

    struct LinkageDescription
    {
        std::int32_t kind;   // 0 vertex, 1 pixel
        std::uint32_t permutation;
        String name;
        std::int32_t type;
    };

    ShaderParameters() = default;
    ShaderParameters(const ShaderParameters&) = delete;
    ShaderParameters& operator=(const ShaderParameters&) = delete;

    void SetLibraries(GpuVertexPreprocessedLibrary* vertexLibrary, GpuPixelPreprocessedLibrary* pixelLibrary);
    GpuVertexPreprocessedLibrary* GetVertexLibrary() const { return m_vertexLibrary; }
    GpuPixelPreprocessedLibrary* GetPixelLibrary() const { return m_pixelLibrary; }

    // Links the name in every permutation of both libraries whose program has a constant of that name
    // (compiling every permutation of a source library). The libraries' current permutations stay.
    void DeclareParameter(const String& name, std::int32_t type, std::uint8_t updateClass);
    // The current permutation index of the vertex library (which 0) or of the pixel library (otherwise).
    std::uint32_t GetPermutationIndex(std::int32_t which) const;

    // The linked names of the current permutations; null when the permutation has none.
    const std::map<String, VertexParameterLinkage>* GetCurrentVertexLinkage() const;
    const std::map<String, PixelParameterLinkage>* GetCurrentPixelLinkage() const;

    // Setters on the current permutation's program, past materials; a name the program lacks does nothing.
    bool HasVertexParameter(const String& name) const;
    void SetVertexMatrix(const String& name, const Matrix4& matrix);
    void SetVertexVector4(const String& name, const float* values);
    void SetVertexVector3(const String& name, const float* values);
    void SetVertexFloat(const String& name, float value);
    void SetVertexVector4Array(const String& name, const Vector4* vectors, std::uint32_t count);
    bool HasPixelParameter(const String& name) const;
    void SetPixelMatrix(const String& name, const Matrix4& matrix);
    void SetPixelVector4(const String& name, const float* values);
    void SetPixelVector3(const String& name, const float* values);
    void SetPixelFloat(const String& name, float value);
    void SetPixelColor(const String& name, const Color& colour);

    std::uint32_t GetLinkageCount(std::int32_t which, std::uint32_t permutation) const;
    // The n-th linked name of the permutation in table order; false when there is none.
    bool GetLinkageDescription(std::int32_t which, std::uint32_t permutation, std::uint32_t n,
                               LinkageDescription& description) const;

    void RemoveParameter(const String& name);
    void Clear();

    // Components of a type (0 for an unknown type), and the type a component count reads back as.
    static std::uint32_t ComponentCount(std::int32_t type);
    static std::int32_t TypeOfComponentCount(std::uint32_t count);

private:
    GpuVertexShaderParameter* FindVertexParameter(const String& name) const;
    GpuPixelShaderParameter* FindPixelParameter(const String& name) const;

    LinkageTable<VertexParameterLinkage> m_vertexLinkage;
    LinkageTable<PixelParameterLinkage> m_pixelLinkage;
    GpuPixelPreprocessedLibrary* m_pixelLibrary = nullptr;
    GpuVertexPreprocessedLibrary* m_vertexLibrary = nullptr;
};
