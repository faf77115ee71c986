#include "stategraph/nodes/ScalarCompare.h"

#include "stategraph/character/FileListCount.h"
#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/Node.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/tokens/KindPartRecords.h"
#include "stategraph/tokens/TokenRecords.h"

namespace stategraph
{
namespace
{
constexpr const char* PartName = "scalar_compareToken";
constexpr std::int32_t ClearedOutput = -1;

namespace Operation
{
constexpr std::int32_t Less = 0;
constexpr std::int32_t Greater = 1;
constexpr std::int32_t LessOrEqual = 2;
constexpr std::int32_t GreaterOrEqual = 3;
constexpr std::int32_t Equal = 4;
constexpr std::int32_t NotEqual = 5;
} // namespace Operation

factory_entry s_scalarCompareFactoryEntry = MakeFactoryEntry<scalar_compare>();
FactoryRegistration s_scalarCompareFactory(s_scalarCompareFactoryEntry);
} // namespace

bool CompareHolds(std::int32_t operation, float value, float reference)
{
    switch (operation)
    {
    case Operation::Less:
        return value < reference;
    case Operation::Greater:
        return value > reference;
    case Operation::LessOrEqual:
        return value <= reference;
    case Operation::GreaterOrEqual:
        return value >= reference;
    case Operation::Equal:
        return value == reference;
    case Operation::NotEqual:
        return !(value == reference);
    default:
        return false;
    }
}

scalar_compare::scalar_compare(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken)
    : conditional(context, tokenType, tokenObject, ownsToken),
      m_part(static_cast<scalar_compare_part*>(FindTokenPart(PartName))),
      m_partCopied(ownsToken && m_part != nullptr)
{
    const std::int32_t count = GetCompareCount();
    if (count > 0)
        m_nodes = static_cast<node**>(Allocate(__FILE__, __LINE__, sizeof(node*) * static_cast<std::size_t>(count)));
    for (std::int32_t i = 0; i < count; ++i)
        m_nodes[i] = nullptr;
}

scalar_compare::~scalar_compare()
{
    Free(__FILE__, __LINE__, m_nodes);
    if (!m_partCopied)
        return;
    Free(__FILE__, __LINE__, m_part->Compares);
    Free(__FILE__, __LINE__, m_part);
}

bool scalar_compare::FillDefaultToken(void*, const kind_description&)
{
    // A zeroed part: no compares, any one of them holding.
    return true;
}

const char* scalar_compare::GetTypeName() const
{
    return KindName;
}

std::int32_t scalar_compare::GetConditionalKind() const
{
    return 0;
}

std::int32_t scalar_compare::GetCompareCount() const
{
    return m_part != nullptr ? FileListCount(m_part->CompareCount, m_part->Compares) : 0;
}

node* scalar_compare::CompareNode(std::int32_t index) const
{
    return index >= 0 && index < GetCompareCount() ? m_nodes[index] : nullptr;
}

void scalar_compare::EnsureOwnToken()
{
    if (TokenCopied())
        return;
    conditional::EnsureOwnToken();
    if (m_partCopied || m_part == nullptr)
        return;
    const std::int32_t count = GetCompareCount();
    auto* part = static_cast<scalar_compare_part*>(Duplicate(__FILE__, __LINE__, m_part, sizeof(scalar_compare_part)));
    part->CompareCount = count;
    part->Compares = count > 0 ? static_cast<scalar_compare_entry*>(Duplicate(
                                     __FILE__, __LINE__, m_part->Compares, sizeof(scalar_compare_entry) * static_cast<std::size_t>(count)))
                               : nullptr;
    m_part = part;
    m_partCopied = true;
}

bool scalar_compare::Evaluate(float t, float)
{
    const std::int32_t count = GetCompareCount();
    if (count == 0)
        return false;
    const bool all = m_part->AndConditional != 0;
    for (std::int32_t i = 0; i < count; ++i)
    {
        const scalar_compare_entry& entry = m_part->Compares[i];
        const bool holds = m_nodes[i] != nullptr && entry.OutputIdx != ClearedOutput &&
                           CompareHolds(entry.Operation, m_nodes[i]->ScalarAt(entry.OutputIdx, t), entry.ReferenceValue);
        if (holds != all)
            return holds;
    }
    return all;
}

void scalar_compare::CaptureLinks()
{
    for (std::int32_t i = 0; i < GetCompareCount(); ++i)
        m_nodes[i] = ResolveNode(m_part->Compares[i].OutputNodeToken);
}

void scalar_compare::ForgetNode(node* gone)
{
    if (gone == nullptr)
        return;
    for (std::int32_t i = 0; i < GetCompareCount(); ++i)
    {
        if (m_nodes[i] != gone)
            continue;
        EnsureOwnToken();
        m_nodes[i] = nullptr;
        m_part->Compares[i].OutputNodeToken = ReferenceTo(nullptr);
        m_part->Compares[i].OutputIdx = ClearedOutput;
    }
}

void scalar_compare::NodeOutputRemoved(node* changed, std::int32_t index)
{
    if (changed == nullptr)
        return;
    for (std::int32_t i = 0; i < GetCompareCount(); ++i)
    {
        if (m_nodes[i] != changed)
            continue;
        EnsureOwnToken();
        scalar_compare_entry& entry = m_part->Compares[i];
        if (entry.OutputIdx == index)
            entry.OutputIdx = ClearedOutput;
        else if (entry.OutputIdx > index)
            entry.OutputIdx = entry.OutputIdx - 1;
    }
}
} // namespace stategraph
