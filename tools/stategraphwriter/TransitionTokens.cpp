/*
 * Creates transition tokens in a token graph and sets their members by name through the graph's
 * TreeBuilder. A transition is written in two places: the part found under "transitionToken" takes
 * the duration, conditionals and syncs, and the part of its own kind takes the probability or the
 * subnode. AddTransitionToken comes first, as the setters need the pointer it returns; the
 * defaults it writes can be replaced by a later setter call.
 */
#include "tools/stategraphwriter/TransitionTokens.h"

#include "modelfile/types/MemberSizes.h"
#include "stategraph/tokens/TokenTypes.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"

#include <cstring>

using namespace stategraph;
using namespace modelfile;

namespace
{
constexpr float AlwaysFires = 1.0f;
constexpr std::int32_t NoOutput = -1;

unsigned char* TransitionPart(StateGraphTokenBuilder& graph, unsigned char* transition)
{
    return graph.Part(transition, "transitionToken");
}
} // namespace

unsigned char* AddTransitionToken(StateGraphTokenBuilder& graph, const char* kind, unsigned char* start,
                                  unsigned char* end)
{
    unsigned char* transition = graph.AddTransition(kind, start, end);
    // Kinds are compared by their text, not by pointer. A kind outside these three gets no default
    // here and is returned as AddTransition made it.
    if (std::strcmp(kind, "tr_onloop") == 0 || std::strcmp(kind, "tr_lastresort") == 0)
        SetTransitionProbability(graph, transition, AlwaysFires);
    else if (std::strcmp(kind, "tr_onsubloop") == 0)
        graph.Tree().SetInt32(graph.KindPart(transition), graph.KindPartType(transition), "SubnodeOutput", NoOutput);
    return transition;
}

void SetTransitionDuration(StateGraphTokenBuilder& graph, unsigned char* transition, float seconds)
{
    graph.Tree().SetReal32(TransitionPart(graph, transition), stategraph::TransitionTokenType, "Duration", {seconds});
}

void SetTransitionConditionals(StateGraphTokenBuilder& graph, unsigned char* transition,
                               const std::vector<const unsigned char*>& conditionals, bool all)
{
    // Conditionals are appended, so a second call adds to the earlier ones, while AndConditions is
    // overwritten and holds one value for the whole list.
    for (const unsigned char* conditional : conditionals)
        graph.AppendTokenToList(transition, "transitionToken", "Conditionals", conditional);
    graph.Tree().SetInt32(TransitionPart(graph, transition), stategraph::TransitionTokenType, "AndConditions",
                          all ? 1 : 0);
}

void SetTransitionSyncs(StateGraphTokenBuilder& graph, unsigned char* transition, const std::vector<SyncSpec>& syncs)
{
    TreeBuilder& tree = graph.Tree();
    const DataTypeMember* type = stategraph::SyncEntryType;
    const auto count = static_cast<std::int32_t>(syncs.size());
    // Without syncs nothing is allocated, and a null array with count 0 is stored.
    unsigned char* array = count > 0 ? tree.AddArray(type, count) : nullptr;
    const auto size = static_cast<std::size_t>(GetTotalObjectSize(type));
    for (std::int32_t i = 0; i < count; ++i)
    {
        const SyncSpec& sync = syncs[static_cast<std::size_t>(i)];
        // Records lie back to back in raw bytes, so the step is the entry type's size: with a size
        // of 24, record 2 would start at byte 48.
        unsigned char* record = array + size * static_cast<std::size_t>(i);
        if (sync.reference != nullptr)
            tree.SetVariant(record, type, "ReferenceNode", graph.TokenTypeOf(sync.reference), sync.reference);
        if (sync.synced != nullptr)
            tree.SetVariant(record, type, "SyncedNode", graph.TokenTypeOf(sync.synced), sync.synced);
        // The edges are 16 bits wide, so they are copied as bytes with their own size instead of
        // through SetInt32. An edge left at -1 is written too.
        tree.SetBytes(record, type, "ReferenceEventEdge", &sync.referenceEventEdge, sizeof(sync.referenceEventEdge));
        tree.SetBytes(record, type, "SyncedEventEdge", &sync.syncedEventEdge, sizeof(sync.syncedEventEdge));
        if (!sync.eventName.empty())
            tree.SetString(record, type, "EventName", sync.eventName);
    }
    tree.SetArray(TransitionPart(graph, transition), stategraph::TransitionTokenType, "Syncs", array, count);
}

void SetTransitionProbability(StateGraphTokenBuilder& graph, unsigned char* transition, float probability)
{
    graph.Tree().SetReal32(graph.KindPart(transition), graph.KindPartType(transition), "Probability", {probability});
}

void SetTransitionSubnode(StateGraphTokenBuilder& graph, unsigned char* transition, const unsigned char* subnode,
                          std::int32_t output)
{
    TreeBuilder& tree = graph.Tree();
    // The variant takes the token's type along with its pointer. Unlike the nodes of a sync,
    // subnode is not tested for null first.
    tree.SetVariant(graph.KindPart(transition), graph.KindPartType(transition), "Subnode", graph.TokenTypeOf(subnode),
                    subnode);
    tree.SetInt32(graph.KindPart(transition), graph.KindPartType(transition), "SubnodeOutput", output);
}
