// The spaghetti duel's folder "[PP]/Common/MiniGames/SpaghettiMiniGame": its description, settings (the
// strand between the two players), camera shots, the empty materials cast, the strand's model (one unit
// long along x), the voice-over table "Spaghetti.csv" with its recordings; the players' spaghetti clips
// in "[CHARP]/Animation/Tamo/Spaghetti/" over the sample character's rig, whose hands are "bjRightHand"
// and "bjLeftHand"; the game's sounds; the hint shown while waiting for the signal.
#include "tools/samplecharacter/SampleCharacter.h"
#include "tools/sampledata/MiniGameData.h"
#include "tools/sampledata/MiniGameIds.h"
#include "tools/sampledata/PropModelData.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleGames.h"
#include "tools/sampledata/SampleImages.h"
#include "tools/voicetable/VoiceTableWriter.h"
#include "tools/wavwriter/WavWriter.h"

#include <string>
#include <vector>

namespace
{
constexpr const char* kSpaghettiGame = "SpaghettiMiniGame";
constexpr const char* kSpaghettiDataFolder = "DvdPc/Common/MiniGames/SpaghettiMiniGame/";
constexpr const char* kSpaghettiSounds = "DvdPc/Common/Audio/Sfx/Minigames/SpaghettiMiniGame/";
constexpr const char* kSpaghettiClipFolder = "DvdPc/Common/Characters/Animation/Tamo/Spaghetti/";
constexpr WavWriter::Format kSpaghettiWavFormat{22050, 1};

// The defaults, the strand at table height between the players.
std::string SpaghettiSettings()
{
    const std::string values = "<Float id=\"Min. Signal Time\" val=\"0.5\"/>\n"
                               "<Float id=\"Max. Signal Time\" val=\"10\"/>\n"
                               "<Float id=\"Tie Time\" val=\"0.05\"/>\n"
                               "<Section id=\"Programmer Settings\">\n"
                               "<Vector3 id=\"Spaghetti Center\" x=\"0\" y=\"1.1\" z=\"0\"/>\n"
                               "<Float id=\"Desired Grab Time\" val=\"0.2\"/>\n"
                               "</Section>\n";
    return SettingsCastXml("MiniGame/Settings", 2.0f, 2.0f, "<Float id=\"Gesture Start Force\" val=\"1\"/>\n", values);
}

// The wide shot of both players at the table and the three reaction shots.
std::vector<SampleScene> SpaghettiScenes()
{
    const SampleScene centre = SampleGlobalScenes()[3];
    std::vector<SampleScene> scenes;
    for (const char* name : {"SCENE_WIDE_SHOT", "SCENE_PLAYER1_REACTION", "SCENE_PLAYER2_REACTION", "SCENE_PLAYER_TIE_REACTION"})
    {
        SampleScene scene = centre;
        scene.name = name;
        scenes.push_back(scene);
    }
    scenes[0].position = R"(x="0" y="2.5" z="-5")";
    scenes[1].position = R"(x="-1.5" y="1.6" z="-3")";
    scenes[2].position = R"(x="1.5" y="1.6" z="-3")";
    scenes[3].position = R"(x="0" y="1.8" z="-3.5")";
    return scenes;
}

std::vector<VoiceTableWriter::Row> SpaghettiVoiceRows()
{
    return {
        {"FIRST", "0", "", "spaghetti_first_01", "Haende auf den Tisch! Wer zuerst zugreift, bekommt die Nudel.", "Orvand", "", ""},
        {"NEXT", "0", "", "spaghetti_next_01", "Naechste Runde!", "Orvand", "", ""},
        {"FOUL1", "0", "", "spaghetti_foul1_01", "Zu frueh! Der Punkt geht an die andere Seite.", "Orvand", "", ""},
        {"FOUL2", "0", "", "spaghetti_foul2_01", "Beide zu frueh! Kein Punkt.", "Orvand", "", ""},
        {"WINH", "0", "", "spaghetti_winh_01", "Die ganze Nudel!", "Orvand", "", ""},
        {"WINB", "0", "", "spaghetti_winb_01", "Das groessere Stueck gewinnt!", "Orvand", "", ""},
        {"LOST", "0", "", "spaghetti_lost_01", "Gleichzeitig! Die Nudel ist hin.", "Orvand", "", ""},
        {"TIMEOUT2", "0", "", "spaghetti_timeout2_01", "Niemand hat zugegriffen?", "Orvand", "", ""},
    };
}

// The players' clips: the grabs reach out with the hands, the rest move the upper body.
bool WriteSpaghettiClips(const SampleFolder& folder)
{
    const SampleClipLayout clips[] = {
        {"grabSpaghetti_v1", 0.6f, "bjRightForearm", 0.6f, 0.2f}, {"grabSpaghetti_v2", 0.6f, "bjLeftForearm", 0.6f, 0.2f},
        {"grabSpaghetti_fail", 0.6f, "bjRightForearm", 0.4f, 0.2f}, {"success", 1.5f, "bjSpine1", -0.2f, 0.1f},
        {"successV2", 1.5f, "bjSpine1", -0.15f, 0.1f},            {"defeat", 1.5f, "bjSpine1", 0.3f, 0.1f},
        {"ready", 2.0f, "bjSpine1", 0.1f, 0.03f},
    };
    for (const SampleClipLayout& clip : clips)
    {
        if (!folder.WriteBytes(std::string(kSpaghettiClipFolder) + clip.name + ".gr2", WriteSampleCharacterClip(clip)))
            return false;
    }
    return true;
}

bool WriteSpaghettiData(const SampleFolder& folder)
{
    const std::string data = kSpaghettiDataFolder;
    const std::vector<VoiceTableWriter::Row> rows = SpaghettiVoiceRows();
    bool written =
        folder.WriteText(data + "Info.xml",
                         MiniGameInfoXml(kSpaghettiGame, SampleMiniGameId(kSpaghettiGame), true, "MainStage", "StageMinigame")) &&
        folder.WriteText(data + kSpaghettiGame + ".xml", SpaghettiSettings()) &&
        folder.WriteText(data + "Scenes.xml", SceneCastXml("MiniGame/Scenes", SpaghettiScenes())) &&
        folder.WriteText(data + "Materials.xml", SceneCastXml("Props/SpaghettiMiniGame/Materials", {})) &&
        folder.WriteBytes(data + "spaghetti.gr2",
                          WritePropModel({"spaghetti", {{"Root", -1, {0.0f, 0.0f, 0.0f}}}, "spaghetti", 0.5f, 0.5f, 0.5f})) &&
        folder.WriteText(data + "VoiceOvers/Spaghetti.csv", VoiceTableWriter::Write(rows)) &&
        folder.WriteText(data + "GameObjects.xml", "") && WriteDefaultTextures(folder, data + "Textures/");
    for (const VoiceTableWriter::Row& row : rows)
        written = written && folder.WriteText(data + "VoiceOvers/" + row.file + ".wav", WavWriter::Silence(kSpaghettiWavFormat, 600));
    for (const char* sound : {"grab_spaghetti", "lose_point", "win_point", "spaghetti_break", "start_signal"})
        written = written && folder.WriteText(std::string(kSpaghettiSounds) + sound + ".wav", WavWriter::Silence(kSpaghettiWavFormat, 200));
    return written && WriteSpaghettiClips(folder);
}

// The hints while waiting for the signal (the game's tutorial texts 0 and 1: Id 2 x 100 + 100 + offset).
const SampleGameRegistration spaghettiData{
    kSpaghettiGame, &WriteSpaghettiData, {},
    {{"300", "pc", "3", "Warte auf das Signal", "5", "Dann schnell zugreifen!"},
     {"301", "pc", "3", "Warte auf das Signal", "5", "Dann schnell zugreifen!"}}};
} // namespace
