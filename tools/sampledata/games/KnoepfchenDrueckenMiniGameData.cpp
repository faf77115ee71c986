// The button-mashing game's sample data: its folder (description, settings, scenes, material cast,
// voice-over table and silent lines), its sound effects, the counting device (model, skeleton, clips and
// its "ButtonClick.gsf" below the platform folder) and the players' "ButtonClick.gsf" with the sample
// character's clips. Both graphs hold what the game asks of them: the transitions "stand_to_ready",
// "ready_to_pressCounter", "pressCounter_to_idle", "pressCounter_to_idle2", "reset", "idle_to_success" and
// "idle_to_defeat", the parameters "chooseBodyMovement" and "chooseHandMovement" of node "Parameters",
// and the event source "ButtonClick" whose "pressButton" and "releaseButton" move the button down and up.
#include "stategraph/character/AnimationFileSignature.h"
#include "tools/samplecharacter/CharacterTreeWriter.h"
#include "tools/samplecharacter/SampleCharacter.h"
#include "tools/samplecharacter/SampleCharacterClipTree.h"
#include "tools/sampledata/MiniGameData.h"
#include "tools/sampledata/MiniGameIds.h"
#include "tools/sampledata/MiniGameVoiceData.h"
#include "tools/sampledata/PropModelData.h"
#include "tools/sampledata/RequestGraphData.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleGames.h"
#include "tools/sampledata/SampleImages.h"

#include <string>
#include <utility>
#include <vector>


namespace
{
// Writes the sample files of one game through a chain of calls that stops at the first one
// returning false. The registration object at the end carries WriteKnoepfchenDrueckenData, which
// writes the game's own folder and sounds and then calls WriteMashProps for the models, clips and
// graphs. Both graphs start from MashGraph, so the device and the player's model share one set of
// states, transitions and events and differ only in model name, clip file and clip data.
constexpr const char* kMashName = "KnoepfchenDrueckenMiniGame";
constexpr const char* kMashFolder = "DvdPc/Common/MiniGames/KnoepfchenDrueckenMiniGame/";
constexpr const char* kMashSoundFolder = "DvdPc/Common/Audio/Sfx/Minigames/KnoepfchenDrueckenMiniGame/";
constexpr const char* kMashDeviceFolder = "DvdPc/Pc/Characters/Props/CountingDevice/";
constexpr const char* kMashDeviceGraphFolder = "DvdPc/Pc/Characters/Animation/Props/ButtonClick/";
constexpr const char* kMashPlayerGraphFolder = "DvdPc/Common/Characters/Animation/Tamo/ButtonClick/";
constexpr const char* kMashDeviceModel = "CountingDevice";
// Goes to both the model writer and the clip writer, so the skeleton and its clip agree on the
// bone's name.
constexpr const char* kMashDeviceBone = "Root";
constexpr const char* kMashDeviceClips = "ButtonClick.gr2";
constexpr float kMashDeviceHalfSize = 0.05f;

// The graph's states; the button states follow the device's events.
const std::vector<std::string> kMashStates = {"stand", "ready", "pressCounter_up", "pressCounter_down",
                                              "idle",  "idle2", "success",         "defeat"};

// Each row is a request, the state it leaves and the state it enters. A request needs one row per
// state it may arrive in, which is why names repeat: the button can be up or down when
// "pressCounter_to_idle" comes, so both states lead to "idle". Dropping a pressCounter_down row
// would leave that request without a transition while the button is held.
const std::vector<RequestGraphStep> kMashTransitions = {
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

// The graph of the device or of a player's model.
RequestGraphLayout MashGraph(const std::string& model, const std::string& clipFile)
{
    // Fills in only what both graphs have in common. The caller still has to set the clip names,
    // and the player's graph also gets a clip count and checksum.
    RequestGraphLayout layout;
    layout.machine = "ButtonClick Machine";
    layout.model = model;
    layout.parameters = {{"chooseBodyMovement", 0.0f, 1.0f, 0.0f}, {"chooseHandMovement", 0.0f, 1.0f, 0.0f}};
    layout.eventSource = "ButtonClick";
    layout.events = {"pressButton", "releaseButton"};
    layout.states = kMashStates;
    layout.transitions = kMashTransitions;
    // These two steps form a loop between the up and down states: a press leads from up to down, a
    // release back again. No other state has a step, so a press in "idle", for example, has no row
    // here.
    layout.eventSteps = {{"pressButton", "pressCounter_up", "pressCounter_down"},
                         {"releaseButton", "pressCounter_down", "pressCounter_up"}};
    layout.clipFile = clipFile;
    return layout;
}

std::vector<std::uint8_t> WriteMashDeviceModel(bool withMesh)
{
    // The same single bone at the origin is used with and without the mesh, so the skeleton file
    // matches the model file. A null mesh name stands for the skeleton alone. With a half size of
    // 0.05 the three measures passed are 0.05, 0.05 and 0.1.
    return WritePropModel({kMashDeviceModel, {{kMashDeviceBone, -1, {0.0f, 0.0f, 0.0f}}},
                           withMesh ? "countingDevice" : nullptr, kMashDeviceHalfSize, kMashDeviceHalfSize,
                           2.0f * kMashDeviceHalfSize});
}

// Prepares the clips and both graph layouts first and writes afterwards. If a write fails, the
// later ones are skipped, and files already written stay where they are.
bool WriteMashProps(const SampleFolder& folder)
{
    const std::string device = kMashDeviceFolder;
    const std::string graphs = kMashDeviceGraphFolder;
    // The clip name "button" has to match the one listed in the device graph's layout below.
    const std::vector<std::uint8_t> deviceClips = WriteRestClips(kMashDeviceModel, kMashDeviceBone, {"button"});
    // The lambda is called on the spot, so the layout can be completed with its clip name and
    // still be const.
    const RequestGraphLayout deviceGraph = [] {
        RequestGraphLayout layout = MashGraph(kMashDeviceModel, kMashDeviceClips);
        layout.clips = {"button"};
        return layout;
    }();
    RequestGraphLayout playerGraph = MashGraph(SampleCharacterName, SampleCharacterAnimationFile);
    CharacterTreeWriter playerClips;
    // The count and checksum are computed from a clip tree built in memory, while the animation
    // file itself comes from WriteSampleCharacterAnimations below. Both must describe the same
    // clips, or the graph would carry a signature that doesn't belong to its file.
    const stategraph::AnimationFileSignature signature = stategraph::SignAnimationFile(AddSampleCharacterClipRoot(playerClips));
    playerGraph.clipCount = signature.AnimationCount;
    playerGraph.clipCrc = signature.AnimCRC;
    for (const SampleClip& clip : SampleCharacterClips())
        playerGraph.clips.emplace_back(clip.name);
    // Each clip file is written beside its graph under the same constant that MashGraph received
    // as clipFile, so the name stored in the graph leads to a file in its own folder.
    return folder.WriteBytes(device + "countingDevice.gr2", WriteMashDeviceModel(true)) &&
           folder.WriteBytes(device + "Skeleton.gr2", WriteMashDeviceModel(false)) &&
           folder.WriteBytes(graphs + "ButtonClick.gsf", WriteRequestGraph(deviceGraph)) &&
           folder.WriteBytes(graphs + kMashDeviceClips, deviceClips) &&
           folder.WriteBytes(std::string(kMashPlayerGraphFolder) + "ButtonClick.gsf", WriteRequestGraph(playerGraph)) &&
           folder.WriteBytes(std::string(kMashPlayerGraphFolder) + SampleCharacterAnimationFile,
                             WriteSampleCharacterAnimations());
}

std::string MashScenes()
{
    // Takes a copy of the fourth global scene, so renaming it leaves the shared list alone. The
    // list must hold at least four scenes, as the index isn't checked.
    SampleScene center = SampleGlobalScenes()[3];
    center.name = "SCENE_CENTER";
    return SceneCastXml("MiniGame/Scenes", {center});
}

std::string MashSettings()
{
    std::string values;
    // The three arrays run in parallel and are read with one index: index 2 gives "Hard" with mean
    // 350 and deviation 37.5. The numbers are kept as text and reach the XML exactly as typed.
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
    // The umlauts are spelled as UTF-8 bytes. A hex escape takes in every hex digit that follows,
    // so the literal is split after \xBC; otherwise the "c" of "cken" would become part of the
    // escape. After \xA4 no split is needed, because "t" isn't a hex digit.
    const std::vector<VoiceTableWriter::Row> rows =
        MiniGameVoiceRows({{"START", "Auf die Pl\xC3\xA4tze, fertig, dr\xC3\xBC" "cken!"},
                           {"COMMENT", "Halbzeit! Weiter, weiter!"},
                           {"END", "Noch zehn Sekunden!"},
                           {"TIE", "Gleichstand! Wir dr\xC3\xBC" "cken noch einmal eine Minute."}},
                          "knoepfchen_");
    // The && chain runs from left to right and ends at the first failure, so the result is true
    // only if every file was written.
    return folder.WriteText(path + "Info.xml",
                            MiniGameInfoXml(kMashName, SampleMiniGameId(kMashName), true, "MainStage", "StageMinigame")) &&
           folder.WriteText(path + kMashName + ".xml", MashSettings()) &&
           folder.WriteText(path + "Scenes.xml", MashScenes()) && folder.WriteText(path + "GameObjects.xml", "") &&
           WriteDefaultTextures(folder, path + "Textures/") &&
           folder.WriteText(path + "Materials.xml", SceneCastXml("MiniGame/Materials", {})) &&
           WriteMiniGameVoiceOvers(folder, path + "VoiceOvers/", "KnoepfchenDruecken.csv", rows) &&
           WriteSilentSounds(folder, kMashSoundFolder, {"button_click_A", "button_click_B", "mark_10", "mark_50", "start_signal"}) &&
           WriteMashProps(folder);
}

// Comes last because objects in one source file are constructed in order of definition, so the
// state and transition tables already exist. The numbers 100 and 101 appear both as text keys and
// as strings in the rows below, and must be changed together.
const SampleGameRegistration knoepfchenDrueckenData{
    kMashName, &WriteKnoepfchenDrueckenData,
    {{100, "Dr\xC3\xBC" "cke den Knopf so oft du kannst!"}, {101, "Spieler 2: dr\xC3\xBC" "cke deinen Knopf!"}},
    {{"100", "pc", "3", "Leertaste dr\xC3\xBC" "cken", "0", ""}, {"101", "pc", "3", "Taste dr\xC3\xBC" "cken", "0", ""}}};
} // namespace
