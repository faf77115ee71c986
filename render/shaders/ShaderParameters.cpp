/*
 * Connects parameter names to GPU constants in two ways. Declaring a name walks the permutations
 * of the vertex and pixel libraries and records each matching constant in a table per permutation,
 * which the linkage queries read back. The setters bypass those tables and look the name up in the
 * current program directly. So the libraries must be set before parameters are declared, and the
 * permutation that is current when a setter runs decides which program it reaches.
 */
#include "render/shaders/ShaderParameters.h"

#include "foundation/math/Color.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Vector4.h"
#include "render/shaders/GpuPixelPreprocessedLibrary.h"
#include "render/shaders/GpuVertexPreprocessedLibrary.h"

namespace
{
// Steps the library's own permutation state through its range, since getProgram answers for
// whichever permutation is current, and puts the former index back at the end. A null library
// links nothing. Vertex and pixel share this code; getProgram supplies the call that differs.
template <typename Library, typename Linkage, typename GetProgram>
void LinkEveryPermutation(Library* library, ShaderParameters::LinkageTable<Linkage>& table, const String& name,
                          std::uint32_t componentCount, std::uint8_t updateClass, GetProgram getProgram)
{
    if (library == nullptr)
        return;
    PermutationState& permutations = library->GetPermutationState();
    const std::uint32_t remembered = permutations.GetIndex();
    permutations.Reset();
    // The test comes last, so the permutation that Reset selects is looked at before Next moves
    // on; a library with a single permutation is still linked.
    do
    {
        const auto* program = getProgram(*library);
        auto* parameter = program != nullptr ? program->FindParameter(name.GetCString()) : nullptr;
        // The inner map is created only here, so a permutation whose program is null or lacks the
        // name gets no entry from this call.
        if (parameter != nullptr)
        {
            const std::uint32_t index = permutations.GetIndex();
            table[index].insert_or_assign(name, Linkage{componentCount, index, updateClass, parameter});
        }
    } while (permutations.Next());
    permutations.SetIndex(remembered);
}

template <typename Linkage>
const std::map<String, Linkage>* FindInner(const ShaderParameters::LinkageTable<Linkage>& table, std::uint32_t permutation)
{
    const auto found = table.find(permutation);
    return found != table.end() ? &found->second : nullptr;
}

// Erases the name but keeps each permutation's inner map, so once the last name is gone FindInner
// answers an empty map, not null.
template <typename Linkage>
void RemoveName(ShaderParameters::LinkageTable<Linkage>& table, const String& name)
{
    for (auto& entry : table)
        entry.second.erase(name);
}

template <typename Linkage>
bool Describe(const ShaderParameters::LinkageTable<Linkage>& table, std::int32_t kind, std::uint32_t permutation,
              std::uint32_t n, ShaderParameters::LinkageDescription& description)
{
    const std::map<String, Linkage>* inner = FindInner(table, permutation);
    // The size test must come before std::next, which may not step past the end of the map. With
    // three names, n may be 0 to 2.
    if (inner == nullptr || n >= inner->size())
        return false;
    auto entry = std::next(inner->begin(), n);
    // The type is rebuilt from the component count, the only trace of it in the record: a name
    // declared as TypeColor is stored with 4 and described as TypeVector4.
    description = {kind, permutation, entry->first, ShaderParameters::TypeOfComponentCount(entry->second.componentCount)};
    return true;
}
} // namespace

// Replaces only the pointers. Records made by earlier declarations stay in the tables until the
// name is declared again or removed, or the tables are cleared.
void ShaderParameters::SetLibraries(GpuVertexPreprocessedLibrary* vertexLibrary, GpuPixelPreprocessedLibrary* pixelLibrary)
{
    m_vertexLibrary = vertexLibrary;
    m_pixelLibrary = pixelLibrary;
}

std::uint32_t ShaderParameters::ComponentCount(std::int32_t type)
{
    switch (type)
    {
    case TypeFloat:
        return 1;
    case TypeVector2:
        return 2;
    case TypeVector3:
        return 3;
    case TypeVector4:
    case TypeColor:
        return 4;
    case TypeMatrix4:
        return 16;
    default:
        return 0;
    }
}

std::int32_t ShaderParameters::TypeOfComponentCount(std::uint32_t count)
{
    switch (count)
    {
    case 1:
        return TypeFloat;
    case 2:
        return TypeVector2;
    case 3:
        return TypeVector3;
    case 4:
        return TypeVector4;
    case 16:
        return TypeMatrix4;
    default:
        // Counts without a case of their own: 8 or 12 give TypeColor, 5 gives -1. The count that
        // TypeColor really has, 4, is taken by TypeVector4 above.
        return count % 4 == 0 ? TypeColor : -1;
    }
}

// Each library is linked on its own: a name found in just one of them gets records in that table
// only.
void ShaderParameters::DeclareParameter(const String& name, std::int32_t type, std::uint8_t updateClass)
{
    const std::uint32_t componentCount = ComponentCount(type);
    LinkEveryPermutation(m_vertexLibrary, m_vertexLinkage, name, componentCount, updateClass,
                         [](GpuVertexPreprocessedLibrary& library) { return library.GetCurrentVertexProgram(); });
    LinkEveryPermutation(m_pixelLibrary, m_pixelLinkage, name, componentCount, updateClass,
                         [](GpuPixelPreprocessedLibrary& library) { return library.GetCurrentPixelProgram(); });
}

std::uint32_t ShaderParameters::GetPermutationIndex(std::int32_t which) const
{
    if (which == 0)
        return m_vertexLibrary != nullptr ? m_vertexLibrary->GetPermutationState().GetIndex() : 0;
    return m_pixelLibrary != nullptr ? m_pixelLibrary->GetPermutationState().GetIndex() : 0;
}

const std::map<String, ShaderParameters::VertexParameterLinkage>* ShaderParameters::GetCurrentVertexLinkage() const
{
    return FindInner(m_vertexLinkage, GetPermutationIndex(0));
}

const std::map<String, ShaderParameters::PixelParameterLinkage>* ShaderParameters::GetCurrentPixelLinkage() const
{
    return FindInner(m_pixelLinkage, GetPermutationIndex(1));
}

// Asks the current program itself, so a constant is found here even when it was not declared. Null
// covers a missing library, a missing program and an unknown name alike, which lets the setters do
// with one test.
GpuVertexShaderParameter* ShaderParameters::FindVertexParameter(const String& name) const
{
    const GpuVertexProgram* program = m_vertexLibrary != nullptr ? m_vertexLibrary->GetCurrentVertexProgram() : nullptr;
    return program != nullptr ? program->FindParameter(name.GetCString()) : nullptr;
}

GpuPixelShaderParameter* ShaderParameters::FindPixelParameter(const String& name) const
{
    const GpuPixelProgram* program = m_pixelLibrary != nullptr ? m_pixelLibrary->GetCurrentPixelProgram() : nullptr;
    return program != nullptr ? program->FindParameter(name.GetCString()) : nullptr;
}

bool ShaderParameters::HasVertexParameter(const String& name) const
{
    return FindVertexParameter(name) != nullptr;
}

void ShaderParameters::SetVertexMatrix(const String& name, const Matrix4& matrix)
{
    if (GpuVertexShaderParameter* parameter = FindVertexParameter(name))
        parameter->SetMatrix(matrix);
}

void ShaderParameters::SetVertexVector4(const String& name, const float* values)
{
    if (GpuVertexShaderParameter* parameter = FindVertexParameter(name))
        parameter->SetVector4(values);
}

void ShaderParameters::SetVertexVector3(const String& name, const float* values)
{
    if (GpuVertexShaderParameter* parameter = FindVertexParameter(name))
        parameter->SetVector3(values);
}

void ShaderParameters::SetVertexFloat(const String& name, float value)
{
    if (GpuVertexShaderParameter* parameter = FindVertexParameter(name))
        parameter->SetFloat(value);
}

void ShaderParameters::SetVertexVector4Array(const String& name, const Vector4* vectors, std::uint32_t count)
{
    if (GpuVertexShaderParameter* parameter = FindVertexParameter(name))
        parameter->SetVectorArray(vectors, count);
}

bool ShaderParameters::HasPixelParameter(const String& name) const
{
    return FindPixelParameter(name) != nullptr;
}

void ShaderParameters::SetPixelMatrix(const String& name, const Matrix4& matrix)
{
    if (GpuPixelShaderParameter* parameter = FindPixelParameter(name))
        parameter->SetMatrix(matrix);
}

void ShaderParameters::SetPixelVector4(const String& name, const float* values)
{
    if (GpuPixelShaderParameter* parameter = FindPixelParameter(name))
        parameter->SetVector4(values);
}

void ShaderParameters::SetPixelVector3(const String& name, const float* values)
{
    if (GpuPixelShaderParameter* parameter = FindPixelParameter(name))
        parameter->SetVector3(values);
}

void ShaderParameters::SetPixelFloat(const String& name, float value)
{
    if (GpuPixelShaderParameter* parameter = FindPixelParameter(name))
        parameter->SetFloat(value);
}

void ShaderParameters::SetPixelColor(const String& name, const Color& colour)
{
    // Flattened in r, g, b, a order because SetPixelVector4 takes four plain floats.
    const float values[4] = {colour.r, colour.g, colour.b, colour.a};
    SetPixelVector4(name, values);
}

std::uint32_t ShaderParameters::GetLinkageCount(std::int32_t which, std::uint32_t permutation) const
{
    if (which == 0)
    {
        const auto* inner = FindInner(m_vertexLinkage, permutation);
        return inner != nullptr ? static_cast<std::uint32_t>(inner->size()) : 0;
    }
    const auto* inner = FindInner(m_pixelLinkage, permutation);
    return inner != nullptr ? static_cast<std::uint32_t>(inner->size()) : 0;
}

bool ShaderParameters::GetLinkageDescription(std::int32_t which, std::uint32_t permutation, std::uint32_t n,
                                             LinkageDescription& description) const
{
    // A which other than 0 means pixel, and the description then says kind 1 whatever number was
    // passed.
    return which == 0 ? Describe(m_vertexLinkage, 0, permutation, n, description)
                      : Describe(m_pixelLinkage, 1, permutation, n, description);
}

void ShaderParameters::RemoveParameter(const String& name)
{
    RemoveName(m_vertexLinkage, name);
    RemoveName(m_pixelLinkage, name);
}

// The library pointers stay, so parameters can be declared again right away.
void ShaderParameters::Clear()
{
    m_vertexLinkage.clear();
    m_pixelLinkage.clear();
}
