#pragma once

#include "foundation/core/ReferenceCounted.h"

#include <cstdint>

class IDirect3DVertexDeclaration9;
class VertexElementList;

// The device declaration built from one vertex layout, shared by every buffer with an equal layout
// through the device's declaration cache. Its reference count is the number of its users.
class VertexDeclaration : public ReferenceCounted
{
public:
    // Builds the declaration from the list under the device lock.
    explicit VertexDeclaration(const VertexElementList& list);
    ~VertexDeclaration() override;

    // Makes this the device's declaration unless it already is.
    void Set();

    IDirect3DVertexDeclaration9* GetDeviceObject() const { return m_declaration; }
    std::int32_t GetStride() const { return m_stride; }

private:
    IDirect3DVertexDeclaration9* m_declaration = nullptr;
    std::int32_t m_stride;
};

// The shared declaration for the list, with a reference for the caller.
VertexDeclaration* GetVertexDeclaration(const VertexElementList& list);
// Drops the caller's reference (the cache entry with the last one) and nulls the caller's pointer.
void ReleaseVertexDeclaration(VertexDeclaration** declaration);
