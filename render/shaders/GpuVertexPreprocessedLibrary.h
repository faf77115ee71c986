#pragma once

#include "render/shaders/GpuVertexProgram.h"
#include "render/shaders/GpuPreprocessedLibrary.h"
#include "render/shaders/GpuProgramObjects.h"

// A library of vertex programs with the program object of each permutation in use.
class GpuVertexPreprocessedLibrary : public GpuPreprocessedLibrary
{
public:
    GpuVertexPreprocessedLibrary(std::int32_t profile, std::int32_t target, const String& includeDirectory);
    ~GpuVertexPreprocessedLibrary() override;

    // The program object of the current permutation, created on first use; null when the permutation
    // has no program with code.
    GpuVertexProgram* GetCurrentVertexProgram();

private:
    GpuProgramObjects<GpuVertexProgram> m_programObjects;
};
