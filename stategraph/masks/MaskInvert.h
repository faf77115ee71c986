#pragma once

#include "stategraph/masks/MaskProducer.h"

#include <cstdint>

namespace stategraph
{
// The input mask with every bone weight w turned into 1 - w (the default weight stays): input "Mask",
// output "Mask".
class mask_invert : public mask_producer
{
public:
    static constexpr const char* KindName = "mask_invert";

    mask_invert(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);

    const char* GetTypeName() const override;
    void AcceptVisitor(node_visitor& visitor) override;
    // False when the input is not linked or gives no mask.
    bool MaskAt(std::int32_t output, float t, track_mask* mask) override;
};
} // namespace stategraph
