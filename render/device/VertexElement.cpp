/*
 * Maps an element's type code to its bytes per component, which GetSize multiplies by the count:
 * type 0 with count 3 takes 4 * 3 = 12 bytes.
 */
#include "render/device/VertexElement.h"

VertexElement::VertexElement(std::int32_t usage_, std::int32_t type_, std::int32_t count_,
                             std::int32_t usageIndex_, std::int32_t extra_)
    : usage(usage_), type(type_), count(count_), usageIndex(usageIndex_), extra(extra_)
{
}

std::int32_t VertexElement::GetComponentSize() const
{
    switch (type)
    {
    case 0: return 4;
    case 1:
    case 2: return 1;
    case 3:
    case 4: return 2;
    case 5:
    case 6: return 4;
    // An unknown type gives the element size 0, so it adds nothing to strides or offsets.
    default: return 0;
    }
}
