#pragma once

#include "stategraph/nodes/Tokenized.h"

#include <cstdint>

// The base of the conditionals that a state machine owns and its transitions test: a named boolean of a
// kind (scalar_compare 0, event_triggered 1) that is evaluated lazily, at most once per time: every test
// at the time of the last evaluation gets the stored value, a test at a new time evaluates the span since
// the last one. The owning state machine resets its conditionals (value InitialState) whenever it changes
// its current node or transition. Nodes a conditional reads are resolved once the graph is built
// (CaptureLinks); an empty node reference names the owner. Missing nodes and cleared outputs make a test
// false without a message.
//
//   if (stategraph::conditional* test = object->AsConditional()) fires = test->GetValue(t);

struct variant_reference;

namespace stategraph
{
class node;
struct conditional_token;

class conditional : public tokenized
{
public:
    // The owner is resolved from the token's Owner through the context.
    conditional(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);
    ~conditional() override;

    conditional* AsConditional() override { return this; }
    // "<unnamed>" without a name.
    const char* GetName() const override;
    // Copies the name into the conditional's own token; true when it is not null.
    bool SetName(const char* text) override;
    void EnsureOwnToken() override;
    // The time of the last evaluation (4 bytes), then the value (1 byte).
    bool WriteRuntimeState(runtime_state_writer* writer) override;
    bool ReadRuntimeState(runtime_state_reader* reader, std::int32_t* offset) override;

    // 0 scalar_compare, 1 event_triggered; -1 for a conditional of no kind.
    virtual std::int32_t GetConditionalKind() const;
    // The value at t, evaluated over the span since the last evaluation unless t is that time.
    bool GetValue(float t);
    // The value InitialState, as of t.
    void Reset(float t);
    // The kind's test over (t - dt, t]; false for a conditional of no kind.
    virtual bool Evaluate(float t, float dt);
    // Resolves the nodes the token names.
    virtual void CaptureLinks();
    // The node goes away: tests that read it are cleared.
    virtual void ForgetNode(node* gone);
    // An output of the node was removed: tests of it are cleared, tests of later outputs move down by one.
    virtual void NodeOutputRemoved(node* changed, std::int32_t index);

    // The owning state machine (as a node), or null.
    node* Owner() const { return m_owner; }
    const conditional_token& ConditionalPart() const { return *m_part; }

protected:
    // The node a token reference names: the owner when it is empty, null when no node of the context has
    // that token.
    node* ResolveNode(const variant_reference& reference) const;
    // The reference that names the node (empty for null).
    static variant_reference ReferenceTo(const node* target);

private:
    conditional_token* m_part;
    // The conditional part is the object's own (freed with it).
    bool m_partCopied;
    node* m_owner = nullptr;
    float m_lastTime = -1.0f;
    bool m_value = false;
};
} // namespace stategraph
