#include "render/shaders/GpuVertexPreprocessedLibrary.h"

#include "render/shaders/GpuCompiledProgram.h"

GpuVertexPreprocessedLibrary::GpuVertexPreprocessedLibrary(std::int32_t profile, std::int32_t target,
                                                             const String& includeDirectory)
    : GpuPreprocessedLibrary(profile, target, includeDirectory)
{
}

// The program objects go before the compiled programs they read.
GpuVertexPreprocessedLibrary::~GpuVertexPreprocessedLibrary() = default;

GpuVertexProgram* GpuVertexPreprocessedLibrary::GetCurrentVertexProgram()
{
    const std::uint32_t index = GetPermutationState().GetIndex();
    if (index >= GetPermutationCount())
        return nullptr;
    if (m_programObjects.size() < GetPermutationCount())
        m_programObjects.resize(GetPermutationCount());
    if (m_programObjects[index] == nullptr)
    {
        GpuCompiledProgram* program = GetCurrentProgram();
        if (program == nullptr || !program->HasCode())
            return nullptr;
        m_programObjects[index] = std::make_unique<GpuVertexProgram>(*program);
    }
    return m_programObjects[index].get();
}
