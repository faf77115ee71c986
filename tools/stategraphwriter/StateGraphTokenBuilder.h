#pragma once

#include "tools/modelwriter/ContainerWriter.h"
#include "tools/modelwriter/TreeBuilder.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Builds state graphs the way ".gsf" files hold them and writes them: a character info with animation
// slots and sets, and tokens of every kind with the compiled-in token types (TokenTypes.h), each token
// with its parts, a UID (counted from 1 unless set) and, for nodes, the kind name as its default name.
// Lists that grow while a graph is made (edges, transitions, children, a kind part's token lists) are
// kept aside and laid out once, when the graph is first written (or CharacterInfo is asked for); the
// builder cannot change them after that. Kind parts are zero until set: the defaults of a kind are set by
// the helpers of that kind, free functions in files of their own over the member setters of Tree().
// Misuse (an unknown kind, a part or member the token has not) throws std::invalid_argument.
//
//   StateGraphTokenBuilder graph;
//   unsigned char* machine = graph.AddToken("state_machine");
//   unsigned char* idle = graph.AddToken("anim_source");
//   graph.AddChild(machine, idle);
//   graph.AddOutput(idle, stategraph::PoseEdge, "Animation");
//   graph.SetRoot(machine);
//   std::vector<std::uint8_t> file = graph.Write(PointerWidth32);

class StateGraphTokenBuilder
{
public:
    StateGraphTokenBuilder();

    TreeBuilder& Tree() { return m_tree; }

    // Tokens.
    unsigned char* AddToken(const char* kind);
    const modelfile::DataTypeMember* TokenTypeOf(const unsigned char* token) const;
    const char* KindOf(const unsigned char* token) const;
    std::uint32_t UIDOf(const unsigned char* token) const;
    void SetUID(unsigned char* token, std::uint32_t uid);
    // The record a part reference of the token points at ("nodeToken", "containerToken",
    // "transitionToken", "<kind>Token"), with its type.
    unsigned char* Part(const unsigned char* token, const char* partName) const;
    const modelfile::DataTypeMember* PartType(const unsigned char* token, const char* partName) const;
    unsigned char* KindPart(const unsigned char* token) const;
    const modelfile::DataTypeMember* KindPartType(const unsigned char* token) const;

    // Nodes: the name (NameIsDefault 0), the edges in order (their indices answered), input links and
    // the pairing of internal edges of containers.
    void SetName(unsigned char* node, const std::string& name);
    std::int32_t AddInput(unsigned char* node, std::int32_t edgeType, const std::string& name);
    std::int32_t AddOutput(unsigned char* node, std::int32_t edgeType, const std::string& name);
    void LinkInput(unsigned char* node, std::int32_t input, const unsigned char* source, std::int32_t sourceOutput);
    // A link to a token that is not part of the graph (damaged files).
    void LinkInputToForeign(unsigned char* node, std::int32_t input, const modelfile::DataTypeMember* type, const void* object,
                            std::int32_t sourceOutput);
    void PairInternalInput(unsigned char* node, std::int32_t input, std::int32_t output);
    void PairInternalOutput(unsigned char* node, std::int32_t output, std::int32_t input);
    // Sets an edge's ForwardEdge as it is (no pairing).
    void SetOutputForwardEdge(unsigned char* node, std::int32_t output, std::int32_t forwardEdge);

    // Containers: the child joins the container's ChildTokens and names it as its parent.
    void AddChild(unsigned char* container, unsigned char* child);
    // Transitions: a transition token of the kind from start to end (Duration 0.25), in the start node's
    // Transitions.
    unsigned char* AddTransition(const char* kind, unsigned char* start, unsigned char* end);
    // Appends a token to any list of tokens (a ReferenceToArray of Variant member) of a token part.
    void AppendTokenToList(unsigned char* token, const char* partName, const char* memberName, const unsigned char* listed);

    // The character info.
    void SetRoot(const unsigned char* stateMachine);
    void SetModelHint(const std::string& name, std::int32_t index);
    // A slot with the next SlotIndex.
    unsigned char* AddAnimationSlot(const std::string& name);
    unsigned char* AddAnimationSet(const std::string& name);
    unsigned char* AddSourceFile(unsigned char* set, const std::string& fileName, std::int32_t expectedAnimCount,
                                 std::uint32_t animCRC);
    // The set's `animation_spec` record for a slot (a set has as many records as slots).
    void SetAnimationSpec(unsigned char* set, std::int32_t slotIndex, unsigned char* sourceFile,
                          std::int32_t animationIndex, const std::string& expectedName);
    std::int32_t TokenCount() const { return static_cast<std::int32_t>(m_tokens.size()); }

    // The character info with every list laid out.
    unsigned char* CharacterInfo();
    // The graph as a ".gsf" container for the pointer width (32 as the game's data ships, or 64), or with
    // the writer's options (their type tag is the character info's).
    std::vector<std::uint8_t> Write(std::int32_t pointerWidth);
    std::vector<std::uint8_t> Write(ContainerWriterOptions options);

private:
    struct Edge
    {
        std::string name;
        std::int32_t type;
        std::int32_t isInternal;
        std::int32_t forwardEdge;
        const modelfile::DataTypeMember* otherType;
        const void* otherNode;
        std::int32_t otherNodeEdge;
    };
    struct NodeEdges
    {
        std::vector<Edge> inputs;
        std::vector<Edge> outputs;
    };
    struct ListKey
    {
        unsigned char* record;
        const modelfile::DataTypeMember* type;
        std::string member;
        bool operator<(const ListKey& other) const;
    };
    struct SetSpec
    {
        unsigned char* sourceFile;
        std::int32_t animationIndex;
        std::string expectedName;
    };
    struct SetLists
    {
        std::vector<const void*> sourceFiles;
        std::map<std::int32_t, SetSpec> slotAnimations;
    };

    void Unfinished() const;
    NodeEdges& EdgesOf(unsigned char* node);
    Edge& InputOf(unsigned char* node, std::int32_t input);
    Edge& OutputOf(unsigned char* node, std::int32_t output);
    unsigned char* NodePartOf(const unsigned char* token) const;
    void LayOut();
    void LayOutEdges(unsigned char* node, const NodeEdges& edges);
    void LayOutSet(unsigned char* set, const SetLists& lists);

    TreeBuilder m_tree;
    unsigned char* m_info;
    std::uint32_t m_nextUID = 1;
    bool m_laidOut = false;
    std::map<const unsigned char*, const modelfile::DataTypeMember*> m_tokens;
    std::vector<unsigned char*> m_tokenOrder;
    std::map<unsigned char*, NodeEdges> m_edges;
    std::map<ListKey, std::vector<const unsigned char*>> m_tokenLists;
    std::vector<const void*> m_slots;
    std::vector<const void*> m_sets;
    std::map<unsigned char*, SetLists> m_setLists;
};
