/*
 * Looks up members and functions by exact, case-sensitive name in linear scans, so the first of
 * two equal names wins.
 */
#include "platform/swf/SwfDeclaration.h"

SwfMember* SwfDeclaration::FindMember(std::uint32_t object, std::string_view name)
{
    const std::uint32_t index = FindMemberIndex(object, name);
    // The pointer lasts only until either vector reallocates; an index outlives that.
    return index != NO_MEMBER ? &objects[object].members[index] : nullptr;
}

std::uint32_t SwfDeclaration::FindMemberIndex(std::uint32_t object, std::string_view name) const
{
    // The object index must be in range; it is not checked.
    const SwfVector<SwfMember>& members = objects[object].members;
    for (std::size_t index = 0; index < members.size(); ++index)
        if (std::string_view(members[index].name) == name)
            return static_cast<std::uint32_t>(index);
    return NO_MEMBER;
}

const SwfMember* SwfDeclaration::FindMember(std::uint32_t object, std::string_view name) const
{
    // The cast is harmless, as the non-const overload modifies nothing.
    return const_cast<SwfDeclaration*>(this)->FindMember(object, name);
}

const SwfFunction* SwfDeclaration::FindFunction(std::string_view name, bool method) const
{
    for (const SwfFunction& function : functions)
        if (function.method == method && std::string_view(function.name) == name)
            return &function;
    return nullptr;
}
