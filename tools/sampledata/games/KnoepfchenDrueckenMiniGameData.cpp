// The button-mashing game's sample data: its folder (description, settings, scenes, material cast,
// voice-over table and silent lines), its sound effects, the counting device (model, skeleton, clips and
// its "ButtonClick.gsf" below the platform folder) and the players' "ButtonClick.gsf" with the sample
// character's clips. Both graphs hold what the game asks of them: the transitions "stand_to_ready",
// "ready_to_pressCounter", "pressCounter_to_idle", "pressCounter_to_idle2", "reset", "idle_to_success" and
// "idle_to_defeat", the parameters "chooseBodyMovement" and "chooseHandMovement" of node "Parameters",
// and the event source "ButtonClick" whose "pressButton" and "releaseButton" move the button down and up.
#include "animation/curves/CurveFormatId.h"
#include "modelfile/schema/FileInfoType.h"
#include "stategraph/character/AnimationFileSignature.h"
#include "stategraph/tokens/TokenRecords.h"
#include "stategraph/tokens/TokenTypes.h"
#include "tools/modelwriter/ContainerWriter.h"
#include "tools/samplecharacter/CharacterTreeWriter.h"
#include "tools/samplecharacter/SampleCharacter.h"
#include "tools/samplecharacter/SampleCharacterClipTree.h"
#include "tools/sampledata/MiniGameData.h"
#include "tools/sampledata/MiniGameIds.h"
#include "tools/sampledata/PropModelData.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleGames.h"
#include "tools/stategraphwriter/AnimSourceTokens.h"
#include "tools/stategraphwriter/ConditionalTokens.h"
#include "tools/stategraphwriter/NodeKindTokens.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"
#include "tools/stategraphwriter/StateMachineTokens.h"
#include "tools/stategraphwriter/TransitionTokens.h"
#include "tools/voicetable/VoiceTableWriter.h"
#include "tools/wavwriter/WavWriter.h"

#include <string>
#include <utility>
#include <vector>

using namespace stategraph;
using namespace anim;
using namespace modelfile;

namespace
{
constexpr const char* kMashName = "KnoepfchenDrueckenMiniGame";
constexpr const char* kMashFolder = "DvdPc/Common/MiniGames/KnoepfchenDrueckenMiniGame/";
constexpr const char* kMashSoundFolder = "DvdPc/Common/Audio/Sfx/Minigames/KnoepfchenDrueckenMiniGame/";
constexpr const char* kMashDeviceFolder = "DvdPc/Pc/Characters/Props/CountingDevice/";
constexpr const char* kMashDeviceGraphFolder = "DvdPc/Pc/Characters/Animation/Props/ButtonClick/";
constexpr const char* kMashPlayerGraphFolder = "DvdPc/Common/Characters/Animation/Tamo/ButtonClick/";
constexpr const char* kMashDeviceModel = "CountingDevice";
constexpr const char* kMashDeviceBone = "Root";
constexpr const char* kMashDeviceClips = "ButtonClick.gr2";
constexpr WavWriter::Format kMashSoundFormat{22050, 1};
constexpr std::uint32_t kMashLineMilliseconds = 600;
constexpr std::uint32_t kMashSoundMilliseconds = 100;
constexpr float kMashDeviceHalfSize = 0.05f;
constexpr float kMashClipSeconds = 1.0f;
constexpr float kMashFrameStep = 1.0f / 30.0f;
constexpr float kMashFade = 0.1f;

// The graph's states: each plays one clip; the button states follow the device's events.
constexpr const char* kMashStates[] = {"stand", "ready", "pressCounter_up", "pressCounter_down",
                                       "idle",  "idle2", "success",         "defeat"};

struct MashTransition
{
    const char* name;
    const char* from;
    const char* to;
};

constexpr MashTransition kMashTransitions[] = {
    {"stand_to_ready", "stand", "ready"},
    {"ready_to_pressCounter", "ready", "pressCounter_up"},
    {"pressCounter_to_idle", "pressCounter_up", "idle"},
    {"pressCounter_to_idle", "pressCounter_down", "idle"},
    {"pressCounter_to_idle2", "pressCounter_up", "idle2"},
    {"pressCounter_to_idle2", "pressCounter_down", "idle2"},
    {"idle_to_success", "idle", "success"},
    {"idle_to_success", "idle2", "success"},
    {"idle_to_success", "pressCounter_up", "success"},
    {"idle_to_success", "pressCounter_down", "success"},
    {"idle_to_defeat", "idle", "defeat"},
    {"idle_to_defeat", "idle2", "defeat"},
    {"idle_to_defeat", "pressCounter_up", "defeat"},
    {"idle_to_defeat", "pressCounter_down", "defeat"},
    {"reset", "ready", "stand"},
    {"reset", "pressCounter_up", "stand"},
    {"reset", "pressCounter_down", "stand"},
    {"reset", "idle", "stand"},
    {"reset", "idle2", "stand"},
};

// What a graph binds to: the model it animates, the clip of each state and the clip file's set.
struct MashGraphSpec
{
    const char* model;
    std::vector<std::string> clips;
    const char* clipFile;
    std::int32_t clipCount;
    std::uint32_t clipCrc;
};

std::vector<std::uint8_t> WriteMashGraph(const MashGraphSpec& spec)
{
    StateGraphTokenBuilder graph;
    unsigned char* machine = graph.AddToken("state_machine");
    graph.SetName(machine, "ButtonClick Machine");
    AddContainerOutput(graph, machine, stategraph::PoseEdge, "Pose");
    std::vector<unsigned char*> slots;
    for (const std::string& clip : spec.clips)
        slots.push_back(graph.AddAnimationSlot(clip));
    unsigned char* parameters =
        AddParametersToken(graph, {{"chooseBodyMovement", 0.0f, 1.0f, 0.0f}, {"chooseHandMovement", 0.0f, 1.0f, 0.0f}});
    graph.SetName(parameters, "Parameters");
    unsigned char* button = AddEventSourceToken(graph, "ButtonClick", {"pressButton", "releaseButton"});
    graph.AddChild(machine, parameters);
    graph.AddChild(machine, button);
    std::vector<std::int32_t> outputMap = {-1, -1};
    std::vector<std::pair<std::string, unsigned char*>> states;
    for (const char* name : kMashStates)
    {
        unsigned char* state = AddAnimSourceToken(graph, {name, slots.front(), false, 1.0f, {}});
        graph.AddChild(machine, state);
        outputMap.push_back(0);
        states.emplace_back(name, state);
    }
    const auto find = [&states](const char* name) {
        for (const auto& [stateName, state] : states)
        {
            if (stateName == name)
                return state;
        }
        return states.front().second;
    };
    for (const MashTransition& step : kMashTransitions)
    {
        unsigned char* transition = AddTransitionToken(graph, "tr_onrequest", find(step.from), find(step.to));
        graph.Tree().SetString(graph.Part(transition, "transitionToken"), stategraph::TransitionTokenType, "Name", step.name);
        SetTransitionDuration(graph, transition, kMashFade);
    }
    // The button follows the events fired at "ButtonClick".
    unsigned char* pressed = AddEventTriggeredToken(graph, machine, "Pressed", button, 0, "pressButton");
    unsigned char* released = AddEventTriggeredToken(graph, machine, "Released", button, 0, "releaseButton");
    for (unsigned char* test : {pressed, released})
        graph.AppendTokenToList(machine, "state_machineToken", "Conditionals", test);
    unsigned char* down = AddTransitionToken(graph, "tr_onconditional", find("pressCounter_up"), find("pressCounter_down"));
    SetTransitionConditionals(graph, down, {pressed}, true);
    SetTransitionDuration(graph, down, 0.0f);
    unsigned char* up = AddTransitionToken(graph, "tr_onconditional", find("pressCounter_down"), find("pressCounter_up"));
    SetTransitionConditionals(graph, up, {released}, true);
    SetTransitionDuration(graph, up, 0.0f);
    SetStateMachineStart(graph, machine, 2);
    SetStateMachineOutputMaps(graph, machine, {outputMap});
    unsigned char* set = graph.AddAnimationSet("Base");
    unsigned char* source = graph.AddSourceFile(set, spec.clipFile, spec.clipCount, spec.clipCrc);
    for (std::size_t index = 0; index < spec.clips.size(); ++index)
        graph.SetAnimationSpec(set, static_cast<std::int32_t>(index), source, static_cast<std::int32_t>(index),
                               spec.clips[index]);
    graph.SetModelHint(spec.model, 0);
    graph.SetRoot(machine);
    return graph.Write(SampleCharacterLayout());
}

std::vector<std::uint8_t> WriteMashDeviceModel(bool withMesh)
{
    return WritePropModel({kMashDeviceModel, {{kMashDeviceBone, -1, {0.0f, 0.0f, 0.0f}}},
                           withMesh ? "countingDevice" : nullptr, kMashDeviceHalfSize, kMashDeviceHalfSize,
                           2.0f * kMashDeviceHalfSize});
}

// "button": the device's root at rest.
std::vector<std::uint8_t> WriteMashDeviceClips()
{
    CharacterTreeWriter records;
    const curve2* rest = records.Curve(CurveFormatId::D3Constant32f, 0, 3, {0.0f}, {0.0f, 0.0f, 0.0f});
    unsigned char* button = records.Clip("button", records.Group(kMashDeviceModel, {{kMashDeviceBone, rest, nullptr}}),
                                         kMashClipSeconds, kMashFrameStep);
    return WriteContainer(FileInfoType, records.FileRoot({}, {}, {button}), SampleCharacterLayout());
}

bool WriteMashBytes(const SampleFolder& folder, const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    return folder.WriteText(path, std::string(bytes.begin(), bytes.end()));
}

bool WriteMashProps(const SampleFolder& folder)
{
    const std::string device = kMashDeviceFolder;
    const std::string deviceGraph = kMashDeviceGraphFolder;
    const std::vector<std::uint8_t> deviceClips = WriteMashDeviceClips();
    MashGraphSpec deviceSpec{kMashDeviceModel, {"button"}, kMashDeviceClips, 0, 0};
    CharacterTreeWriter playerClips;
    const AnimationFileSignature signature = SignAnimationFile(AddSampleCharacterClipRoot(playerClips));
    MashGraphSpec playerSpec{SampleCharacterName, {}, SampleCharacterAnimationFile, signature.AnimationCount,
                             signature.AnimCRC};
    for (const SampleClip& clip : SampleCharacterClips())
        playerSpec.clips.emplace_back(clip.name);
    return WriteMashBytes(folder, device + "countingDevice.gr2", WriteMashDeviceModel(true)) &&
           WriteMashBytes(folder, device + "Skeleton.gr2", WriteMashDeviceModel(false)) &&
           WriteMashBytes(folder, deviceGraph + "ButtonClick.gsf", WriteMashGraph(deviceSpec)) &&
           WriteMashBytes(folder, deviceGraph + kMashDeviceClips, deviceClips) &&
           WriteMashBytes(folder, std::string(kMashPlayerGraphFolder) + "ButtonClick.gsf", WriteMashGraph(playerSpec)) &&
           WriteMashBytes(folder, std::string(kMashPlayerGraphFolder) + SampleCharacterAnimationFile,
                          WriteSampleCharacterAnimations());
}

std::vector<VoiceTableWriter::Row> MashVoiceRows()
{
    const std::pair<const char*, const char*> lines[] = {
        {"START", "Auf die Pl\xC3\xA4tze, fertig, dr\xC3\xBC" "cken!"},
        {"COMMENT", "Halbzeit! Weiter, weiter!"},
        {"END", "Noch zehn Sekunden!"},
        {"TIE", "Gleichstand! Wir dr\xC3\xBC" "cken noch einmal eine Minute."},
    };
    std::vector<VoiceTableWriter::Row> rows;
    for (const auto& [kind, text] : lines)
    {
        std::string file = std::string("knoepfchen_") + kind;
        for (char& c : file)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        rows.push_back({kind, "0", "", file, text, "", "", ""});
    }
    return rows;
}

std::string MashScenes()
{
    SampleScene center = SampleGlobalScenes()[3];
    center.name = "SCENE_CENTER";
    return SceneCastXml("MiniGame/Scenes", {center});
}

std::string MashSettings()
{
    std::string values;
    const char* difficulties[] = {"Easy", "Medium", "Hard"};
    const char* means[] = {"250", "300", "350"};
    const char* deviations[] = {"75", "75", "37.5"};
    for (int index = 0; index < 3; ++index)
    {
        values += std::string("<Float id=\"") + difficulties[index] + " Tamo Count - Mean\" val=\"" + means[index] + "\"/>\n";
        values += std::string("<Float id=\"") + difficulties[index] + " Tamo Count - Maximimum Deviation\" val=\"" +
                  deviations[index] + "\"/>\n";
    }
    return SettingsCastXml("MiniGame/Settings", 2.0f, 2.0f, "", values);
}

bool WriteKnoepfchenDrueckenData(const SampleFolder& folder)
{
    const std::string path = kMashFolder;
    const std::vector<VoiceTableWriter::Row> rows = MashVoiceRows();
    bool written =
        folder.WriteText(path + "Info.xml",
                         MiniGameInfoXml(kMashName, SampleMiniGameId(kMashName), true, "MainStage", "StageMinigame")) &&
        folder.WriteText(path + kMashName + ".xml", MashSettings()) &&
        folder.WriteText(path + "Scenes.xml", MashScenes()) &&
        folder.WriteText(path + "GameObjects.xml", "") &&
        folder.WriteText(path + "Materials.xml", SceneCastXml("MiniGame/Materials", {})) &&
        folder.WriteText(path + "VoiceOvers/KnoepfchenDruecken.csv", VoiceTableWriter::Write(rows));
    for (const VoiceTableWriter::Row& row : rows)
        written = written && folder.WriteText(path + "VoiceOvers/" + row.file + ".wav",
                                              WavWriter::Silence(kMashSoundFormat, kMashLineMilliseconds));
    for (const char* sound : {"button_click_A", "button_click_B", "mark_10", "mark_50", "start_signal"})
        written = written && folder.WriteText(std::string(kMashSoundFolder) + sound + ".wav",
                                              WavWriter::Silence(kMashSoundFormat, kMashSoundMilliseconds));
    return written && WriteMashProps(folder);
}

const SampleGameRegistration knoepfchenDrueckenData{
    kMashName, &WriteKnoepfchenDrueckenData,
    {{100, "Dr\xC3\xBC" "cke den Knopf so oft du kannst!"}, {101, "Spieler 2: dr\xC3\xBC" "cke deinen Knopf!"}},
    {{"100", "pc", "3", "Leertaste dr\xC3\xBC" "cken", "0", ""}, {"101", "pc", "3", "Taste dr\xC3\xBC" "cken", "0", ""}}};
} // namespace
