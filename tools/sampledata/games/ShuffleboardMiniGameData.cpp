// The shuffleboard game's sample data: its folder "[PP]/Common/MiniGames/ShuffleboardMiniGame" (the
// description with Id 14, settings whose push speeds lie apart, the scenes along the board, the three
// material casts, the disc model "shuffleboard_discus.gr2" with its bounding box (radius 0.762, height
// 0.3), the aiming arrow's texture, the voice-over table "VoiceOvers/Shuffleboard.csv" and the slide,
// impact and push sounds, all silent), the paddle "[CHARP]/Props/Paddle/paddle.gr2" with its bone
// "bjPaddle" and its clips, the players' shuffleboard clips in "[CHARP]/Animation/Tamo/Shuffle/", the
// side-change text 26453 and the tutorial pages of Id 14.
#include "tools/samplecharacter/SampleCharacter.h"
#include "tools/sampledata/MiniGameData.h"
#include "tools/sampledata/MiniGameIds.h"
#include "tools/sampledata/MiniGameVoiceData.h"
#include "tools/sampledata/PropModelData.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleGames.h"
#include "tools/sampledata/SampleImages.h"

#include <string>
#include <vector>

namespace
{
constexpr const char* kShuffleDataName = "ShuffleboardMiniGame";
constexpr const char* kShuffleDataFolder = "DvdPc/Common/MiniGames/ShuffleboardMiniGame/";
constexpr const char* kShufflePaddleFolder = "DvdPc/Common/Characters/Props/Paddle/";
constexpr const char* kShufflePaddleClipFolder = "DvdPc/Common/Characters/Animation/Props/Paddle/";
constexpr const char* kShufflePlayerClipFolder = "DvdPc/Common/Characters/Animation/Tamo/Shuffle/";
constexpr const char* kShufflePaddleRoot = "Root";
constexpr const char* kShufflePaddleBone = "bjPaddle";

struct ShuffleClipLength
{
    const char* name;
    float seconds;
};
const ShuffleClipLength kShuffleClipLengths[] = {
    {"pushStrong_1", 0.25f}, {"pushStrong_2", 0.25f}, {"pushStrongHold", 1.0f}, {"pushWeak_1", 0.25f},
    {"pushWeak_2", 0.25f},   {"pushWeakHold", 1.0f},  {"stand", 2.0f},          {"standToReady", 0.5f},
    {"ready", 2.0f},
};

// The defaults, with the push speeds apart so that the power bar matters.
std::string ShuffleSettings()
{
    return SettingsCastXml("MiniGame/Settings", 2.0f, 2.0f, "",
                           "<Float id=\"Max Velocity\" val=\"50\"/>\n<Float id=\"Min Velocity\" val=\"20\"/>\n");
}

// The board runs along x from -79 to +79 at z = 75; the players stand at its near end on the shooting
// zone's two start positions (x0, 75 -/+ W/4) with x0 = -79.248 + 19.812 + 4.572 - 1.25 x 0.762, where
// their paddles hold the disc; the host stands further back.
SampleScene ShuffleScene(const char* name, const char* position, const char* orientation)
{
    SampleScene scene;
    scene.name = name;
    scene.position = position;
    scene.orientation = orientation;
    scene.fieldOfView = 50.0f;
    scene.placements[0] = R"(x="-55.8165" y="0" z="70.428")";
    scene.placements[1] = R"(x="-55.8165" y="0" z="79.572")";
    scene.placements[2] = R"(x="-64" y="0" z="75")";
    scene.yaws[0] = 90.0f;
    scene.yaws[1] = 90.0f;
    scene.yaws[2] = 90.0f;
    scene.lightingSetup = "Show";
    return scene;
}

std::vector<SampleScene> ShuffleScenes()
{
    return {
        ShuffleScene("SCENE_THIRD_PERSON_LEFT", R"(x="-66" y="4" z="66")", R"(x="70" y="10" z="0")"),
        ShuffleScene("SCENE_THIRD_PERSON_RIGHT", R"(x="-66" y="4" z="84")", R"(x="110" y="10" z="0")"),
        ShuffleScene("SCENE_TAMO_LEFT", R"(x="-62" y="3" z="64")", R"(x="60" y="8" z="0")"),
        ShuffleScene("SCENE_TAMO_RIGHT", R"(x="-62" y="3" z="86")", R"(x="120" y="8" z="0")"),
        ShuffleScene("SCENE_FOLLOWING_PUCK_LEFT", R"(x="-70" y="8" z="70")", R"(x="85" y="12" z="0")"),
        ShuffleScene("SCENE_FOLLOWING_PUCK_RIGHT", R"(x="-70" y="8" z="80")", R"(x="95" y="12" z="0")"),
        ShuffleScene("SCENE_PLAYER_REACTION_LEFT", R"(x="-52" y="2" z="69")", R"(x="-90" y="5" z="0")"),
        ShuffleScene("SCENE_PLAYER_REACTION_RIGHT", R"(x="-52" y="2" z="81")", R"(x="-90" y="5" z="0")"),
        ShuffleScene("SCENE_AIMING_ZOOM", R"(x="10" y="12" z="75")", R"(x="90" y="30" z="0")"),
        ShuffleScene("SCENE_PUCK_CLOSEUP", R"(x="30" y="14" z="75")", R"(x="90" y="50" z="0")"),
        ShuffleScene("SCENE_READY_UP", R"(x="-50" y="2" z="75")", R"(x="-90" y="5" z="0")"),
    };
}

// The paddle: its blade ("bjPaddle") one disc radius along the model's z, so that the disc it holds lies
// at the paddle's origin, under the player, whichever way the paddle turns.
bool WriteShufflePaddle(const SampleFolder& folder)
{
    const std::vector<CharacterBone> bones = {{kShufflePaddleRoot, -1, {0.0f, 0.0f, 0.0f}},
                                              {kShufflePaddleBone, 0, {0.0f, 0.1f, 0.762f}}};
    const std::string models = kShufflePaddleFolder;
    bool written = folder.WriteText(models + "paddleDefault.xml", PropCharacterDataXml("paddleDefault")) &&
                   folder.WriteBytes(models + "paddle.gr2", WritePropModel({"Paddle", bones, "paddle", 0.1f, 1.5f})) &&
                   folder.WriteBytes(models + "Skeleton.gr2", WritePropModel({"Paddle", bones, nullptr})) &&
                   WriteDefaultTextures(folder, models + "Textures/");
    for (const ShuffleClipLength& clip : kShuffleClipLengths)
        written = written && folder.WriteBytes(std::string(kShufflePaddleClipFolder) + clip.name + ".gr2",
                                               WritePropPoseClip("Paddle", clip.name, clip.seconds, bones));
    return written;
}

// The players' clips over the sample character's rig.
bool WriteShufflePlayerClips(const SampleFolder& folder)
{
    bool written = true;
    for (const ShuffleClipLength& clip : kShuffleClipLengths)
    {
        const SampleClipLayout layout{clip.name, clip.seconds, "bjRightUpperArm", 0.2f, 0.05f};
        written = written && folder.WriteBytes(std::string(kShufflePlayerClipFolder) + clip.name + ".gr2",
                                               WriteSampleCharacterClip(layout));
    }
    return written;
}

// A white arrow pointing along +u on a clear ground.
bool WriteShuffleArrow(const SampleFolder& folder)
{
    return WriteTgaPicture(folder, std::string(kShuffleDataFolder) + "Textures/shuffleboard_arrow_marker_diffa.tga", 32, 16,
                           [](float u, float v) {
                               const float half = u > 0.7f ? (1.0f - u) / 0.6f : 0.2f;
                               const bool inside = v > 0.5f - half && v < 0.5f + half;
                               return Color32(0xFF, 0xFF, 0xFF, inside ? 0xFF : 0x00);
                           });
}

bool WriteShuffleboardData(const SampleFolder& folder)
{
    const std::string path = kShuffleDataFolder;
    const std::vector<VoiceTableWriter::Row> rows = MiniGameVoiceRows(
        {{"NOPOINTS", "Keine Punkte."},
         {"NOPOINTST", "Das gibt leider nichts."},
         {"7POINTS", "Sieben Punkte!"},
         {"8POINTS", "Acht Punkte!"},
         {"10POINTS", "Zehn Punkte!"},
         {"10NEG", "Autsch, minus zehn."},
         {"10NEGT", "Minus zehn f\xC3\xBCr mich."},
         {"TACTIC", "Taktisch klug gespielt!"},
         {"WONEASILY", "Diese Runde ging klar an dich."},
         {"WONEASILYT", "Diese Runde habe ich klar gewonnen."},
         {"WONBARELY", "Knapp gewonnen!"},
         {"WONBARELYT", "Knapp, aber meine Runde."}},
        "shuffleboard_");
    return folder.WriteText(path + "Info.xml", MiniGameInfoXml(kShuffleDataName, SampleMiniGameId(kShuffleDataName), true,
                                                               "MainStage", "StageMinigame")) &&
           folder.WriteText(path + kShuffleDataName + ".xml", ShuffleSettings()) &&
           folder.WriteText(path + "Scenes.xml", SceneCastXml("MiniGame/Scenes", ShuffleScenes())) &&
           folder.WriteText(path + "GameObjects.xml", "") && WriteDefaultTextures(folder, path + "Textures/") &&
           folder.WriteText(path + "Materials.xml", SceneCastXml("Props/ShuffleboardMiniGame/Materials", {})) &&
           folder.WriteText(path + "MaterialsYellow.xml", SceneCastXml("Props/ShuffleboardMiniGame/MaterialsYellow", {})) &&
           folder.WriteText(path + "MaterialBlack.xml", SceneCastXml("Props/ShuffleboardMiniGame/MaterialBlack", {})) &&
           folder.WriteBytes(path + "shuffleboard_discus.gr2",
                             WritePropModel({"shuffleboard_discus", {{"Root", -1, {0.0f, 0.0f, 0.0f}}}, "discus", 0.762f,
                                             0.762f, 0.3f})) &&
           WriteShuffleArrow(folder) && WriteMiniGameVoiceOvers(folder, path + "VoiceOvers/", "Shuffleboard.csv", rows) &&
           WriteSilentSounds(folder, path + "AudioSamples/",
                             {"sfx_puck_slide_loop", "sfx_puck_hit_01", "sfx_puck_hit_02", "sfx_puck_hit_03", "sfx_puck_hit_04",
                              "sfx_push_puck_01", "sfx_push_puck_02"}) &&
           WriteShufflePaddle(folder) && WriteShufflePlayerClips(folder);
}

// The side-change message and the tutorial pages (Id 14: texts 1500 to 1502).
const SampleGameRegistration shuffleboardData{
    kShuffleDataName, &WriteShuffleboardData,
    {{26453, "Seitenwechsel!"}},
    {{"1500", "pc", "5", "Zielen mit der Maus", "0", ""},
     {"1501", "pc", "3", "Kraft mit der linken Maustaste stoppen", "0", ""},
     {"1502", "pc", "3", "Zoom mit der rechten Maustaste", "0", ""}}};
} // namespace
