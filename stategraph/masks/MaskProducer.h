#pragma once

#include "stategraph/nodes/Node.h"
#include "stategraph/nodes/OwnedKindPart.h"

#include <cstdint>

namespace stategraph
{
struct kind_description;

// The base of the nodes that deliver track masks on mask outputs: it owns the kind part and keeps the
// outputs it was made with (more may be added, none removed).
class mask_producer : public node
{
public:
    mask_producer(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken,
                  const char* kindName);

    // A fresh token: the node's default part and a zeroed kind part.
    static bool FillDefaultToken(void* token, const kind_description& kind);

    void EnsureOwnToken() override;
    // Refused.
    bool DeleteOutputEdge(std::int32_t index) override;

protected:
    void* KindPart() const { return m_part.Get(); }

private:
    owned_kind_part m_part;
};
} // namespace stategraph
