#include "stategraph/factory/CreateFromToken.h"

#include "modelfile/api/Gr2Api.h"
#include "modelfile/types/DataTypeMember.h"
#include "stategraph/context/TokenContext.h"
#include "stategraph/factory/FactoryRegistry.h"
#include "stategraph/nodes/Tokenized.h"
#include "stategraph/runtime/StateGraphLog.h"

#include <algorithm>

namespace stategraph
{
namespace
{
constexpr const char CreateSource[] = "stategraph_tokenized";

// The tokens whose objects this thread is making, outermost first: each object makes the objects its
// token lists inside its own making.
thread_local const void* t_chain[MaximumTokenNesting];
thread_local int t_nesting = 0;
// The objects made since the outermost call of this thread's current build began.
thread_local int t_madeInBuild = 0;

class NestingScope
{
public:
    explicit NestingScope(const void* tokenObject)
    {
        if (t_nesting == 0)
            t_madeInBuild = 0;
        ++t_madeInBuild;
        t_chain[t_nesting++] = tokenObject;
    }
    ~NestingScope() { --t_nesting; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;
};

bool IsBeingMade(const void* tokenObject)
{
    return std::find(t_chain, t_chain + t_nesting, tokenObject) != t_chain + t_nesting;
}

// A null or empty type has no first member to read a kind's name from: it is refused as an unknown class
// of the name "(none)" instead of being read through.
const char* FirstMemberName(const DataTypeMember* type)
{
    return type != nullptr && !type->IsEnd() && type->Name() != nullptr ? type->Name() : "(none)";
}

// Objects read their tokens through the compiled-in layout of their kind.
bool HasCompiledLayout(const DataTypeMember* tokenType)
{
    const DataTypeMember* compiled = FindTokenTypeOfMember(tokenType);
    return tokenType == compiled || Gr2Api::DataTypesAreEqualIgnoringNames(tokenType, compiled);
}
} // namespace

tokenized* CreateFromToken(token_context* context, const DataTypeMember* tokenType, void* tokenObject)
{
    token_context& target = context != nullptr ? *context : token_context::Default();
    const char* name = FirstMemberName(tokenType);
    const create_from_token_function create = FindCreateFromToken(name);
    if (create == nullptr)
    {
        Log(CreateSource, __LINE__, LogError, "Unknown class in CreateFromToken: %s\n", name);
        return nullptr;
    }
    // A damaged file's variant can name a known kind and no object: the kind's constructor would read the
    // UID and the parts through null.
    if (tokenObject == nullptr)
    {
        Log(CreateSource, __LINE__, LogError, "CreateFromToken: token of %s has no object\n", name);
        return nullptr;
    }
    if (!HasCompiledLayout(tokenType))
    {
        Log(CreateSource, __LINE__, LogError, "CreateFromToken: token of %s does not have the layout of its kind\n", name);
        return nullptr;
    }
    // The graph comes from a file: a token listed by itself or by one of its children would be made without
    // end, and a graph nested deep enough would run the stack out. Both are refused. A token that is only
    // listed twice, or a root built again, is no cycle and is made again.
    if (IsBeingMade(tokenObject))
    {
        Log(CreateSource, __LINE__, LogError, "CreateFromToken: token of %s (UID %u) would contain itself\n", name,
            TokenUID(tokenObject));
        return nullptr;
    }
    if (t_nesting >= MaximumTokenNesting)
    {
        Log(CreateSource, __LINE__, LogError, "CreateFromToken: token of %s (UID %u) lies deeper than %d tokens\n", name,
            TokenUID(tokenObject), MaximumTokenNesting);
        return nullptr;
    }
    // A token listed twice is made twice: a damaged file that lists each level twice would double the
    // objects at every level, up to 2^256 at the deepest nesting, and hang the program or run it out of
    // memory. A build stops making objects past MaximumTokensPerBuild.
    if (t_nesting > 0 && t_madeInBuild >= MaximumTokensPerBuild)
    {
        Log(CreateSource, __LINE__, LogError, "CreateFromToken: token of %s (UID %u) would make more than %d objects in one build\n",
            name, TokenUID(tokenObject), MaximumTokensPerBuild);
        return nullptr;
    }
    const NestingScope nesting(tokenObject);
    tokenized* made = create(target.IsDefault() ? nullptr : &target, tokenType, tokenObject);
    if (made != nullptr)
        target.NoteUID(made->UID());
    return made;
}
} // namespace stategraph
