#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/Node.h"

#include <cstdint>

namespace stategraph
{
// The base of the nodes that deliver track masks on mask outputs: they keep the outputs they were made
// with (more may be added, none removed).
class mask_producer : public node
{
public:
    using node::node;

    // Refused.
    bool DeleteOutputEdge(std::int32_t index) override;
};
} // namespace stategraph
