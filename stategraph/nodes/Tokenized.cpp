/*
 * Ties an object to the token it represents and supplies the defaults that derived kinds override.
 * Construction registers the token's address with a context and destruction removes it, both
 * through ContextOrDefault, so a null context means the default one. The As functions answer null
 * here, which lets a caller test for a kind by overriding result rather than by a cast.
 */
#include "stategraph/nodes/Tokenized.h"

#include "animation/api/Gr2AnimationApi.h"
#include "modelfile/conversion/MemberLookup.h"
#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/UnalignedAccess.h"
#include "stategraph/context/TokenContext.h"
#include "stategraph/runtime/StateGraphMemory.h"

namespace stategraph
{
tokenized::tokenized(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken)
    : m_tokenType(tokenType), m_tokenObject(tokenObject), m_ownsToken(ownsToken), m_tokenCopied(ownsToken),
      m_context(context)
{
    ContextOrDefault().Register(m_tokenObject, this);
}

tokenized::~tokenized()
{
    // Unregistering comes before the free because the address is the key, and a freed address may
    // be handed out again for another token.
    ContextOrDefault().Unregister(m_tokenObject);
    if (m_ownsToken)
        Free(__FILE__, __LINE__, m_tokenObject);
}

const char* tokenized::GetName() const
{
    return nullptr;
}

bool tokenized::SetName(const char*)
{
    return false;
}

// Succeeds without writing, just as ReadRuntimeState succeeds without reading, so a kind that
// overrides one needs a matching override of the other.
bool tokenized::WriteRuntimeState(runtime_state_writer*)
{
    return true;
}

bool tokenized::ReadRuntimeState(runtime_state_reader*, std::int32_t*)
{
    return true;
}

node* tokenized::AsNode()
{
    return nullptr;
}

transition* tokenized::AsTransition()
{
    return nullptr;
}

parameters* tokenized::AsParameters()
{
    return nullptr;
}

container* tokenized::AsContainer()
{
    return nullptr;
}

state_machine* tokenized::AsStateMachine()
{
    return nullptr;
}

blend_graph* tokenized::AsBlendGraph()
{
    return nullptr;
}

anim_source* tokenized::AsAnimSource()
{
    return nullptr;
}

event_source* tokenized::AsEventSource()
{
    return nullptr;
}

conditional* tokenized::AsConditional()
{
    return nullptr;
}

const char* tokenized::GetTypeName() const
{
    return "";
}

void tokenized::EnsureOwnToken()
{
    m_tokenCopied = true;
}

token_context& tokenized::ContextOrDefault() const
{
    return m_context != nullptr ? *m_context : token_context::Default();
}

std::uint32_t tokenized::UID() const
{
    return TokenUID(m_tokenObject);
}

void* tokenized::FindTokenPart(const char* partName) const
{
    MemberLocation found;
    // The order matters: found.member is read only after the lookup has succeeded. A member that
    // is not a reference counts as not found.
    if (m_tokenObject == nullptr || !Gr2Api::FindTypedMember(m_tokenType, m_tokenObject, partName, &found) ||
        found.member->Type() != ReferenceMember)
        return nullptr;
    // Returns the pointer stored in the member, not the member's address; it is loaded unaligned
    // because the member may not sit on a pointer boundary.
    return LoadUnaligned<void*>(found.address);
}
} // namespace stategraph
