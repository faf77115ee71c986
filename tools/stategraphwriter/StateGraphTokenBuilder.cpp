/*
 * Builds a character info and its tokens in one tree and turns them into container bytes. Single
 * members are written into the tree at once, while edges, token lists, slots, sets and slot
 * animations are gathered beside it, since a tree array is made with its final count. A token is
 * identified by its address: m_tokens maps it to its type and so also tells whether a pointer
 * belongs to this graph. LayOut moves the gathered lists into the tree, after which Unfinished
 * rejects calls that would add to them. Both Write overloads reach LayOut through CharacterInfo.
 */
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"

#include "modelfile/conversion/MemberLookup.h"
#include "modelfile/types/MemberSizes.h"
#include "modelfile/types/UnalignedAccess.h"
#include "stategraph/character/CharacterInfoType.h"
#include "stategraph/tokens/TokenTypes.h"

#include <stdexcept>
#include <tuple>

using namespace stategraph;
using namespace modelfile;

namespace
{
constexpr float DefaultTransitionDuration = 0.25f;

// Turns the null that FindKind gives for an unknown kind into an exception. The message tests for
// a null kind because appending a null pointer to a std::string is undefined.
const stategraph::kind_description& KnownKind(const char* kind)
{
    const stategraph::kind_description* found = stategraph::FindKind(kind);
    if (found == nullptr)
        throw std::invalid_argument(std::string("no state-graph kind ") + (kind != nullptr ? kind : "(null)"));
    return *found;
}

// Gives the member name under which KindPart and KindPartType look up a token's own part.
std::string PartNameOfKind(const char* kind)
{
    return std::string(kind) + stategraph::PartTypeSuffix;
}
} // namespace

// Orders by record, then type, then member text, as the map needs. Two lists of the same record
// stay apart because their member names differ.
bool StateGraphTokenBuilder::ListKey::operator<(const ListKey& other) const
{
    return std::tie(record, type, member) < std::tie(other.record, other.type, other.member);
}

// m_tree is declared before m_info and is therefore constructed first; with the two swapped in the
// class, Add would run on a tree that does not exist yet.
StateGraphTokenBuilder::StateGraphTokenBuilder() : m_info(m_tree.Add(stategraph::CharacterInfoType))
{
}

// Guards the calls that add to the gathered lists: once LayOut has run it does not read them
// again, so a late addition would be lost silently.
void StateGraphTokenBuilder::Unfinished() const
{
    if (m_laidOut)
        throw std::invalid_argument("the graph was laid out already");
}

unsigned char* StateGraphTokenBuilder::AddToken(const char* kind)
{
    Unfinished();
    const stategraph::kind_description& description = KnownKind(kind);
    unsigned char* token = m_tree.Add(description.TokenType);
    // Gives each reference member of the token type a record of its own, so that Part finds
    // something to point at as soon as the token exists.
    for (const DataTypeMember* member = description.TokenType; !member->IsEnd(); member = member->Next())
        if (member->Type() == ReferenceMember)
            m_tree.SetReference(token, description.TokenType, member->Name(), m_tree.Add(member->ReferenceType()));
    // The token has to be registered before SetUID and NodePartOf run, because both look up its
    // type in m_tokens and throw for an unknown address.
    m_tokens[token] = description.TokenType;
    m_tokenOrder.push_back(token);
    SetUID(token, m_nextUID);
    // Only these two families get a default name and an entry in m_edges; for other tokens, such
    // as transitions, EdgesOf throws.
    if (description.Family == stategraph::token_family::Node || description.Family == stategraph::token_family::Container)
    {
        unsigned char* part = NodePartOf(token);
        m_tree.SetString(part, stategraph::NodeTokenType, "Name", description.Name);
        m_tree.SetInt32(part, stategraph::NodeTokenType, "NameIsDefault", 1);
        // Creates an empty entry, so that a node without edges is accepted by EdgesOf and still
        // has its two edge arrays set by LayOut.
        m_edges[token];
    }
    return token;
}

// The lookup doubles as the membership check: a token of another graph, or a pointer to a part
// instead of the token, throws. Other methods call it for that check alone and drop the result.
const DataTypeMember* StateGraphTokenBuilder::TokenTypeOf(const unsigned char* token) const
{
    const auto found = m_tokens.find(token);
    if (found == m_tokens.end())
        throw std::invalid_argument("not a token of this graph");
    return found->second;
}

// The type name is the kind name behind a prefix of fixed length, so the result points into the
// type's own name and needs no freeing.
const char* StateGraphTokenBuilder::KindOf(const unsigned char* token) const
{
    return TokenTypeOf(token)->Name() + stategraph::UIDMemberPrefixLength;
}

std::uint32_t StateGraphTokenBuilder::UIDOf(const unsigned char* token) const
{
    TokenTypeOf(token);
    // The UID lies at the very start of a token, so the token's address is also the address of its
    // UID.
    return LoadUnaligned<std::uint32_t>(token);
}

void StateGraphTokenBuilder::SetUID(unsigned char* token, std::uint32_t uid)
{
    TokenTypeOf(token);
    StoreUnaligned(token, uid);
    // Keeps the counter above the highest UID given so far. With 3 as the next UID, setting 10
    // makes the following token 11, while setting 2 leaves the next at 3. AddToken advances the
    // counter through this same step.
    if (uid >= m_nextUID)
        m_nextUID = uid + 1;
}

unsigned char* StateGraphTokenBuilder::Part(const unsigned char* token, const char* partName) const
{
    const DataTypeMember* type = TokenTypeOf(token);
    // MemberAddress gives the place of the reference inside the token, so the record's address
    // still has to be loaded from there. The const_cast only fits the call; the token is not
    // changed here.
    return LoadUnaligned<unsigned char*>(m_tree.MemberAddress(const_cast<unsigned char*>(token), type, partName));
}

const DataTypeMember* StateGraphTokenBuilder::PartType(const unsigned char* token, const char* partName) const
{
    MemberLocation found;
    // A member that exists but is not a plain reference counts as no part either, because the type
    // returned below is that of a reference's target.
    if (!FindMemberByName(TokenTypeOf(token), token, partName, &found) || found.member->Type() != ReferenceMember)
        throw std::invalid_argument(std::string("the token has no part ") + partName);
    return found.member->ReferenceType();
}

unsigned char* StateGraphTokenBuilder::KindPart(const unsigned char* token) const
{
    // The temporary string lives until the end of the full expression, so the pointer from c_str
    // stays valid throughout the call.
    return Part(token, PartNameOfKind(KindOf(token)).c_str());
}

const DataTypeMember* StateGraphTokenBuilder::KindPartType(const unsigned char* token) const
{
    return PartType(token, PartNameOfKind(KindOf(token)).c_str());
}

unsigned char* StateGraphTokenBuilder::NodePartOf(const unsigned char* token) const
{
    return Part(token, "nodeToken");
}

// Name and flag are written together so that they cannot disagree. Both go straight into the tree,
// which is why there is no Unfinished check.
void StateGraphTokenBuilder::SetName(unsigned char* node, const std::string& name)
{
    unsigned char* part = NodePartOf(node);
    m_tree.SetString(part, stategraph::NodeTokenType, "Name", name);
    m_tree.SetInt32(part, stategraph::NodeTokenType, "NameIsDefault", 0);
}

// All adding, linking and pairing of edges passes through here, so this one check closes them all
// after layout.
StateGraphTokenBuilder::NodeEdges& StateGraphTokenBuilder::EdgesOf(unsigned char* node)
{
    Unfinished();
    const auto found = m_edges.find(node);
    if (found == m_edges.end())
        throw std::invalid_argument("not a node of this graph");
    return found->second;
}

std::int32_t StateGraphTokenBuilder::AddInput(unsigned char* node, std::int32_t edgeType, const std::string& name)
{
    std::vector<Edge>& inputs = EdgesOf(node).inputs;
    // A new input is external, forwards to no edge (-1) and is unlinked: no other node, and -1 as
    // that node's edge.
    inputs.push_back({name, edgeType, 0, -1, nullptr, nullptr, -1});
    return static_cast<std::int32_t>(inputs.size()) - 1;
}

std::int32_t StateGraphTokenBuilder::AddOutput(unsigned char* node, std::int32_t edgeType, const std::string& name)
{
    std::vector<Edge>& outputs = EdgesOf(node).outputs;
    // Differs from a new input in its forward edge, which starts at 0 instead of -1.
    outputs.push_back({name, edgeType, 0, 0, nullptr, nullptr, -1});
    return static_cast<std::int32_t>(outputs.size()) - 1;
}

StateGraphTokenBuilder::Edge& StateGraphTokenBuilder::InputOf(unsigned char* node, std::int32_t input)
{
    // at() throws std::out_of_range for an index not handed out yet, and for a negative one too,
    // since the cast makes it huge. The reference holds only until another edge is added to the
    // same list, which may move the edges.
    return EdgesOf(node).inputs.at(static_cast<std::size_t>(input));
}

StateGraphTokenBuilder::Edge& StateGraphTokenBuilder::OutputOf(unsigned char* node, std::int32_t output)
{
    return EdgesOf(node).outputs.at(static_cast<std::size_t>(output));
}

void StateGraphTokenBuilder::LinkInput(unsigned char* node, std::int32_t input, const unsigned char* source,
                                       std::int32_t sourceOutput)
{
    // The source must be a token of this graph, but its output index is stored unchecked, so the
    // link may be made before the source has that output.
    LinkInputToForeign(node, input, TokenTypeOf(source), source, sourceOutput);
}

void StateGraphTokenBuilder::LinkInputToForeign(unsigned char* node, std::int32_t input, const DataTypeMember* type,
                                                const void* object, std::int32_t sourceOutput)
{
    // An input holds a single link, so linking it again replaces the earlier one.
    Edge& edge = InputOf(node, input);
    edge.otherType = type;
    edge.otherNode = object;
    edge.otherNodeEdge = sourceOutput;
}

void StateGraphTokenBuilder::PairInternalInput(unsigned char* node, std::int32_t input, std::int32_t output)
{
    // Only the inside edge is marked internal, while the forward indices are set on both sides.
    // Pairing input 2 with output 0 gives input 2 the forward edge 0 and output 0 the forward edge
    // 2.
    Edge& in = InputOf(node, input);
    in.isInternal = 1;
    in.forwardEdge = output;
    OutputOf(node, output).forwardEdge = input;
}

void StateGraphTokenBuilder::PairInternalOutput(unsigned char* node, std::int32_t output, std::int32_t input)
{
    Edge& out = OutputOf(node, output);
    out.isInternal = 1;
    out.forwardEdge = input;
    InputOf(node, input).forwardEdge = output;
}

void StateGraphTokenBuilder::SetOutputForwardEdge(unsigned char* node, std::int32_t output, std::int32_t forwardEdge)
{
    OutputOf(node, output).forwardEdge = forwardEdge;
}

void StateGraphTokenBuilder::AddChild(unsigned char* container, unsigned char* child)
{
    // Goes first because it checks container and child before ParentToken is written. Children are
    // listed in the order of these calls, which fixes the child indices.
    AppendTokenToList(container, "containerToken", "ChildTokens", child);
    m_tree.SetVariant(NodePartOf(child), stategraph::NodeTokenType, "ParentToken", TokenTypeOf(container), container);
}

unsigned char* StateGraphTokenBuilder::AddTransition(const char* kind, unsigned char* start, unsigned char* end)
{
    // Tested before AddToken, so that a wrong kind leaves no stray token in the graph.
    if (KnownKind(kind).Family != stategraph::token_family::Transition)
        throw std::invalid_argument(std::string(kind) + " is not a transition");
    unsigned char* transition = AddToken(kind);
    unsigned char* part = Part(transition, "transitionToken");
    m_tree.SetVariant(part, stategraph::TransitionTokenType, "StartNode", TokenTypeOf(start), start);
    m_tree.SetVariant(part, stategraph::TransitionTokenType, "EndNode", TokenTypeOf(end), end);
    m_tree.SetReal32(part, stategraph::TransitionTokenType, "Duration", {DefaultTransitionDuration});
    // Only the start node lists the transition; the end node is named by EndNode alone.
    AppendTokenToList(start, "nodeToken", "Transitions", transition);
    return transition;
}

void StateGraphTokenBuilder::AppendTokenToList(unsigned char* token, const char* partName, const char* memberName,
                                               const unsigned char* listed)
{
    Unfinished();
    TokenTypeOf(listed);
    const DataTypeMember* type = PartType(token, partName);
    unsigned char* record = Part(token, partName);
    // The address is not used: the call makes a wrong member name throw here, at the caller's
    // mistake, and not later in LayOut.
    m_tree.MemberAddress(record, type, memberName);
    m_tokenLists[{record, type, memberName}].push_back(listed);
}

void StateGraphTokenBuilder::SetRoot(const unsigned char* stateMachine)
{
    m_tree.SetVariant(m_info, stategraph::CharacterInfoType, "StateMachine", TokenTypeOf(stateMachine), stateMachine);
}

void StateGraphTokenBuilder::SetModelHint(const std::string& name, std::int32_t index)
{
    m_tree.SetString(m_info, stategraph::CharacterInfoType, "ModelNameHint", name);
    m_tree.SetInt32(m_info, stategraph::CharacterInfoType, "ModelIndexHint", index);
}

unsigned char* StateGraphTokenBuilder::AddAnimationSlot(const std::string& name)
{
    Unfinished();
    unsigned char* slot = m_tree.Add(stategraph::AnimationSlotType);
    m_tree.SetString(slot, stategraph::AnimationSlotType, "Name", name);
    // The index is taken before the slot is stored, so it equals the slot's place in
    // AnimationSlots: 0 for the first, 1 for the second.
    m_tree.SetInt32(slot, stategraph::AnimationSlotType, "SlotIndex", static_cast<std::int32_t>(m_slots.size()));
    m_slots.push_back(slot);
    return slot;
}

unsigned char* StateGraphTokenBuilder::AddAnimationSet(const std::string& name)
{
    Unfinished();
    unsigned char* set = m_tree.Add(stategraph::AnimationSetType);
    m_tree.SetString(set, stategraph::AnimationSetType, "Name", name);
    m_sets.push_back(set);
    // Creates the set's entry, which AddSourceFile and SetAnimationSpec require: their at() throws
    // std::out_of_range for a pointer that did not come from here.
    m_setLists[set];
    return set;
}

unsigned char* StateGraphTokenBuilder::AddSourceFile(unsigned char* set, const std::string& fileName,
                                                     std::int32_t expectedAnimCount, std::uint32_t animCRC)
{
    Unfinished();
    unsigned char* source = m_tree.Add(stategraph::SourceFileReferenceType);
    m_tree.SetString(source, stategraph::SourceFileReferenceType, "SourceFilename", fileName);
    m_tree.SetInt32(source, stategraph::SourceFileReferenceType, "ExpectedAnimCount", expectedAnimCount);
    m_tree.SetBytes(source, stategraph::SourceFileReferenceType, "AnimCRC", &animCRC, sizeof(animCRC));
    m_setLists.at(set).sourceFiles.push_back(source);
    return source;
}

void StateGraphTokenBuilder::SetAnimationSpec(unsigned char* set, std::int32_t slotIndex, unsigned char* sourceFile,
                                              std::int32_t animationIndex, const std::string& expectedName)
{
    Unfinished();
    // A second call for the same slot replaces the first. The slot index is checked only in
    // LayOutSet, so the slot itself may be added later.
    m_setLists.at(set).slotAnimations[slotIndex] = {sourceFile, animationIndex, expectedName};
}

void StateGraphTokenBuilder::LayOutEdges(unsigned char* node, const NodeEdges& edges)
{
    // Runs the same steps for both lists, pairing each with its member name. An empty list is set
    // as a null array with count 0.
    for (const auto& [member, list] : {std::pair<const char*, const std::vector<Edge>*>{"InputEdges", &edges.inputs},
                                       {"OutputEdges", &edges.outputs}})
    {
        const auto count = static_cast<std::int32_t>(list->size());
        unsigned char* array = count > 0 ? m_tree.AddArray(stategraph::EdgeType, count) : nullptr;
        const auto size = static_cast<std::size_t>(GetTotalObjectSize(stategraph::EdgeType));
        for (std::int32_t i = 0; i < count; ++i)
        {
            const Edge& edge = (*list)[static_cast<std::size_t>(i)];
            // The array is raw bytes, so records are reached by the size their type gives, not by
            // a C++ struct.
            unsigned char* record = array + size * static_cast<std::size_t>(i);
            m_tree.SetString(record, stategraph::EdgeType, "EdgeName", edge.name);
            m_tree.SetInt32(record, stategraph::EdgeType, "EdgeType", edge.type);
            m_tree.SetInt32(record, stategraph::EdgeType, "IsInternal", edge.isInternal);
            m_tree.SetInt32(record, stategraph::EdgeType, "ForwardEdge", edge.forwardEdge);
            m_tree.SetVariant(record, stategraph::EdgeType, "OtherNode", edge.otherType, edge.otherNode);
            m_tree.SetInt32(record, stategraph::EdgeType, "OtherNodeEdge", edge.otherNodeEdge);
        }
        m_tree.SetArray(NodePartOf(node), stategraph::NodeTokenType, member, array, count);
    }
}

void StateGraphTokenBuilder::LayOutSet(unsigned char* set, const SetLists& lists)
{
    m_tree.SetReferenceArray(set, stategraph::AnimationSetType, "SourceFileReferences", lists.sourceFiles);
    // The count is that of the graph's slots, not of the specs given. With three slots and a spec
    // for slot 1 alone, three records are made, and 0 and 2 stay as AddArray left them.
    const auto count = static_cast<std::int32_t>(m_slots.size());
    unsigned char* records = count > 0 ? m_tree.AddArray(stategraph::AnimationSpecType, count) : nullptr;
    const auto size = static_cast<std::size_t>(GetTotalObjectSize(stategraph::AnimationSpecType));
    for (const auto& [slot, slotAnimation] : lists.slotAnimations)
    {
        // Also covers a graph without slots: count is 0, so each spec is refused before the null
        // records pointer is used.
        if (slot < 0 || slot >= count)
            throw std::invalid_argument("an animation_spec record for a slot the graph has not");
        unsigned char* record = records + size * static_cast<std::size_t>(slot);
        m_tree.SetReference(record, stategraph::AnimationSpecType, "SourceReference", slotAnimation.sourceFile);
        m_tree.SetInt32(record, stategraph::AnimationSpecType, "AnimationIndex", slotAnimation.animationIndex);
        m_tree.SetString(record, stategraph::AnimationSpecType, "ExpectedName", slotAnimation.expectedName);
    }
    m_tree.SetArray(set, stategraph::AnimationSetType, "AnimationSpecs", records, count);
}

void StateGraphTokenBuilder::LayOut()
{
    if (m_laidOut)
        return;
    for (const auto& [node, edges] : m_edges)
        LayOutEdges(node, edges);
    const auto variantSize = static_cast<std::size_t>(GetTotalObjectSize(stategraph::VariantType));
    // A list enters the map with its first token, so count is at least 1 here and the array needs
    // no null case.
    for (const auto& [key, tokens] : m_tokenLists)
    {
        const auto count = static_cast<std::int32_t>(tokens.size());
        unsigned char* array = m_tree.AddArray(stategraph::VariantType, count);
        for (std::size_t i = 0; i < tokens.size(); ++i)
            m_tree.SetVariant(array + variantSize * i, stategraph::VariantType, "Variant", TokenTypeOf(tokens[i]),
                              tokens[i]);
        m_tree.SetArray(key.record, key.type, key.member.c_str(), array, count);
    }
    for (const auto& [set, lists] : m_setLists)
        LayOutSet(set, lists);
    m_tree.SetReferenceArray(m_info, stategraph::CharacterInfoType, "AnimationSlots", m_slots);
    m_tree.SetReferenceArray(m_info, stategraph::CharacterInfoType, "AnimationSets", m_sets);
    // Counts tokens by address, so one that stands in several lists counts once.
    m_tree.SetInt32(m_info, stategraph::CharacterInfoType, "NumUniqueTokenized", TokenCount());
    // Set last: if LayOutSet throws, the graph stays open, and a later call starts the layout
    // over.
    m_laidOut = true;
}

// Asking for the info closes the graph to new tokens and edges, just as writing does.
unsigned char* StateGraphTokenBuilder::CharacterInfo()
{
    LayOut();
    return m_info;
}

std::vector<std::uint8_t> StateGraphTokenBuilder::Write(std::int32_t pointerWidth)
{
    ContainerWriterOptions options;
    options.pointerWidth = pointerWidth;
    return Write(options);
}

std::vector<std::uint8_t> StateGraphTokenBuilder::Write(ContainerWriterOptions options)
{
    // The options are a copy, so replacing the tag leaves the caller's own untouched. A graph can
    // be written repeatedly, for instance once per pointer width, since LayOut returns at once
    // after the first time.
    options.typeTag = stategraph::CharacterInfoTypeTag;
    return WriteContainer(stategraph::CharacterInfoType, CharacterInfo(), options);
}
