/*
 * Keeps a boolean together with the time it was last evaluated at, and a token part that stays
 * shared until an edit needs a private copy. GetValue refreshes the pair through Evaluate, while
 * Reset and ReadRuntimeState overwrite it directly. Ownership follows m_partCopied: only a part
 * marked so is renamed or freed here.
 */
#include "stategraph/nodes/Conditional.h"

#include "animation/records/ModelRecords.h"
#include "stategraph/context/TokenContext.h"
#include "stategraph/nodes/Node.h"
#include "stategraph/nodes/RuntimeStateStream.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/tokens/TokenRecords.h"

namespace stategraph
{
namespace
{
constexpr const char* PartName = "conditionalToken";
constexpr const char* UnnamedText = "<unnamed>";
constexpr std::int32_t TimeSize = 4;
constexpr std::int32_t ValueSize = 1;
// Fresh tokens and tokens without their part read this.
conditional_token g_emptyConditionalPart{};
} // namespace

conditional::conditional(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken)
    : tokenized(context, tokenType, tokenObject, ownsToken),
      m_part(static_cast<conditional_token*>(FindTokenPart(PartName))),
      m_partCopied(ownsToken && m_part != nullptr)
{
    // m_partCopied was settled before this fallback, so the shared static part is not taken for
    // the conditional's own and freed.
    if (m_part == nullptr)
        m_part = &g_emptyConditionalPart;
    tokenized* owner = m_part->Owner.Object != nullptr ? ContextOrDefault().FindByToken(m_part->Owner.Object) : nullptr;
    m_owner = owner != nullptr ? owner->AsNode() : nullptr;
}

conditional::~conditional()
{
    if (!m_partCopied)
        return;
    Free(__FILE__, __LINE__, const_cast<char*>(m_part->Name));
    Free(__FILE__, __LINE__, m_part);
}

const char* conditional::GetName() const
{
    return m_part->Name != nullptr ? m_part->Name : UnnamedText;
}

bool conditional::SetName(const char* text)
{
    EnsureOwnToken();
    // Still without a part of its own, the conditional may be reading the shared empty one, where
    // a name would show in others too.
    if (!m_partCopied)
        return false;
    Free(__FILE__, __LINE__, const_cast<char*>(m_part->Name));
    m_part->Name = DuplicateText(__FILE__, __LINE__, text);
    return text != nullptr;
}

void conditional::EnsureOwnToken()
{
    if (TokenCopied())
        return;
    tokenized::EnsureOwnToken();
    if (m_partCopied || m_part == &g_emptyConditionalPart)
        return;
    auto* part = static_cast<conditional_token*>(Duplicate(__FILE__, __LINE__, m_part, sizeof(conditional_token)));
    // The byte copy still points at the source part's name; a duplicate keeps the destructor from
    // freeing text this part does not own.
    part->Name = DuplicateText(__FILE__, __LINE__, m_part->Name);
    m_part = part;
    m_partCopied = true;
}

bool conditional::WriteRuntimeState(runtime_state_writer* writer)
{
    const std::uint8_t value = m_value ? 1 : 0;
    return writer->Write(writer, TimeSize, &m_lastTime) && writer->Write(writer, ValueSize, &value);
}

bool conditional::ReadRuntimeState(runtime_state_reader* reader, std::int32_t* offset)
{
    float lastTime = 0.0f;
    std::uint8_t value = 0;
    // Both reads fill locals first, so a short read leaves time, value and offset untouched;
    // success moves an offset of 12 to 17.
    if (reader->Read(reader, *offset, TimeSize, &lastTime) != TimeSize ||
        reader->Read(reader, *offset + TimeSize, ValueSize, &value) != ValueSize)
        return false;
    *offset += TimeSize + ValueSize;
    m_lastTime = lastTime;
    m_value = value != 0;
    return true;
}

std::int32_t conditional::GetConditionalKind() const
{
    return -1;
}

bool conditional::GetValue(float t)
{
    // After a last time of 1.0, a call at 1.5 evaluates a step of 0.5 and a repeat at 1.5 returns
    // the stored value. Right after Reset(1.5), a call at 1.5 gives the initial state unevaluated.
    if (t == m_lastTime)
        return m_value;
    m_value = Evaluate(t, t - m_lastTime);
    m_lastTime = t;
    return m_value;
}

void conditional::Reset(float t)
{
    m_lastTime = t;
    m_value = m_part->InitialState != 0;
}

bool conditional::Evaluate(float, float)
{
    return false;
}

void conditional::CaptureLinks() {}

void conditional::ForgetNode(node*) {}

void conditional::NodeOutputRemoved(node*, std::int32_t) {}

node* conditional::ResolveNode(const variant_reference& reference) const
{
    // An empty reference stands for the owner, so what ReferenceTo makes of a null target resolves
    // to m_owner.
    if (reference.Object == nullptr)
        return m_owner;
    tokenized* found = ContextOrDefault().FindByToken(reference.Object);
    return found != nullptr ? found->AsNode() : nullptr;
}

variant_reference conditional::ReferenceTo(const node* target)
{
    if (target == nullptr)
        return variant_reference{nullptr, nullptr};
    return variant_reference{target->TokenType(), target->TokenObject()};
}
} // namespace stategraph
