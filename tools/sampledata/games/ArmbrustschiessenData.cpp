// The crossbow game's folder "[PP]/Common/MiniGames/ArmbrustschiessenMiniGame": its description, its
// settings (a disc at (30, 2.5, 0) facing the shooter along -x), its five scenes, its voice-over table
// "VoiceOvers/ArmbrustSchiessen.csv" with short silent recordings, an empty materials cast, the three
// bullet-hole textures, the close-up frame "[PP]/Common/Gui/Viewport/frame_diffa.tga", the bolt model
// "arrow.gr2", both crossbow props ("[CHARP]/Props/Crossbow1stPerson/crossbow1stPerson.gr2" and the
// third-person one) with the bolt's bone 1 and their clips, the players' crossbow clips in
// "[CHARP]/Animation/Tamo/Crossbow/" and the game's three sound effects (silent); its tutorial page 200.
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

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
constexpr const char* kCrossbowName = "ArmbrustschiessenMiniGame";
constexpr const char* kCrossbowFolder = "DvdPc/Common/MiniGames/ArmbrustschiessenMiniGame/";
constexpr WavWriter::Format kCrossbowVoiceFormat{22050, 1};
constexpr std::uint32_t kCrossbowLineMilliseconds = 600;
constexpr std::uint32_t kCrossbowSoundMilliseconds = 300;

std::string CrossbowSettings()
{
    // The disc's centre and two points on its face, ordered so that its normal points along -x.
    const std::string disc = "<Section id=\"Programmer Settings\">\n"
                             "<Vector3 id=\"Target Center\" x=\"30\" y=\"2.5\" z=\"0\"/>\n"
                             "<Vector3 id=\"Point 1 On Disc\" x=\"30\" y=\"2.5\" z=\"1\"/>\n"
                             "<Vector3 id=\"Point 2 On Disc\" x=\"30\" y=\"3.5\" z=\"0\"/>\n"
                             "<Float id=\"Radius of Target\" val=\"2\"/>\n"
                             "<Float id=\"Inner Bull's Eye Radius\" val=\"0.1\"/>\n"
                             "<Float id=\"Bullet Hole Radius\" val=\"0.15\"/>\n"
                             "</Section>\n";
    const std::string values = "<Float id=\"Accuracy Medium\" val=\"0.4\"/>\n"
                               "<Float id=\"Accuracy Hard\" val=\"0.25\"/>\n"
                               "<Float id=\"Fastest AI Shot\" val=\"0.5\"/>\n"
                               "<Float id=\"Slowest AI Shot\" val=\"1.5\"/>\n" +
                               disc;
    const std::string platform = "<Float id=\"First Person Field Of View\" val=\"45\"/>\n"
                                 "<Float id=\"Sensitivity\" val=\"2\"/>\n";
    return SettingsCastXml("MiniGame/Settings", 1.0f, 2.0f, platform, values);
}

SampleScene CrossbowScene(const char* name, const char* position, const char* orientation, float fieldOfView)
{
    SampleScene scene;
    scene.name = name;
    scene.position = position;
    scene.orientation = orientation;
    scene.fieldOfView = fieldOfView;
    // The shooter stands left, the other player right, the host behind them.
    scene.placements[0] = R"(x="-1.5" y="0" z="0")";
    scene.placements[1] = R"(x="1.5" y="0" z="0")";
    scene.placements[2] = R"(x="0" y="0" z="1.5")";
    scene.yaws[0] = 90.0f;
    scene.yaws[1] = 90.0f;
    scene.yaws[2] = 180.0f;
    scene.lightingSetup = "Show";
    return scene;
}

// The shots the game reads: the first-person camera's place (the eye turns about it towards the aim
// point), the third-person view of the computer's shots, the close-up of the disc 8 units in front of
// it, and the turn and reaction shots.
std::vector<SampleScene> CrossbowScenes()
{
    return {
        CrossbowScene("SCENE_FIRST_PERSON_SHOOTING", R"(x="-1.5" y="2.5" z="0")", R"(x="90" y="0" z="0")", 45.0f),
        CrossbowScene("SCENE_THIRD_PERSON_SHOOTING", R"(x="-6" y="3" z="-4")", R"(x="60" y="5" z="0")", 50.0f),
        CrossbowScene("SCENE_TARGET", R"(x="22" y="2.5" z="0")", R"(x="90" y="0" z="0")", 45.0f),
        CrossbowScene("SCENE_PLAYER_TURN", R"(x="0" y="1.6" z="-4")", R"(x="0" y="0" z="0")", 45.0f),
        CrossbowScene("SCENE_PLAYER_REACTION", R"(x="-0.5" y="1.7" z="-3")", R"(x="10" y="0" z="0")", 40.0f),
    };
}

// Every line the game speaks, with our own subtitles.
std::vector<VoiceTableWriter::Row> CrossbowVoiceRows()
{
    return {
        {"FIRST", "0", "", "arm_first_01", "Die erste Runde beginnt.", "Orvand", "", ""},
        {"NEXT", "0", "", "arm_next_01", "Weiter zur naechsten Runde.", "Orvand", "", ""},
        {"1TURN", "0", "", "arm_1turn_01", "Du faengst an!", "Orvand", "", ""},
        {"YOURTURN", "0", "", "arm_yourturn_01", "Jetzt bist du dran.", "Orvand", "", ""},
        {"10POINTS", "0", "", "arm_10points_01", "Mitten ins Schwarze!", "Orvand", "", ""},
        {"0POINTS", "0", "", "arm_0points_01", "Daneben!", "Orvand", "", ""},
        {"RESULT_BAD", "0", "", "arm_result_bad_01", "Da geht noch mehr.", "Orvand", "", ""},
        {"RESULT_MEDIOCRE", "0", "", "arm_result_mediocre_01", "Ganz ordentlich.", "Orvand", "", ""},
        {"RESULT_GOOD", "0", "", "arm_result_good_01", "Hervorragend geschossen!", "Orvand", "", ""},
        {"PCANTWINGAME", "0", "", "arm_pcantwingame_01", "Das ist nicht mehr aufzuholen.", "Orvand", "", ""},
        {"GAMETIE", "0", "", "arm_gametie_01", "Gleichstand! Es gibt ein Stechen.", "Orvand", "", ""},
    };
}

// A dark hole with a soft rim, one of three sizes.
bool WriteBulletHole(const SampleFolder& folder, int number)
{
    const float radius = 0.3f + 0.05f * static_cast<float>(number);
    return WriteTgaPicture(folder, std::string(kCrossbowFolder) + "Textures/BulletHole" + std::to_string(number) + ".tga",
                           32, 32, [radius](float u, float v) {
                               const float distance = std::hypot(u - 0.5f, v - 0.5f);
                               const float alpha = distance < radius ? 1.0f : distance < radius + 0.1f ? 0.4f : 0.0f;
                               return Color32(0x20, 0x18, 0x10, PictureByte(alpha));
                           });
}

// A white border around a see-through middle.
bool WriteViewportFrame(const SampleFolder& folder)
{
    return WriteTgaPicture(folder, "DvdPc/Common/Gui/Viewport/frame_diffa.tga", 64, 64, [](float u, float v) {
        const bool border = u < 0.05f || u > 0.95f || v < 0.05f || v > 0.95f;
        return Color32(0xFF, 0xFF, 0xFF, border ? 0xFF : 0x00);
    });
}
// The crossbows' and the bolt's models: a root bone and the bone the loaded bolt lies on (bone 1), and
// a flat quad as the mesh.
constexpr const char* kCrossbowCharacters = "DvdPc/Common/Characters/";
constexpr const char* kCrossbowRootBone = "Root";
constexpr const char* kCrossbowBoltBone = "bjBolt";
constexpr float kCrossbowFrameStep = 1.0f / 30.0f;

struct CrossbowProp
{
    const char* folder;
    const char* file;
    // The crossbow's model name, which its clips' track groups carry.
    const char* model;
    // Where bone 1 lies on the crossbow.
    std::array<float, 3> boltPlace;
};
const CrossbowProp kCrossbowProps[] = {
    {"Crossbow1stPerson", "crossbow1stPerson", "Crossbow1stPerson", {0.0f, 0.1f, -0.5f}},
    {"Crossbow3rdPerson", "crossbow3rdPerson", "Crossbow3rdPerson", {0.3f, 1.3f, 0.4f}},
};

// The model file: the skeleton (with the bolt bone when given), the model and, when a material is
// given, the quad mesh on the root bone.
std::vector<std::uint8_t> CrossbowModel(const char* model, const std::array<float, 3>* boltPlace, const char* material,
                                        float halfWidth, float halfLength)
{
    std::vector<CharacterBone> bones = {{kCrossbowRootBone, -1, {0.0f, 0.0f, 0.0f}}};
    if (boltPlace != nullptr)
        bones.push_back({kCrossbowBoltBone, 0, *boltPlace});
    return WritePropModel({model, bones, material, halfWidth, halfLength});
}

// One clip of a crossbow: both bones at rest for the clip's length.
std::vector<std::uint8_t> CrossbowClip(const char* model, const char* name, float seconds)
{
    CharacterTreeWriter records;
    const anim::curve2* rest = records.Curve(anim::CurveFormatId::D3Constant32f, 0, 3, {0.0f}, {0.0f, 0.0f, 0.0f});
    unsigned char* clip = records.Clip(
        name, records.Group(model, {{kCrossbowRootBone, rest, nullptr}, {kCrossbowBoltBone, rest, nullptr}}), seconds,
        kCrossbowFrameStep);
    return WriteContainer(modelfile::FileInfoType, records.FileRoot({}, {}, {clip}), SampleCharacterLayout());
}

struct CrossbowClipLength
{
    const char* name;
    float seconds;
};
const CrossbowClipLength kCrossbowPropClips[] = {
    {"aim", 2.0f},     {"aimToStand", 0.6f}, {"fire", 0.4f},    {"stand", 2.0f},       {"standToAim", 0.6f},
    {"defeat", 1.5f},  {"defeatIdle", 2.0f}, {"success", 1.5f}, {"successIdle", 2.0f},
};

bool WriteCrossbowProps(const SampleFolder& folder)
{
    const std::string characters = kCrossbowCharacters;
    for (const CrossbowProp& prop : kCrossbowProps)
    {
        const std::string modelFolder = characters + "Props/" + prop.folder + "/";
        const std::string clipFolder = characters + "Animation/Props/" + prop.folder + "/";
        const std::string dataName = std::string(prop.file) + "Default";
        if (!folder.WriteText(modelFolder + dataName + ".xml", PropCharacterDataXml(dataName)))
            return false;
        if (!folder.WriteBytes(modelFolder + prop.file + ".gr2",
                               CrossbowModel(prop.model, &prop.boltPlace, "crossbow", 0.15f, 0.6f)) ||
            !folder.WriteBytes(modelFolder + "Skeleton.gr2",
                               CrossbowModel(prop.model, &prop.boltPlace, nullptr, 0.0f, 0.0f)) ||
            !WriteDefaultTextures(folder, modelFolder + "Textures/"))
            return false;
        for (const CrossbowClipLength& clip : kCrossbowPropClips)
        {
            if (!folder.WriteBytes(clipFolder + clip.name + ".gr2", CrossbowClip(prop.model, clip.name, clip.seconds)))
                return false;
        }
    }
    // The bolt: a thin quad one bolt long along z.
    return folder.WriteBytes(std::string(kCrossbowFolder) + "arrow.gr2",
                             CrossbowModel("arrow", nullptr, "arrow", 0.03f, 1.0f));
}

// The players' crossbow clips over the sample character's rig; the first-person ones for the arms.
bool WriteCrossbowPlayerClips(const SampleFolder& folder)
{
    const SampleClipLayout clips[] = {
        {"aimToStand", 0.6f, "bjRightUpperArm", 0.3f, 0.1f},   {"aim", 2.0f, "bjRightUpperArm", 0.6f, 0.02f},
        {"fire", 0.4f, "bjRightUpperArm", 0.7f, 0.1f},         {"stand", 2.0f, "bjSpine1", 0.0f, 0.05f},
        {"standToAim", 0.6f, "bjRightUpperArm", 0.3f, 0.1f},   {"defeat", 1.5f, "bjSpine1", 0.3f, 0.1f},
        {"defeatIdle", 2.0f, "bjSpine1", 0.35f, 0.05f},        {"success", 1.5f, "bjSpine1", -0.2f, 0.1f},
        {"successIdle", 2.0f, "bjSpine1", -0.15f, 0.05f},      {"aimFP", 2.0f, "bjRightUpperArm", 0.6f, 0.02f},
        {"aimToStandFP", 0.6f, "bjRightUpperArm", 0.3f, 0.1f}, {"fireFP", 0.4f, "bjRightUpperArm", 0.7f, 0.1f},
        {"standFP", 2.0f, "bjRightUpperArm", 0.0f, 0.05f},     {"standToAimFP", 0.6f, "bjRightUpperArm", 0.3f, 0.1f},
    };
    const std::string clipFolder = std::string(kCrossbowCharacters) + "Animation/Tamo/Crossbow/";
    for (const SampleClipLayout& clip : clips)
    {
        if (!folder.WriteBytes(clipFolder + clip.name + ".gr2", WriteSampleCharacterClip(clip)))
            return false;
    }
    return true;
}
bool WriteArmbrustschiessenData(const SampleFolder& folder)
{
    const std::string folderPath = kCrossbowFolder;
    const std::vector<VoiceTableWriter::Row> rows = CrossbowVoiceRows();
    bool written =
        folder.WriteText(folderPath + "Info.xml", MiniGameInfoXml(kCrossbowName, SampleMiniGameId(kCrossbowName), true,
                                                                 "MainStage", "StageMinigame")) &&
        folder.WriteText(folderPath + kCrossbowName + ".xml", CrossbowSettings()) &&
        folder.WriteText(folderPath + "Scenes.xml", SceneCastXml("MiniGame/Scenes", CrossbowScenes())) &&
        folder.WriteText(folderPath + "Materials.xml", SceneCastXml("Props/ArmbrustschiessenMiniGame/Materials", {})) &&
        folder.WriteText(folderPath + "VoiceOvers/ArmbrustSchiessen.csv", VoiceTableWriter::Write(rows)) &&
        WriteViewportFrame(folder) && folder.WriteText(folderPath + "GameObjects.xml", "") &&
        WriteDefaultTextures(folder, folderPath + "Textures/");
    // The game's sound effects, short and silent.
    for (const char* sound : {"shoot_crossbow", "hit_target", "bullseye"})
        written = written && folder.WriteText(std::string("DvdPc/Common/Audio/Sfx/Minigames/") + kCrossbowName + "/" + sound + ".wav",
                                              WavWriter::Silence(kCrossbowVoiceFormat, kCrossbowSoundMilliseconds));
    for (const VoiceTableWriter::Row& row : rows)
        written = written && folder.WriteText(folderPath + "VoiceOvers/" + row.file + ".wav",
                                              WavWriter::Silence(kCrossbowVoiceFormat, kCrossbowLineMilliseconds));
    for (int number = 1; number <= 3 && written; ++number)
        written = WriteBulletHole(folder, number);
    return written && WriteCrossbowProps(folder) && WriteCrossbowPlayerClips(folder);
}

// The hint shown while a human waits to shoot (the game's tutorial text 0: Id 1 x 100 + 100).
const SampleGameRegistration armbrustschiessenData{
    kCrossbowName, &WriteArmbrustschiessenData, {},
    {{"200", "pc", "3", "Zielen mit der Maus", "5", "Schiessen mit der linken Maustaste"}}};
} // namespace
