/*
 * Builds and frees the zeroed tokens from which new graph objects start. Both directions walk the
 * kind's token type member by member, so one routine serves kinds with differing parts. A creation
 * ends either with a complete token or with nothing left allocated.
 */
#include "stategraph/factory/KindFactory.h"

#include "modelfile/api/Gr2Api.h"
#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/UnalignedAccess.h"
#include "stategraph/context/TokenContext.h"

#include <cstring>

namespace stategraph
{
namespace
{
void* AllocateZeroed(const DataTypeMember* type, const char* sourceFile)
{
    const auto size = static_cast<std::size_t>(Gr2Api::GetTotalObjectSize(type));
    void* memory = Allocate(sourceFile, __LINE__, size);
    if (memory != nullptr)
        std::memset(memory, 0, size);
    return memory;
}

// Calls the visit for the address of every Reference member of the token type (the parts).
template <typename Visit>
void ForEachPart(const DataTypeMember* tokenType, unsigned char* token, Visit visit)
{
    // Offsets are summed from member sizes without padding: a 4-byte member followed by two 8-byte
    // references puts the parts at 4 and 12. Slots may therefore be misaligned, so they are read
    // and written through the unaligned helpers.
    std::size_t offset = 0;
    for (const DataTypeMember* member = tokenType; !member->IsEnd(); member = member->Next())
    {
        if (member->Type() == ReferenceMember)
            visit(*member, token + offset);
        offset += static_cast<std::size_t>(Gr2Api::MemberByteSize(*member));
    }
}
} // namespace

void* AllocateFreshToken(const kind_description& kind, const char* sourceFile)
{
    auto* token = static_cast<unsigned char*>(AllocateZeroed(kind.TokenType, sourceFile));
    if (token == nullptr)
        return nullptr;
    bool complete = true;
    ForEachPart(kind.TokenType, token, [&](const DataTypeMember& member, unsigned char* slot) {
        void* part = AllocateZeroed(member.ReferenceType(), sourceFile);
        // One failed part keeps this false, while the walk goes on and stores null for that part.
        complete = complete && part != nullptr;
        StoreUnaligned(slot, part);
    });
    StoreUnaligned(token, token_context::Default().NextUID());
    if (complete)
        return token;
    FreeFreshToken(kind, token, sourceFile);
    return nullptr;
}

void FreeFreshToken(const kind_description& kind, void* token, const char* sourceFile)
{
    if (token == nullptr)
        return;
    // Parts go first, because their addresses are stored in the token. Data that a part itself
    // points to is not freed here.
    ForEachPart(kind.TokenType, static_cast<unsigned char*>(token), [&](const DataTypeMember&, unsigned char* slot) {
        Free(sourceFile, __LINE__, LoadUnaligned<void*>(slot));
    });
    Free(sourceFile, __LINE__, token);
}
} // namespace stategraph
