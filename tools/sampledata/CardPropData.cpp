/*
 * Builds the card's models, its two clips and its state graph in memory and writes them with the
 * quiz card's material cast and textures. One model routine serves both playing cards, the bare
 * skeleton and the quiz card, which differ only in the material passed. The graph finds the clips
 * by file name and position, so the clip file and the graph's specs have to keep the same order.
 * The model and bone names are shared constants that tie model, clips and graph together.
 */
#include "tools/sampledata/CardPropData.h"

#include "animation/curves/CurveFormatId.h"
#include "modelfile/schema/FileInfoType.h"
#include "stategraph/tokens/TokenRecords.h"
#include "stategraph/tokens/TokenTypes.h"
#include "tools/modelwriter/ContainerWriter.h"
#include "tools/samplecharacter/CharacterTreeWriter.h"
#include "tools/samplecharacter/SampleCharacter.h"
#include "tools/sampledata/PropModelData.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleImages.h"
#include "tools/stategraphwriter/AnimSourceTokens.h"
#include "tools/stategraphwriter/NodeKindTokens.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"
#include "tools/stategraphwriter/StateMachineTokens.h"
#include "tools/stategraphwriter/TransitionTokens.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace stategraph;
using namespace anim;
using namespace modelfile;

namespace
{
constexpr const char* CardPropFolder = "DvdPc/Common/Characters/Props/Card/";
constexpr const char* CardGraphFolder = "DvdPc/Common/Characters/Animation/Props/Card/";
// The quiz card the moderator holds in every minigame, with its (empty) material cast.
constexpr const char* QuizCardFolder = "DvdPc/Common/Characters/Props/QuizCard/";
constexpr const char* QuizCardMaterials = R"(<?xml version="1.0" encoding="utf-8"?>
<Root><Section id="Cast"><Section id="CastManager">
<Section id="Cast_0"><T id="Name" val="Props/MiniGame/Materials"/><I id="CastType" val="1"/>
<Section id="Cast"><Section id="Materials">
</Section></Section></Section>
</Section></Section></Root>
)";
// Used for the model, the clips' track groups, the graph's machine and its model hint; a change
// here reaches them together.
constexpr const char* CardModelName = "Card";
constexpr const char* CardBone = "Root";
// Half extents: the card reaches from -0.3 to 0.3 in x and from -0.45 to 0.45 in z.
constexpr float CardHalfWidth = 0.3f;
constexpr float CardHalfLength = 0.45f;
constexpr float CardThickness = 0.01f;
constexpr float CardClipSeconds = 1.0f;
constexpr float CardFrameStep = 1.0f / 30.0f;

// The skeleton and model of the card, with the card's mesh when a material is given.
std::vector<std::uint8_t> WriteCardModel(const char* material)
{
    return WritePropModel({CardModelName, {{CardBone, -1, {0.0f, 0.0f, 0.0f}}}, material, CardHalfWidth, CardHalfLength,
                           CardThickness});
}

// "idle": Root at rest; "flip": Root turning half about z.
std::vector<std::uint8_t> WriteCardClips()
{
    CharacterTreeWriter records;
    // A single constant key with three zeros, the position at rest; both clips use this same
    // curve.
    const curve2* rest = records.Curve(CurveFormatId::D3Constant32f, 0, 3, {0.0f}, {0.0f, 0.0f, 0.0f});
    // The sine of 45 degrees, about 0.7071, which is also its cosine. A quaternion holds half the
    // angle, so this value in z and w means a turn of 90 degrees.
    const float quarter = std::sin(0.25f * 3.14159265f);
    // Three keys of four values, x, y, z, w: no turn at 0 s, 90 degrees about z at 0.5 s and 180
    // degrees at 1 s. The middle key keeps a linear blend nearer to unit length: about 0.92 at its
    // shortest, against 0.71 if the ends were blended directly.
    const curve2* turn = records.Curve(CurveFormatId::DaK32fC32f, 1, 4, {0.0f, 0.5f * CardClipSeconds, CardClipSeconds},
                                       {0, 0, 0, 1, 0, 0, quarter, quarter, 0, 0, 1, 0});
    unsigned char* idle = records.Clip("idle", records.Group(CardModelName, {{CardBone, rest, nullptr}}),
                                       CardClipSeconds, CardFrameStep);
    unsigned char* flip = records.Clip("flip", records.Group(CardModelName, {{CardBone, rest, turn}}),
                                       CardClipSeconds, CardFrameStep);
    // Idle comes first and flip second; WriteCardGraph refers to them as clips 0 and 1.
    return WriteContainer(FileInfoType, records.FileRoot({}, {}, {idle, flip}), SampleCharacterLayout());
}

// A transition that fires when the game asks for its end state.
void AddRequestedTransition(StateGraphTokenBuilder& graph, const char* name, unsigned char* start, unsigned char* end)
{
    // The name is set on the token's "transitionToken" part, not on the token returned here.
    unsigned char* transition = AddTransitionToken(graph, "tr_onrequest", start, end);
    graph.Tree().SetString(graph.Part(transition, "transitionToken"), stategraph::TransitionTokenType, "Name", name);
}

// Adds the slots first because the states refer to them, then the children, the transitions
// between them and last the animation set that fills the slots. The order of the AddChild calls
// counts: the start state and the output maps below go by child position.
std::vector<std::uint8_t> WriteCardGraph()
{
    StateGraphTokenBuilder graph;
    unsigned char* machine = graph.AddToken("state_machine");
    graph.SetName(machine, CardModelName);
    AddContainerOutput(graph, machine, stategraph::PoseEdge, "Pose");
    unsigned char* idleSlot = graph.AddAnimationSlot("idle");
    unsigned char* flipSlot = graph.AddAnimationSlot("flip");
    graph.AddChild(machine, AddParametersToken(graph, {{"Speed", 0.0f, 2.0f, 1.0f}}));
    graph.AddChild(machine, AddEventSourceToken(graph, "Events", {"flip"}));
    unsigned char* idle = AddAnimSourceToken(graph, {"Idle", idleSlot, false, 1.0f, {}});
    unsigned char* flip = AddAnimSourceToken(graph, {"Flip", flipSlot, false, 1.0f, {}});
    graph.AddChild(machine, idle);
    graph.AddChild(machine, flip);
    AddRequestedTransition(graph, "IdleToFlip", idle, flip);
    AddRequestedTransition(graph, "FlipToIdle", flip, idle);
    // The card duel's laid card: lying, placed, moved to the middle and turned over.
    unsigned char* lying = AddAnimSourceToken(graph, {"idleCardDyn", idleSlot, false, 1.0f, {}});
    // Three of the duel's states play the idle slot and differ only in name, so each can be
    // requested on its own; the last one plays the flip.
    unsigned char* placed = AddAnimSourceToken(graph, {"placeCardDyn", idleSlot, false, 1.0f, {}});
    unsigned char* moved = AddAnimSourceToken(graph, {"moveCardDyn", idleSlot, false, 1.0f, {}});
    unsigned char* turned = AddAnimSourceToken(graph, {"turnCardDyn", flipSlot, false, 1.0f, {}});
    for (unsigned char* state : {lying, placed, moved, turned})
        graph.AddChild(machine, state);
    // These transitions form a one-way chain, and none of them leads to or from Idle and Flip.
    AddRequestedTransition(graph, "idleCardDyn_to_placeCardDyn", lying, placed);
    AddRequestedTransition(graph, "placeCardDyn_to_moveCardDyn", placed, moved);
    AddRequestedTransition(graph, "moveCardDyn_to_turnCardDyn", moved, turned);
    // Children are counted from 0 with the non-states included: "Parameters" is 0, "Events" is 1,
    // so 2 is "Idle". A child added before it would shift this number.
    SetStateMachineStart(graph, machine, 2);
    // One entry per child in the order added: -1 for the two nodes that give no pose, 0 for each
    // of the six states. Another child needs another entry.
    SetStateMachineOutputMaps(graph, machine, {{-1, -1, 0, 0, 0, 0, 0, 0}});
    unsigned char* base = graph.AddAnimationSet("Base");
    unsigned char* clips = graph.AddSourceFile(base, "Card.gr2", 0, 0);
    // Slot 0 takes clip 0 and slot 1 clip 1, matching both the order of the AddAnimationSlot calls
    // and that of the clips in the file.
    graph.SetAnimationSpec(base, 0, clips, 0, "idle");
    graph.SetAnimationSpec(base, 1, clips, 1, "flip");
    graph.SetModelHint(CardModelName, 0);
    graph.SetRoot(machine);
    return graph.Write(SampleCharacterLayout());
}
} // namespace

bool WriteCardPropData(const SampleFolder& folder)
{
    const std::string props = CardPropFolder;
    const std::string graphs = CardGraphFolder;
    // Each file is built only when its turn comes, and the first failed write ends the chain with
    // false; files written before it stay.
    return folder.WriteBytes(props + "cardRed.gr2", WriteCardModel("cardRed")) &&
           folder.WriteBytes(props + "cardBlue.gr2", WriteCardModel("cardBlue")) &&
           folder.WriteBytes(props + "Skeleton.gr2", WriteCardModel(nullptr)) &&
           folder.WriteBytes(graphs + "Card.gsf", WriteCardGraph()) &&
           folder.WriteBytes(graphs + "Card.gr2", WriteCardClips()) &&
           folder.WriteBytes(std::string(QuizCardFolder) + "quizCard.gr2", WriteCardModel("quizCard")) &&
           folder.WriteText(std::string(QuizCardFolder) + "Materials.xml", QuizCardMaterials) &&
           WriteDefaultTextures(folder, std::string(QuizCardFolder) + "Textures/");
}
