/*
 * Copies a vertex element array and turns the copy into text.
 */
#include "platform/d3d9/Direct3DVertexDeclaration9.h"

#include <cstdio>

IDirect3DVertexDeclaration9::IDirect3DVertexDeclaration9(const D3DVERTEXELEMENT9* elements)
    : D3D9Object("IDirect3DVertexDeclaration9")
{
    // Only Stream is compared to find the end, so the array must not be null and must contain the
    // end element.
    for (const D3DVERTEXELEMENT9* element = elements; element->Stream != D3DDECL_END.Stream; ++element)
        m_elements.push_back(*element);
}

std::string IDirect3DVertexDeclaration9::Describe() const
{
    std::string text;
    for (const D3DVERTEXELEMENT9& element : m_elements)
    {
        char part[48];
        // The separator is left out while the text is still empty, which avoids a leading space.
        std::snprintf(part, sizeof(part), "%s[%u %u %u %u]", text.empty() ? "" : " ", element.Offset, element.Type,
                      element.Usage, element.UsageIndex);
        text += part;
    }
    return text;
}
