#pragma once

#include "platform/d3d9/D3D9Object.h"
#include "platform/d3d9/D3D9Types.h"

#include <string>
#include <vector>

// A stand-in vertex declaration: a copy of its elements without the terminating D3DDECL_END.
class IDirect3DVertexDeclaration9 : public D3D9Object
{
public:
    explicit IDirect3DVertexDeclaration9(const D3DVERTEXELEMENT9* elements);

    const std::vector<D3DVERTEXELEMENT9>& GetElements() const { return m_elements; }
    // "[offset type usage index] ..." per element, as the call log shows it, e.g. "[0 2 0 0] [12 4 10 0]".
    std::string Describe() const;

private:
    std::vector<D3DVERTEXELEMENT9> m_elements;
};
