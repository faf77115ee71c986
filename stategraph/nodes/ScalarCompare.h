#pragma once

#include "stategraph/nodes/Conditional.h"

#include <cstdint>

namespace stategraph
{
struct kind_description;
struct scalar_compare_part;

// A conditional over scalar outputs of nodes: each compare samples one output and compares it with its
// reference value (CompareOperation); with AndConditional all compares must hold, otherwise any one
// does. No compares: false.
//
//   const bool fast = compare->GetValue(t);   // e.g. Speed > 2.5
class scalar_compare : public conditional
{
public:
    static constexpr const char* KindName = "scalar_compare";
    static bool FillDefaultToken(void* token, const kind_description& kind);

    scalar_compare(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);
    ~scalar_compare() override;

    const char* GetTypeName() const override;
    void EnsureOwnToken() override;
    std::int32_t GetConditionalKind() const override;
    bool Evaluate(float t, float dt) override;
    void CaptureLinks() override;
    void ForgetNode(node* gone) override;
    void NodeOutputRemoved(node* changed, std::int32_t index) override;

    std::int32_t GetCompareCount() const;
    // The node compare i reads (null while unresolved or cleared).
    node* CompareNode(std::int32_t index) const;
    const scalar_compare_part& Part() const { return *m_part; }

private:
    scalar_compare_part* m_part;
    bool m_partCopied;
    // One per compare.
    node** m_nodes = nullptr;
};

// The operations of a compare of value v with reference r: 0 v < r, 1 v > r, 2 v <= r, 3 v >= r, 4 v = r,
// 5 v != r (also when either is not a number); any other never holds.
bool CompareHolds(std::int32_t operation, float value, float reference);
} // namespace stategraph
