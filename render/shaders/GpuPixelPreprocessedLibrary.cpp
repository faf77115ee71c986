/*
 * Adds pixel program objects, made on request, to the base's loading and permutation handling.
 */
#include "render/shaders/GpuPixelPreprocessedLibrary.h"

GpuPixelPreprocessedLibrary::GpuPixelPreprocessedLibrary(std::int32_t profile, std::int32_t target,
                                                         const String& includeDirectory)
    : GpuPreprocessedLibrary(profile, target, includeDirectory)
{
}

// Members go before the base, so program objects never outlive their compiled programs.
GpuPixelPreprocessedLibrary::~GpuPixelPreprocessedLibrary() = default;

GpuPixelProgram* GpuPixelPreprocessedLibrary::GetCurrentPixelProgram()
{
    return m_programObjects.Current(*this);
}
