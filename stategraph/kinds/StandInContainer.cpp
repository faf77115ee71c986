/*
 * Lets a container kind run on the plain container behaviour, adding only the kind's identity and
 * ownership of its kind part. The kind is looked up once from the token type's first member name,
 * and name, visitor entry and part size are then read from it. The kind part belongs to the loaded
 * token until the first edit duplicates it.
 */
#include "stategraph/kinds/StandInContainer.h"

#include "modelfile/types/MemberSizes.h"
#include "stategraph/nodes/NodeVisitor.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/tokens/TokenRecords.h"
#include "stategraph/tokens/TokenTypes.h"

#include <string>

namespace stategraph
{
// The first member must name a known kind, since the lookup result is dereferenced unchecked.
// m_kind is declared before m_kindPart because the part's name is built from it.
stand_in_container::stand_in_container(token_context* context, const DataTypeMember* tokenType, void* tokenObject,
                                       bool ownsToken)
    : container(context, tokenType, tokenObject, ownsToken),
      m_kind(*FindKindOfUIDMember(tokenType->Name())),
      m_kindPart(FindTokenPart((std::string(m_kind.Name) + PartTypeSuffix).c_str())),
      m_kindPartCopied(ownsToken)
{
}

stand_in_container::~stand_in_container()
{
    if (m_kindPartCopied)
        Free(__FILE__, __LINE__, m_kindPart);
}

const char* stand_in_container::GetTypeName() const
{
    return m_kind.Name;
}

void stand_in_container::AcceptVisitor(node_visitor& visitor)
{
    visitor.Visit(m_kind.VisitorEntry, *this);
}

void stand_in_container::EnsureOwnToken()
{
    // Tested before the base makes its copy, so that the kind part is duplicated together with the
    // token and only once.
    if (TokenCopied())
        return;
    container::EnsureOwnToken();
    m_kindPart = Duplicate(__FILE__, __LINE__, m_kindPart, static_cast<std::size_t>(GetTotalObjectSize(m_kind.PartType)));
    m_kindPartCopied = true;
}

bool stand_in_container::ChildLoopedWithin(node*, std::int32_t, float, float)
{
    return false;
}

bool stand_in_container::FillDefaultToken(void* token, const kind_description& kind)
{
    auto* part = static_cast<container_kind_token*>(token)->NodePart;
    return part != nullptr && FillDefaultNodePart(part, kind.Name);
}
} // namespace stategraph
