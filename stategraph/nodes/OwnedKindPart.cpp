/*
 * Finds a kind's part in the token by kind name plus suffix and hands out that pointer until Copy
 * swaps it for a heap copy, which the destructor frees.
 */
#include "stategraph/nodes/OwnedKindPart.h"

#include "modelfile/types/MemberSizes.h"
#include "stategraph/nodes/Tokenized.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/tokens/TokenTypes.h"

#include <cstring>
#include <string>

namespace stategraph
{
owned_kind_part::owned_kind_part(const tokenized& object, const char* kindName, bool owned)
    : m_kindName(kindName), m_part(object.FindTokenPart((std::string(kindName) + PartTypeSuffix).c_str())),
      m_owned(owned)
{
}

owned_kind_part::~owned_kind_part()
{
    if (m_owned)
        Free(__FILE__, __LINE__, m_part);
}

void owned_kind_part::Copy()
{
    if (m_owned)
        return;
    m_owned = true;
    const kind_description* kind = FindKind(m_kindName);
    const auto size = static_cast<std::size_t>(kind != nullptr ? GetTotalObjectSize(kind->PartType) : 0);
    void* copy = Allocate(__FILE__, __LINE__, size);
    if (copy != nullptr && m_part != nullptr)
        std::memcpy(copy, m_part, size);
    else if (copy != nullptr)
        std::memset(copy, 0, size);
    // The earlier pointer is dropped, not freed, because that memory belongs to the token. A
    // pointer taken from Get before this call does not see later edits.
    m_part = copy;
}
} // namespace stategraph
