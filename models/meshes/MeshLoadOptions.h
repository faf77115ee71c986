#pragma once

#include <cstdint>
#include <vector>

class VertexElementList;

// A caller's choices for the buffers of meshes made from model files and for their deformation: vertex
// elements left out of the layout, deformation on the asynchronous deformer, a vertex buffer with two
// copies (one written while the other is drawn) and dynamic buffers.
//
//   MeshLoadOptions options;
//   options.ExcludeElement(D3DDECLUSAGE_TEXCOORD, 1);   // no second texture coordinates
//   options.dynamicVertexBuffer = true;
struct MeshLoadOptions
{
    struct ExcludedElement
    {
        std::int32_t usage;
        // Negative: every usage index of the usage.
        std::int32_t usageIndex;
    };

    // Adds the pair unless it is there already.
    void ExcludeElement(std::int32_t usage, std::int32_t usageIndex);
    // Removes every element matching a pair from the list (its stride follows).
    void ApplyExclusions(VertexElementList& list) const;

    std::vector<ExcludedElement> excludedElements;
    bool asyncDeform = false;
    // 1: a vertex buffer with two copies; 0 and 2: one copy.
    std::int32_t vertexBufferMode = 0;
    bool dynamicVertexBuffer = false;
    bool dynamicIndexBuffer = false;
};
