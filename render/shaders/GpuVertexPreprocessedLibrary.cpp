/*
 * Adds vertex program objects to the base library; as a derived member they are destroyed before
 * the base's compiled programs, which they read.
 */
#include "render/shaders/GpuVertexPreprocessedLibrary.h"

GpuVertexPreprocessedLibrary::GpuVertexPreprocessedLibrary(std::int32_t profile, std::int32_t target,
                                                             const String& includeDirectory)
    : GpuPreprocessedLibrary(profile, target, includeDirectory)
{
}

GpuVertexPreprocessedLibrary::~GpuVertexPreprocessedLibrary() = default;

GpuVertexProgram* GpuVertexPreprocessedLibrary::GetCurrentVertexProgram()
{
    return m_programObjects.Current(*this);
}
