#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/Conditional.h"
#include "stategraph/nodes/KindPart.h"
#include "stategraph/tokens/TokenRecords.h"

#include <cstdint>

// What every conditional kind shares: the token's conditional part (name, initial state, owner), the
// owning state machine resolved from it, and the value kept for the time of its last evaluation, so that
// every test within one step sees one evaluation and each evaluation covers the span since the one
// before. A kind evaluates itself over [t - dt, t] (Evaluate) and resolves its own node references; an
// empty reference names the owner. The conditional part is read in place until the first edit copies it.
//
//   test->Reset(t);              // GetValue(t) now answers the initial state
//   const bool held = test->GetValue(t + dt);

namespace stategraph
{
class linked_conditional : public conditional
{
public:
    // The source name of the part every conditional shares; each kind names its own for the rest.
    static constexpr const char* SourceFile = "stategraph_conditional";
    linked_conditional(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);
    ~linked_conditional() override;

    // "<unnamed>" without a name.
    const char* GetName() const override;
    bool SetName(const char* text) override;
    void EnsureOwnToken() override;
    // The time of the last evaluation (4 bytes), then the value (1 byte).
    bool WriteRuntimeState(runtime_state_writer* writer) override;
    bool ReadRuntimeState(runtime_state_reader* reader, std::int32_t* offset) override;

    void Reset(float t) override;
    bool GetValue(float t) override;

    // The owning state machine (null when the token names none that exists, or a node of another kind).
    node* Owner() const { return m_owner; }

protected:
    virtual bool Evaluate(float t, float dt) = 0;
    // The node a reference names: the owner for an empty one, null when it names no node.
    node* ResolveNode(const variant_reference& reference) const;
    // A reference to the node's token (empty for null).
    static variant_reference ReferenceTo(const node* target);

private:
    void ResolveOwner();

    kind_part<conditional_token> m_part;
    node* m_owner = nullptr;
    float m_lastTime = -1.0f;
    std::uint8_t m_value = 0;
};
} // namespace stategraph
