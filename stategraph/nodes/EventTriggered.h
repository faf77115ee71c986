#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/KindPart.h"
#include "stategraph/nodes/LinkedConditional.h"
#include "stategraph/tokens/KindPartRecords.h"

#include <cstdint>

// A conditional that holds in a step in which an event output of a node produced the named event (the
// text compared with letter case). The step is the span since the previous evaluation; the output is
// asked for at most EventCapacity events, so an event beyond those is not seen. A missing node, a cleared
// output (-1) or an empty name never hold.
//
//   trigger->SetTarget(signals, 0, "Jump");
//   if (trigger->GetValue(t)) ...

namespace stategraph
{
struct kind_description;

class event_triggered : public linked_conditional
{
public:
    static constexpr const char* KindName = "event_triggered";
    static constexpr const char* SourceFile = "stategraph_event_triggered";
    static constexpr std::int32_t Kind = 1;
    static constexpr std::int32_t EventCapacity = 16;

    static bool FillDefaultToken(void* token, const kind_description& kind);

    event_triggered(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);
    ~event_triggered() override;

    const char* GetTypeName() const override { return KindName; }
    std::int32_t GetConditionalKind() const override { return Kind; }
    void EnsureOwnToken() override;
    bool CaptureLinks() override;
    void ForgetNode(node* removed) override;
    void NodeOutputRemoved(node* owner, std::int32_t index) override;

    // Watches the node's output for the named event (a null node: the owner); false when the token cannot
    // be made the conditional's own.
    bool SetTarget(node* target, std::int32_t output, const char* eventName);

protected:
    bool Evaluate(float t, float dt) override;

private:
    void ClearTarget();

    kind_part<event_triggered_part> m_part;
    node* m_node = nullptr;
};
} // namespace stategraph
