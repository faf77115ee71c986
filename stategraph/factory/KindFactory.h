#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/factory/FactoryRegistry.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/tokens/TokenTypes.h"

// The factory functions of a kind class, for its factory entry. The class names its kind
// (static constexpr const char* KindName), is constructed with (context, token type, token object, owns
// token) and fills the parts of a fresh token with its defaults (static bool FillDefaultToken(void*
// token, const kind_description& kind); a node kind calls node::FillDefaultNodePart first). Objects of a
// loaded token are made with the kind's compiled-in token type (the type the token came with has that
// layout); a fresh token gets the next UID of the default context and zeroed parts. Both are made under
// the source name the class gives its memory (static constexpr const char* SourceFile), or
// "stategraph_factory" for a class that names none: the parameters, state-machine and event-source kinds
// have no source file of their own to name, and their memory is the factory's to account for.
//
//   class parameters : public node { public: static constexpr const char* KindName = "parameters"; ... };
//   factory_entry s_entry = MakeFactoryEntry<parameters>();
//   FactoryRegistration s_registration(s_entry);

namespace stategraph
{
inline constexpr const char KindFactorySource[] = "stategraph_factory";

// The source name a kind's memory goes under: the kind's SourceFile where it declares one, else the
// fallback.
template <typename Kind>
constexpr const char* KindSourceFile(const char* fallback)
{
    if constexpr (requires { Kind::SourceFile; })
        return Kind::SourceFile;
    else
        return fallback;
}

// A zeroed token of the kind with its UID and zeroed parts, made under the source name; null without
// memory.
void* AllocateFreshToken(const kind_description& kind, const char* sourceFile = KindFactorySource);
// Frees a fresh token and its parts (for a failed creation); null is ignored.
void FreeFreshToken(const kind_description& kind, void* token, const char* sourceFile = KindFactorySource);

template <typename Kind>
tokenized* CreateKindFromToken(token_context* context, const DataTypeMember*, void* tokenObject)
{
    return Create<Kind>(KindSourceFile<Kind>(KindFactorySource), __LINE__, context, CompiledTokenType(Kind::KindName),
                        tokenObject, false);
}

template <typename Kind>
tokenized* CreateNewKind()
{
    constexpr const char* source = KindSourceFile<Kind>(KindFactorySource);
    const kind_description* kind = FindKind(Kind::KindName);
    // Every part is allocated and zeroed from the kind's token type before the kind fills any of it: one
    // builder serves all kinds, each kind only sets its defaults, and a part that cannot be had fails the
    // creation before the node's name is made, so there is no filled part to undo.
    void* token = kind != nullptr ? AllocateFreshToken(*kind, source) : nullptr;
    if (token == nullptr)
        return nullptr;
    tokenized* made =
        Kind::FillDefaultToken(token, *kind) ? Create<Kind>(source, __LINE__, nullptr, kind->TokenType, token, true) : nullptr;
    if (made == nullptr)
        FreeFreshToken(*kind, token, source);
    return made;
}

template <typename Kind>
factory_entry MakeFactoryEntry()
{
    const kind_description* kind = FindKind(Kind::KindName);
    return {Kind::KindName, kind != nullptr ? kind->UIDMemberName : nullptr, &CreateKindFromToken<Kind>,
            &CreateNewKind<Kind>, kind != nullptr ? kind->TokenType : nullptr, nullptr};
}
} // namespace stategraph
