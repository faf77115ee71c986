/*
 * Threads a per-thread stack through the memo objects themselves: construction pushes, destruction
 * pops, so memos must end in reverse order of their creation and on the thread that created them.
 */
#include "animation/curves/CurveDefinitionMemo.h"

namespace anim
{
namespace
{
constinit thread_local CurveDefinitionMemo* t_innermostMemo = nullptr;
} // namespace

CurveDefinitionMemo::CurveDefinitionMemo() : m_outer(t_innermostMemo)
{
    t_innermostMemo = this;
}

CurveDefinitionMemo::~CurveDefinitionMemo()
{
    t_innermostMemo = m_outer;
}

CurveDefinitionMemo* CurveDefinitionMemo::Current()
{
    return t_innermostMemo;
}

bool CurveDefinitionMemo::Knows(const DataTypeMember* definition, std::int32_t format) const
{
    for (std::size_t index = 0; index < m_count; ++index)
        if (m_pairs[index].definition == definition && m_pairs[index].format == format)
            return true;
    return false;
}

// Does not look for duplicates, so a caller that skips Knows can spend several slots on one pair.
void CurveDefinitionMemo::Remember(const DataTypeMember* definition, std::int32_t format)
{
    if (m_count < Capacity)
        m_pairs[m_count++] = Pair{definition, format};
}
} // namespace anim
