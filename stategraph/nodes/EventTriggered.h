#pragma once

#include "stategraph/nodes/Conditional.h"

#include <cstdint>

namespace stategraph
{
struct kind_description;
struct event_triggered_part;

// A conditional that holds in a step in which an event output of a node reported the named event
// (case-sensitive). It reads at most EventTriggeredRoom events of one step: later ones are not seen.
//
//   trigger->SetTarget(signals, 0, "Jump");
//   const bool jumped = trigger->GetValue(t);
class event_triggered : public conditional
{
public:
    static constexpr const char* KindName = "event_triggered";
    static constexpr std::int32_t EventTriggeredRoom = 16;
    // A fresh token: no node, output -1, no name.
    static bool FillDefaultToken(void* token, const kind_description& kind);

    event_triggered(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);
    ~event_triggered() override;

    const char* GetTypeName() const override;
    void EnsureOwnToken() override;
    std::int32_t GetConditionalKind() const override;
    bool Evaluate(float t, float dt) override;
    void CaptureLinks() override;
    void ForgetNode(node* gone) override;
    void NodeOutputRemoved(node* changed, std::int32_t index) override;

    // Watches the node's output (null: the owner) for events of the name (copied).
    void SetTarget(node* target, std::int32_t output, const char* eventName);
    node* TargetNode() const { return m_node; }
    const event_triggered_part& Part() const { return *m_part; }

private:
    void ClearTarget();

    event_triggered_part* m_part;
    bool m_partCopied;
    node* m_node = nullptr;
};
} // namespace stategraph
