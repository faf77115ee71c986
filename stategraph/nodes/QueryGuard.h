#pragma once

#include "stategraph/StateGraphNamespace.h"

// Marks a node busy while it asks its inputs on behalf of a query. A query that comes back to the node
// through a cycle of links (only a damaged file has them) finds it busy and gets the node's default answer
// instead of recursing without end.
//
//   query_guard guard(m_busy);
//   if (!guard.Entered()) return nullptr;

namespace stategraph
{
class query_guard
{
public:
    explicit query_guard(bool& busy) : m_busy(busy), m_entered(!busy) { m_busy = true; }
    ~query_guard()
    {
        if (m_entered)
            m_busy = false;
    }
    query_guard(const query_guard&) = delete;
    query_guard& operator=(const query_guard&) = delete;

    bool Entered() const { return m_entered; }

private:
    bool& m_busy;
    bool m_entered;
};
} // namespace stategraph
