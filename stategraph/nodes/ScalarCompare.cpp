/*
 * Evaluates a list of float comparisons against node outputs and joins them by "any" or "all". The
 * compares live in the token part, while m_nodes holds the resolved node for each at the same
 * index, so the two must stay in step. CaptureLinks builds m_nodes and has to run before Evaluate
 * can give true; the removal callbacks then edit links in place, first giving the object its own
 * token copy.
 */
#include "stategraph/nodes/ScalarCompare.h"

#include "stategraph/character/FileListCount.h"
#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/Node.h"
#include "stategraph/runtime/StateGraphMemory.h"

namespace stategraph
{
namespace
{
// Compare entries store these numbers in Operation, so renumbering them would change what existing
// tokens mean.
constexpr std::int32_t Less = 0;
constexpr std::int32_t Greater = 1;
constexpr std::int32_t LessOrEqual = 2;
constexpr std::int32_t GreaterOrEqual = 3;
constexpr std::int32_t Equal = 4;
constexpr std::int32_t NotEqual = 5;

factory_entry s_scalarCompareFactoryEntry = MakeFactoryEntry<scalar_compare>();
FactoryRegistration s_scalarCompareFactory(s_scalarCompareFactoryEntry);
} // namespace

bool scalar_compare::FillDefaultToken(void*, const kind_description&)
{
    return true;
}

scalar_compare::scalar_compare(token_context* context, const DataTypeMember* tokenType, void* tokenObject,
                               bool ownsToken)
    : linked_conditional(context, tokenType, tokenObject, ownsToken), m_part(*this, "scalar_compareToken", SourceFile)
{
}

scalar_compare::~scalar_compare()
{
    Free(SourceFile, __LINE__, m_nodes);
    // The compares belong to this object only once the part has been copied; until then they are
    // the token's. The nodes in m_nodes are not owned, only the array is.
    if (m_part.Owned())
        Free(SourceFile, __LINE__, m_part.Edit().Compares);
}

void scalar_compare::EnsureOwnToken()
{
    if (TokenCopied())
        return;
    linked_conditional::EnsureOwnToken();
    if (!m_part.Copy())
        return;
    // The copied part still points at the entries it was copied from. They are duplicated too, so
    // that later edits and the destructor's free touch only this object's memory.
    scalar_compare_part& part = m_part.Edit();
    const std::int32_t count = FileListCount(part.CompareCount, part.Compares);
    part.Compares = count > 0 ? static_cast<scalar_compare_entry*>(Duplicate(
                                    SourceFile, __LINE__, part.Compares, sizeof(scalar_compare_entry) * static_cast<std::size_t>(count)))
                              : nullptr;
    part.CompareCount = part.Compares != nullptr ? count : 0;
}

bool scalar_compare::CaptureLinks()
{
    // Freeing first lets the links be captured again without leaking the earlier array.
    Free(SourceFile, __LINE__, m_nodes);
    m_nodes = nullptr;
    const std::int32_t count = CompareCount();
    if (count == 0)
        return true;
    m_nodes = static_cast<node**>(Allocate(SourceFile, __LINE__, sizeof(node*) * static_cast<std::size_t>(count)));
    if (m_nodes == nullptr)
        return false;
    for (std::int32_t i = 0; i < count; ++i)
        m_nodes[i] = ResolveNode(Entry(i)->OutputNodeToken);
    return true;
}

void scalar_compare::ForgetNode(node* removed)
{
    for (std::int32_t i = 0; m_nodes != nullptr && i < CompareCount(); ++i)
    {
        if (m_nodes[i] != removed)
            continue;
        EnsureOwnToken();
        if (!m_part.Owned())
            return;
        m_nodes[i] = nullptr;
        // The entry is cleared rather than taken out, so later compares keep their index in
        // m_nodes. From then on it counts as false, which under AndConditional makes the whole
        // conditional false.
        Entry(i)->OutputNodeToken = variant_reference{};
        Entry(i)->OutputIdx = -1;
    }
}

void scalar_compare::NodeOutputRemoved(node* owner, std::int32_t index)
{
    for (std::int32_t i = 0; m_nodes != nullptr && i < CompareCount(); ++i)
    {
        // Outputs below the removed one keep their number, and an already cleared -1 is skipped
        // here too.
        if (m_nodes[i] != owner || Entry(i)->OutputIdx < index)
            continue;
        EnsureOwnToken();
        if (!m_part.Owned())
            return;
        // With output 2 removed, a compare on 2 becomes -1 and one on 3 becomes 2.
        Entry(i)->OutputIdx = Entry(i)->OutputIdx == index ? -1 : Entry(i)->OutputIdx - 1;
    }
}

bool scalar_compare::ComparisonHolds(std::int32_t operation, float value, float reference)
{
    switch (operation)
    {
    case Less:
        return value < reference;
    case Greater:
        return value > reference;
    case LessOrEqual:
        return value <= reference;
    case GreaterOrEqual:
        return value >= reference;
    case Equal:
        return value == reference;
    case NotEqual:
        return !(value == reference);
    default:
        return false;
    }
}

bool scalar_compare::Evaluate(float t, float)
{
    const bool all = m_part->AndConditional != 0;
    const std::int32_t count = m_nodes != nullptr ? CompareCount() : 0;
    // Without this test an empty list under AndConditional would fall through the loop and give
    // true.
    if (count == 0)
        return false;
    for (std::int32_t i = 0; i < count; ++i)
    {
        const scalar_compare_entry entry = *Entry(i);
        const bool holds = m_nodes[i] != nullptr && entry.OutputIdx != -1 &&
                           ComparisonHolds(entry.Operation, m_nodes[i]->ScalarAt(entry.OutputIdx, t), entry.ReferenceValue);
        // The first result that differs from the mode decides: a false one ends "all" with false,
        // a true one ends "any" with true. Reaching the end means no compare differed, so the mode
        // itself is the answer.
        if (holds != all)
            return holds;
    }
    return all;
}

std::int32_t scalar_compare::CompareCount() const
{
    return FileListCount(m_part->CompareCount, m_part->Compares);
}

scalar_compare_entry* scalar_compare::Entry(std::int32_t index) const
{
    // There is no bounds check, so the index must be below CompareCount(). The pointer may lead
    // into a shared token; write through it only after EnsureOwnToken has made the part owned.
    return m_part->Compares + index;
}
} // namespace stategraph
