#include "stategraph/nodes/Container.h"

#include "animation/api/Gr2AnimationApi.h"
#include "stategraph/character/FileListCount.h"
#include "stategraph/factory/CreateFromToken.h"
#include "stategraph/nodes/ChildPath.h"
#include "stategraph/nodes/EdgeArrays.h"
#include "stategraph/nodes/Transition.h"
#include "stategraph/runtime/StateGraphLog.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/tokens/TokenRecords.h"

#include <cstring>
#include <optional>

namespace stategraph
{
namespace
{
constexpr const char* ContainerPartName = "containerToken";

// A copy of the count elements in memory of the container's own; null for none.
template <typename Element>
Element* CopyOfArray(const Element* array, std::int32_t count)
{
    return static_cast<Element*>(Duplicate(__FILE__, __LINE__, array, ClampedCount(count) * sizeof(Element)));
}

template <typename Element>
void MoveToFront(Element* array, std::int32_t index)
{
    Element moved = array[index];
    std::memmove(static_cast<void*>(array + 1), array, sizeof(Element) * static_cast<std::size_t>(index));
    array[0] = moved;
}

// Tells every transition that starts at one of the holder's children.
template <typename Tell>
void ForEachChildTransition(const container& holder, Tell tell)
{
    for (std::int32_t c = 0; c < holder.GetChildCount(); ++c)
    {
        node& child = *holder.GetChild(c);
        for (std::int32_t t = 0; t < child.GetNumTransitions(); ++t)
            tell(*child.GetTransition(t));
    }
}

// Tells every transition that may refer to a node of the holder: those that start at the holder's parent's
// children, whose subnodes and syncs reach into a child state such as the holder, and also those between
// the holder's own children, whose syncs may name a sibling (they would otherwise keep pointing at a node
// that is gone).
template <typename Tell>
void ForEachTransitionNear(const container& holder, Tell tell)
{
    if (const container* parent = holder.GetParent())
        ForEachChildTransition(*parent, tell);
    ForEachChildTransition(holder, tell);
}
} // namespace

container::container(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken)
    : node(context, tokenType, tokenObject, ownsToken),
      m_part(static_cast<container_token*>(FindTokenPart(ContainerPartName)))
{
    m_partCopied = ownsToken;
    // A damaged file's part (missing, or a count without its array) is replaced by a sound copy.
    if (m_part == nullptr || FileListCount(m_part->ChildTokenCount, m_part->ChildTokens) != m_part->ChildTokenCount ||
        FileListCount(m_part->CommentCount, m_part->Comments) != m_part->CommentCount)
        CopyContainerPart();
    CreateChildren();
}

container::~container()
{
    for (std::int32_t i = 0; i < m_childCount; ++i)
        Destroy(__FILE__, __LINE__, m_children[i]);
    Free(__FILE__, __LINE__, m_children);
    if (!m_partCopied)
        return;
    for (std::int32_t i = 0; i < m_part->CommentCount; ++i)
        Free(__FILE__, __LINE__, const_cast<char*>(m_part->Comments[i].Text));
    Free(__FILE__, __LINE__, m_part->Comments);
    Free(__FILE__, __LINE__, m_part->ChildTokens);
    Free(__FILE__, __LINE__, m_part);
}

void container::CreateChildren()
{
    m_children = static_cast<node**>(Allocate(__FILE__, __LINE__, ClampedCount(m_part->ChildTokenCount) * sizeof(node*)));
    for (std::int32_t t = 0; t < m_part->ChildTokenCount;)
    {
        const variant_reference token = m_part->ChildTokens[t];
        tokenized* created = CreateFromToken(Context(), token.Type, token.Object);
        node* child = created != nullptr ? created->AsNode() : nullptr;
        if (child == nullptr)
        {
            Destroy(__FILE__, __LINE__, created);
            Log(__FILE__, __LINE__, LogWarning, "container::container: Found an invalid child node, possibly obsolete class?\n");
            DropChildToken(t);
            continue;
        }
        // The container that makes a child holds and destroys it, so it is the parent whatever a damaged
        // file's ParentToken names: a container found through another token would be told of this child's
        // edits though it does not hold it, and might be gone before it.
        child->SetParent(this);
        m_children[m_childCount++] = child;
        ++t;
    }
}

// The entry leaves the container's own copy of its part, not the file's ChildTokens: every character
// instance of the file builds its nodes from those same tokens, and instances are made on loading threads
// while others are being made (hence the lock on the kind registry), so moving the entries in place
// would shift them under another container reading the list. Each instance warns about the entry again.
void container::DropChildToken(std::int32_t index)
{
    CopyContainerPart();
    RemoveArrayElement(m_part->ChildTokens, m_part->ChildTokenCount, index);
    if (--m_part->ChildTokenCount == 0)
    {
        Free(__FILE__, __LINE__, m_part->ChildTokens);
        m_part->ChildTokens = nullptr;
    }
}

void container::CopyContainerPart()
{
    if (m_partCopied)
        return;
    m_partCopied = true;
    const container_token stored = m_part != nullptr ? *m_part : container_token{};
    auto* part = static_cast<container_token*>(Allocate(__FILE__, __LINE__, sizeof(container_token)));
    *part = stored;
    part->ChildTokenCount = FileListCount(stored.ChildTokenCount, stored.ChildTokens);
    part->ChildTokens = CopyOfArray(stored.ChildTokens, part->ChildTokenCount);
    part->CommentCount = FileListCount(stored.CommentCount, stored.Comments);
    part->Comments = CopyOfArray(stored.Comments, part->CommentCount);
    for (std::int32_t i = 0; i < part->CommentCount; ++i)
        part->Comments[i].Text = DuplicateText(__FILE__, __LINE__, part->Comments[i].Text);
    m_part = part;
}

void container::EnsureOwnToken()
{
    if (TokenCopied())
        return;
    node::EnsureOwnToken();
    CopyContainerPart();
}

node* container::GetChild(std::int32_t index) const
{
    return index >= 0 && index < m_childCount ? m_children[index] : nullptr;
}

std::int32_t container::IndexOfChild(const node* child) const
{
    for (std::int32_t i = 0; i < m_childCount; ++i)
    {
        if (m_children[i] == child)
            return i;
    }
    return -1;
}

std::int32_t container::IndexOfChildNamed(const char* name) const
{
    if (name == nullptr)
        return -1;
    for (std::int32_t i = 0; i < m_childCount; ++i)
    {
        if (Gr2Api::NamesEqualIgnoringAsciiCase(m_children[i]->GetName(), name))
            return i;
    }
    return -1;
}

node* container::ChildByName(const char* name) const
{
    return GetChild(IndexOfChildNamed(name));
}

node* container::FindChildRecursively(const char* path)
{
    return FindChildByPath(this, path);
}

void container::ReportInvalidPath(const char* remainingPath) const
{
    Log(__FILE__, __LINE__, LogError, "Invalid path in %s: '%s'\n", "stategraph::container::FindChildRecursively",
        remainingPath);
}

bool container::ResolveOutputFromInside(std::int32_t output, node** source, std::int32_t* sourceOutput) const
{
    std::int32_t inside = -1;
    if (!const_cast<container*>(this)->GetOutputForwardEdge(output, &inside))
        return false;
    *source = GetInputLink(inside, sourceOutput);
    return *source != nullptr;
}

bool container::BindCharacter(character_instance* instance)
{
    if (!node::BindCharacter(instance))
        return false;
    for (std::int32_t i = 0; i < m_childCount; ++i)
        m_children[i]->BindCharacter(instance);
    return true;
}

void container::UnbindCharacter()
{
    for (std::int32_t i = 0; i < m_childCount; ++i)
        m_children[i]->UnbindCharacter();
    node::UnbindCharacter();
}

void container::AdvanceTime(float t, float dt)
{
    for (std::int32_t i = 0; i < m_childCount; ++i)
        m_children[i]->AdvanceTime(t, dt);
}

void container::LogState()
{
    for (std::int32_t i = 0; i < m_childCount; ++i)
        m_children[i]->LogState();
}

void container::ForgetAnimationSlot(const animation_slot* slot)
{
    for (std::int32_t i = 0; i < m_childCount; ++i)
        m_children[i]->ForgetAnimationSlot(slot);
}

std::int32_t container::AppendInputEdge(std::int32_t edgeType, const char* name)
{
    const std::int32_t input = node::AppendInputEdge(edgeType, name);
    const std::int32_t inside = node::AppendOutputEdge(edgeType, name);
    PairInternalOutput(inside, input);
    return input;
}

std::int32_t container::AppendOutputEdge(std::int32_t edgeType, const char* name)
{
    const std::int32_t output = node::AppendOutputEdge(edgeType, name);
    const std::int32_t inside = node::AppendInputEdge(edgeType, name);
    PairInternalInput(inside, output);
    return output;
}

// The twin of an external edge: the edge of the other direction that its ForwardEdge names, as stored (a
// damaged file may name no edge there: removing that twin then fails); none for an internal edge. Nor is
// an edge of the container's own interface ever taken as a twin, though a damaged file's ForwardEdge may
// name one: removing or renaming it would lose or change an outside edge that was never paired with this
// one, and two outside edges that name each other would send a removal round in circles without end.
std::optional<std::int32_t> container::InsideTwinOfInput(std::int32_t input)
{
    std::int32_t twin = -1;
    if (!IsInputExternal(input) || !GetInputForwardEdge(input, &twin) || IsOutputExternal(twin))
        return std::nullopt;
    return twin;
}

std::optional<std::int32_t> container::InsideTwinOfOutput(std::int32_t output)
{
    std::int32_t twin = -1;
    if (!IsOutputExternal(output) || !GetOutputForwardEdge(output, &twin) || IsInputExternal(twin))
        return std::nullopt;
    return twin;
}

bool container::DeleteInputEdge(std::int32_t index)
{
    const std::optional<std::int32_t> twin = InsideTwinOfInput(index);
    if (twin.has_value() && !DeleteOutputEdge(*twin))
        return false;
    return node::DeleteInputEdge(index);
}

bool container::DeleteOutputEdge(std::int32_t index)
{
    if (const std::optional<std::int32_t> twin = InsideTwinOfOutput(index); twin.has_value())
        DeleteInputEdge(*twin);
    if (!node::DeleteOutputEdge(index))
        return false;
    RenumberLinksTo(this, index);
    return true;
}

bool container::SetInputEdgeName(std::int32_t index, const char* name)
{
    if (!node::SetInputEdgeName(index, name))
        return false;
    if (const std::optional<std::int32_t> twin = InsideTwinOfInput(index); twin.has_value())
        node::SetOutputEdgeName(*twin, name);
    return true;
}

bool container::SetOutputEdgeName(std::int32_t index, const char* name)
{
    if (!node::SetOutputEdgeName(index, name))
        return false;
    if (const std::optional<std::int32_t> twin = InsideTwinOfOutput(index); twin.has_value())
        node::SetInputEdgeName(*twin, name);
    return true;
}

void container::RenumberLinksTo(const node* source, std::int32_t output)
{
    auto renumber = [&](node* reader, std::int32_t input) {
        std::int32_t linkedOutput = -1;
        if (reader->GetInputLink(input, &linkedOutput) != source)
            return;
        if (output < 0 || linkedOutput == output)
            reader->SetInput(input, nullptr, -1);
        else if (linkedOutput > output)
            reader->SetInput(input, const_cast<node*>(source), linkedOutput - 1);
    };
    for (std::int32_t c = 0; c < m_childCount; ++c)
    {
        for (std::int32_t i = 0; i < m_children[c]->GetNumInputs(); ++i)
        {
            if (m_children[c]->IsInputExternal(i))
                renumber(m_children[c], i);
        }
    }
    for (std::int32_t i = 0; i < GetNumInputs(); ++i)
    {
        if (!IsInputExternal(i))
            renumber(this, i);
    }
}

std::int32_t container::AddChild(node* child)
{
    const std::int32_t existing = IndexOfChild(child);
    if (existing >= 0)
        return existing;
    EnsureOwnToken();
    if (!GrowArrayByOne(__FILE__, __LINE__, m_children, m_childCount))
        return -1;
    variant_reference* tokens = m_part->ChildTokens;
    if (!GrowArrayByOne(__FILE__, __LINE__, tokens, m_part->ChildTokenCount))
        return -1;
    m_part->ChildTokens = tokens;
    if (child == nullptr || child->TokenObject() == nullptr)
        return -1;
    tokens[m_part->ChildTokenCount++] = variant_reference{child->TokenType(), child->TokenObject()};
    m_children[m_childCount] = child;
    child->SetParent(this);
    return m_childCount++;
}

bool container::RemoveChild(std::int32_t index)
{
    EnsureOwnToken();
    // An index outside the children is refused: taking it out of the arrays would move memory past
    // their ends.
    node* removed = GetChild(index);
    if (removed == nullptr)
        return false;
    RemoveArrayElement(m_children, m_childCount, index);
    RemoveArrayElement(m_part->ChildTokens, m_part->ChildTokenCount, index);
    --m_childCount;
    --m_part->ChildTokenCount;
    RenumberLinksTo(removed, -1);
    RemoveTransitionsOf(removed);
    ForEachTransitionNear(*this, [removed](transition& move) { move.ForgetNode(removed); });
    removed->SetParent(nullptr);
    return true;
}

bool container::MoveChildToFront(node* child)
{
    EnsureOwnToken();
    const std::int32_t index = IndexOfChild(child);
    if (index < 0)
        return false;
    MoveToFront(m_children, index);
    MoveToFront(m_part->ChildTokens, index);
    return true;
}

void container::ChildOutputRemoving(node* child, std::int32_t output)
{
    // The reporting child's own inputs are walked too: nothing keeps a node from feeding itself, and such a
    // link would otherwise keep the old number and so name the next output, or one past the last.
    RenumberLinksTo(child, output);
    ForEachTransitionNear(*this, [child, output](transition& move) { move.NodeOutputRemoved(child, output); });
}

void container::ChildOutputRemoved(node*, bool)
{
}

void container::ChildOutputAdded(node*, std::int32_t)
{
}

// The transitions that start at the removed node, and those of the other children that end at it.
void container::RemoveTransitionsOf(node* removed)
{
    for (std::int32_t t = removed->GetNumTransitions() - 1; t >= 0; --t)
        removed->RemoveTransition(t);
    for (std::int32_t c = 0; c < m_childCount; ++c)
    {
        for (std::int32_t t = m_children[c]->GetNumTransitions() - 1; t >= 0; --t)
        {
            const auto* part = static_cast<const transition_token*>(
                m_children[c]->GetTransition(t)->FindTokenPart("transitionToken"));
            if (part != nullptr && part->EndNode.Object == removed->TokenObject())
                m_children[c]->RemoveTransition(t);
        }
    }
}

void container::CaptureChildLinks()
{
    for (std::int32_t i = 0; i < m_childCount; ++i)
        m_children[i]->CaptureSiblingLinks();
}
} // namespace stategraph
