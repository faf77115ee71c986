#include "platform/swf/SwfDeclaration.h"

SwfMember* SwfDeclaration::FindMember(std::uint32_t object, std::string_view name)
{
    for (SwfMember& member : objects[object].members)
        if (std::string_view(member.name) == name)
            return &member;
    return nullptr;
}

const SwfMember* SwfDeclaration::FindMember(std::uint32_t object, std::string_view name) const
{
    return const_cast<SwfDeclaration*>(this)->FindMember(object, name);
}

const SwfFunction* SwfDeclaration::FindFunction(std::string_view name, bool method) const
{
    for (const SwfFunction& function : functions)
        if (function.method == method && std::string_view(function.name) == name)
            return &function;
    return nullptr;
}
