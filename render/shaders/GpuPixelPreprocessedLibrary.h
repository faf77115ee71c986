#pragma once

#include "render/shaders/GpuPixelProgram.h"
#include "render/shaders/GpuPreprocessedLibrary.h"
#include "render/shaders/GpuProgramObjects.h"

// A library of pixel programs with the program object of each permutation in use.
class GpuPixelPreprocessedLibrary : public GpuPreprocessedLibrary
{
public:
    GpuPixelPreprocessedLibrary(std::int32_t profile, std::int32_t target, const String& includeDirectory);
    ~GpuPixelPreprocessedLibrary() override;

    // The program object of the current permutation, created on first use; null when the permutation
    // has no program with code.
    GpuPixelProgram* GetCurrentPixelProgram();

private:
    GpuProgramObjects<GpuPixelProgram> m_programObjects;
};
