// The tree-felling game's sample data: the trees and axes with their state graphs and clips, the wood
// chips' texture and tunables.
//
// - "[PP]/Common/Characters/Props/Tree/tree1.gr2" and "tree2.gr2": the tree's skeleton "Tree" (bjRoot,
//   bjTrunk 3 up, bjChunk8b 2 below bjTrunk and 0.4 in front, so at (0, 1, 0.4) at rest) and a trunk box
//   on bjRoot, 0.8 (variant 1) or 1.0 (variant 2) wide and 6 high; "Skeleton.gr2" beside them.
// - "[PP]/Common/Characters/Animation/Props/Tree/Tree.gsf": a root machine "Tree" with "Parameters"
//   ("treeState" 0 to 7, "heavyHit", "isPushingTree", "isPushTreeSuccess" 0 to 1), the states
//   "treeStand" (first) and "treeFallV1" to "treeFallV3" with requested transitions from "treeStand";
//   clips "Tree.gr2" beside it (a fall turns bjRoot a quarter about z, -z or x).
// - "[PP]/Common/Characters/Props/TreeAxe/treeAxe.gr2" and "Skeleton.gr2": the axe "TreeAxe" (bjRoot,
//   bjHead 0.9 up) with a handle box; "[PP]/Common/Characters/Animation/Props/TreeAxe/TreeAxe.gsf": the
//   axe's states over the animation sets "Base" and "Female" (files "TreeAxe.gr2", "TreeAxeFemale.gr2").
// - "[CP]/MiniGames/BaeumeFaellenMiniGame/Textures/particle_tex.tga" and the chips' tunables
//   "ParticleSystem.xml" (the built-in defaults).
// - The players' graph "[CP]/Characters/Animation/Tamo/TreeCutting/TreeCutting.gsf" over the sample
//   character's skeleton, with the axe's states and "standWin"/"standLose" and the sets "Base" and
//   "Female" (files "TreeCutting.gr2" and "TreeCuttingFemale.gr2" beside it).
// - The game's folder: Info.xml, the settings (gesture forces 10 and 3 in "MiniGameInfo_pc", so the swing
//   starts at 10 units of motion a frame and goes on from 3), Scenes.xml (the ready-up shot and both
//   players' cut shots, the cutter at the first tree), an empty Materials.xml and the voice-over table
//   "VoiceOvers/BaeumeFaellen.csv", an empty GameObjects.xml and the default textures of its models; the
//   texts 51100 and 51090 join the shared text sheet.
// - The game's sounds in "[PP]/Common/Audio/Sfx/Minigames/BaeumeFaellenMiniGame/": 21 chops, a miss, four
//   falls ("timber_0n"), the axe hitting the ground, the body falling and three creaks.
#include "animation/curves/CurveFormatId.h"
#include "animation/skinning/VertexLayouts.h"
#include "modelfile/schema/FileInfoType.h"
#include "stategraph/tokens/TokenRecords.h"
#include "stategraph/tokens/TokenTypes.h"
#include "tools/modelwriter/ContainerWriter.h"
#include "tools/modelwriter/MeshTreeWriter.h"
#include "tools/samplecharacter/CharacterTreeWriter.h"
#include "tools/samplecharacter/SampleCharacter.h"
#include "tools/samplecharacter/SampleCharacterSkeleton.h"
#include "tools/sampledata/MiniGameData.h"
#include "tools/sampledata/MiniGameIds.h"
#include "tools/sampledata/MiniGameVoiceData.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleGames.h"
#include "tools/sampledata/SampleImages.h"
#include "tools/stategraphwriter/AnimSourceTokens.h"
#include "tools/stategraphwriter/NodeKindTokens.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"
#include "tools/stategraphwriter/StateMachineTokens.h"
#include "tools/stategraphwriter/TransitionTokens.h"
#include "tools/voicetable/VoiceTableWriter.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr const char* kTreeName = "BaeumeFaellenMiniGame";
constexpr const char* kTreeGameFolder = "DvdPc/Common/MiniGames/BaeumeFaellenMiniGame/";
constexpr const char* kTreePropFolder = "DvdPc/Common/Characters/Props/Tree/";
constexpr const char* kTreeGraphFolder = "DvdPc/Common/Characters/Animation/Props/Tree/";
constexpr const char* kTreeAxePropFolder = "DvdPc/Common/Characters/Props/TreeAxe/";
constexpr const char* kTreeAxeGraphFolder = "DvdPc/Common/Characters/Animation/Props/TreeAxe/";
constexpr const char* kTreeSoundFolder = "DvdPc/Common/Audio/Sfx/Minigames/BaeumeFaellenMiniGame/";
constexpr const char* kTreeCuttingFolder = "DvdPc/Common/Characters/Animation/Tamo/TreeCutting/";
constexpr float kTreeFrameStep = 1.0f / 30.0f;
constexpr float kTreeQuarterTurn = 0.70710678f;

// One state of a graph: an animation source of the clip of the same name.
struct TreeGraphState
{
    const char* name;
    float seconds;
    // The bone the clip turns a quarter about the axis (none: the clip keeps the rest pose).
    const char* bone;
    std::array<float, 3> axis;
};

struct TreeGraphTransition
{
    const char* name;
    const char* kind;
    const char* from;
    const char* to;
};

// One animation set and the clip file it names.
struct TreeGraphSet
{
    const char* name;
    const char* file;
};

struct TreeGraphLayout
{
    const char* machine;
    const char* model;
    std::vector<TreeGraphState> states;
    std::vector<TreeGraphTransition> transitions;
    std::vector<ParameterSpec> parameters;
    std::vector<TreeGraphSet> sets;
};

// A box from min to max as P_N records with the corners' outward directions as normals, and its triangles.
void TreeBox(const std::array<float, 3>& min, const std::array<float, 3>& max, MeshSpec& mesh)
{
    for (int corner = 0; corner < 8; ++corner)
    {
        const float x = (corner & 1) != 0 ? max[0] : min[0];
        const float y = (corner & 2) != 0 ? max[1] : min[1];
        const float z = (corner & 4) != 0 ? max[2] : min[2];
        const float n = 0.57735027f;
        const float vertex[6] = {x, y, z, (corner & 1) != 0 ? n : -n, (corner & 2) != 0 ? n : -n, (corner & 4) != 0 ? n : -n};
        const auto* first = reinterpret_cast<const std::uint8_t*>(vertex);
        mesh.vertices.insert(mesh.vertices.end(), first, first + sizeof(vertex));
    }
    mesh.vertexCount = 8;
    mesh.indices16 = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                      2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    mesh.boneBoxes = {{min, max}};
}

// The skeleton and model, with the box mesh on the first bone when a material is given.
std::vector<std::uint8_t> WriteTreePropModel(const char* model, const std::vector<CharacterBone>& bones, const char* material,
                                             const std::array<float, 3>& min, const std::array<float, 3>& max)
{
    CharacterTreeWriter records;
    unsigned char* rig = records.Skeleton(model, bones);
    unsigned char* modelRecord = records.Model(model, rig);
    unsigned char* root = records.FileRoot({rig}, {modelRecord}, {});
    if (material != nullptr)
    {
        MeshTreeWriter meshes(records.Tree());
        MeshSpec mesh;
        mesh.name = model;
        mesh.vertexType = anim::vertex_layouts::P_N;
        TreeBox(min, max, mesh);
        mesh.materials = {material};
        mesh.boneNames = {bones.front().name};
        meshes.BindMeshes(modelRecord, {meshes.Mesh(mesh)});
        meshes.ListInRoot(root);
    }
    return WriteContainer(modelfile::FileInfoType, root, SampleCharacterLayout());
}

// One clip per state, each with a track for every bone at its rest place; a state's bone turns a quarter
// about its axis over the clip.
std::vector<std::uint8_t> WriteTreeClips(const char* model, const std::vector<CharacterBone>& bones,
                                         const std::vector<TreeGraphState>& states)
{
    CharacterTreeWriter records;
    std::vector<const void*> clips;
    for (const TreeGraphState& state : states)
    {
        std::vector<CharacterTrack> tracks;
        for (const CharacterBone& bone : bones)
        {
            const anim::curve2* place = records.Curve(anim::CurveFormatId::D3Constant32f, 0, 3, {0.0f},
                                                      {bone.position[0], bone.position[1], bone.position[2]});
            const anim::curve2* turn = nullptr;
            if (state.bone != nullptr && bone.name == state.bone)
            {
                const float h = kTreeQuarterTurn; // sin and cos of half the quarter turn
                turn = records.Curve(anim::CurveFormatId::DaK32fC32f, 1, 4, {0.0f, state.seconds},
                                     {0, 0, 0, 1, state.axis[0] * h, state.axis[1] * h, state.axis[2] * h, h});
            }
            tracks.push_back({bone.name, place, turn});
        }
        clips.push_back(records.Clip(state.name, records.Group(model, tracks), state.seconds, kTreeFrameStep));
    }
    return WriteContainer(modelfile::FileInfoType, records.FileRoot({}, {}, clips), SampleCharacterLayout());
}

unsigned char* TreeStateToken(const std::vector<std::pair<std::string, unsigned char*>>& states, const char* name)
{
    for (const auto& [stateName, token] : states)
    {
        if (stateName == name)
            return token;
    }
    return nullptr;
}

// The root machine: the parameters node (when it has parameters), then one anim source per state (the
// first entered first) and the transitions; one slot per state, filled by every set from its file.
std::vector<std::uint8_t> WriteTreeGraph(const TreeGraphLayout& layout)
{
    StateGraphTokenBuilder graph;
    unsigned char* machine = graph.AddToken("state_machine");
    graph.SetName(machine, layout.machine);
    AddContainerOutput(graph, machine, stategraph::PoseEdge, "Pose");
    std::vector<std::int32_t> outputMap;
    if (!layout.parameters.empty())
    {
        graph.AddChild(machine, AddParametersToken(graph, layout.parameters));
        outputMap.push_back(-1);
    }
    const auto firstState = static_cast<std::int32_t>(outputMap.size());
    std::vector<std::pair<std::string, unsigned char*>> states;
    for (const TreeGraphState& state : layout.states)
    {
        unsigned char* slot = graph.AddAnimationSlot(state.name);
        unsigned char* token = AddAnimSourceToken(graph, {state.name, slot, false, 1.0f, {}});
        graph.AddChild(machine, token);
        states.emplace_back(state.name, token);
        outputMap.push_back(0);
    }
    for (const TreeGraphTransition& transition : layout.transitions)
    {
        unsigned char* token = AddTransitionToken(graph, transition.kind, TreeStateToken(states, transition.from),
                                                  TreeStateToken(states, transition.to));
        graph.Tree().SetString(graph.Part(token, "transitionToken"), stategraph::TransitionTokenType, "Name", transition.name);
        SetTransitionDuration(graph, token, 0.2f);
    }
    SetStateMachineStart(graph, machine, firstState);
    SetStateMachineOutputMaps(graph, machine, {outputMap});
    for (const TreeGraphSet& set : layout.sets)
    {
        unsigned char* setToken = graph.AddAnimationSet(set.name);
        unsigned char* clips = graph.AddSourceFile(setToken, set.file, 0, 0);
        for (std::size_t index = 0; index < layout.states.size(); ++index)
            graph.SetAnimationSpec(setToken, static_cast<std::int32_t>(index), clips, static_cast<std::int32_t>(index),
                                   layout.states[index].name);
    }
    graph.SetModelHint(layout.model, 0);
    graph.SetRoot(machine);
    return graph.Write(SampleCharacterLayout());
}

const std::vector<CharacterBone>& TreeBones()
{
    static const std::vector<CharacterBone> bones = {
        {"bjRoot", -1, {0.0f, 0.0f, 0.0f}}, {"bjTrunk", 0, {0.0f, 3.0f, 0.0f}}, {"bjChunk8b", 1, {0.0f, -2.0f, 0.4f}}};
    return bones;
}

TreeGraphLayout TreeGraph()
{
    TreeGraphLayout layout{"Tree", "Tree", {}, {}, {}, {{"Base", "Tree.gr2"}}};
    layout.states = {{"treeStand", 1.0f, nullptr, {0, 0, 0}},
                   {"treeFallV1", 2.0f, "bjRoot", {0, 0, 1}},
                   {"treeFallV2", 2.0f, "bjRoot", {0, 0, -1}},
                   {"treeFallV3", 2.0f, "bjRoot", {1, 0, 0}}};
    for (const char* fall : {"treeFallV1", "treeFallV2", "treeFallV3"})
        layout.transitions.push_back({fall, "tr_onrequest", "treeStand", fall});
    layout.parameters = {{"treeState", 0.0f, 7.0f, 0.0f},
                       {"heavyHit", 0.0f, 1.0f, 0.0f},
                       {"isPushingTree", 0.0f, 1.0f, 0.0f},
                       {"isPushTreeSuccess", 0.0f, 1.0f, 0.0f}};
    return layout;
}

const std::vector<CharacterBone>& TreeAxeBones()
{
    static const std::vector<CharacterBone> bones = {{"bjRoot", -1, {0.0f, 0.0f, 0.0f}}, {"bjHead", 0, {0.0f, 0.9f, 0.0f}}};
    return bones;
}

// The states the game sets on a player's axe and character, with the stroke clips as long as the game
// times them: a good or perfect hit 1.07 s, the misses 1.4 s and 1.9333 s, the last hit 3.0933 s.
std::vector<TreeGraphState> TreeCuttingStates(const char* swingBone)
{
    return {{"standV1", 2.0f, nullptr, {0, 0, 0}},
            {"standV2", 2.0f, nullptr, {0, 0, 0}},
            {"ready", 1.0f, nullptr, {0, 0, 0}},
            {"hitGood", 1.07f, swingBone, {1, 0, 0}},
            {"hitPerfect", 1.07f, swingBone, {1, 0, 0}},
            {"hitMissV1", 1.4f, swingBone, {1, 0, 0}},
            {"hitMissV2", 1.9333f, swingBone, {1, 0, 0}},
            {"lastHit", 3.0933f, swingBone, {1, 0, 0}},
            {"pushTreeWin", 2.660833f, swingBone, {0, 0, 1}},
            {"pushTreeFail", 2.16f, swingBone, {0, 0, 1}},
            {"success", 2.0f, nullptr, {0, 0, 0}},
            {"defeat", 2.0f, swingBone, {-1, 0, 0}},
            {"standWin", 2.0f, nullptr, {0, 0, 0}},
            {"standLose", 2.0f, nullptr, {0, 0, 0}}};
}

// Into "ready" from either stand, out of it to the result; every stroke and push returns to "ready" when
// its clip ends.
std::vector<TreeGraphTransition> TreeCuttingTransitions()
{
    std::vector<TreeGraphTransition> transitions;
    for (const char* stand : {"standV1", "standV2"})
    {
        transitions.push_back({"stand_to_readyV1", "tr_onrequest", stand, "ready"});
        transitions.push_back({"stand_to_readyV2", "tr_onrequest", stand, "ready"});
    }
    transitions.push_back({"ready_to_success", "tr_onrequest", "ready", "success"});
    transitions.push_back({"ready_to_defeat", "tr_onrequest", "ready", "defeat"});
    for (const char* stroke : {"hitGood", "hitPerfect", "hitMissV1", "hitMissV2", "lastHit", "pushTreeWin", "pushTreeFail"})
        transitions.push_back({"backToReady", "tr_onloop", stroke, "ready"});
    return transitions;
}

TreeGraphLayout TreeAxeGraph()
{
    return {"TreeAxe", "TreeAxe", TreeCuttingStates("bjRoot"), TreeCuttingTransitions(), {},
            {{"Base", "TreeAxe.gr2"}, {"Female", "TreeAxeFemale.gr2"}}};
}

// The players' graph: the axe's states over the sample character, swinging from the upper body.
TreeGraphLayout TreeCuttingGraph()
{
    return {"TreeCutting", SampleCharacterName, TreeCuttingStates(SampleCharacterUpperBodyBone), TreeCuttingTransitions(), {},
            {{"Base", "TreeCutting.gr2"}, {"Female", "TreeCuttingFemale.gr2"}}};
}

bool WriteTreeCuttingGraph(const SampleFolder& folder)
{
    const TreeGraphLayout graph = TreeCuttingGraph();
    const std::string path = kTreeCuttingFolder;
    const std::vector<std::uint8_t> clips = WriteTreeClips(SampleCharacterName, SampleCharacterBones(), graph.states);
    return folder.WriteBytes(path + "TreeCutting.gsf", WriteTreeGraph(graph)) &&
           folder.WriteBytes(path + "TreeCutting.gr2", clips) &&
           folder.WriteBytes(path + "TreeCuttingFemale.gr2", clips);
}

std::string TreeSettings()
{
    const std::string platform = "<Float id=\"Gesture Start Force\" val=\"10\"/>\n"
                                 "<Float id=\"Gesture Sustain Force\" val=\"3\"/>\n";
    return SettingsCastXml("MiniGame/Settings", 1.0f, 2.0f, platform);
}

SampleScene TreeScene(const char* name, const char* position, int cutter)
{
    SampleScene scene;
    scene.name = name;
    scene.position = position;
    scene.orientation = R"(x="0" y="10" z="0")";
    scene.fieldOfView = 50.0f;
    // The cutter stands before the first tree, the other side and the host a little back.
    const char* atTree = R"(x="-91" y="0" z="-1.2")";
    const char* aside = R"(x="-96" y="0" z="-5")";
    scene.placements[0] = cutter == 0 ? atTree : aside;
    scene.placements[1] = cutter == 1 ? atTree : aside;
    scene.placements[2] = R"(x="-100" y="0" z="-6")";
    scene.lightingSetup = "Show";
    return scene;
}

std::vector<SampleScene> TreeScenes()
{
    SampleScene readyUp = TreeScene("SCENE_READY_UP", R"(x="-93" y="1.7" z="-9")", -1);
    readyUp.placements[0] = R"(x="-94" y="0" z="-4")";
    readyUp.placements[1] = R"(x="-91" y="0" z="-4")";
    readyUp.orientation = R"(x="0" y="0" z="0")";
    return {readyUp, TreeScene("SCENE_PLAYER1_CUT_TREE", R"(x="-93" y="2.5" z="-8")", 0),
            TreeScene("SCENE_PLAYER2_CUT_TREE", R"(x="-93" y="2.5" z="-8")", 1)};
}

// The moderator's lines of the game, with our own wording.
std::vector<VoiceTableWriter::Row> TreeVoiceRows()
{
    return {
        {"1TURN", "0", "", "baum_1turn_01", "Du faengst an - zehn Baeume warten!", "Orvand", "", ""},
        {"YOURTURN", "0", "", "baum_yourturn_01", "Jetzt bist du an der Reihe.", "Orvand", "", ""},
        {"START", "0", "", "baum_start_01", "Axt bereit? Los geht's!", "Orvand", "", ""},
        {"COMMG", "0", "", "baum_commg_01", "Halbzeit - das laeuft richtig gut!", "Orvand", "", ""},
        {"COMMB", "0", "", "baum_commb_01", "Halbzeit - da geht noch mehr!", "Orvand", "", ""},
        {"BREAK", "0", "", "baum_break_01", "Umgestossen!", "Orvand", "", ""},
        {"GAMETIE", "0", "", "baum_gametie_01", "Gleichstand! Beide noch einmal.", "Orvand", "", ""},
    };
}

bool WriteTreeGameFolder(const SampleFolder& folder)
{
    const std::string path = kTreeGameFolder;
    return folder.WriteText(path + "Info.xml", MiniGameInfoXml(kTreeName, SampleMiniGameId(kTreeName), true, "MainStage",
                                                               "StageMinigame")) &&
           folder.WriteText(path + kTreeName + ".xml", TreeSettings()) &&
           folder.WriteText(path + "Scenes.xml", SceneCastXml("MiniGame/Scenes", TreeScenes())) &&
           folder.WriteText(path + "Materials.xml", SceneCastXml("Props/BaeumeFaellenMiniGame/Materials", {})) &&
           folder.WriteText(path + "VoiceOvers/BaeumeFaellen.csv", VoiceTableWriter::Write(TreeVoiceRows())) &&
           folder.WriteText(path + "GameObjects.xml", "") && WriteDefaultTextures(folder, path + "Textures/");
}

// Numbered sounds run from "_01": axe_chop_01 to axe_chop_21.
bool WriteTreeSounds(const SampleFolder& folder)
{
    std::vector<std::string> names = {"miss", "axe_hit_ground", "body_fall"};
    const std::pair<const char*, int> numbered[] = {{"axe_chop_", 21}, {"timber_", 4}, {"wood_creak_", 3}};
    for (const auto& [prefix, count] : numbered)
        for (int number = 1; number <= count; ++number)
            names.push_back(prefix + std::string(number < 10 ? "0" : "") + std::to_string(number));
    return WriteSilentSounds(folder, kTreeSoundFolder, names);
}

std::string TreeParticleSystemXml()
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<Root><Section id=\"Cast\"><Section id=\"CastManager\">\n"
           "<Section id=\"Cast_0\"><T id=\"Name\" val=\"Props/BaeumeFaellenMiniGame/ParticleSystem\"/><I id=\"CastType\" val=\"1\"/>\n"
           "<Section id=\"Cast\"><Section id=\"ParticleSystem\">\n"
           "<Section id=\"Member_0\"><T id=\"Name\" val=\"Wood Chip Particle System\"/>"
           "<T id=\"Type\" val=\"WoodChipParticleSystem\"/><I id=\"MemberType\" val=\"0\"/>\n"
           "<Section id=\"Object\">\n"
           "<Float id=\"Spawn rate\" val=\"5\"/>\n"
           "<Float id=\"Speed dampening\" val=\"0.5\"/>\n"
           "<Float id=\"Max age\" val=\"1\"/>\n"
           "<Float id=\"Size\" val=\"0.5\"/>\n"
           "<Float id=\"Speed Scaling\" val=\"30\"/>\n"
           "</Section></Section>\n"
           "</Section></Section></Section>\n"
           "</Section></Section></Root>\n";
}

// A light wood chip with a darker rim.
bool WriteTreeChipTexture(const SampleFolder& folder)
{
    return WriteTgaPicture(folder, std::string(kTreeGameFolder) + "Textures/particle_tex.tga", 16, 16, [](float u, float v) {
        const bool rim = u < 0.1f || u > 0.9f || v < 0.1f || v > 0.9f;
        return rim ? Color32(0x8A, 0x5A, 0x2B, 0xFF) : Color32(0xD9, 0xB3, 0x80, 0xFF);
    });
}

bool WriteTreeProps(const SampleFolder& folder)
{
    const std::string props = kTreePropFolder;
    const std::string graphs = kTreeGraphFolder;
    const std::string axeProps = kTreeAxePropFolder;
    const std::string axeGraphs = kTreeAxeGraphFolder;
    const TreeGraphLayout tree = TreeGraph();
    const TreeGraphLayout axe = TreeAxeGraph();
    return folder.WriteBytes(props + "tree1.gr2",
                             WriteTreePropModel("Tree", TreeBones(), "tree1", {-0.4f, 0.0f, -0.4f}, {0.4f, 6.0f, 0.4f})) &&
           folder.WriteBytes(props + "tree2.gr2",
                             WriteTreePropModel("Tree", TreeBones(), "tree2", {-0.5f, 0.0f, -0.5f}, {0.5f, 6.0f, 0.5f})) &&
           folder.WriteBytes(props + "Skeleton.gr2", WriteTreePropModel("Tree", TreeBones(), nullptr, {}, {})) &&
           folder.WriteBytes(graphs + "Tree.gsf", WriteTreeGraph(tree)) &&
           folder.WriteBytes(graphs + "Tree.gr2", WriteTreeClips("Tree", TreeBones(), tree.states)) &&
           folder.WriteBytes(axeProps + "treeAxe.gr2",
                             WriteTreePropModel("TreeAxe", TreeAxeBones(), "treeAxe", {-0.05f, 0.0f, -0.05f}, {0.05f, 1.0f, 0.05f})) &&
           folder.WriteBytes(axeProps + "Skeleton.gr2", WriteTreePropModel("TreeAxe", TreeAxeBones(), nullptr, {}, {})) &&
           folder.WriteBytes(axeGraphs + "TreeAxe.gsf", WriteTreeGraph(axe)) &&
           folder.WriteBytes(axeGraphs + "TreeAxe.gr2", WriteTreeClips("TreeAxe", TreeAxeBones(), axe.states)) &&
           folder.WriteBytes(axeGraphs + "TreeAxeFemale.gr2", WriteTreeClips("TreeAxe", TreeAxeBones(), axe.states));
}

bool WriteBaeumeFaellenData(const SampleFolder& folder)
{
    return WriteTreeProps(folder) && WriteTreeChipTexture(folder) && WriteTreeCuttingGraph(folder) &&
           folder.WriteText(std::string(kTreeGameFolder) + "ParticleSystem.xml", TreeParticleSystemXml()) &&
           WriteTreeGameFolder(folder) && WriteTreeSounds(folder);
}

const SampleGameRegistration baeumeFaellenData{
    kTreeName,
    &WriteBaeumeFaellenData,
    {{51100, "Gut!"}, {51090, "Zu frueh!"}, {1700, "S\xC3\xA4ge im Takt hin und her."}},
    {{"1700", "pc", "3", "S\xC3\xA4gen mit der Maus", "0", ""}}};
} // namespace
