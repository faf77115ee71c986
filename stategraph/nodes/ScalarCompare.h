#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/KindPart.h"
#include "stategraph/nodes/LinkedConditional.h"
#include "stategraph/tokens/KindPartRecords.h"

#include <cstdint>

// A conditional over scalar outputs of nodes: each compare samples one output at the time asked and
// compares it with its reference value by its operation (ComparisonHolds); any one compare holding
// suffices unless AndConditional asks for all. No compares, a missing node or a cleared output (-1) make
// a compare false.
//
//   const bool fast = compare->GetValue(t);   // e.g. Speed > 2

namespace stategraph
{
struct kind_description;

class scalar_compare : public linked_conditional
{
public:
    static constexpr const char* KindName = "scalar_compare";
    static constexpr const char* SourceFile = "stategraph_scalar_compare";
    static constexpr std::int32_t Kind = 0;

    static bool FillDefaultToken(void* token, const kind_description& kind);

    scalar_compare(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);
    ~scalar_compare() override;

    const char* GetTypeName() const override { return KindName; }
    std::int32_t GetConditionalKind() const override { return Kind; }
    void EnsureOwnToken() override;
    bool CaptureLinks() override;
    void ForgetNode(node* removed) override;
    void NodeOutputRemoved(node* owner, std::int32_t index) override;

    // Operation 0 <, 1 >, 2 <=, 3 >=, 4 ==, 5 != (also when either is not a number); others never hold.
    static bool ComparisonHolds(std::int32_t operation, float value, float reference);

protected:
    bool Evaluate(float t, float dt) override;

private:
    std::int32_t CompareCount() const;
    scalar_compare_entry* Entry(std::int32_t index) const;

    kind_part<scalar_compare_part> m_part;
    node** m_nodes = nullptr;
};
} // namespace stategraph
