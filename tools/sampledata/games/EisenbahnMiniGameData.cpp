// The toy-railway game's folder "[PP]/Common/MiniGames/EisenbahnMiniGame": its description, settings (an
// oval of 40 x 30 with corner radius 4 centred 30 down the stage, and a marble run of five points whose
// last one lies over the part of the track where a ball can reach the train, checked with the track's own
// projection), camera shots, materials ("plexi_ShaderMaterial" for the wagons' and the run's glass,
// "table_ball_ShaderMaterial" for the balls, with the fade), the train, wagon, ball and marble-run
// models, the voice-over table "Eisenbahn.csv"; the hand-ball prop with its clips; the players' railway
// clips; the sounds; the tutorial texts.
#include "minigames/action/eisenbahn/EisenbahnTrack.h"
#include "tools/samplecharacter/CharacterTreeWriter.h"
#include "tools/samplecharacter/SampleCharacter.h"
#include "tools/sampledata/MiniGameData.h"
#include "tools/sampledata/MiniGameIds.h"
#include "tools/sampledata/MiniGameVoiceData.h"
#include "tools/sampledata/PropModelData.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleGames.h"
#include "tools/sampledata/SampleImages.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr const char* kRailGame = "EisenbahnMiniGame";
constexpr const char* kRailDataFolder = "DvdPc/Common/MiniGames/EisenbahnMiniGame/";
constexpr const char* kRailCharacters = "DvdPc/Common/Characters/";
constexpr const char* kRailSoundFolder = "DvdPc/Common/Audio/Sfx/Minigames/EisenbahnMiniGame/";
constexpr const char* kRailPlexiDefinition = "[PP]/Common/MiniGames/EisenbahnMiniGame/Plexi.material.xml";
constexpr const char* kRailBallDefinition = "[PP]/Common/MiniGames/EisenbahnMiniGame/Ball.material.xml";
// The span of locomotive positions in which a ball can reach the train.
constexpr float kRailHitSpanStart = 0.428f;
constexpr float kRailHitSpanEnd = 0.558f;

struct RailTrackShape
{
    Vector3 centre;
    float width;
    float height;
    float radius;
};
constexpr RailTrackShape kRailTrack{Vector3(0.0f, 0.0f, 30.0f), 40.0f, 30.0f, 4.0f};

// From the players' side of the oval up to a point above the straight at the far side (z = 45).
const Vector3 kRailMarbleRun[] = {
    Vector3(4.0f, 2.0f, 8.0f), Vector3(6.0f, 4.0f, 20.0f), Vector3(9.0f, 5.5f, 32.0f), Vector3(12.0f, 5.5f, 40.0f),
    Vector3(13.3f, 4.6f, 45.0f),
};

std::string RailNumber(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    return text;
}

std::string RailVector(const char* name, const Vector3& v)
{
    return std::string("<Vector3 id=\"") + name + "\" x=\"" + RailNumber(v.x) + "\" y=\"" + RailNumber(v.y) + "\" z=\"" +
           RailNumber(v.z) + "\"/>\n";
}

// The marble run's last point projected onto the track the way the game does it.
bool RailDropPointReachesTheTrain()
{
    const EisenbahnTrack track(kRailTrack.centre, kRailTrack.width, kRailTrack.height, kRailTrack.radius);
    float distance = 0.0f;
    const float dropTime = track.Project(kRailMarbleRun[std::size(kRailMarbleRun) - 1], distance);
    if (dropTime >= kRailHitSpanStart && dropTime <= kRailHitSpanEnd)
        return true;
    std::fprintf(stderr, "sampledata: the marble run ends at track time %g, outside %g .. %g\n", static_cast<double>(dropTime),
                 static_cast<double>(kRailHitSpanStart), static_cast<double>(kRailHitSpanEnd));
    return false;
}

std::string RailSettings()
{
    std::string values = "<Float id=\"Min. Train Speed\" val=\"0.05\"/>\n"
                         "<Float id=\"Max. Train Speed\" val=\"0.2\"/>\n"
                         "<Float id=\"Ball Rolling Speed\" val=\"0.5\"/>\n"
                         "<Section id=\"Programmer Settings\">\n" +
                         RailVector("Track Center", kRailTrack.centre) + "<Float id=\"Track Width\" val=\"" + RailNumber(kRailTrack.width) +
                         "\"/>\n<Float id=\"Track Height\" val=\"" + RailNumber(kRailTrack.height) +
                         "\"/>\n<Float id=\"Track Corner Radius\" val=\"" + RailNumber(kRailTrack.radius) +
                         "\"/>\n<Float id=\"Min. Track Time for Hit\" val=\"" + RailNumber(kRailHitSpanStart) +
                         "\"/>\n<Float id=\"Max. Track Time for Hit\" val=\"" + RailNumber(kRailHitSpanEnd) +
                         "\"/>\n<Section id=\"Marble Run Spline\">\n<UInt32 id=\"Number of Control Points\" val=\"" +
                         std::to_string(std::size(kRailMarbleRun)) + "\"/>\n";
    for (std::size_t index = 0; index < std::size(kRailMarbleRun); ++index)
        values += RailVector(("Control Point " + std::to_string(index + 1)).c_str(), kRailMarbleRun[index]);
    values += "</Section>\n</Section>\n";
    return SettingsCastXml("MiniGame/Settings", 2.0f, 2.0f, "", values);
}

std::vector<SampleScene> RailScenes()
{
    const SampleScene centre = SampleGlobalScenes()[3];
    std::vector<SampleScene> scenes;
    for (const char* name : {"SCENE_PLAYER1_TURN", "SCENE_PLAYER2_TURN", "SCENE_PLAYER1_DROP_BALL", "SCENE_PLAYER2_DROP_BALL",
                             "SCENE_PLAYER1_REACTION", "SCENE_PLAYER2_REACTION", "SCENE_CENTER"})
    {
        SampleScene scene = centre;
        scene.name = name;
        scenes.push_back(scene);
    }
    // The drops are watched from above the marble run's end.
    scenes[2].position = R"(x="8" y="12" z="30")";
    scenes[3].position = R"(x="8" y="12" z="30")";
    return scenes;
}

// A definition publishing its ShaderMaterial, with the fade parameter.
std::string RailMaterialDefinition(const char* name, const char* shaderMaterial)
{
    return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<MaterialDefinition name=\"") + name +
           "\">\n  <Shader name=\"TextureShader\"/>\n  <ShaderMaterial name=\"" + shaderMaterial +
           "\" register=\"true\"/>\n  <Parameters>\n"
           "    <Parameter name=\"alphaParams\" displayName=\"Alpha\" hintText=\"Opacity.\" type=\"Float\">1.0</Parameter>\n"
           "  </Parameters>\n</MaterialDefinition>\n";
}

// A member without a GUID takes one made from its name; guid, when given, is the member's own.
std::string RailMaterialMember(int index, const char* name, const char* definition, const char* shaderMaterial,
                               const char* guid = nullptr)
{
    const std::string guidEntry = guid != nullptr ? std::string("<T id=\"MemberGuid\" val=\"") + guid + "\"/>" : "";
    return "<Section id=\"Member_" + std::to_string(index) + "\"><T id=\"Name\" val=\"" + name +
           "\"/><T id=\"Type\" val=\"Material\"/><I id=\"MemberType\" val=\"1\"/>" + guidEntry +
           "\n<Section id=\"Object\">\n"
           "<String id=\"Material Definition File\" val=\"" + definition + "\"/>\n<String id=\"ShaderMaterial Name\" val=\"" +
           shaderMaterial + "\"/>\n</Section></Section>\n";
}

// A cast of the file under its path; the path's last part names the section of its members.
std::string RailMaterialCast(int index, const std::string& path, const std::string& members)
{
    const std::string name = path.substr(path.rfind('/') + 1);
    return "<Section id=\"Cast_" + std::to_string(index) + "\"><T id=\"Name\" val=\"" + path +
           "\"/><I id=\"CastType\" val=\"1\"/>\n<Section id=\"Cast\"><Section id=\"" + name + "\">\n" + members +
           "</Section></Section></Section>\n";
}

// The train's materials, and wagons 2 and 3 with plexiglass of their own. The wagons' "plexi" carry GUIDs
// of their own: made from the name they would meet the train's, and a GUID taken is replaced by a random
// one, a draw that would shift every random number the game draws after loading.
std::string RailMaterials()
{
    const std::string train = "Props/EisenbahnMiniGame/Materials";
    const auto plexi = [](const char* guid) {
        return RailMaterialMember(0, "plexi", kRailPlexiDefinition, "plexi_ShaderMaterial", guid);
    };
    const std::string ball = RailMaterialMember(1, "table_ball", kRailBallDefinition, "table_ball_ShaderMaterial");
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root><Section id=\"Cast\"><Section id=\"CastManager\">\n" +
           RailMaterialCast(0, train, plexi(nullptr) + ball) +
           RailMaterialCast(1, train + "/RailCar2", plexi("00000000-0000-0000-0000-00000000ca02")) +
           RailMaterialCast(2, train + "/RailCar3", plexi("00000000-0000-0000-0000-00000000ca03")) +
           "</Section></Section></Root>\n";
}

// A flat box prop on one root bone.
bool RailWriteModel(const SampleFolder& folder, const char* file, const char* material, float halfWidth, float halfLength, float height)
{
    return folder.WriteBytes(std::string(kRailDataFolder) + file,
                             WritePropModel({file, {{"Root", -1, {0.0f, 0.0f, 0.0f}}}, material, halfWidth, halfLength, height}));
}

// The hand ball: a prop character with its clips, red for player one and blue for player two.
bool WriteRailHandBall(const SampleFolder& folder)
{
    const std::string models = std::string(kRailCharacters) + "Props/TrainBall/";
    const std::string clips = std::string(kRailCharacters) + "Animation/Props/TrainBall/";
    const std::vector<CharacterBone> bones = {{"Root", -1, {0.0f, 0.0f, 0.0f}}};
    bool written = folder.WriteBytes(models + "Skeleton.gr2", WritePropModel({"TrainBall", bones, nullptr, 0.0f, 0.0f})) &&
                   WriteDefaultTextures(folder, models + "Textures/");
    for (const char* file : {"trainBall", "trainBallBlue"})
    {
        const std::string data = std::string(file) + "Default";
        written = written && folder.WriteText(models + data + ".xml", PropCharacterDataXml(data)) &&
                  folder.WriteBytes(models + file + ".gr2", WritePropModel({"TrainBall", bones, "table_ball", 0.26f, 0.26f, 0.5f}));
    }
    for (const char* clip : {"dropBall", "ready", "stand", "standToReady", "preStandToReady"})
        written = written && folder.WriteBytes(clips + clip + ".gr2", WritePropPoseClip("TrainBall", clip, 0.6f, bones));
    return written;
}

bool WriteRailPlayerClips(const SampleFolder& folder)
{
    const SampleClipLayout clips[] = {
        {"defeat", 1.5f, "bjSpine1", 0.3f, 0.1f},         {"dropBall", 0.8f, "bjRightUpperArm", 0.5f, 0.1f},
        {"standToReady", 1.0f, "bjRightUpperArm", 0.3f, 0.1f}, {"success", 1.5f, "bjSpine1", -0.2f, 0.1f},
        {"preStandToReady", 0.5f, "bjSpine1", 0.0f, 0.05f}, {"defeatIdle", 2.0f, "bjSpine1", 0.3f, 0.03f},
        {"ready", 2.0f, "bjRightUpperArm", 0.4f, 0.02f},  {"stand", 2.0f, "bjSpine1", 0.0f, 0.03f},
        {"successIdle", 2.0f, "bjSpine1", -0.2f, 0.03f},
    };
    const std::string path = std::string(kRailCharacters) + "Animation/Tamo/Train/";
    for (const SampleClipLayout& clip : clips)
    {
        if (!folder.WriteBytes(path + clip.name + ".gr2", WriteSampleCharacterClip(clip)))
            return false;
    }
    return true;
}

bool WriteEisenbahnData(const SampleFolder& folder)
{
    if (!RailDropPointReachesTheTrain())
        return false;
    const std::string data = kRailDataFolder;
    const std::vector<VoiceTableWriter::Row> rows = MiniGameVoiceRows(
        {{"FIRST", "Die erste Runde beginnt."},
         {"NEXT", "Weiter zur naechsten Runde."},
         {"1TURN", "Du faengst an!"},
         {"YOURTURN", "Jetzt bist du dran."},
         {"EISEN_PEFILL", "Treffer! Der Wagen ist voll."},
         {"EISEN_PFFILL", "Der Wagen war schon voll."},
         {"EISEN_PMISS", "Daneben!"},
         {"EISEN_SEFILL", "Treffer fuer mich!"},
         {"EISEN_SFFILL", "Den Wagen hatte ich schon."},
         {"EISEN_SMISS", "Da habe ich danebengezielt."},
         {"EISEN_WON1TRY", "Drei Wagen! Eine letzte Kugel fuer den Gegner."},
         {"EISEN_PWONW", "Mehr volle Wagen: gewonnen!"},
         {"EISEN_TWONW", "Ich habe mehr volle Wagen!"},
         {"EISEN_PWONB", "Mehr Kugeln in den Wagen: gewonnen!"},
         {"EISEN_TWONB", "Ich habe mehr Kugeln in den Wagen!"},
         {"PCANTWINGAME", "Das ist nicht mehr aufzuholen."},
         {"GAMETIE", "Gleichstand! Das Spiel wird wiederholt."}},
        "eisenbahn_");
    return folder.WriteText(data + "Info.xml", MiniGameInfoXml(kRailGame, SampleMiniGameId(kRailGame), true, "MainStage", "StageMinigame")) &&
           folder.WriteText(data + kRailGame + ".xml", RailSettings()) &&
           folder.WriteText(data + "Scenes.xml", SceneCastXml("MiniGame/Scenes", RailScenes())) &&
           folder.WriteText(data + "GameObjects.xml", "") && WriteDefaultTextures(folder, data + "Textures/") &&
           folder.WriteText(data + "Materials.xml", RailMaterials()) &&
           folder.WriteText(data + "Plexi.material.xml", RailMaterialDefinition("EisenbahnPlexi", "plexi_ShaderMaterial")) &&
           folder.WriteText(data + "Ball.material.xml", RailMaterialDefinition("EisenbahnBall", "table_ball_ShaderMaterial")) &&
           RailWriteModel(folder, "lokomotive.gr2", "plexi", 0.8f, 2.0f, 1.5f) &&
           RailWriteModel(folder, "rail_car01.gr2", "plexi", 0.8f, 2.1f, 1.2f) &&
           RailWriteModel(folder, "ball_red.gr2", "table_ball", 0.26f, 0.26f, 0.5f) &&
           RailWriteModel(folder, "ball_blue.gr2", "table_ball", 0.26f, 0.26f, 0.5f) &&
           RailWriteModel(folder, "ball_slide.gr2", "plexi", 0.5f, 4.0f, 0.3f) &&
           WriteMiniGameVoiceOvers(folder, data + "VoiceOvers/", "Eisenbahn.csv", rows) &&
           WriteSilentSounds(folder, kRailSoundFolder, {"drop_ball", "hit_target", "miss_target", "train_loop", "ball_roll_loop"}) &&
           WriteRailHandBall(folder) && WriteRailPlayerClips(folder);
}

const SampleGameRegistration eisenbahnData{
    kRailGame, &WriteEisenbahnData,
    {{1800, "Lass die Kugel los, wenn ein leerer Wagen kommt."}, {1801, "Lass die Kugel los, wenn ein leerer Wagen kommt."}},
    {{"1800", "pc", "3", "Kugel loslassen", "0", ""}, {"1801", "pc", "3", "Kugel loslassen", "0", ""}}};
} // namespace
