// The air-hockey game's folder "[PP]/Common/MiniGames/AirhockeyMiniGame": its description, settings (the
// pc's section with "Instant Braking"), camera shots, puck material, mallet and puck models, the pointer
// arrow's texture and the voice-over table "AirHockey.csv"; its sounds; the players' reactions in
// "[CHARP]/Animation/Tamo/Airhockey/"; the foul's text 6800.
#include "tools/samplecharacter/SampleCharacter.h"
#include "tools/sampledata/MiniGameData.h"
#include "tools/sampledata/MiniGameIds.h"
#include "tools/sampledata/PropModelData.h"
#include "tools/sampledata/SampleGames.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleImages.h"
#include "tools/voicetable/VoiceTableWriter.h"
#include "tools/wavwriter/WavWriter.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Produces the sample data of the air-hockey game: small functions build each XML document, table
// or model in memory as a string or a byte vector, and WriteAirhockeyData hands the results to the
// SampleFolder. The registration at the end carries that function's address beside the game's
// texts and tutorial pages. The functions share no changing state, only the path constants, but
// their outputs refer to each other by name: the puck model names a material, the material cast
// names its definition file, and both sides must be renamed together. A failed write stops all
// later ones and makes the result false.
constexpr const char* kAirhockeyGame = "AirhockeyMiniGame";
constexpr const char* kAirhockeyDataFolder = "DvdPc/Common/MiniGames/AirhockeyMiniGame/";
constexpr const char* kAirhockeySoundFolder = "DvdPc/Common/Audio/Sfx/Minigames/AirhockeyMiniGame/";
constexpr const char* kAirhockeyClipFolder = "DvdPc/Common/Characters/Animation/Tamo/Airhockey/";
// This path is text inside Materials.xml, not a place to write to. The file itself goes to
// kAirhockeyDataFolder plus "Puck.material.xml", so moving or renaming it means changing both.
constexpr const char* kAirhockeyPuckDefinition = "[PP]/Common/MiniGames/AirhockeyMiniGame/Puck.material.xml";

// The settings: the defaults, the table bed in front of the desk, and the pc's section with its speeds
// and "Instant Braking" off.
std::string AirhockeySettings()
{
    // The mallet and puck radius of 1 equal the radius of 1.0f that WriteAirhockeyData gives the
    // three models, so a change here without one there makes the picture and the rules disagree on
    // size.
    const std::string values = "<Float id=\"Maximum AI Mallet Velocity Easy\" val=\"7\"/>\n"
                               "<Float id=\"Maximum AI Mallet Velocity Medium\" val=\"10\"/>\n"
                               "<Float id=\"Maximum AI Mallet Velocity Hard\" val=\"15\"/>\n"
                               "<Section id=\"Programmer Settings\">\n"
                               "<Vector3 id=\"Table Bed Center\" x=\"0\" y=\"0.9\" z=\"2\"/>\n"
                               "<Float id=\"Half Field Width\" val=\"20\"/>\n"
                               "<Float id=\"Half Field Height\" val=\"15\"/>\n"
                               "<Float id=\"Half Field Diagonal 1\" val=\"22\"/>\n"
                               "<Float id=\"Half Field Diagonal 2\" val=\"22\"/>\n"
                               "<Float id=\"Half Goal Width\" val=\"10\"/>\n"
                               "<Float id=\"Mallet Radius\" val=\"1\"/>\n"
                               "<Float id=\"Puck Radius\" val=\"1\"/>\n"
                               "</Section>\n";
    // The player's mallet limit of 15 equals the hard computer opponent's, while the puck's limit
    // of 20 lies above both.
    const std::string pc = "<Float id=\"Maximum Mallet Velocity\" val=\"15\"/>\n"
                           "<Float id=\"Maximum Puck Velocity\" val=\"20\"/>\n"
                           "<Float id=\"Mallet Acceleration Intercept\" val=\"100\"/>\n"
                           "<Float id=\"Mallet Acceleration Slope\" val=\"0\"/>\n"
                           "<Float id=\"Mallet Deceleration Intercept\" val=\"50\"/>\n"
                           "<Float id=\"Mallet Deceleration Slope\" val=\"50\"/>\n"
                           "<Float id=\"Mallet Instant Velocity\" val=\"5\"/>\n"
                           "<Float id=\"Magnetism Radius\" val=\"3\"/>\n"
                           "<Float id=\"Magnetism Strength\" val=\"50\"/>\n"
                           "<Bool id=\"Instant Braking\" val=\"0\"/>\n";
    // The pc section goes before the common values. Both are strings, so swapping them would still
    // compile and put each into the other's place.
    return SettingsCastXml("MiniGame/Settings", 2.0f, 2.0f, pc, values);
}

// The table from above, the two players' reactions and the centre.
std::vector<SampleScene> AirhockeyScenes()
{
    // The centre shot is picked by its position in the global scenes, so that list needs at least
    // four entries, and reordering it changes which shot these scenes start from.
    const SampleScene centre = SampleGlobalScenes()[3];
    std::vector<SampleScene> scenes;
    for (const char* name : {"SCENE_TABLE", "SCENE_PLAYER_ONE_REACTION", "SCENE_PLAYER_TWO_REACTION", "SCENE_CENTER"})
    {
        // Each scene starts as a full copy, so whatever is not set below, such as the placements,
        // stays as in the centre shot.
        SampleScene scene = centre;
        scene.name = name;
        scenes.push_back(scene);
    }
    // The indices follow the order of the names in the loop: 0 is the table, 1 and 2 are the
    // reactions. Scene 3 stays an unchanged copy apart from its name. The reaction shots mirror
    // each other at x -1.5 and 1.5 and keep the centre's orientation.
    scenes[0].position = R"(x="0" y="6" z="-4")";
    scenes[0].orientation = R"(x="0" y="50" z="0")";
    scenes[1].position = R"(x="-1.5" y="1.6" z="-3")";
    scenes[2].position = R"(x="1.5" y="1.6" z="-3")";
    return scenes;
}

// The puck's definition publishes its ShaderMaterial and carries the fade ("alphaParams").
std::string AirhockeyPuckDefinition()
{
    // The ShaderMaterial name must match the "ShaderMaterial Name" in AirhockeyMaterials letter
    // for letter, as the cast refers to the material by it. The opacity starts at 1.0, fully
    // visible.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<MaterialDefinition name=\"AirhockeyPuck\">\n"
           "  <Shader name=\"TextureShader\"/>\n"
           "  <ShaderMaterial name=\"airhockey_puck_ShaderMaterial\" register=\"true\"/>\n"
           "  <Parameters>\n"
           "    <Parameter name=\"alphaParams\" displayName=\"Alpha\" hintText=\"The puck's opacity.\" type=\"Float\">1.0</Parameter>\n"
           "  </Parameters>\n"
           "</MaterialDefinition>\n";
}

// Builds a material cast with a single member, "airhockey_puck", the name that the puck model
// gives as its material.
std::string AirhockeyMaterials()
{
    // The closing tags come in three groups: the first ends the object and its member, the second
    // the materials and the two sections around them, the third the outer sections and the root. A
    // further member belongs right after the first group.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root><Section id=\"Cast\"><Section id=\"CastManager\">\n"
           "<Section id=\"Cast_0\"><T id=\"Name\" val=\"Props/AirhockeyMiniGame/Materials\"/><I id=\"CastType\" val=\"1\"/>\n"
           "<Section id=\"Cast\"><Section id=\"Materials\">\n"
           "<Section id=\"Member_0\"><T id=\"Name\" val=\"airhockey_puck\"/><T id=\"Type\" val=\"Material\"/>"
           "<I id=\"MemberType\" val=\"1\"/>\n<Section id=\"Object\">\n"
           "<String id=\"Material Definition File\" val=\"" +
           std::string(kAirhockeyPuckDefinition) +
           "\"/>\n<String id=\"ShaderMaterial Name\" val=\"airhockey_puck_ShaderMaterial\"/>\n"
           "</Section></Section>\n"
           "</Section></Section></Section>\n</Section></Section></Root>\n";
}

// A flat square prop of the disc's radius and height, on one root bone.
std::vector<std::uint8_t> AirhockeyDiscModel(const char* name, const char* material, float radius, float height)
{
    // The radius serves as half the width and half the length, so a radius of 1 gives a square of
    // 2 by 2. The bone's parent index of -1 makes it the root.
    return WritePropModel({name, {{"Root", -1, {0.0f, 0.0f, 0.0f}}}, material, radius, radius, height});
}

// Passes on the result of the write, so that the calls can stand in the && chain of
// WriteAirhockeyData.
bool AirhockeyWriteModel(const SampleFolder& folder, const std::string& file, const std::vector<std::uint8_t>& bytes)
{
    return folder.WriteBytes(std::string(kAirhockeyDataFolder) + file, bytes);
}

// One line per description the game speaks.
std::string AirhockeyVoiceTable()
{
    std::vector<VoiceTableWriter::Row> rows;
    // Each pair is the description and its subtitle. The umlauts are spelled out in plain letters
    // here, unlike the UTF-8 bytes in the registration's texts.
    const char* lines[][2] = {
        {"START", "Air-Hockey! Zwei Minuten, wer mehr Tore schiesst, gewinnt."},
        {"1TURN", "Der erste Puck geht an dich."},
        {"GOON", "Weiter geht's!"},
        {"HALF", "Halbzeit!"},
        {"GOAL", "Tor!"},
        {"OWNGOALT", "Ein Eigentor von mir!"},
        {"OWNGOALP", "Ein Eigentor!"},
        {"FOUL", "Foul! Der Puck war zu lange auf einer Seite."},
        {"TIMEOUT", "Die Zeit ist um!"},
        {"GAMETIE", "Unentschieden! Das naechste Tor entscheidet."},
    };
    // The recording's name comes from the description, "START" giving "airhockey_START", so two
    // rows with the same description would share one name.
    for (const auto& [kind, text] : lines)
        rows.push_back({kind, "", "", std::string("airhockey_") + kind, text, "", "m", ""});
    return VoiceTableWriter::Write(rows);
}

bool WriteAirhockeyData(const SampleFolder& folder)
{
    const std::string data = kAirhockeyDataFolder;
    // The && chain writes from top to bottom and ends at the first failure; files written before
    // it stay in place. The arrow's opacity is 1 at the middle of the left edge and 0.5 at the
    // middle of the right, and drops towards the top and bottom. At u = 0.8 it is above zero only
    // for v between 0.2 and 0.8, so the shape narrows to the right.
    bool written =
        folder.WriteText(data + "Info.xml",
                         MiniGameInfoXml(kAirhockeyGame, SampleMiniGameId(kAirhockeyGame), true, "MainStage", "StageMinigame")) &&
        folder.WriteText(data + kAirhockeyGame + ".xml", AirhockeySettings()) &&
        folder.WriteText(data + "Scenes.xml", SceneCastXml("MiniGame/Scenes", AirhockeyScenes())) &&
        folder.WriteText(data + "Materials.xml", AirhockeyMaterials()) &&
        folder.WriteText(data + "Puck.material.xml", AirhockeyPuckDefinition()) &&
        AirhockeyWriteModel(folder, "malletRed.gr2", AirhockeyDiscModel("malletRed", "malletRed", 1.0f, 0.4f)) &&
        AirhockeyWriteModel(folder, "malletBlue.gr2", AirhockeyDiscModel("malletBlue", "malletBlue", 1.0f, 0.4f)) &&
        AirhockeyWriteModel(folder, "puck.gr2", AirhockeyDiscModel("puck", "airhockey_puck", 1.0f, 0.1f)) &&
        WriteTgaPicture(folder, data + "Textures/arrow_diffa.tga", 16, 16,
                        [](float u, float v) { return Color32(255, 255, 255, PictureByte(1.0f - std::fabs(2.0f * v - 1.0f) - u * 0.5f)); }) &&
        folder.WriteText(data + "VoiceOvers/AirHockey.csv", AirhockeyVoiceTable()) &&
        folder.WriteText(data + "GameObjects.xml", "");
    // One channel at 22050 samples a second, so 200 milliseconds of silence are 4410 samples.
    const WavWriter::Format format{22050, 1};
    // With written on the left of &&, the loop runs on after a failure but neither builds nor
    // writes another sound, and the false result is kept.
    for (const char* sound : {"goal", "hit_puck", "hit_rail"})
        written = written && folder.WriteText(std::string(kAirhockeySoundFolder) + sound + ".wav", WavWriter::Silence(format, 200));
    // A goal's reactions: a cheer or a slump, then its pose held.
    const SampleClipLayout reactions[] = {{"success", 1.0f, "bjSpine1", -0.2f, 0.1f},
                                          {"successIdle", 2.0f, "bjSpine1", -0.15f, 0.05f},
                                          {"defeat", 1.0f, "bjSpine1", 0.3f, 0.1f},
                                          {"defeatIdle", 2.0f, "bjSpine1", 0.35f, 0.05f}};
    // The clip's name is also its file name, so "successIdle" ends up in "successIdle.gr2".
    for (const SampleClipLayout& clip : reactions)
        written = written && folder.WriteBytes(kAirhockeyClipFolder + clip.name + ".gr2", WriteSampleCharacterClip(clip));
    return written;
}

// The foul's message and the tutorials of one and of two people.
const SampleGameRegistration airhockeyData{
    kAirhockeyGame, &WriteAirhockeyData,
    {{6800, "Foul!"}, {2400, "F\xC3\xBChre den Schl\xC3\xA4ger mit der Maus."}, {2401, "Spieler 2 f\xC3\xBChrt den Schl\xC3\xA4ger mit dem Gamepad."}},
    {{"2400", "pc", "3", "Schl\xC3\xA4ger f\xC3\xBChren mit der Maus", "0", ""},
     {"2401", "pc", "3", "Spieler 2: Schl\xC3\xA4ger f\xC3\xBChren mit dem Gamepad", "0", ""}}};
} // namespace
