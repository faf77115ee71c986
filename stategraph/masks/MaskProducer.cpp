/*
 * Fixes the existing outputs of mask nodes by refusing every deletion.
 */
#include "stategraph/masks/MaskProducer.h"

namespace stategraph
{
bool mask_producer::DeleteOutputEdge(std::int32_t)
{
    return false;
}
} // namespace stategraph
