#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/Node.h"

#include <cstdint>
#include <optional>

namespace stategraph
{
struct animation_slot;
struct container_token;

// The node that holds child nodes: the base of state machines and blend graphs. It creates its children
// from its token in order (dropping, with a warning, tokens no kind can build), finds them by name or by
// path (ChildPath.h), and pairs every input of its own with an inside output and every output with an
// inside input, so that children can read the container's inputs and deliver its outputs. Binding and
// time go to every child; when inputs, outputs or children go, the links of the remaining children are
// cleared or renumbered so that they keep naming the same edges.
//
//   container* upper = machine->AsContainer();
//   node* hand = upper->FindChildRecursively("Arms|*|Hand");
class container : public node
{
public:
    container(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);
    ~container() override;

    container* AsContainer() override { return this; }
    // The container view of a node, null for a null node or one that holds no children.
    static container* ViewOf(tokenized* object) { return object != nullptr ? object->AsContainer() : nullptr; }
    void EnsureOwnToken() override;

    std::int32_t GetChildCount() const { return m_childCount; }
    // Null outside the children.
    node* GetChild(std::int32_t index) const;
    // -1 when the node is no child.
    std::int32_t IndexOfChild(const node* child) const;
    // The first child of the name, letter case ignored (whole name); -1 or null for none or a null name.
    std::int32_t IndexOfChildNamed(const char* name) const;
    node* ChildByName(const char* name) const;
    // The node the path names below this container (ChildPath.h); an invalid path is logged.
    node* FindChildRecursively(const char* path);
    // Logs the path as invalid for FindChildRecursively.
    void ReportInvalidPath(const char* remainingPath) const;

    // The node and output that deliver the container's output: for an outside output the one linked to its
    // inside input, for an inside output the one linked outside to the input it pairs with; false when
    // unlinked.
    bool ResolveOutputFromInside(std::int32_t output, node** source, std::int32_t* sourceOutput) const;

    bool BindCharacter(character_instance* instance) override;
    void UnbindCharacter() override;
    void AdvanceTime(float t, float dt) override;
    void LogState() override;
    void ForgetAnimationSlot(const animation_slot* slot) override;
    // An input of the container with its inside output, or an output with its inside input.
    std::int32_t AppendInputEdge(std::int32_t edgeType, const char* name) override;
    bool DeleteInputEdge(std::int32_t index) override;
    std::int32_t AppendOutputEdge(std::int32_t edgeType, const char* name) override;
    bool DeleteOutputEdge(std::int32_t index) override;
    bool SetInputEdgeName(std::int32_t index, const char* name) override;
    bool SetOutputEdgeName(std::int32_t index, const char* name) override;

    // Moves a child to position 0, the ones before it up by one; false for a node that is no child.
    virtual bool MoveChildToFront(node* child);
    // The child's index (a new child comes last); -1 for a node without a token.
    virtual std::int32_t AddChild(node* child);
    // Takes the child out (not destroying it): the links to it are cleared, the transitions to and from
    // it removed and the other transitions told to forget it.
    virtual bool RemoveChild(std::int32_t index);
    // Whether a child's output looped within [t, t + dt], as the container's kind sees it.
    virtual bool ChildLoopedWithin(node* child, std::int32_t output, float t, float dt) = 0;
    // Told by a child before one of its outputs goes: renumbers the links to the child's outputs and the
    // transitions' references to them.
    virtual void ChildOutputRemoving(node* child, std::int32_t output);
    // Told by a child after one of its outputs went, and after it added one; nothing here.
    virtual void ChildOutputRemoved(node* child, bool wasExternal);
    virtual void ChildOutputAdded(node* child, std::int32_t output);
    // Resolves the links of every child (after the whole container is built).
    virtual void CaptureChildLinks();

protected:
    const container_token* ContainerPart() const { return m_part; }

private:
    void CreateChildren();
    std::optional<std::int32_t> InsideTwinOfInput(std::int32_t input);
    std::optional<std::int32_t> InsideTwinOfOutput(std::int32_t output);
    void DropChildToken(std::int32_t index);
    void CopyContainerPart();
    // Inputs of the children (external ones) and of the container (internal ones) linked to the source:
    // those linked to the output are cleared, those linked to higher outputs move down by one; a negative
    // output clears every link to the source.
    void RenumberLinksTo(const node* source, std::int32_t output);
    void RemoveTransitionsOf(node* removed);

    // One per ChildTokens entry, in the same order.
    node** m_children = nullptr;
    container_token* m_part;
    // The children made so far. ChildTokens counts every child from the start of construction on, before
    // its node is made: counting the made ones keeps a lookup during that time (a child being made may
    // reach its parent already) from reading entries that are not filled yet.
    std::int32_t m_childCount = 0;
    // Whether the part is the container's own copy, to be freed with it. This is not the token-copied flag:
    // a damaged file's part is replaced by a sound copy while the node's part is still read in place.
    bool m_partCopied = false;
};
} // namespace stategraph
