#pragma once

#include "stategraph/StateGraphNamespace.h"

#include <cstdint>

namespace modelfile
{
class DataTypeMember;
} // namespace modelfile

// The base of every live state-graph object (node, transition, conditional): an object bound to its token
// in a state-graph file. It keeps the token's data type and object, whether it owns the token object (a
// fresh token, freed with the object) and whether its token parts are private copies (after the first
// edit, or from the start for a fresh token), and registers itself in its token context for as long as
// it lives (a null context is the default one). Token data is read in place until EnsureOwnToken copies
// what an edit may change; the file's data is never written.
//
// The virtual operations below are the first sixteen of every object's table, with harmless defaults;
// kinds override what they support. Objects are made by their kind's factory (CreateFromToken) in the
// state-graph allocator's memory and destroyed with stategraph::Destroy.
//
//   if (stategraph::node* asNode = object->AsNode()) asNode->SetName("Idle");

namespace stategraph
{
class anim_source;
class blend_graph;
class conditional;
class container;
class event_source;
class node;
class parameters;
class state_machine;
class token_context;
class transition;
struct runtime_state_reader;
struct runtime_state_writer;

class tokenized
{
public:
    tokenized(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);
    virtual ~tokenized();
    tokenized(const tokenized&) = delete;
    tokenized& operator=(const tokenized&) = delete;

    // Null without a name.
    virtual const char* GetName() const;
    virtual bool SetName(const char* text);
    // Saving and restoring run-time state; the offset of a restore advances by what was read.
    virtual bool WriteRuntimeState(runtime_state_writer* writer);
    virtual bool ReadRuntimeState(runtime_state_reader* reader, std::int32_t* offset);
    // Views: the object as its kind family, null when it is not one.
    virtual node* AsNode();
    virtual transition* AsTransition();
    virtual parameters* AsParameters();
    virtual container* AsContainer();
    virtual state_machine* AsStateMachine();
    virtual blend_graph* AsBlendGraph();
    virtual anim_source* AsAnimSource();
    virtual event_source* AsEventSource();
    virtual conditional* AsConditional();
    // The kind name ("state_machine"); empty for the base.
    virtual const char* GetTypeName() const;
    // Makes the token parts the object may change private copies, once.
    virtual void EnsureOwnToken();

    const DataTypeMember* TokenType() const { return m_tokenType; }
    void* TokenObject() const { return m_tokenObject; }
    bool OwnsToken() const { return m_ownsToken; }
    bool TokenCopied() const { return m_tokenCopied; }
    // The context given at construction: null for the default one.
    token_context* Context() const { return m_context; }
    token_context& ContextOrDefault() const;
    // The token's UID (0 without a token).
    std::uint32_t UID() const;

    // The record a Reference member of the token points at ("nodeToken", "anim_sourceToken"); null when
    // the token has no such member or it is empty.
    void* FindTokenPart(const char* partName) const;

protected:
    void MarkTokenCopied() { m_tokenCopied = true; }

private:
    const DataTypeMember* m_tokenType;
    void* m_tokenObject;
    bool m_ownsToken;
    bool m_tokenCopied;
    token_context* m_context;
};
} // namespace stategraph
