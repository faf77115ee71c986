#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/Tokenized.h"

#include <cstdint>

namespace anim
{
struct gr2_local_pose;
struct track_mask;
struct gr2_pose_cache;
} // namespace anim

// The base of every graph node: a name, typed input and output edges (PoseEdge, ScalarEdge, MaskEdge,
// EventEdge of TokenRecords.h), one link per input to the node that feeds it, the transitions that start
// at the node, the container that holds it and the character instance it animates. Edges and names are
// read from the token's node part in place until the first edit copies it (EnsureOwnToken); from then on
// the node owns its copies and frees them.
//
// The virtual operations continue the table of tokenized with the node operations; every one has a
// harmless default (no pose, no events, scalar 0, false), and kinds override what they support. A node
// tells its container of its output edits (Container.h) and a state machine of a transition it removes.
//
// Life of a node: made by its kind's factory from a token (which also makes its transitions), links
// captured once its container is built (CaptureSiblingLinks, then RefreshLinks), bound to a character
// instance, advanced and sampled every frame, unbound, destroyed with its instance. Broken links of a
// damaged file are cleared with a warning; cycles of links are not followed.
//
//   stategraph::node* idle = object->AsNode();
//   const std::int32_t input = idle->AppendInputEdge(stategraph::ScalarEdge, "Speed");
//   idle->SetInput(input, parameters, 0);

namespace stategraph
{
class node_visitor;
class transition;
struct animation_slot;
struct character_instance;
struct event;
struct node_token;
struct edge_record;

class node : public tokenized
{
public:
    node(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);
    ~node() override;

    // Operations shared with transitions and conditionals.
    const char* GetName() const override;
    bool SetName(const char* text) override;
    node* AsNode() override;
    void EnsureOwnToken() override;

    // Node operations.
    // Stores the instance; true when it is not null.
    virtual bool BindCharacter(character_instance* instance);
    virtual void UnbindCharacter();
    virtual void AcceptVisitor(node_visitor& visitor);
    virtual void MarkNameExplicit();
    virtual bool HasExplicitName() const;
    // Seconds of the output's cycle; -1 when it has none.
    virtual float OutputDuration(std::int32_t output);
    virtual bool CycleBounds(std::int32_t output, float t, float* start, float* end);
    // The new edge's index.
    virtual std::int32_t AppendInputEdge(std::int32_t edgeType, const char* name);
    virtual bool DeleteInputEdge(std::int32_t index);
    virtual std::int32_t AppendOutputEdge(std::int32_t edgeType, const char* name);
    virtual bool DeleteOutputEdge(std::int32_t index);
    // True when the new name is not null.
    virtual bool SetInputEdgeName(std::int32_t index, const char* name);
    virtual bool SetOutputEdgeName(std::int32_t index, const char* name);
    virtual float ScalarAt(std::int32_t output, float t);
    virtual bool ScalarRange(std::int32_t output, float* minimum, float* maximum);
    // A pose taken from the cache, or null.
    virtual gr2_local_pose* PoseAt(std::int32_t output, float t, float allowedError, gr2_pose_cache* cache);
    // Root motion over [t, t + dt] (translation and rotation vectors of three floats).
    virtual bool RootMotionOver(std::int32_t output, float t, float dt, float* translation, float* rotation, bool flag);
    virtual bool MaskAt(std::int32_t output, float t, track_mask* mask);
    virtual bool SampleEventOutput(std::int32_t output, float t, float dt, event* buffer, std::int32_t capacity,
                                   std::int32_t* count);
    virtual bool GetNextEvent(std::int32_t output, float t, event* next);
    virtual bool GetAllEvents(std::int32_t output, event* buffer, std::int32_t capacity, std::int32_t* count);
    virtual bool FindEventTimes(std::int32_t output, float t, const char* name, float* previous, float* next);
    virtual void AdvanceTime(float t, float dt);
    virtual void LogState();
    virtual bool LoopedWithin(std::int32_t output, float t, float dt);
    virtual void RestartClockAt(std::int32_t output, float t);
    virtual void AlignClock(std::int32_t output, float t, float referencePrevious, float referenceNext,
                            float ownPrevious, float ownNext);
    // Resolves the input links and transitions after the node's container is built.
    virtual void CaptureSiblingLinks();
    // Walks upstream through containers and refreshes the first node of every input chain.
    virtual void RefreshLinks();
    // The edge's ForwardEdge; false for an index outside the edges.
    virtual bool GetOutputForwardEdge(std::int32_t output, std::int32_t* index);
    virtual bool GetInputForwardEdge(std::int32_t input, std::int32_t* index);
    virtual void ForgetAnimationSlot(const animation_slot* slot);
    // The input that carries an output through; -1 when none does.
    virtual std::int32_t GetInputForOutput(std::int32_t output);
    virtual void InputLinkChanged(std::int32_t input);

    // Edges.
    std::int32_t GetNumInputs() const;
    std::int32_t GetNumOutputs() const;
    // Null (or an index outside the inputs) when the input is not linked; the linked output on request.
    node* GetInputLink(std::int32_t index, std::int32_t* output = nullptr) const;
    // Links the input to an output of the node (null unlinks); false for an index outside the inputs or
    // a node without a token.
    bool SetInput(std::int32_t index, node* source, std::int32_t output);
    // Null for an index outside the edges.
    const char* GetInputName(std::int32_t index) const;
    const char* GetOutputName(std::int32_t index) const;
    // -1 for an index outside the edges.
    std::int32_t GetInputType(std::int32_t index) const;
    std::int32_t GetOutputType(std::int32_t index) const;
    bool IsInputExternal(std::int32_t index) const;
    bool IsOutputExternal(std::int32_t index) const;
    // The position of an output among the external outputs, and back; -1 when there is none.
    std::int32_t ExternalOutputNumber(std::int32_t output) const;
    std::int32_t OutputWithExternalNumber(std::int32_t number) const;
    // Pairs an input with an output inside a container: the input becomes internal (PairInternalInput)
    // or the output does (PairInternalOutput), and each names the other as its ForwardEdge.
    bool PairInternalInput(std::int32_t input, std::int32_t output);
    bool PairInternalOutput(std::int32_t output, std::int32_t input);

    // Transitions that start at the node.
    std::int32_t GetNumTransitions() const;
    transition* GetTransition(std::int32_t index) const;
    bool RemoveTransition(std::int32_t index);

    // The container that holds the node (null for the root); set by the container.
    container* GetParent() const;
    node* GetParentNode() const { return m_parent; }
    // Also records the parent in the token's ParentToken (copying the token first when that changes it).
    void SetParent(node* parentContainer);
    character_instance* GetInstance() const { return m_instance; }

    // The node part, as read (in place or the node's copy).
    const node_token& NodePart() const { return *m_part; }

    // Fills a zeroed node part of a fresh token: the kind name as its default name, no edges.
    static bool FillDefaultNodePart(node_token* part, const char* kindName);

protected:
    // The edge for editing (after EnsureOwnToken); null outside the edges.
    edge_record* InputEdge(std::int32_t index) const;
    edge_record* OutputEdge(std::int32_t index) const;

private:
    void CreateTransitions();
    void CaptureInputLinks();
    void CaptureTransitions();
    void RemoveTransitionAt(std::int32_t index);
    bool PairEdges(std::int32_t input, std::int32_t output, bool inputInside);

    node_token* m_part;
    node** m_inputLinks = nullptr;
    transition** m_transitions = nullptr;
    character_instance* m_instance = nullptr;
    node* m_parent = nullptr;
    bool m_refreshing = false;
};
} // namespace stategraph
