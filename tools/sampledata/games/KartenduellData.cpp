// The card duel's sample data:
// - the game's folder "[PP]/Common/MiniGames/KartenduellMiniGame": its description (Id 22, which has a
//   tie-breaker text), settings, the shots SCENE_CENTER, SCENE_PLAYER_1, SCENE_PLAYER_2 and SCENE_REVEAL,
//   "Materials.xml" with the casts "MiniGame/Materials", ".../RedCard" and ".../BlueCard", the latter two
//   holding the card meshes' materials "RedCardMaterial" and "BlueCardMaterial" (each publishing its
//   ShaderMaterial under its name, with the face offset "texOffset0") over the card texture
//   "Textures/cards_diffa.tga": eleven faces side by side, 172/2048 of its width apart, face n showing n
//   bars; the voice-over table "VoiceOvers/Kartenduell.csv";
// - the card stack ("[PP]/Common/Characters/Props/Cards/cardsRed.gr2", "cardsBlue.gr2") and the chair
//   ("[PP]/Common/Characters/Props/CardsChair/chair.gr2") with their skeletons and state graphs "Cards.gsf"
//   and "CardsChair.gsf" (the card itself is the shared card prop);
// - the players' graph "[PFP]/Characters/Animation/Tamo/Cards/Cards.gsf" and the host's
//   "CardsModerator.gsf" (its animation set "Moderator");
// - the sounds of "[PP]/Common/Audio/Sfx/Minigames/KartenduellMiniGame/" and the look-away text 26020.
// Every graph's transitions are asked for by name; the ones that end a move return to the resting state
// when their clip ends.
#include "stategraph/tokens/TokenRecords.h"
#include "stategraph/tokens/TokenTypes.h"
#include "tools/samplecharacter/SampleCharacter.h"
#include "tools/sampledata/MiniGameData.h"
#include "tools/sampledata/MiniGameIds.h"
#include "tools/sampledata/PropModelData.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleGames.h"
#include "tools/sampledata/SampleImages.h"
#include "tools/stategraphwriter/AnimSourceTokens.h"
#include "tools/stategraphwriter/AnimationSetFiles.h"
#include "tools/stategraphwriter/NodeKindTokens.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"
#include "tools/stategraphwriter/StateMachineTokens.h"
#include "tools/stategraphwriter/TransitionTokens.h"
#include "tools/voicetable/VoiceTableWriter.h"
#include "tools/wavwriter/WavWriter.h"

#include <string>
#include <vector>

namespace
{
// Generates the card duel's sample files as text, pictures, models and state graphs. Small layout
// tables of states and transitions are turned into graph files, each paired with a clip file that
// holds one clip per state. The material functions build nested XML from the mesh's material name
// and the published name, and the texture is computed pixel by pixel. One writer runs these steps
// in sequence and reports failure if any write fails; the registration at the end connects it to
// the game's name and texts. Several names and paths are spelled in more than one place and must
// stay equal.
constexpr const char* kCardsGame = "KartenduellMiniGame";
// The folder constants end in a slash because file names are appended to them directly.
constexpr const char* kCardsGameFolder = "DvdPc/Common/MiniGames/KartenduellMiniGame/";
constexpr const char* kCardsStackFolder = "DvdPc/Common/Characters/Props/Cards/";
constexpr const char* kCardsStackGraphFolder = "DvdPc/Common/Characters/Animation/Props/Cards/";
constexpr const char* kCardsChairFolder = "DvdPc/Common/Characters/Props/CardsChair/";
constexpr const char* kCardsChairGraphFolder = "DvdPc/Common/Characters/Animation/Props/CardsChair/";
constexpr const char* kCardsPlayerGraphFolder = "DvdPc/Pc/Characters/Animation/Tamo/Cards/";
constexpr const char* kCardsSoundFolder = "DvdPc/Common/Audio/Sfx/Minigames/KartenduellMiniGame/";
// The path by which the materials refer to the picture that WriteCardsTexture stores under
// kCardsGameFolder. The two spellings must lead to the same file.
constexpr const char* kCardsTexture = "[PP]/Common/MiniGames/KartenduellMiniGame/Textures/cards_diffa.tga";
// At 512 pixels a face step of 172/2048 is exactly 43 pixels, so face edges fall between whole
// columns. Eleven faces take 473 columns; the remaining 39 are filled with black.
constexpr std::int32_t kCardsTextureWidth = 512;
constexpr std::int32_t kCardsTextureHeight = 64;
constexpr std::int32_t kCardsFaces = 11;

// One edge of a state graph. The two ends are given by state name and resolved when the graph is
// written.
struct CardsTransition
{
    const char* name;
    // The token type of the transition: here "tr_onrequest" for those asked for by name and
    // "tr_onloop" for those taken when the clip ends.
    const char* kind;
    // Both ends must be spelled as in CardsGraph::states; an unknown name resolves to a null
    // token.
    const char* from;
    const char* to;
};

// Describes a graph and its clip file together, so both are produced from the same list of states.
struct CardsGraph
{
    const char* machine;
    // Written as the graph's model hint; for the props it equals the model name passed to
    // CardsPropModel.
    const char* model;
    const char* set;
    // A bare file name. The animation set refers to it and WriteCardsGraphFiles stores the clips
    // under it, beside the graph.
    const char* clips;
    // The first state is entered first; each plays the clip of its own name.
    std::vector<std::string> states;
    std::vector<CardsTransition> transitions;
};

// Finds a state's token by its position in the list. It relies on tokens holding one entry per
// state in the same order; if a name occurred twice, the first would be taken.
unsigned char* CardsStateToken(const std::vector<unsigned char*>& tokens, const CardsGraph& graph, const char* name)
{
    for (std::size_t index = 0; index < graph.states.size(); ++index)
    {
        if (graph.states[index] == name)
            return tokens[index];
    }
    return nullptr;
}

// Turns a layout into the bytes of a graph file: first the machine and its states, then the
// transitions, then the animation set that fills the states' slots. The states must exist before
// the transitions, which point at their tokens.
std::vector<std::uint8_t> WriteCardsGraph(const CardsGraph& layout)
{
    StateGraphTokenBuilder graph;
    unsigned char* machine = graph.AddToken("state_machine");
    graph.SetName(machine, layout.machine);
    AddContainerOutput(graph, machine, stategraph::PoseEdge, "Pose");
    std::vector<unsigned char*> tokens;
    for (const std::string& state : layout.states)
    {
        // Slots are created in the order of the states, because the loop over the animation specs
        // below addresses them by the same index.
        unsigned char* slot = graph.AddAnimationSlot(state.c_str());
        unsigned char* token = AddAnimSourceToken(graph, {state.c_str(), slot, false, 1.0f, {}});
        graph.AddChild(machine, token);
        // Kept in step with layout.states for CardsStateToken.
        tokens.push_back(token);
    }
    for (const CardsTransition& transition : layout.transitions)
    {
        unsigned char* token = AddTransitionToken(graph, transition.kind, CardsStateToken(tokens, layout, transition.from),
                                                  CardsStateToken(tokens, layout, transition.to));
        // The name is stored on the transition's inner "transitionToken" part, not on the token
        // returned by AddTransitionToken.
        graph.Tree().SetString(graph.Part(token, "transitionToken"), stategraph::TransitionTokenType, "Name", transition.name);
        SetTransitionDuration(graph, token, 0.2f);
    }
    // Index 0 is the first state of the layout, which is why each layout begins with its resting
    // state.
    SetStateMachineStart(graph, machine, 0);
    // One entry per state, sized from the list, so a new state needs no change here.
    SetStateMachineOutputMaps(graph, machine, {std::vector<std::int32_t>(layout.states.size(), 0)});
    unsigned char* set = graph.AddAnimationSet(layout.set);
    unsigned char* clips = graph.AddSourceFile(set, layout.clips, 0, 0);
    // Slot, clip index and state name advance together: in the hand's graph, index 1 is
    // "placeCard" in all three roles. The clip file has to keep this order too, and does so
    // because it is written from the same states.
    for (std::size_t index = 0; index < layout.states.size(); ++index)
        graph.SetAnimationSpec(set, static_cast<std::int32_t>(index), clips, static_cast<std::int32_t>(index),
                               layout.states[index].c_str());
    graph.SetModelHint(layout.model, 0);
    graph.SetRoot(machine);
    return graph.Write(SampleCharacterLayout());
}

// Writes the graph and then its clips, which are skipped if the graph could not be written. Graphs
// sharing a folder need different clip names, or the later file would replace the earlier; hence
// "CardsPlayers.gr2" and "CardsModerator.gr2".
bool WriteCardsGraphFiles(const SampleFolder& folder, const std::string& path, const char* file, const CardsGraph& graph)
{
    return folder.WriteBytes(path + file, WriteCardsGraph(graph)) &&
           folder.WriteBytes(path + graph.clips, WriteAnimationSetFile(graph.states, SampleCharacterLayout()));
}

// The hand's and the players' states: laying a card, waiting for the reveal and its outcomes.
CardsGraph CardsHandGraph(const char* machine, const char* model, const char* clips)
{
    // The state list must start with "sitIdle", the start state. The transitions are left empty
    // here and filled in below.
    CardsGraph graph{machine, model, "Base", clips,
                     {"sitIdle", "placeCard", "waitForReveal", "success", "defeat", "gameWon", "gameLost"}, {}};
    // A round runs sitIdle, placeCard, back to sitIdle, then waitForReveal and an outcome. Waiting
    // is entered from sitIdle and not from placeCard, so the laying clip has to finish first.
    // gameWon and gameLost have no transition out, so the graph stays in them.
    graph.transitions = {{"sitIdle_to_placeCard", "tr_onrequest", "sitIdle", "placeCard"},
                         {"sitIdle_to_waitForReveal", "tr_onrequest", "sitIdle", "waitForReveal"},
                         {"waitForReveal_to_success", "tr_onrequest", "waitForReveal", "success"},
                         {"waitForReveal_to_defeat", "tr_onrequest", "waitForReveal", "defeat"},
                         {"waitForReveal_to_idle", "tr_onrequest", "waitForReveal", "sitIdle"},
                         {"waitForReveal_to_gameWon", "tr_onrequest", "waitForReveal", "gameWon"},
                         {"waitForReveal_to_gameLost", "tr_onrequest", "waitForReveal", "gameLost"}};
    // The three return transitions share one name and differ in their starting state. With the
    // seven above, the graph has ten.
    for (const char* move : {"placeCard", "success", "defeat"})
        graph.transitions.push_back({"backToSitIdle", "tr_onloop", move, "sitIdle"});
    return graph;
}

// The chair has one transition and no way back: once chairGameWin is entered, the graph stays
// there.
CardsGraph CardsChairGraph()
{
    return {"CardsChair", "CardsChair", "Base", "CardsChair.gr2", {"chairIdle", "chairGameWin"},
            {{"chairIdle_to_chairGameWin", "tr_onrequest", "chairIdle", "chairGameWin"}}};
}

// Each of the host's four moves starts from modIdle and returns to it, so one move cannot lead
// directly into another. The set is named "Moderator" where the other graphs use "Base".
CardsGraph CardsModeratorGraph()
{
    CardsGraph graph{"CardsModerator", "Moderator", "Moderator", "CardsModerator.gr2",
                     {"modIdle", "modMoveCards", "modMoveDraw", "modWinLeft", "modWinRight"}, {}};
    graph.transitions = {{"modIdle_to_modMoveCards", "tr_onrequest", "modIdle", "modMoveCards"},
                         {"modIdle_to_modMoveDraw", "tr_onrequest", "modIdle", "modMoveDraw"},
                         {"modIdle_to_modWinLeft", "tr_onrequest", "modIdle", "modWinLeft"},
                         {"modIdle_to_modWinRight", "tr_onrequest", "modIdle", "modWinRight"}};
    for (const char* move : {"modMoveCards", "modMoveDraw", "modWinLeft", "modWinRight"})
        graph.transitions.push_back({"backToModIdle", "tr_onloop", move, "modIdle"});
    return graph;
}

// Makes a prop with a single root bone at the origin, its parent index -1 marking it as the root.
// For a skeleton file the callers pass a null material and zero sizes.
std::vector<std::uint8_t> CardsPropModel(const char* model, const char* material, float halfWidth, float halfLength)
{
    return WritePropModel({model, {{"Root", -1, {0.0f, 0.0f, 0.0f}}}, material, halfWidth, halfLength});
}

// Writes models, skeletons and graphs in one chain that stops at the first failure.
bool WriteCardsProps(const SampleFolder& folder)
{
    const std::string stacks = kCardsStackFolder;
    const std::string chairs = kCardsChairFolder;
    // Both colours carry the model name "Cards", so they share one skeleton and one graph; just
    // the file and the material differ. The sizes are halves: 0.35 and 0.45 give a stack of 0.7 by
    // 0.9.
    return folder.WriteBytes(stacks + "cardsRed.gr2", CardsPropModel("Cards", "cardsRed", 0.35f, 0.45f)) &&
           folder.WriteBytes(stacks + "cardsBlue.gr2", CardsPropModel("Cards", "cardsBlue", 0.35f, 0.45f)) &&
           folder.WriteBytes(stacks + "Skeleton.gr2", CardsPropModel("Cards", nullptr, 0.0f, 0.0f)) &&
           WriteCardsGraphFiles(folder, kCardsStackGraphFolder, "Cards.gsf", CardsHandGraph("Cards", "Cards", "Cards.gr2")) &&
           folder.WriteBytes(chairs + "chair.gr2", CardsPropModel("CardsChair", "chair", 0.25f, 0.25f)) &&
           folder.WriteBytes(chairs + "Skeleton.gr2", CardsPropModel("CardsChair", nullptr, 0.0f, 0.0f)) &&
           WriteCardsGraphFiles(folder, kCardsChairGraphFolder, "CardsChair.gsf", CardsChairGraph()) &&
           WriteCardsGraphFiles(folder, kCardsPlayerGraphFolder, "Cards.gsf",
                                CardsHandGraph("Cards", SampleCharacterName, "CardsPlayers.gr2")) &&
           WriteCardsGraphFiles(folder, kCardsPlayerGraphFolder, "CardsModerator.gsf", CardsModeratorGraph());
}

// The definition of one colour's card material: its ShaderMaterial published under the material's name,
// the card texture and the face offset.
std::string CardsMaterialDefinition(const std::string& name)
{
    // The definition and its ShaderMaterial take the same name, which CardsMaterialMember repeats
    // as "ShaderMaterial Name". The offset starts at 0.0, the left edge of the first face; each
    // further face lies 172/2048, about 0.084, to the right.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<MaterialDefinition name=\"" + name + "\">\n"
           "  <Shader name=\"TextureShader\"/>\n"
           "  <ShaderMaterial name=\"" + name + "\" register=\"true\"/>\n"
           "  <Parameters>\n"
           "    <Parameter name=\"diffuseMap\" displayName=\"Diffuse Map\" hintText=\"The card faces.\" type=\"Texture2D\" channel=\"MAP_TYPE_DIFFUSE0\"/>\n"
           "    <Parameter name=\"texOffset0\" displayName=\"Texture Offset\" hintText=\"Picks the face.\" type=\"Vector2\">0.0, 0.0</Parameter>\n"
           "  </Parameters>\n"
           "</MaterialDefinition>\n";
}

// The member the card mesh's material name ("cardRed", "cardBlue") picks, built from the colour's
// definition.
std::string CardsMaterialMember(const std::string& meshMaterial, const std::string& name)
{
    // The definition's path is built from the name, so WriteKartenduellData must store a file
    // "<name>.material.xml" in the game's folder. The values go into the XML unescaped and must
    // not contain quotes or markup characters.
    return "<Section id=\"Member_0\"><T id=\"Name\" val=\"" + meshMaterial +
           "\"/><T id=\"Type\" val=\"Material\"/><I id=\"MemberType\" val=\"1\"/>\n<Section id=\"Object\">\n"
           "<String id=\"Material Definition File\" val=\"[PP]/Common/MiniGames/KartenduellMiniGame/" + name +
           ".material.xml\"/>\n<String id=\"ShaderMaterial Name\" val=\"" + name +
           "\"/>\n<Section id=\"Diffuse Map\"><String id=\"User Texture Path\" val=\"" + kCardsTexture +
           "\"/><I id=\"Texture Mode\" val=\"1\"/></Section>\n</Section></Section>\n";
}

// The members' container is named by the cast's last path part.
std::string CardsMaterialCast(std::int32_t index, const std::string& path, const std::string& members)
{
    // Takes what follows the last slash: "MiniGame/Materials/RedCard" gives "RedCard". A path
    // without a slash is used whole, since npos + 1 wraps to 0.
    return "<Section id=\"Cast_" + std::to_string(index) + "\"><T id=\"Name\" val=\"" + path +
           "\"/><I id=\"CastType\" val=\"1\"/>\n<Section id=\"Cast\"><Section id=\"" + path.substr(path.rfind('/') + 1) +
           "\">\n" + members +
           "</Section></Section></Section>\n";
}

// The game's materials cast and one cast per card colour, each holding that card's material.
std::string CardsMaterials()
{
    // The cast numbers run on from 0 without a gap, and the first cast has no members. Each card
    // cast has a single member, which is why CardsMaterialMember can always use the id "Member_0".
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root><Section id=\"Cast\"><Section id=\"CastManager\">\n" +
           CardsMaterialCast(0, "MiniGame/Materials", "") +
           CardsMaterialCast(1, "MiniGame/Materials/RedCard", CardsMaterialMember("cardRed", "RedCardMaterial")) +
           CardsMaterialCast(2, "MiniGame/Materials/BlueCard", CardsMaterialMember("cardBlue", "BlueCardMaterial")) +
           "</Section></Section></Root>\n";
}

// Eleven faces 172/2048 of the width apart: face n (value n + 1) is white with n + 1 dark bars.
bool WriteCardsTexture(const SampleFolder& folder)
{
    // The lambda gives the colour for a position in the picture, with u running across the faces
    // and v along their height.
    return WriteTgaPicture(folder, std::string(kCardsGameFolder) + "Textures/cards_diffa.tga", kCardsTextureWidth,
                           kCardsTextureHeight, [](float u, float v) {
                               const float faceWidth = 172.0f / 2048.0f;
                               // Cutting off the fraction gives the face: u = 0.5 is 5.95 face
                               // widths, so face 5, and the fraction 0.95 becomes the position
                               // across that face.
                               const auto face = static_cast<std::int32_t>(u / faceWidth);
                               // The width holds about 11.9 steps, so the strip right of u = 0.924
                               // would count as a twelfth face; it is painted black.
                               if (face >= kCardsFaces)
                                   return Color32(0, 0, 0, 255);
                               const float across = u / faceWidth - static_cast<float>(face);
                               // Divides the height into eleven equal bands, as many as there are
                               // faces, so the last face can fill each of them.
                               const auto bar = static_cast<std::int32_t>(v * static_cast<float>(kCardsFaces));
                               // Bands 0 to face are dark, in the middle 60 percent of the face's
                               // width. Face 0 darkens one eleventh of the height, face 10 the
                               // whole of it.
                               const bool dark = bar <= face && across > 0.2f && across < 0.8f;
                               return dark ? Color32(40, 40, 40, 255) : Color32(250, 250, 250, 255);
                           });
}

std::vector<SampleScene> CardsScenes()
{
    // Needs at least four global scenes; the fourth serves as the pattern for the game's shots.
    const SampleScene centre = SampleGlobalScenes()[3];
    std::vector<SampleScene> scenes;
    for (const char* name : {"SCENE_CENTER", "SCENE_PLAYER_1", "SCENE_PLAYER_2", "SCENE_REVEAL"})
    {
        // A full copy, so whatever is not set below stays as in the pattern.
        SampleScene scene = centre;
        scene.name = name;
        scenes.push_back(scene);
    }
    // The indices follow the order of the names above: 1 and 2 are the players' shots, mirrored in
    // x, and 3 is the reveal. SCENE_CENTER at 0 keeps the pattern's position, and the reveal alone
    // gets an orientation of its own.
    scenes[1].position = R"(x="1.5" y="1.6" z="-3")";
    scenes[2].position = R"(x="-1.5" y="1.6" z="-3")";
    scenes[3].position = R"(x="0" y="3" z="-2")";
    scenes[3].orientation = R"(x="0" y="45" z="0")";
    return scenes;
}

// Collects two fixed lines and one line per winning and losing card value, 2 + 10 + 10 = 22 rows.
std::string CardsVoiceTable()
{
    std::vector<VoiceTableWriter::Row> rows;
    const std::pair<std::string, std::string> lines[] = {
        {"TURN", "Du bist dran - die anderen schauen bitte weg!"},
        {"KARTD", "Gleiche Karten - kein Punkt!"},
    };
    for (const auto& [kind, text] : lines)
        rows.push_back({kind, "", "", "karten_" + kind, text, "", "m", ""});
    // Starts at 2 because the lowest card, 1, beats no other. The value 7 gives the kind "KART7W"
    // and the recording "karten_win_7".
    for (int value = 2; value <= 11; ++value)
        rows.push_back({"KART" + std::to_string(value) + "W", "", "", "karten_win_" + std::to_string(value),
                        "Mit der " + std::to_string(value) + " gewonnen!", "", "m", ""});
    // Ends at 10 because the highest card, 11, cannot be too low.
    for (int value = 1; value <= 10; ++value)
        rows.push_back({"KART" + std::to_string(value) + "L", "", "", "karten_lose_" + std::to_string(value),
                        "Die " + std::to_string(value) + " war zu wenig!", "", "m", ""});
    return VoiceTableWriter::Write(rows);
}

// Writes the whole folder and the props. A failure leaves the remaining steps undone and is
// returned to the caller.
bool WriteKartenduellData(const SampleFolder& folder)
{
    // A std::string, since two plain character pointers such as the folder and the game's name
    // could not be joined with +.
    const std::string data = kCardsGameFolder;
    // The chain is evaluated from left to right and ends at the first write that fails. kCardsGame
    // also names the settings file and looks up the game's id, so it has to match the name known
    // to SampleMiniGameId.
    bool written =
        folder.WriteText(data + "Info.xml", MiniGameInfoXml(kCardsGame, SampleMiniGameId(kCardsGame), true, "MainStage",
                                                           "StageMinigame")) &&
        folder.WriteText(data + kCardsGame + ".xml", SettingsCastXml("MiniGame/Settings", 1.0f, 2.0f, "")) &&
        folder.WriteText(data + "Scenes.xml", SceneCastXml("MiniGame/Scenes", CardsScenes())) &&
        folder.WriteText(data + "Materials.xml", CardsMaterials()) &&
        folder.WriteText(data + "RedCardMaterial.material.xml", CardsMaterialDefinition("RedCardMaterial")) &&
        folder.WriteText(data + "BlueCardMaterial.material.xml", CardsMaterialDefinition("BlueCardMaterial")) &&
        WriteCardsTexture(folder) && WriteCardsProps(folder) &&
        folder.WriteText(data + "VoiceOvers/Kartenduell.csv", CardsVoiceTable()) &&
        folder.WriteText(data + "GameObjects.xml", "") && WriteDefaultTextures(folder, data + "Textures/");
    const WavWriter::Format format{22050, 1};
    // Testing written first keeps an earlier failure from being overwritten by a later success and
    // skips the remaining sounds. Each is 200 ms of silence.
    for (const char* sound : {"pickup_card", "place_card", "slide_card", "lose_point", "win_point"})
        written = written && folder.WriteText(std::string(kCardsSoundFolder) + sound + ".wav", WavWriter::Silence(format, 200));
    return written;
}

// The look-away text and the tutorial of a person's turn.
const SampleGameRegistration kartenduellData{kCardsGame, &WriteKartenduellData,
                                             {{26020, "Bitte wegschauen! Nur wer an der Reihe ist, sieht hin."},
                                              {2300, "W\xC3\xA4hle eine Karte mit der Maus."}},
                                             {{"2300", "pc", "5", "Karte w\xC3\xA4hlen mit der linken Maustaste", "0", ""}}};
} // namespace
