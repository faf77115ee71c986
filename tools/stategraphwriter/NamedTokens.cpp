/*
 * Adds a token, then names it, which clears the NameIsDefault flag set by AddToken.
 */
#include "tools/stategraphwriter/NamedTokens.h"

#include "tools/stategraphwriter/StateGraphTokenBuilder.h"

unsigned char* AddNamedToken(StateGraphTokenBuilder& graph, const char* kind, const std::string& name)
{
    unsigned char* token = graph.AddToken(kind);
    graph.SetName(token, name);
    return token;
}
