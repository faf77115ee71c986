#pragma once

#include "stategraph/StateGraphNamespace.h"

namespace modelfile
{
class DataTypeMember;
} // namespace modelfile

// Makes the live object of a token through the factory of its kind (found by the name of the token
// type's first member) and registers it in the context; since a node makes its transitions, a container
// its children and a state machine its conditionals this way, one call on a root token builds a whole
// graph. The context's next UID then follows every UID made. Tokens of an unknown kind (or of no type)
// are refused with "Unknown class in CreateFromToken: %s\n". Refused too, each with its own error line:
// tokens without an object ("... has no object"), tokens whose type does not have their kind's
// compiled-in layout, tokens whose object is still being made further up the same chain (a graph that
// contains itself: "... would contain itself") and tokens nested deeper than MaximumTokenNesting ("...
// lies deeper than %d tokens"), which a damaged file could otherwise use to recurse without end or run
// the stack out. A token listed twice, or a root built again, gets a further object; a build that would
// make more than MaximumTokensPerBuild objects refuses the rest ("... would make more than %d objects in
// one build").
//
//   stategraph::tokenized* root = stategraph::CreateFromToken(&context, info.StateMachine.Type, info.StateMachine.Object);

namespace stategraph
{
class token_context;
class tokenized;

inline constexpr int MaximumTokenNesting = 256;
// The most objects one build (a call from outside and the calls it makes) makes.
inline constexpr int MaximumTokensPerBuild = 65536;

// Null when no object is made (errors logged).
tokenized* CreateFromToken(token_context* context, const DataTypeMember* tokenType, void* tokenObject);
} // namespace stategraph
