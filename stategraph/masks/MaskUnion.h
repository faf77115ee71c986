#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/masks/MaskProducer.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/tokens/KindPartRecords.h"

#include <cstdint>

namespace stategraph
{
// The union of two masks as a hard mask: inputs "Mask One" and "Mask Two", output "Union". A bone is 1
// where either mask moves it at all (a non-zero weight) and 0 where neither does; the default weight is
// Mask Two's. With one input linked its mask passes through unchanged.
class mask_union : public kind_node<mask_union, mask_producer, dummy_part>
{
public:
    static constexpr const char* KindName = "mask_union";
    static constexpr const char* SourceFile = "stategraph_mask_union";
    static constexpr std::int32_t FirstMaskInput = 0;
    static constexpr std::int32_t SecondMaskInput = 1;

    mask_union(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);
    ~mask_union() override;

    // Keeps a mask of the skeleton's bone count for the first input; without a model with a skeleton it
    // unbinds again and fails.
    bool BindCharacter(character_instance* instance) override;
    void UnbindCharacter() override;
    bool MaskAt(std::int32_t output, float t, track_mask* mask) override;

private:
    // Frees the first input's mask; no bone count after it.
    void FreeFirstMask();

    track_mask* m_firstMask = nullptr;
    std::int32_t m_boneCount = -1;
    // Set while the node asks its inputs (QueryGuard.h).
    bool m_busy = false;
};
} // namespace stategraph
