#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "foundation/core/NonCopyable.h"

#include <cstdint>

namespace modelfile
{
struct PointerHash;
} // namespace modelfile

// Which live object belongs to which token of a loaded graph: a map from token object to object and one
// from token UID to object, filled by the objects themselves as they are constructed (Register) and
// emptied as they are destroyed (Unregister), so that references between tokens can be turned into
// object pointers after loading, and saved states can name objects by UID. Each character instance has
// a context of its own, used by one thread at a time; the one default context (objects made without a
// context, fresh tokens' UIDs) is shared and guarded by the animation runtime's lock, since graphs are
// made on loading threads while the main thread animates other characters. A context must outlive the
// objects registered in it.
//
//   stategraph::token_context context(info.NumUniqueTokenized);
//   stategraph::tokenized* root = stategraph::CreateFromToken(&context, type, token);

namespace stategraph
{
class tokenized;

class token_context : private NonCopyable
{
public:
    // Both maps start with room for sizeHint entries (a default room for 0, at most MaximumInitialRoom:
    // the hint comes from files, and the maps grow as needed).
    static constexpr std::int32_t MaximumInitialRoom = 4096;
    explicit token_context(std::int32_t sizeHint);
    ~token_context() override;

    // The lazily created default context; never freed.
    static token_context& Default();
    bool IsDefault() const { return this == &Default(); }

    // Records the object for the token and for the token's UID (its first word).
    void Register(const void* tokenObject, tokenized* object);
    // Forgets the token (and its UID, unless another object holds it now).
    void Unregister(const void* tokenObject);

    // Null when no object is registered.
    tokenized* FindByToken(const void* tokenObject) const;
    tokenized* FindByUID(std::uint32_t uid) const;

    // The next UID for a fresh token (starting at 1); NextUID returns it and counts on.
    std::uint32_t PeekNextUID() const;
    std::uint32_t NextUID();
    // Makes the next UID follow uid when it does not already.
    void NoteUID(std::uint32_t uid);

private:
    PointerHash* m_tokens;
    PointerHash* m_uids;
    std::uint32_t m_nextUID = 1;
};

// The token's UID: its first word.
std::uint32_t TokenUID(const void* tokenObject);
} // namespace stategraph
