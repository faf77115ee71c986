/*
 * Binds a conditional to the name, initial state and owner in its token, and keeps its last answer
 * together with the time of that answer. Reset sets both, GetValue calls the kind's Evaluate when
 * asked about another time, and the runtime state calls save and restore the pair. An edit goes
 * through EnsureOwnToken first, so the file's record is not written.
 */
#include "stategraph/nodes/LinkedConditional.h"

#include "stategraph/context/TokenContext.h"
#include "stategraph/nodes/Node.h"
#include "stategraph/nodes/PartNames.h"
#include "stategraph/nodes/RuntimeStateStream.h"
#include "stategraph/nodes/StateMachineNode.h"
#include "stategraph/runtime/StateGraphMemory.h"

namespace stategraph
{
namespace
{
constexpr const char* LinkedConditionalPartName = "conditionalToken";
constexpr std::int32_t TimeBytes = 4;
constexpr std::int32_t ValueBytes = 1;
} // namespace

linked_conditional::linked_conditional(token_context* context, const DataTypeMember* tokenType, void* tokenObject,
                                       bool ownsToken)
    : conditional(context, tokenType, tokenObject, ownsToken),
      m_part(*this, LinkedConditionalPartName, SourceFile)
{
    // The owner is looked up once, here; if its token is not found now, m_owner stays null for the
    // life of the object.
    ResolveOwner();
}

linked_conditional::~linked_conditional()
{
    // The name goes first, since m_part frees the record that holds it after this body has run.
    if (m_part.Owned())
        Free(SourceFile, __LINE__, const_cast<char*>(m_part->Name));
}

const char* linked_conditional::GetName() const
{
    return NameOrUnnamed(m_part->Name);
}

bool linked_conditional::SetName(const char* text)
{
    EnsureOwnToken();
    if (!m_part.Owned())
        return false;
    m_part.Edit().Name = ReplacedText(SourceFile, m_part->Name, text);
    return true;
}

void linked_conditional::EnsureOwnToken()
{
    if (TokenCopied())
        return;
    conditional::EnsureOwnToken();
    // The copied record still points at the file's text, so the name needs a copy that the
    // destructor may free.
    if (m_part.Copy())
        m_part.Edit().Name = DuplicateText(SourceFile, __LINE__, m_part->Name);
}

bool linked_conditional::WriteRuntimeState(runtime_state_writer* writer)
{
    return writer->Write(writer, TimeBytes, &m_lastTime) && writer->Write(writer, ValueBytes, &m_value);
}

bool linked_conditional::ReadRuntimeState(runtime_state_reader* reader, std::int32_t* offset)
{
    // Both values land in locals first, so a short read leaves the state and the offset as they
    // were.
    float lastTime = 0.0f;
    std::uint8_t value = 0;
    if (reader->Read(reader, *offset, TimeBytes, &lastTime) != TimeBytes ||
        reader->Read(reader, *offset + TimeBytes, ValueBytes, &value) != ValueBytes)
        return false;
    *offset += TimeBytes + ValueBytes;
    m_lastTime = lastTime;
    m_value = value;
    return true;
}

void linked_conditional::Reset(float t)
{
    m_lastTime = t;
    m_value = m_part->InitialState != 0 ? 1 : 0;
}

bool linked_conditional::GetValue(float t)
{
    // After Reset(2), GetValue(2) gives the initial state; GetValue(2.5) evaluates with dt 0.5,
    // and a second call at 2.5 reuses that result.
    if (t == m_lastTime)
        return m_value != 0;
    m_value = Evaluate(t, t - m_lastTime) ? 1 : 0;
    m_lastTime = t;
    return m_value != 0;
}

node* linked_conditional::ResolveNode(const variant_reference& reference) const
{
    if (reference.Object == nullptr)
        return m_owner;
    tokenized* found = ContextOrDefault().FindByToken(reference.Object);
    return found != nullptr ? found->AsNode() : nullptr;
}

variant_reference linked_conditional::ReferenceTo(const node* target)
{
    return target != nullptr ? variant_reference{target->TokenType(), target->TokenObject()} : variant_reference{};
}

void linked_conditional::ResolveOwner()
{
    if (m_part->Owner.Object == nullptr)
        return;
    tokenized* found = ContextOrDefault().FindByToken(m_part->Owner.Object);
    m_owner = found != nullptr ? found->AsStateMachine() : nullptr;
}
} // namespace stategraph
