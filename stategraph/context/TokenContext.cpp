#include "stategraph/context/TokenContext.h"

#include "animation/runtime/AnimationRuntimeLock.h"
#include "modelfile/api/Gr2Api.h"
#include "modelfile/types/UnalignedAccess.h"
#include "stategraph/runtime/StateGraphMemory.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

namespace stategraph
{
namespace
{
// Holds the animation runtime's lock while the default context is used; per-instance contexts belong
// to one thread and take no lock.
std::unique_lock<std::recursive_mutex> GuardIfShared(const token_context& context)
{
    if (context.IsDefault())
        return std::unique_lock<std::recursive_mutex>(AnimationRuntimeLock());
    return {};
}

const void* UIDKey(std::uint32_t uid)
{
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(uid));
}

std::int32_t InitialRoom(std::int32_t sizeHint)
{
    return std::clamp(sizeHint, 0, token_context::MaximumInitialRoom);
}

tokenized* Find(const PointerHash* map, const void* key)
{
    void* found = nullptr;
    return map != nullptr && Gr2Api::PointerHashGet(map, key, &found) ? static_cast<tokenized*>(found) : nullptr;
}
} // namespace

std::uint32_t TokenUID(const void* tokenObject)
{
    return tokenObject != nullptr ? LoadUnaligned<std::uint32_t>(tokenObject) : 0;
}

token_context::token_context(std::int32_t sizeHint)
    : m_tokens(Gr2Api::CreatePointerHashWithCapacity(InitialRoom(sizeHint))), m_uids(Gr2Api::CreatePointerHashWithCapacity(InitialRoom(sizeHint)))
{
}

token_context::~token_context()
{
    Gr2Api::DestroyPointerHash(m_tokens);
    Gr2Api::DestroyPointerHash(m_uids);
}

token_context& token_context::Default()
{
    static token_context* const context = Create<token_context>(__FILE__, __LINE__, 0);
    return *context;
}

void token_context::Register(const void* tokenObject, tokenized* object)
{
    const auto guard = GuardIfShared(*this);
    // Tables that could not be made (memory ran out) cannot be written, and a null token has no UID to key.
    if (m_tokens == nullptr || m_uids == nullptr || tokenObject == nullptr)
        return;
    Gr2Api::PointerHashSet(m_tokens, tokenObject, object);
    Gr2Api::PointerHashSet(m_uids, UIDKey(TokenUID(tokenObject)), object);
}

void token_context::Unregister(const void* tokenObject)
{
    const auto guard = GuardIfShared(*this);
    tokenized* object = Find(m_tokens, tokenObject);
    if (object == nullptr)
        return;
    Gr2Api::PointerHashRemove(m_tokens, tokenObject);
    // Two tokens of a damaged file may share a UID; the later one's object holds the entry then, and
    // removing it would lose a living object.
    const void* uid = UIDKey(TokenUID(tokenObject));
    if (Find(m_uids, uid) == object)
        Gr2Api::PointerHashRemove(m_uids, uid);
}

tokenized* token_context::FindByToken(const void* tokenObject) const
{
    const auto guard = GuardIfShared(*this);
    return Find(m_tokens, tokenObject);
}

tokenized* token_context::FindByUID(std::uint32_t uid) const
{
    const auto guard = GuardIfShared(*this);
    return Find(m_uids, UIDKey(uid));
}

std::uint32_t token_context::PeekNextUID() const
{
    const auto guard = GuardIfShared(*this);
    return m_nextUID;
}

std::uint32_t token_context::NextUID()
{
    const auto guard = GuardIfShared(*this);
    return m_nextUID++;
}

void token_context::NoteUID(std::uint32_t uid)
{
    const auto guard = GuardIfShared(*this);
    if (uid >= m_nextUID)
        m_nextUID = uid + 1;
}
} // namespace stategraph
