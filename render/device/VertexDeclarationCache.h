#pragma once

#include "foundation/core/NonCopyable.h"
#include "render/device/VertexElementList.h"

#include <map>

class VertexDeclaration;

// The declarations in use, one per distinct vertex layout, and the one the device currently has.
// The cache holds no references; an entry leaves when its last user releases it. Touched only under
// the device lock.
class VertexDeclarationCache : public NonCopyable
{
public:
    VertexDeclaration* Get(const VertexElementList& list);
    void Release(VertexDeclaration** declaration);

    bool IsCurrent(const VertexDeclaration* declaration) const { return m_current == declaration; }
    void SetCurrent(const VertexDeclaration* declaration) { m_current = declaration; }
    // After a device reset the device has no declaration set.
    void ForgetCurrent() { m_current = nullptr; }

    std::size_t GetSize() const { return m_declarations.size(); }

private:
    // By element count, then element by element by usage, type, count, usage index and extra.
    struct ListOrder
    {
        bool operator()(const VertexElementList& a, const VertexElementList& b) const;
    };

    std::map<VertexElementList, VertexDeclaration*, ListOrder> m_declarations;
    const VertexDeclaration* m_current = nullptr;
};
