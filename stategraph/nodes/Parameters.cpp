/*
 * Keeps a list of bounded scalars in two parallel arrays: the token's part holds each parameter's
 * range and default, and m_values holds what was last set. Index i means the same parameter in
 * both and, in a sound file, the same output edge, so parameters are added and removed through the
 * output edge operations. Edits of ranges, defaults or edges first make the token and part the
 * node's own, while setting a value touches m_values alone. ScalarAt clamps on reading; the saved
 * run-time state carries the unclamped values.
 */
#include "stategraph/nodes/Parameters.h"

#include "modelfile/types/UnalignedAccess.h"
#include "stategraph/character/FileListCount.h"
#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/Container.h"
#include "stategraph/nodes/EdgeArrays.h"
#include "stategraph/nodes/NodeVisitor.h"
#include "stategraph/nodes/RuntimeStateStream.h"
#include "stategraph/nodes/ScalarRangeClamp.h"
#include "stategraph/runtime/StateGraphLog.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/tokens/KindPartRecords.h"
#include "stategraph/tokens/TokenRecords.h"

#include <cstring>

namespace stategraph
{
namespace
{
constexpr const char* ParametersPartName = "parametersToken";
constexpr const char* FreshParameterName = "Parameter";
constexpr parameter_record NewParameter = {0.0f, 1.0f, 0.0f};
// The count and each value take one word in the saved state, so three parameters take 4 + 3 * 4 =
// 16 bytes.
constexpr std::int32_t ParametersStateWordSize = 4;

// Must stay above the registration, which uses it: statics of one source file are initialised in
// the order they are written.
factory_entry s_parametersFactoryEntry = MakeFactoryEntry<parameters>();
FactoryRegistration s_parametersFactory(s_parametersFactoryEntry);

} // namespace

parameters::parameters(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken)
    : node(context, tokenType, tokenObject, ownsToken),
      m_part(static_cast<parameters_part*>(FindTokenPart(ParametersPartName))),
      m_partCopied(ownsToken)
{
    // A damaged file's part (missing, or a count without its array) is replaced by a sound copy: the
    // default values below are read from that array, which would otherwise be read through null or
    // past its end.
    if (m_part == nullptr || FileListCount(m_part->ParameterCount, m_part->Parameters) != m_part->ParameterCount)
        CopyPart();
    const std::int32_t count = GetParameterCount();
    m_values = static_cast<float*>(Allocate(__FILE__, __LINE__, ClampedCount(count) * sizeof(float)));
    for (std::int32_t i = 0; i < count && m_values != nullptr; ++i)
        m_values[i] = m_part->Parameters[i].DefaultValue;
    // Comes after m_values is set up, because adding the output grows that array too. Called from
    // a constructor, it runs this class's AppendOutputEdge even when a derived class overrides it.
    if (ownsToken)
        AppendOutputEdge(ScalarEdge, FreshParameterName);
}

parameters::~parameters()
{
    Free(__FILE__, __LINE__, m_values);
    // A part read in place belongs to the token and is left alone. Of a copy, the entries go
    // first, since their pointer is kept in the part.
    if (m_partCopied)
    {
        Free(__FILE__, __LINE__, m_part->Parameters);
        Free(__FILE__, __LINE__, m_part);
    }
}

bool parameters::FillDefaultToken(void* token, const kind_description& kind)
{
    return node::FillDefaultNodePart(static_cast<node_token*>(static_cast<kind_token*>(token)->BasePart), kind.Name);
}

const char* parameters::GetTypeName() const
{
    return KindName;
}

void parameters::AcceptVisitor(node_visitor& visitor)
{
    visitor.Visit(VisitorEntryParameters, *this);
}

void parameters::EnsureOwnToken()
{
    if (TokenCopied())
        return;
    node::EnsureOwnToken();
    // The part can be a copy before the token is, when the constructor had to replace a damaged
    // one. CopyPart's own flag then stops a second copy, which would leak the first.
    CopyPart();
}

void parameters::CopyPart()
{
    if (m_partCopied)
        return;
    m_partCopied = true;
    // Taken by value because m_part is about to point at the new block. A missing part becomes a
    // zeroed one, with no entries.
    const parameters_part stored = m_part != nullptr ? *m_part : parameters_part{};
    m_part = static_cast<parameters_part*>(Allocate(__FILE__, __LINE__, sizeof(parameters_part)));
    *m_part = stored;
    // The count is worked out anew and also sizes the copied array, so the own part's count and
    // array agree whatever the file said.
    m_part->ParameterCount = FileListCount(stored.ParameterCount, stored.Parameters);
    m_part->Parameters = static_cast<parameter_record*>(Duplicate(
        __FILE__, __LINE__, stored.Parameters, sizeof(parameter_record) * static_cast<std::size_t>(m_part->ParameterCount)));
}

std::int32_t parameters::GetParameterCount() const
{
    return m_part->ParameterCount;
}

// The index comes from a caller outside the graph: one outside the list would read or write beyond the values
// and the token's entries, so it is refused, and logged so that the caller's mistake is seen.
bool parameters::IsParameter(std::int32_t index, const char* function) const
{
    if (index >= 0 && index < GetParameterCount())
        return true;
    Log(__FILE__, __LINE__, LogError, "ParameterIndex out of bounds in %s\n", function);
    return false;
}

float parameters::ScalarAt(std::int32_t output, float)
{
    if (!IsParameter(output, "stategraph::parameters::ScalarAt"))
        return 0.0f;
    const parameter_record range = m_part->Parameters[output];
    // The stored value stays as set: with a range of 0 to 1, a stored 1.5 reads as 1, and reads as
    // 1.5 once the maximum is raised to 2.
    return ClampToScalarRange(m_values[output], range.MinValue, range.MaxValue);
}

bool parameters::ScalarRange(std::int32_t output, float* minimum, float* maximum)
{
    if (!IsParameter(output, "stategraph::parameters::ScalarRange"))
        return false;
    *minimum = m_part->Parameters[output].MinValue;
    *maximum = m_part->Parameters[output].MaxValue;
    return true;
}

float parameters::GetParameterValue(std::int32_t index) const
{
    // Unlike ScalarAt, an index outside the list is not logged here, and its 0 looks the same as a
    // stored 0.
    return index >= 0 && index < GetParameterCount() ? m_values[index] : 0.0f;
}

bool parameters::SetParameterValue(std::int32_t index, float value)
{
    if (!IsParameter(index, "stategraph::parameters::SetParameterValue"))
        return false;
    m_values[index] = value;
    return true;
}

bool parameters::SetParameterRange(std::int32_t index, float minimum, float maximum)
{
    if (!IsParameter(index, "stategraph::parameters::SetParameterRange"))
        return false;
    // Must come before the write, since the entries may still be the token's in-place data. It can
    // replace m_part, so a pointer to an entry may be taken only after it.
    EnsureOwnToken();
    m_part->Parameters[index].MinValue = minimum;
    m_part->Parameters[index].MaxValue = maximum;
    return true;
}

bool parameters::SetParameterDefault(std::int32_t index, float value)
{
    if (!IsParameter(index, "stategraph::parameters::SetParameterDefault"))
        return false;
    EnsureOwnToken();
    // The current value does not change: defaults are copied into m_values by the constructor
    // alone.
    m_part->Parameters[index].DefaultValue = value;
    return true;
}

std::int32_t parameters::AppendOutputEdge(std::int32_t edgeType, const char* name)
{
    EnsureOwnToken();
    const std::int32_t index = node::AppendOutputEdge(edgeType, name);
    const std::int32_t count = m_part->ParameterCount;
    parameter_record* entries = m_part->Parameters;
    if (index < 0 || !GrowArrayByOne(__FILE__, __LINE__, entries, count))
        return index;
    // Stored at once, so that the early return below does not leave the part with the pointer from
    // before the growth.
    m_part->Parameters = entries;
    if (!GrowArrayByOne(__FILE__, __LINE__, m_values, count))
        return index;
    entries[count] = NewParameter;
    m_values[count] = 0.0f;
    // Raised last, once both arrays have the new slot: with a count of 2, slot 2 is filled in each
    // and the count becomes 3. Until then IsParameter refuses the new index.
    m_part->ParameterCount = count + 1;
    return index;
}

bool parameters::DeleteOutputEdge(std::int32_t index)
{
    if (!node::DeleteOutputEdge(index))
        return false;
    EnsureOwnToken();
    // A damaged file can hold more outputs than parameter entries. Such an output has no entry to remove;
    // shortening the entries anyway would drop the last parameter, which belongs to another output.
    if (index < 0 || index >= m_part->ParameterCount)
        return true;
    // Both removals need the count from before the deletion, so it is lowered only after them.
    RemoveArrayElement(m_part->Parameters, m_part->ParameterCount, index);
    RemoveArrayElement(m_values, m_part->ParameterCount, index);
    --m_part->ParameterCount;
    return true;
}

bool parameters::SetOutputEdgeName(std::int32_t index, const char* name)
{
    // A refused rename goes on too: a null name is refused after the output's name was cleared, and the
    // inputs that read the output follow it.
    const bool renamed = node::SetOutputEdgeName(index, name);
    container* parent = GetParent();
    if (parent == nullptr || parent->AsStateMachine() == nullptr)
        return renamed;
    // Inputs in the machine that read this parameter carry its name.
    for (std::int32_t c = 0; c < parent->GetChildCount(); ++c)
    {
        node* child = parent->GetChild(c);
        for (std::int32_t i = 0; child != nullptr && i < child->GetNumInputs(); ++i)
        {
            std::int32_t linkedOutput = -1;
            // The output has to match as well as the node, since other inputs of the child may
            // read a different parameter of this node.
            if (child->GetInputLink(i, &linkedOutput) == this && linkedOutput == index)
                child->SetInputEdgeName(i, name);
        }
    }
    return renamed;
}

bool parameters::WriteRuntimeState(runtime_state_writer* writer)
{
    // The count goes first so that ReadRuntimeState can compare it before it overwrites a value.
    const std::int32_t count = GetParameterCount();
    if (!writer->Write(writer, ParametersStateWordSize, &count))
        return false;
    for (std::int32_t i = 0; i < count; ++i)
    {
        if (!writer->Write(writer, ParametersStateWordSize, &m_values[i]))
            return false;
    }
    return true;
}

bool parameters::ReadRuntimeState(runtime_state_reader* reader, std::int32_t* offset)
{
    std::int32_t count = 0;
    if (reader->Read(reader, *offset, ParametersStateWordSize, &count) != ParametersStateWordSize)
        return false;
    *offset += ParametersStateWordSize;
    // On a mismatch the values stay as they were, but the offset has already moved past the count.
    if (count != GetParameterCount())
    {
        Log(__FILE__, __LINE__, LogError, "Invalid paramater count found in Reset");
        return false;
    }
    for (std::int32_t i = 0; i < count; ++i)
    {
        // Values are read straight into place: a short read at index 2 returns false with values 0
        // and 1 already restored.
        if (reader->Read(reader, *offset, ParametersStateWordSize, &m_values[i]) != ParametersStateWordSize)
            return false;
        *offset += ParametersStateWordSize;
    }
    return true;
}
} // namespace stategraph
