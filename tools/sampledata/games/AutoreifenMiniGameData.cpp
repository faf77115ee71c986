// The tire-rolling game's sample data: its folder (description, settings with two real boxes far down the
// stage, scenes, material cast, voice-over table and silent lines), its sound effects and the players'
// "Tire.gsf" with the sample character's clips ("[PP]/Common/Characters/Animation/Tamo/Tire/"): the states
// idle, stand, aim, roll, success, defeat, gameWon and gameLost with the transitions the game asks for.
// The tire itself is written with the other props (TirePropData.h).
#include "stategraph/character/AnimationFileSignature.h"
#include "tools/samplecharacter/CharacterTreeWriter.h"
#include "tools/samplecharacter/SampleCharacter.h"
#include "tools/samplecharacter/SampleCharacterClipTree.h"
#include "tools/sampledata/MiniGameData.h"
#include "tools/sampledata/MiniGameIds.h"
#include "tools/sampledata/MiniGameVoiceData.h"
#include "tools/sampledata/RequestGraphData.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleGames.h"
#include "tools/sampledata/SampleImages.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
// Produces the sample data of the tire-rolling game: settings, scenes and the players' state graph
// are built in memory, and WriteAutoreifenData writes them in one && chain that ends at the first
// failure. The graph depends on the animation file written beside it, since it stores that file's
// name, its clip count and a checksum. Both must therefore come from the same sample character
// clips. The registration at the end carries the writing function's address together with the
// game's texts and tutorial pages.
constexpr const char* kTireGameName = "AutoreifenMiniGame";
constexpr const char* kTireGameFolder = "DvdPc/Common/MiniGames/AutoreifenMiniGame/";
constexpr const char* kTireGameSounds = "DvdPc/Common/Audio/Sfx/Minigames/AutoreifenMiniGame/";
constexpr const char* kTirePlayerGraphs = "DvdPc/Common/Characters/Animation/Tamo/Tire/";

// The boxes stand 200 units down the stage, 6 apart, so that every tire reaches them after the follow's
// first seconds; the right box at the smaller z.
std::string TireGameSettings()
{
    // At the tire speeds set here, taken as units per second, the 200 units to the boxes last 20
    // seconds at the minimum of 10 and 5 seconds at the maximum of 40.
    std::string values = "<Vector3 id=\"Left Box Position\" x=\"200\" y=\"0\" z=\"3\"/>\n"
                         "<Vector3 id=\"Left Box Dimension\" x=\"2\" y=\"1\" z=\"2\"/>\n"
                         "<Vector3 id=\"Right Box Position\" x=\"200\" y=\"0\" z=\"-3\"/>\n"
                         "<Vector3 id=\"Right Box Dimension\" x=\"2\" y=\"1\" z=\"2\"/>\n"
                         "<Float id=\"Gesture Start Force\" val=\"1\"/>\n"
                         "<Float id=\"Gesture Sustain Force\" val=\"0.2\"/>\n"
                         "<Float id=\"Force Factor\" val=\"10\"/>\n"
                         "<Float id=\"Power Bar Speed\" val=\"3\"/>\n"
                         "<Float id=\"Minimum Tire Speed\" val=\"10\"/>\n"
                         "<Float id=\"Maximum Tire Speed\" val=\"40\"/>\n"
                         "<Float id=\"Tilt Speed\" val=\"2.5\"/>\n"
                         "<Float id=\"Angular Velocity\" val=\"0.05\"/>\n";
    // The chances are text because they are pasted into the XML as they stand. They rise with the
    // difficulty, so the computer hits most often on "Hard".
    const std::pair<const char*, const char*> difficulties[] = {{"Easy", "10"}, {"Medium", "25"}, {"Hard", "50"}};
    // The three sections differ only in their name and chance; markers, display speed and cone
    // size are the same for each. The leading std::string is needed, as two literals and a pointer
    // cannot be joined with +.
    for (const auto& [name, chance] : difficulties)
        values += std::string("<Section id=\"") + name + "\"><Float id=\"AI chance to hit\" val=\"" + chance +
                  "\"/>\n<Float id=\"First Marker Position\" val=\"0.4\"/>\n"
                  "<Float id=\"Second Marker Position\" val=\"0.7\"/>\n<Float id=\"Direction HUD Speed\" val=\"1\"/>\n"
                  "<Float id=\"Direction Cone Size\" val=\"0.33\"/>\n</Section>\n";
    // The platform part stays empty, so all of the game's own values stand in the common part.
    return SettingsCastXml("MiniGame/Settings", 2.0f, 2.0f, "", values);
}

std::string TireGameScenes()
{
    // Taken by position, so the global scenes must hold at least four entries in an unchanged
    // order.
    const SampleScene centre = SampleGlobalScenes()[3];
    std::vector<SampleScene> scenes;
    for (const char* name : {"SCENE_CENTER", "SCENE_AIMING", "SCENE_FOLLOWING_TIRE", "SCENE_PLAYER_REACTION",
                             "SCENE_TAMO_REACTION"})
    {
        SampleScene scene = centre;
        scene.name = name;
        scene.firstPerson = true;
        scenes.push_back(scene);
    }
    // Index 2 is "SCENE_FOLLOWING_TIRE" in the list above; reordering the names would move another
    // shot. Only the position changes, the orientation stays the centre's.
    scenes[2].position = R"(x="-4" y="3" z="-6")";
    return SceneCastXml("MiniGame/Scenes", scenes);
}

// Describes the graph that WriteRequestGraph turns into "Tire.gsf". A full throw runs idle, stand,
// aim, roll, then success or defeat, and back to idle.
RequestGraphLayout TirePlayerGraph()
{
    RequestGraphLayout layout;
    layout.machine = "Tire Machine";
    layout.model = SampleCharacterName;
    layout.states = {"idle", "stand", "aim", "roll", "success", "defeat", "gameWon", "gameLost"};
    // Each entry holds the transition's name, the state it leaves and the state it enters. The
    // name does not always tell the source: "idle_to_success" and "idle_to_defeat" leave "roll".
    // The three throw strengths all enter the same "roll" state.
    layout.transitions = {{"idle_to_stand", "idle", "stand"},
                          {"stand_to_aim", "stand", "aim"},
                          {"aim_to_rollLight", "aim", "roll"},
                          {"aim_to_rollMedium", "aim", "roll"},
                          {"aim_to_rollStrong", "aim", "roll"},
                          {"idle_to_success", "roll", "success"},
                          {"idle_to_defeat", "roll", "defeat"},
                          {"idle_to_gameWon", "idle", "gameWon"},
                          {"idle_to_gameLost", "idle", "gameLost"}};
    // These five transitions share the name "idle" and differ only in the state they leave.
    // "gameWon" and "gameLost" are left out, so no transition leads out of them.
    for (const char* state : {"stand", "aim", "roll", "success", "defeat"})
        layout.transitions.push_back({"idle", state, "idle"});
    layout.clipFile = SampleCharacterAnimationFile;
    CharacterTreeWriter clips;
    // The clip root is built in memory only to be signed. It must describe the same clips as
    // WriteSampleCharacterAnimations writes, or the count and checksum stored in the graph no
    // longer fit the file.
    const stategraph::AnimationFileSignature signature = stategraph::SignAnimationFile(AddSampleCharacterClipRoot(clips));
    layout.clipCount = signature.AnimationCount;
    layout.clipCrc = signature.AnimCRC;
    // Fills the layout's list of clip names in the order of SampleCharacterClips; the local
    // variable clips is the record writer, not this list.
    for (const SampleClip& clip : SampleCharacterClips())
        layout.clips.emplace_back(clip.name);
    return layout;
}

bool WriteAutoreifenData(const SampleFolder& folder)
{
    const std::string path = kTireGameFolder;
    // A hex escape takes in every hex digit that follows it. The "n" after \xB6 ends it, but a
    // letter from a to f there would need the literal to be split.
    const std::vector<VoiceTableWriter::Row> rows = MiniGameVoiceRows({{"COMMST", "Viel zu fest geworfen!"},
                                                                       {"COMMW", "Das war zu schwach."},
                                                                       {"COMMDIR", "Die Richtung stimmt nicht."},
                                                                       {"COMMG", "Ein sch\xC3\xB6ner Wurf!"}},
                                                                      "autoreifen_");
    // The graph and its animation file go into the same folder, and the second file's name is the
    // one stored in the graph as clipFile.
    return folder.WriteText(path + "Info.xml", MiniGameInfoXml(kTireGameName, SampleMiniGameId(kTireGameName), true,
                                                               "MainStage", "StageMinigame")) &&
           folder.WriteText(path + kTireGameName + ".xml", TireGameSettings()) &&
           folder.WriteText(path + "Scenes.xml", TireGameScenes()) && folder.WriteText(path + "GameObjects.xml", "") &&
           WriteDefaultTextures(folder, path + "Textures/") &&
           folder.WriteText(path + "Materials.xml", SceneCastXml("MiniGame/Materials", {})) &&
           WriteMiniGameVoiceOvers(folder, path + "VoiceOvers/", "Autoreifen.csv", rows) &&
           WriteSilentSounds(folder, kTireGameSounds, {"tire_hit_floor", "tire_hit_wall", "tire_roll_loop"}) &&
           folder.WriteBytes(std::string(kTirePlayerGraphs) + "Tire.gsf", WriteRequestGraph(TirePlayerGraph())) &&
           folder.WriteBytes(std::string(kTirePlayerGraphs) + SampleCharacterAnimationFile,
                             WriteSampleCharacterAnimations());
}

// The numbers 2100 and 2101 appear twice, as integers for the texts and as strings for the
// tutorial pages, and have to be changed in both places.
const SampleGameRegistration autoreifenData{
    kTireGameName, &WriteAutoreifenData,
    {{2100, "Stoppe die Richtungsanzeige in der Mitte."}, {2101, "Schwinge die Maus und lass im gr\xC3\xBCnen Bereich los."}},
    {{"2100", "pc", "3", "Richtung w\xC3\xA4hlen", "0", ""}, {"2101", "pc", "3", "Schwung holen und loslassen", "0", ""}}};
} // namespace
