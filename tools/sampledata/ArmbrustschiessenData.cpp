/*
 * Generates the crossbow game's text files, silent voice recordings and small textures and writes
 * them through the given SampleFolder. The first half builds content in memory: settings, camera
 * scenes and voice rows. The writer at the end then stores it piece by piece and gives up at the
 * first failure. The voice rows are used twice, for the table and for the names of the recordings,
 * so the two can't drift apart. The aim geometry is spread over settings and scenes and has to be
 * changed together.
 */
#include "tools/sampledata/ArmbrustschiessenData.h"

#include "tools/sampledata/MiniGameData.h"
#include "tools/sampledata/MiniGameIds.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleImages.h"
#include "tools/voicetable/VoiceTableWriter.h"
#include "tools/wavwriter/WavWriter.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Names the settings file and is also the key for the game's id; the folder path below repeats it
// and must be changed with it.
constexpr const char* kCrossbowName = "ArmbrustschiessenMiniGame";
constexpr const char* kCrossbowFolder = "DvdPc/Common/MiniGames/ArmbrustschiessenMiniGame/";
constexpr WavWriter::Format kCrossbowVoiceFormat{22050, 1};
// One length for all lines, whatever their subtitle.
constexpr std::uint32_t kCrossbowLineMilliseconds = 600;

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
    // The disc section is appended after the plain values. The adjacent literals are joined by the
    // compiler first, so a single + is enough. As for the disc, its two points lie at (0, 0, 1)
    // and (0, 1, 0) from the centre; the cross product in that order is (-1, 0, 0), and swapping
    // them would turn it to +x.
    const std::string values = "<Float id=\"Accuracy Medium\" val=\"0.4\"/>\n"
                               "<Float id=\"Accuracy Hard\" val=\"0.25\"/>\n"
                               "<Float id=\"Fastest AI Shot\" val=\"0.5\"/>\n"
                               "<Float id=\"Slowest AI Shot\" val=\"1.5\"/>\n" +
                               disc;
    // Kept apart from the other values because it is passed on as the platform's own part of the
    // settings.
    const std::string platform = "<Float id=\"First Person Field Of View\" val=\"45\"/>\n"
                                 "<Float id=\"Sensitivity\" val=\"2\"/>\n";
    return SettingsCastXml("MiniGame/Settings", 1.0f, 2.0f, platform, values);
}

SampleScene CrossbowScene(const char* name, const char* position, const char* orientation, float fieldOfView)
{
    // Place, direction and field of view differ from shot to shot; the placements, yaws and
    // lighting below are the same for all of them, so the figures don't jump when the camera cuts.
    SampleScene scene;
    scene.name = name;
    scene.position = position;
    scene.orientation = orientation;
    scene.fieldOfView = fieldOfView;
    // The shooter stands left, the other player right, the host behind them.
    scene.placements[0] = R"(x="-1.5" y="0" z="0")";
    // The placements are ready-made XML attributes, hence the raw strings with their quotes.
    scene.placements[1] = R"(x="1.5" y="0" z="0")";
    scene.placements[2] = R"(x="0" y="0" z="1.5")";
    // Both players get the same yaw, the host another; the indices match those of the placements.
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
    // The first-person camera stands at x = -1.5, the shooter's own placement, and at the disc
    // centre's height of 2.5. Moving the shooter or the disc means adjusting this shot and the
    // close-up as well.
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
    // The fourth column is the recording's name without ending. A new row gets its silent file
    // without further changes, but two rows with the same name would share one file.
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
    // In fractions of the picture: 0.35, 0.40 and 0.45 for the numbers 1 to 3. The largest hole
    // still fits, while its rim, reaching to 0.55, is cut at the middle of each edge.
    const float radius = 0.3f + 0.05f * static_cast<float>(number);
    return WriteTgaPicture(folder, std::string(kCrossbowFolder) + "Textures/BulletHole" + std::to_string(number) + ".tga",
                           32, 32, [radius](float u, float v) {
                               const float distance = std::hypot(u - 0.5f, v - 0.5f);
                               // For number 1, a distance of 0.30 is opaque, 0.40 falls in the rim
                               // with alpha 0.4, and 0.50 is clear, as the rim ends at 0.45.
                               const float alpha = distance < radius ? 1.0f : distance < radius + 0.1f ? 0.4f : 0.0f;
                               return Color32(0x20, 0x18, 0x10, PictureByte(alpha));
                           });
}

// A white border around a see-through middle.
bool WriteViewportFrame(const SampleFolder& folder)
{
    // The path lies outside the game's own folder, so it is spelled out. A border of 0.05 on 64
    // pixels is about three pixels wide. The clear middle stays white, so that filtered sampling
    // at the border's inner edge doesn't darken it.
    return WriteTgaPicture(folder, "DvdPc/Common/Gui/Viewport/frame_diffa.tga", 64, 64, [](float u, float v) {
        const bool border = u < 0.05f || u > 0.95f || v < 0.05f || v > 0.95f;
        return Color32(0xFF, 0xFF, 0xFF, border ? 0xFF : 0x00);
    });
}
} // namespace

bool WriteArmbrustschiessenData(const SampleFolder& folder)
{
    const std::string folderPath = kCrossbowFolder;
    const std::vector<VoiceTableWriter::Row> rows = CrossbowVoiceRows();
    // The && chain stops at the first write that fails, and what was written before stays in
    // place.
    bool written =
        folder.WriteText(folderPath + "Info.xml", MiniGameInfoXml(kCrossbowName, SampleMiniGameId(kCrossbowName), true,
                                                                 "MainStage", "StageMinigame")) &&
        folder.WriteText(folderPath + kCrossbowName + ".xml", CrossbowSettings()) &&
        folder.WriteText(folderPath + "Scenes.xml", SceneCastXml("MiniGame/Scenes", CrossbowScenes())) &&
        folder.WriteText(folderPath + "Materials.xml", SceneCastXml("Props/ArmbrustschiessenMiniGame/Materials", {})) &&
        folder.WriteText(folderPath + "VoiceOvers/ArmbrustSchiessen.csv", VoiceTableWriter::Write(rows)) &&
        WriteViewportFrame(folder);
    // The loop runs on after a failure, but the test of written comes first, so no more files are
    // made.
    for (const VoiceTableWriter::Row& row : rows)
        written = written && folder.WriteText(folderPath + "VoiceOvers/" + row.file + ".wav",
                                              WavWriter::Silence(kCrossbowVoiceFormat, kCrossbowLineMilliseconds));
    // Numbers start at 1 because they end up in the file names, BulletHole1.tga to
    // BulletHole3.tga.
    for (int number = 1; number <= 3 && written; ++number)
        written = WriteBulletHole(folder, number);
    return written;
}
