#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/masks/MaskProducer.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/tokens/KindPartRecords.h"

#include <cstdint>

namespace stategraph
{
// The input mask with every bone weight w turned into 1 - w (the default weight stays): input "Mask",
// output "Mask".
class mask_invert : public kind_node<mask_invert, mask_producer, dummy_part>
{
public:
    static constexpr const char* KindName = "mask_invert";
    static constexpr const char* SourceFile = "stategraph_mask_invert";

    mask_invert(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);

    // False when the input is not linked or gives no mask.
    bool MaskAt(std::int32_t output, float t, track_mask* mask) override;

private:
    // Set while the node asks its input (QueryGuard.h).
    bool m_busy = false;
};
} // namespace stategraph
