#pragma once

#include "render/shaders/GpuCompiledProgram.h"
#include "render/shaders/GpuPreprocessedLibrary.h"

#include <memory>
#include <vector>

// The program object (a GpuPixelProgram or GpuVertexProgram) of each permutation of a library, made
// from the permutation's compiled program on first use. Held by the library itself, so the program
// objects go before the compiled programs they read.
//
//   GpuProgramObjects<GpuPixelProgram> m_programObjects;
//   GpuPixelProgram* program = m_programObjects.Current(*this);
template <class Program>
class GpuProgramObjects
{
public:
    // The current permutation's object; null when the permutation has no program with code.
    Program* Current(GpuPreprocessedLibrary& library)
    {
        const std::uint32_t index = library.GetPermutationState().GetIndex();
        const std::uint32_t count = library.GetPermutationCount();
        if (index >= count)
            return nullptr;
        if (m_objects.size() < count)
            m_objects.resize(count);
        if (m_objects[index] == nullptr)
        {
            GpuCompiledProgram* program = library.GetCurrentProgram();
            if (program == nullptr || !program->HasCode())
                return nullptr;
            m_objects[index] = std::make_unique<Program>(*program);
        }
        return m_objects[index].get();
    }

private:
    std::vector<std::unique_ptr<Program>> m_objects;
};
