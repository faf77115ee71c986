#include "stategraph/masks/MaskProducer.h"

#include "stategraph/tokens/TokenRecords.h"
#include "stategraph/tokens/TokenTypes.h"

namespace stategraph
{
mask_producer::mask_producer(token_context* context, const DataTypeMember* tokenType, void* tokenObject,
                             bool ownsToken, const char* kindName)
    : node(context, tokenType, tokenObject, ownsToken), m_part(*this, kindName, ownsToken)
{
}

bool mask_producer::FillDefaultToken(void* token, const kind_description& kind)
{
    return node::FillDefaultNodePart(static_cast<node_token*>(static_cast<kind_token*>(token)->BasePart), kind.Name);
}

void mask_producer::EnsureOwnToken()
{
    if (TokenCopied())
        return;
    node::EnsureOwnToken();
    m_part.Copy();
}

bool mask_producer::DeleteOutputEdge(std::int32_t)
{
    return false;
}
} // namespace stategraph
