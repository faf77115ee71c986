// The candle game's sample data:
// - The game's folder "[PP]/Common/MiniGames/KerzenAnzuendenMiniGame": Info.xml (Id 21, with a tie-breaker),
//   the settings (candle i at (-2 i, 0, 1) with its flame 1.2 above, the characters move 2 to the right
//   per candle; the close-up camera at (-38, 1.2, -4) in front of candle 19, the first candle lit, so the
//   first-person match 3 in front of it covers that wick with the pointer in the screen's middle), the
//   seven scenes, the candle "candle.gr2", one materials cast per player ("Materials1.xml",
//   "Materials2.xml": the candle's material in that player's colour), the flame texture
//   "Textures/flame_diff.tga" and the voice-over table "VoiceOvers/KerzenAnzuenden.csv".
// - The props under "[CHARP]/Props": the match ("Match/match.gr2") and both first-person matches
//   ("Match1stPerson/match1stPersonFemale.gr2", "...Male.gr2") with the flame's bone "bjFlame", the
//   matchbox, and their clips under "[CHARP]/Animation/Props/"; each prop's data is named after its model
//   alone (no variation); each first-person match's data (also the "Black" variation) gives its mesh the
//   burning match's material "match_ShaderMaterial_<model>" (with "Black" after it), defined beside the
//   game's data; the players' candle clips under "[CHARP]/Animation/Tamo/Candle" (the walk
//   "moveToNextCandle" lasts 1.533333 s).
// - The game's sound effects (silent) and its tutorial page 2201.
#include "animation/curves/CurveFormatId.h"
#include "modelfile/schema/FileInfoType.h"
#include "tools/modelwriter/ContainerWriter.h"
#include "tools/samplecharacter/CharacterTreeWriter.h"
#include "tools/samplecharacter/SampleCharacter.h"
#include "tools/sampledata/MiniGameData.h"
#include "tools/sampledata/MiniGameIds.h"
#include "tools/sampledata/PropModelData.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleGames.h"
#include "tools/sampledata/SampleImages.h"
#include "tools/voicetable/VoiceTableWriter.h"
#include "tools/wavwriter/WavWriter.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
constexpr const char* kCandleGame = "KerzenAnzuendenMiniGame";
constexpr const char* kCandleFolder = "DvdPc/Common/MiniGames/KerzenAnzuendenMiniGame/";
constexpr const char* kCandleCharacters = "DvdPc/Common/Characters/";
constexpr const char* kCandleSoundFolder = "DvdPc/Common/Audio/Sfx/Minigames/KerzenAnzuendenMiniGame/";
constexpr const char* kCandleRootBone = "Root";
constexpr const char* kCandleFlameBone = "bjFlame";
constexpr float kCandleFrameStep = 1.0f / 30.0f;
// The match's flame bone stands this far above its root, at rest and in every clip.
constexpr float kCandleFlameHeight = 0.25f;
constexpr WavWriter::Format kCandleSoundFormat{22050, 1};

std::string CandleSettings()
{
    const std::string values =
        "<Section id=\"AI Settings\">\n"
        "<UInt id=\"AI Button Miss Easy\" val=\"30\"/>\n"
        "<Float id=\"AI Min time EASY closeup to wick\" val=\"1.0\"/>\n"
        "<Float id=\"AI Max time EASY closeup to wick\" val=\"1.5\"/>\n"
        "</Section>\n"
        "<Section id=\"Programmer Settings\">\n"
        "<Vector3 id=\"Left Candle Stand Position\" x=\"0\" y=\"0\" z=\"1\"/>\n"
        "<Vector3 id=\"Candle to Bench Offset\" x=\"0\" y=\"0\" z=\"0\"/>\n"
        "<Vector3 id=\"Candle to Candle Offset\" x=\"-2\" y=\"0\" z=\"0\"/>\n"
        "<Vector3 id=\"Candle to Flame Offset\" x=\"0\" y=\"1.2\" z=\"0\"/>\n"
        "<Float id=\"Match First Person Distance\" val=\"3\"/>\n"
        "<Float id=\"Character Move Distance\" val=\"2\"/>\n"
        "<Vector2 id=\"cursor sway factor\" x=\"4\" y=\"3\"/>\n"
        "<Float id=\"Camera Distance\" val=\"1\"/>\n"
        "</Section>\n"
        "<Section id=\"Blip Settings\">\n"
        "<Float id=\"Flame Speed Decrease\" val=\"0.02\"/>\n"
        "<Float id=\"Flame Speed Increase\" val=\"0.02\"/>\n"
        "<Float id=\"Default Flame Speed\" val=\"0.4\"/>\n"
        "<Float id=\"Minimum Flame Speed\" val=\"0.1\"/>\n"
        "<Float id=\"Maximum Flame Speed\" val=\"0.4\"/>\n"
        "</Section>\n"
        "<Float id=\"Sway Speed factor\" val=\"0.5\"/>\n"
        "<Vector2 id=\"Sway factor\" x=\"0.05\" y=\"0.05\"/>\n"
        "<Float id=\"Candle Lighting Duration\" val=\"1.0\"/>\n";
    const std::string platform = "<Section id=\"Flame Animation Settings\">\n"
                                 "<Float id=\"Max Flame Velocity\" val=\"60\"/>\n"
                                 "</Section>\n";
    return SettingsCastXml("MiniGame/Settings", 1.0f, 2.0f, platform, values);
}

SampleScene CandleScene(const char* name, const char* position, const char* orientation)
{
    SampleScene scene = SampleGlobalScenes()[3];
    scene.name = name;
    scene.position = position;
    scene.orientation = orientation;
    // Both players stand in front of candle 19, the first one lit; the host further back.
    scene.placements[0] = R"(x="-38" y="0" z="0")";
    scene.placements[1] = R"(x="-38" y="0" z="0.5")";
    scene.placements[2] = R"(x="-34" y="0" z="-2")";
    return scene;
}

std::vector<SampleScene> CandleScenes()
{
    std::vector<SampleScene> scenes = {
        CandleScene("SCENE_COUNTDOWN", R"(x="-36" y="1.8" z="-6")", R"(x="-15" y="5" z="0")"),
        CandleScene("SCENE_LIGHTING_CLOSEUP", R"(x="-38" y="1.2" z="-4")", R"(x="0" y="0" z="0")"),
        CandleScene("SCENE_TAMO_LIGHTING", R"(x="-37" y="1.6" z="-4")", R"(x="-10" y="5" z="0")"),
        CandleScene("SCENE_LIGHTING", R"(x="-37" y="1.6" z="-5")", R"(x="-5" y="5" z="0")"),
        CandleScene("SCENE_PLAYER1_MATCH_OUT", R"(x="-38" y="1.7" z="-3")", R"(x="0" y="5" z="0")"),
        CandleScene("SCENE_PLAYER2_MATCH_OUT", R"(x="-38" y="1.7" z="-3")", R"(x="0" y="5" z="0")"),
        CandleScene("SCENE_WIDE_SHOT", R"(x="-19" y="4" z="-14")", R"(x="0" y="10" z="0")"),
    };
    scenes[1].firstPerson = true;
    return scenes;
}

std::string CandleVoiceTable()
{
    std::vector<VoiceTableWriter::Row> rows;
    const std::pair<std::string, std::string> lines[] = {
        {"YOURTURN", "Jetzt bist du dran."},
        {"NEXT", "Und nun der naechste Kandidat."},
        {"GAMETIE", "Gleichstand! Beide noch einmal."},
        {"KERZ_BURN", "Sie brennt!"},
        {"KERZ_ALL", "Alle zwanzig Kerzen brennen!"},
        {"KERZ_WRONG", "Das Streichholz ist aus."},
    };
    for (const auto& [kind, text] : lines)
        rows.push_back({kind, "0", "", "kerzen_" + kind, text, "Orvand", "", ""});
    return VoiceTableWriter::Write(rows);
}

// The candle's material in the player's colour: a definition publishing nothing, its texture a plain
// colour picture.
std::string CandleMaterials(std::int32_t player)
{
    const std::string path = "Props/KerzenAnzuendenMiniGame/MaterialsPlayer" + std::to_string(player);
    const std::string texture = "[PP]/Common/MiniGames/KerzenAnzuendenMiniGame/Textures/candle" + std::to_string(player) + ".tga";
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root><Section id=\"Cast\"><Section id=\"CastManager\">\n"
           "<Section id=\"Cast_0\"><T id=\"Name\" val=\"" + path + "\"/><I id=\"CastType\" val=\"1\"/>\n"
           "<Section id=\"Cast\"><Section id=\"MaterialsPlayer" + std::to_string(player) + "\">\n"
           "<Section id=\"Member_0\"><T id=\"Name\" val=\"candle\"/><T id=\"Type\" val=\"Material\"/>"
           "<I id=\"MemberType\" val=\"1\"/>\n<Section id=\"Object\">\n"
           "<String id=\"Material Definition File\" val=\"[PP]/Common/Materials/Definitions/Texture.material.xml\"/>\n"
           "<Section id=\"Diffuse Map\"><String id=\"User Texture Path\" val=\"" + texture +
           "\"/><I id=\"Texture Mode\" val=\"1\"/></Section>\n</Section></Section>\n"
           "</Section></Section></Section>\n</Section></Section></Root>\n";
}

// A prop of the candle game: a root bone, the flame's bone where the prop has one, a thin quad as mesh.
struct CandleProp
{
    const char* folder;
    const char* file;
    const char* model;
    bool flame;
    float halfWidth;
    float halfLength;
    std::vector<std::pair<const char*, float>> clips;
};

std::vector<CharacterBone> CandlePropBones(bool flame)
{
    std::vector<CharacterBone> bones = {{kCandleRootBone, -1, {0.0f, 0.0f, 0.0f}}};
    if (flame)
        bones.push_back({kCandleFlameBone, 0, {0.0f, kCandleFlameHeight, 0.0f}});
    return bones;
}

std::vector<std::uint8_t> CandlePropClip(const CandleProp& prop, const char* name, float seconds)
{
    CharacterTreeWriter records;
    const anim::curve2* rest = records.Curve(anim::CurveFormatId::D3Constant32f, 0, 3, {0.0f}, {0.0f, 0.0f, 0.0f});
    std::vector<CharacterTrack> tracks = {{kCandleRootBone, rest, nullptr}};
    if (prop.flame)
    {
        const anim::curve2* tip = records.Curve(anim::CurveFormatId::D3Constant32f, 0, 3, {0.0f},
                                                {0.0f, kCandleFlameHeight, 0.0f});
        tracks.push_back({kCandleFlameBone, tip, nullptr});
    }
    unsigned char* clip = records.Clip(name, records.Group(prop.model, tracks), seconds, kCandleFrameStep);
    return WriteContainer(modelfile::FileInfoType, records.FileRoot({}, {}, {clip}), SampleCharacterLayout());
}

// The burning match's material, published under its name: the match's wood and charred wood, the glow
// the game sets.
std::string CandleMatchMaterialDefinition(const std::string& name)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<MaterialDefinition name=\"" + name + "\">\n"
           "  <Shader name=\"BurnedMatchShader\"/>\n"
           "  <ShaderMaterial name=\"" + name + "\" register=\"true\"/>\n"
           "  <Parameters>\n"
           "    <Parameter name=\"woodMap\" displayName=\"Wood\" hintText=\"The unburnt match.\" type=\"Texture2D\" channel=\"MAP_TYPE_DIFFUSE0\"/>\n"
           "    <Parameter name=\"charredMap\" displayName=\"Charred\" hintText=\"The burnt match.\" type=\"Texture2D\" channel=\"MAP_TYPE_DIFFUSE1\"/>\n"
           "    <Parameter name=\"diffMatchToFlame\" displayName=\"Glow\" hintText=\"How close the flame is.\" type=\"Float\">0.0</Parameter>\n"
           "    <Parameter name=\"posMatchRoot\" displayName=\"Match Root\" hintText=\"Where the match starts.\" type=\"Vector3\">0.0, 0.0, 0.0</Parameter>\n"
           "  </Parameters>\n"
           "</MaterialDefinition>\n";
}

// The member the first-person match's mesh (material name meshMaterial) takes: the burning match's
// material "match_ShaderMaterial_<model><variation>".
std::string CandleMatchMaterialMember(const std::string& meshMaterial, const std::string& name)
{
    const std::string textures = "[PP]/Common/MiniGames/KerzenAnzuendenMiniGame/Textures/";
    return "<Section id=\"Member_1\"><T id=\"Name\" val=\"" + meshMaterial +
           "\"/><T id=\"Type\" val=\"Material\"/><I id=\"MemberType\" val=\"1\"/>\n<Section id=\"Object\">\n"
           "<String id=\"Material Definition File\" val=\"[PP]/Common/MiniGames/KerzenAnzuendenMiniGame/" + name +
           ".material.xml\"/>\n<String id=\"ShaderMaterial Name\" val=\"" + name + "\"/>\n"
           "<Section id=\"Wood\"><String id=\"User Texture Path\" val=\"" + textures +
           "match_wood.tga\"/><I id=\"Texture Mode\" val=\"1\"/></Section>\n"
           "<Section id=\"Charred\"><String id=\"User Texture Path\" val=\"" + textures +
           "match_charred.tga\"/><I id=\"Texture Mode\" val=\"1\"/></Section>\n</Section></Section>\n";
}

// The prop's character data for a variation: no shadow of its own, and the members given.
std::string CandlePropData(const std::string& dataName, const std::string& members)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<Root><Section id=\"Cast\"><Section id=\"CastManager\">\n"
           "<Section id=\"Cast_0\"><T id=\"Name\" val=\"Characters/" + dataName +
           "\"/><I id=\"CastType\" val=\"1\"/>\n<Section id=\"Cast\"><Section id=\"" + dataName +
           "\">\n<Section id=\"Member_0\"><T id=\"Name\" val=\"CharacterShadow\"/>"
           "<T id=\"Type\" val=\"BlobShadowData\"/><I id=\"MemberType\" val=\"0\"/>\n"
           "<Section id=\"Object\"><F id=\"Intensity\" val=\"0\"/></Section></Section>\n" + members +
           "</Section></Section></Section>\n</Section></Section></Root>\n";
}

bool WriteCandleProps(const SampleFolder& folder)
{
    const std::vector<std::pair<const char*, float>> matchClips = {
        {"lightCandle", 2.0f}, {"moveToNextCandle", 1.533333f}, {"stand", 2.0f}, {"standToLightCandle", 0.8f}};
    const CandleProp props[] = {
        {"Match", "match", "Match", true, 0.02f, 0.25f, matchClips},
        {"Matchbox", "matchbox", "Matchbox", false, 0.1f, 0.06f, {{"stand", 2.0f}, {"standToLightCandle", 0.8f}}},
        {"Match1stPerson", "match1stPersonFemale", "Match1stPerson", true, 0.02f, 0.25f, {{"burn", 60.0f}}},
        {"Match1stPerson", "match1stPersonMale", "Match1stPerson", true, 0.03f, 0.25f, {{"burn", 60.0f}}},
    };
    const std::string characters = kCandleCharacters;
    for (const CandleProp& prop : props)
    {
        const std::string modelFolder = characters + "Props/" + prop.folder + "/";
        const std::string clipFolder = characters + "Animation/Props/" + prop.folder + "/";
        const bool firstPerson = std::string(prop.folder) == "Match1stPerson";
        for (const char* variation : {"", "Black"})
        {
            const std::string dataName = std::string(prop.file) + variation;
            const std::string material = std::string("match_ShaderMaterial_") + dataName;
            const std::string members = firstPerson ? CandleMatchMaterialMember(prop.file, material) : std::string();
            if (!folder.WriteText(modelFolder + dataName + ".xml", CandlePropData(dataName, members)) ||
                (firstPerson && !folder.WriteText(std::string(kCandleFolder) + material + ".material.xml",
                                                  CandleMatchMaterialDefinition(material))))
                return false;
        }
        if (!folder.WriteBytes(modelFolder + prop.file + ".gr2",
                               WritePropModel({prop.model, CandlePropBones(prop.flame), prop.file, prop.halfWidth, prop.halfLength})) ||
            !folder.WriteBytes(modelFolder + "Skeleton.gr2",
                               WritePropModel({prop.model, CandlePropBones(prop.flame), nullptr, 0.0f, 0.0f})) ||
            !WriteDefaultTextures(folder, modelFolder + "Textures/"))
            return false;
        for (const auto& [name, seconds] : prop.clips)
        {
            if (!folder.WriteBytes(clipFolder + name + ".gr2", CandlePropClip(prop, name, seconds)))
                return false;
        }
    }
    return folder.WriteBytes(std::string(kCandleFolder) + "candle.gr2",
                             WritePropModel({"Candle", CandlePropBones(false), "candle", 0.1f, 0.6f}));
}

// The players' candle clips over the sample character's rig.
bool WriteCandlePlayerClips(const SampleFolder& folder)
{
    const SampleClipLayout clips[] = {
        {"defeat", 1.5f, "bjSpine1", 0.3f, 0.1f},          {"defeatIdle", 2.0f, "bjSpine1", 0.35f, 0.05f},
        {"defeatV2", 1.2f, "bjSpine1", 0.4f, 0.1f},        {"defeatV2Idle", 2.0f, "bjSpine1", 0.45f, 0.05f},
        {"lightCandle", 2.0f, "bjRightUpperArm", 0.5f, 0.03f},
        {"moveToNextCandle", 1.533333f, "bjSpine1", 0.0f, 0.05f},
        {"stand", 2.0f, "bjSpine1", 0.0f, 0.05f},          {"standToLightCandle", 0.8f, "bjRightUpperArm", 0.3f, 0.1f},
    };
    const std::string clipFolder = std::string(kCandleCharacters) + "Animation/Tamo/Candle/";
    for (const SampleClipLayout& clip : clips)
    {
        if (!folder.WriteBytes(clipFolder + clip.name + ".gr2", WriteSampleCharacterClip(clip)))
            return false;
    }
    return true;
}

// A soft flame: bright in the middle, fading to the rim and the tip.
bool WriteCandleTextures(const SampleFolder& folder)
{
    const std::string textures = std::string(kCandleFolder) + "Textures/";
    return WriteTgaPicture(folder, textures + "flame_diff.tga", 32, 64,
                           [](float u, float v) {
                               const float across = 1.0f - std::fabs(u - 0.5f) * 2.0f;
                               const float alpha = std::fmax(0.0f, across) * (0.3f + 0.7f * v);
                               return Color32(0xFF, 0xC0, 0x40, PictureByte(alpha));
                           }) &&
           WriteTgaPicture(folder, textures + "match_wood.tga", 8, 8, [](float, float) { return Color32(0xE0, 0xC0, 0x80, 0xFF); }) &&
           WriteTgaPicture(folder, textures + "match_charred.tga", 8, 8, [](float, float) { return Color32(0x20, 0x18, 0x10, 0xFF); }) &&
           WriteTgaPicture(folder, textures + "candle1.tga", 8, 8, [](float, float) { return Color32(0xD0, 0x30, 0x30, 0xFF); }) &&
           WriteTgaPicture(folder, textures + "candle2.tga", 8, 8, [](float, float) { return Color32(0x30, 0x50, 0xD0, 0xFF); });
}

bool WriteKerzenAnzuendenData(const SampleFolder& folder)
{
    const std::string data = kCandleFolder;
    bool written =
        folder.WriteText(data + "Info.xml", MiniGameInfoXml(kCandleGame, SampleMiniGameId(kCandleGame), true, "MainStage",
                                                           "StageMinigame")) &&
        folder.WriteText(data + kCandleGame + ".xml", CandleSettings()) &&
        folder.WriteText(data + "Scenes.xml", SceneCastXml("MiniGame/Scenes", CandleScenes())) &&
        folder.WriteText(data + "Materials1.xml", CandleMaterials(1)) &&
        folder.WriteText(data + "Materials2.xml", CandleMaterials(2)) &&
        folder.WriteText(data + "VoiceOvers/KerzenAnzuenden.csv", CandleVoiceTable()) && WriteCandleTextures(folder) &&
        WriteCandleProps(folder) && WriteCandlePlayerClips(folder) && folder.WriteText(data + "GameObjects.xml", "") &&
        WriteDefaultTextures(folder, data + "Textures/");
    for (const char* sound : {"candle_lit", "light_match_01", "light_match_02", "light_match_03", "match_out", "match_button",
                              "match_button_miss", "match_button_success"})
        written = written && folder.WriteText(std::string(kCandleSoundFolder) + sound + ".wav", WavWriter::Silence(kCandleSoundFormat, 200));
    for (const char* line : {"YOURTURN", "NEXT", "GAMETIE", "KERZ_BURN", "KERZ_ALL", "KERZ_WRONG"})
        written = written && folder.WriteText(data + "VoiceOvers/kerzen_" + line + ".wav", WavWriter::Silence(kCandleSoundFormat, 600));
    return written;
}

// The hint while a human holds the match to the wick (the game's tutorial text 1: Id 21 x 100 + 100 + 1).
const SampleGameRegistration kerzenAnzuendenData{
    kCandleGame, &WriteKerzenAnzuendenData, {},
    {{"2201", "pc", "3", "Streichholz mit der Maus an den Docht halten", "5", "Oben und unten im Takt druecken"}}};
} // namespace
