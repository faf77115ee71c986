// The slingshot game's folder "[PP]/Common/MiniGames/FlitschenMiniGame": its description, settings (a
// table rising away from the shooter along world x, chance rows adding up to 100), camera shots, the
// voice-over table "Flitschen.csv" and the trail texture; the rubber-band props (the strained band with
// its hold bone, the relaxed and thick bands with a ring of bones and three landing poses that fit on the
// table in most orientations) with their state graphs and clips; the players' slingshot graph; the
// sounds; the texts 26271 and 26272.
#include "stategraph/character/AnimationFileSignature.h"
#include "tools/samplecharacter/CharacterTreeWriter.h"
#include "tools/samplecharacter/SampleCharacter.h"
#include "tools/samplecharacter/SampleCharacterClipTree.h"
#include "tools/sampledata/MiniGameData.h"
#include "tools/sampledata/MiniGameIds.h"
#include "tools/sampledata/PropModelData.h"
#include "tools/sampledata/RequestGraphData.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleGames.h"
#include "tools/sampledata/SampleImages.h"
#include "tools/voicetable/VoiceTableWriter.h"
#include "tools/wavwriter/WavWriter.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr const char* kSlingGame = "FlitschenMiniGame";
constexpr const char* kSlingFolder = "DvdPc/Common/MiniGames/FlitschenMiniGame/";
constexpr const char* kSlingCharacters = "DvdPc/Common/Characters/";
constexpr const char* kSlingSounds = "DvdPc/Common/Audio/Sfx/Minigames/FlitschenMiniGame/";
constexpr WavWriter::Format kSlingVoiceFormat{22050, 1};
// The bands' ring: this many bones around the root.
constexpr int kSlingRingBones = 6;

// The table: centre (30, 1.5, 0), tilted 20 degrees so that it rises away from the shooter.
std::string SlingSettings()
{
    const std::string table = "<Section id=\"Programmer Settings\">\n"
                              "<Vector3 id=\"Target Center\" x=\"30\" y=\"1.5\" z=\"0\"/>\n"
                              "<Vector3 id=\"Point 1 On Disc\" x=\"30\" y=\"1.5\" z=\"1\"/>\n"
                              "<Vector3 id=\"Point 2 On Disc\" x=\"30.9397\" y=\"1.842\" z=\"0\"/>\n"
                              "<Float id=\"Table Width\" val=\"7\"/>\n"
                              "<Float id=\"Table Length\" val=\"10\"/>\n"
                              "<Float id=\"Three Point Area Width\" val=\"2\"/>\n"
                              "<Float id=\"One Point Area Width\" val=\"3\"/>\n"
                              "</Section>\n";
    std::string values;
    const char* difficulties[] = {"Easy", "Medium", "Hard"};
    const int chances[3][4] = {{50, 30, 20, 0}, {25, 40, 20, 15}, {0, 20, 45, 35}};
    for (int difficulty = 0; difficulty < 3; ++difficulty)
    {
        for (int area = 0; area < 4; ++area)
            values += "<Int32 id=\"AI " + std::to_string(area) + "-Point Chance " + difficulties[difficulty] + "\" val=\"" +
                      std::to_string(chances[difficulty][area]) + "\"/>\n";
    }
    values += "<Float id=\"Fastest AI Shot\" val=\"0.5\"/>\n"
              "<Float id=\"Slowest AI Shot\" val=\"1.5\"/>\n" +
              table;
    return SettingsCastXml("MiniGame/Settings", 1.0f, 2.0f, "<Float id=\"Sensitivity\" val=\"2\"/>\n", values);
}

SampleScene SlingScene(const char* name, const char* position, const char* orientation, float fieldOfView)
{
    SampleScene scene;
    scene.name = name;
    scene.position = position;
    scene.orientation = orientation;
    scene.fieldOfView = fieldOfView;
    // The shooters stand left and right of the line to the table, the host behind them.
    scene.placements[0] = R"(x="-1.5" y="0" z="1")";
    scene.placements[1] = R"(x="-1.5" y="0" z="-1")";
    scene.placements[2] = R"(x="-3" y="0" z="0")";
    scene.yaws[0] = 90.0f;
    scene.yaws[1] = 90.0f;
    scene.yaws[2] = 90.0f;
    scene.lightingSetup = "Show";
    return scene;
}

std::vector<SampleScene> SlingScenes()
{
    return {
        SlingScene("SCENE_FIRST_PERSON_SHOOTING", R"(x="-1.5" y="2.5" z="0")", R"(x="90" y="0" z="0")", 45.0f),
        SlingScene("SCENE_THIRD_PERSON_SHOOTING", R"(x="-7" y="3" z="-4")", R"(x="60" y="5" z="0")", 50.0f),
        SlingScene("SCENE_TARGET", R"(x="22" y="8" z="0")", R"(x="90" y="30" z="0")", 45.0f),
        SlingScene("SCENE_PLAYER_TURN", R"(x="2" y="1.6" z="0")", R"(x="-90" y="0" z="0")", 45.0f),
        SlingScene("SCENE_PLAYER_REACTION", R"(x="1.5" y="1.7" z="0")", R"(x="-90" y="0" z="0")", 40.0f),
        SlingScene("SCENE_CENTER", R"(x="3" y="1.7" z="0")", R"(x="-90" y="0" z="0")", 45.0f),
    };
}

std::vector<VoiceTableWriter::Row> SlingVoiceRows()
{
    const char* lines[][2] = {
        {"FIRST", "Die erste Runde beginnt."},
        {"NEXT", "Weiter zur naechsten Runde."},
        {"1TURN", "Du faengst an!"},
        {"YOURTURN", "Jetzt bist du dran."},
        {"NOPOINT", "Leider daneben."},
        {"1POINT", "Ein Punkt."},
        {"2POINT", "Zwei Punkte."},
        {"3POINT", "Drei Punkte!"},
        {"RESULT_BAD", "Da geht noch mehr."},
        {"RESULT_MEDIOCRE", "Ganz ordentlich."},
        {"RESULT_GOOD", "Hervorragend geschossen!"},
        {"PCANTWINGAME", "Das ist nicht mehr aufzuholen."},
        {"GAMETIE", "Gleichstand! Es gibt ein Stechen."},
    };
    std::vector<VoiceTableWriter::Row> rows;
    for (const auto& [kind, text] : lines)
        rows.push_back({kind, "0", "", std::string("sling_") + kind, text, "Orvand", "", ""});
    return rows;
}

// A bone of the ring at the angle, stretched along x by the factor (a band lying flat in the model's
// x-z plane).
std::array<float, 3> SlingRingPlace(int bone, float radius, float stretch)
{
    const float angle = 6.2831853f * static_cast<float>(bone) / static_cast<float>(kSlingRingBones);
    return {radius * stretch * std::cos(angle), 0.0f, radius * std::sin(angle)};
}

std::vector<CharacterBone> SlingRingBones()
{
    std::vector<CharacterBone> bones = {{"Root", -1, {0.0f, 0.0f, 0.0f}}};
    for (int bone = 0; bone < kSlingRingBones; ++bone)
        bones.push_back({"bjBand" + std::to_string(bone + 1), 0, SlingRingPlace(bone, 0.3f, 1.0f)});
    return bones;
}

// Every state reaches every other by a request of the other's name.
std::vector<RequestGraphStep> SlingRequestSteps(const std::vector<std::string>& states)
{
    std::vector<RequestGraphStep> steps;
    for (const std::string& from : states)
    {
        for (const std::string& to : states)
        {
            if (from != to)
                steps.push_back({from + "_to_" + to, from, to});
        }
    }
    return steps;
}

// The graph of a band prop over its clip file beside it, each state playing its own clip.
RequestGraphLayout SlingBandGraph(const char* model, const std::vector<std::string>& states, std::vector<ParameterSpec> parameters,
                                  const std::string& clipFile)
{
    RequestGraphLayout layout;
    layout.machine = model;
    layout.model = model;
    layout.parameters = std::move(parameters);
    layout.states = states;
    layout.transitions = SlingRequestSteps(states);
    layout.clipFile = clipFile;
    layout.clips = states;
    layout.statesPlayOwnClips = true;
    return layout;
}

// The parameters the game raises the hand and stretches the band by.
std::vector<ParameterSpec> SlingHandParameters()
{
    return {{"moveHandUp", 0.0f, 1.0f, 0.0f}, {"powerLevel", 0.0f, 1.0f, 0.0f}};
}

// The relaxed and thick bands: a ring of bones; their graph "RubberBandRelaxed.gsf" with the states
// "flying" (the ring at rest) and "landV1" a round band, "landV2" a long one, "landV3" a wide one, each
// small enough to lie within one or two stripes.
bool WriteSlingRelaxedBands(const SampleFolder& folder)
{
    const std::string models = std::string(kSlingCharacters) + "Props/RubberBandRelaxed/";
    const std::string graphs = std::string(kSlingCharacters) + "Animation/Props/RubberBandRelaxed/";
    const std::vector<CharacterBone> rest = SlingRingBones();
    bool written = true;
    for (const char* file : {"rubberBandRelaxed", "rubberBandRelaxedThick"})
    {
        const float thickness = std::string(file) == "rubberBandRelaxed" ? 0.3f : 0.35f;
        written = written && folder.WriteText(models + file + "Default.xml", PropCharacterDataXml(std::string(file) + "Default")) &&
                  folder.WriteBytes(models + file + ".gr2", WritePropModel({"RubberBandRelaxed", rest, "rubberBand", thickness, thickness}));
    }
    written = written && folder.WriteBytes(models + "Skeleton.gr2", WritePropModel({"RubberBandRelaxed", rest, nullptr, 0.0f, 0.0f})) &&
              WriteDefaultTextures(folder, models + "Textures/");
    std::vector<PropPoseClip> clips = {{"flying", 0.5f, rest}};
    const float stretches[3][2] = {{0.35f, 1.0f}, {0.3f, 1.8f}, {0.45f, 0.8f}};
    for (int variant = 0; variant < 3; ++variant)
    {
        std::vector<CharacterBone> pose = rest;
        for (int bone = 0; bone < kSlingRingBones; ++bone)
            pose[static_cast<std::size_t>(bone + 1)].position = SlingRingPlace(bone, stretches[variant][0], stretches[variant][1]);
        clips.push_back({"landV" + std::to_string(variant + 1), 0.6f, pose});
    }
    std::vector<std::string> states;
    for (const PropPoseClip& clip : clips)
        states.push_back(clip.name);
    return written &&
           folder.WriteBytes(graphs + "RubberBandRelaxed.gsf",
                             WriteRequestGraph(SlingBandGraph("RubberBandRelaxed", states, {}, "RubberBandRelaxed.gr2"))) &&
           folder.WriteBytes(graphs + "RubberBandRelaxed.gr2", WritePropPoseClips("RubberBandRelaxed", clips));
}

// The strained band: its root and the bone the band leaves the hand from; its graph "RubberBandFP.gsf"
// with the hand's parameters.
bool WriteSlingStrainedBand(const SampleFolder& folder)
{
    const std::string models = std::string(kSlingCharacters) + "Props/RubberBandStrained/";
    const std::string graphs = std::string(kSlingCharacters) + "Animation/Props/RubberBandStrained/";
    const std::vector<CharacterBone> bones = {{"Root", -1, {0.0f, 0.0f, 0.0f}}, {"bjHoldHere", 0, {0.0f, 1.4f, 0.5f}}};
    const std::vector<std::string> states = {"stand", "standToAim", "fire", "aimFP", "fireFP"};
    std::vector<PropPoseClip> clips;
    for (const std::string& state : states)
        clips.push_back({state, 0.6f, bones});
    return folder.WriteText(models + "rubberBandStrainedDefault.xml", PropCharacterDataXml("rubberBandStrainedDefault")) &&
           folder.WriteBytes(models + "rubberBandStrained.gr2", WritePropModel({"RubberBandStrained", bones, "rubberBand", 0.05f, 0.3f})) &&
           folder.WriteBytes(models + "Skeleton.gr2", WritePropModel({"RubberBandStrained", bones, nullptr, 0.0f, 0.0f})) &&
           WriteDefaultTextures(folder, models + "Textures/") &&
           folder.WriteBytes(graphs + "RubberBandFP.gsf",
                             WriteRequestGraph(SlingBandGraph("RubberBandStrained", states, SlingHandParameters(), "RubberBandFP.gr2"))) &&
           folder.WriteBytes(graphs + "RubberBandFP.gr2", WritePropPoseClips("RubberBandStrained", clips));
}

// The players' graph "RubberBand.gsf" over the sample character's clips: the game's states, the idle,
// win and lose states and the hand's parameters.
bool WriteSlingPlayerGraph(const SampleFolder& folder)
{
    RequestGraphLayout layout;
    layout.machine = "RubberBand";
    layout.model = SampleCharacterName;
    layout.parameters = SlingHandParameters();
    layout.states = {"genericIdle", "stand", "standToAim", "fire", "fireLastShot", "defeat", "success",
                     "idle",        "aimFP", "fireFP",     "standLose", "standWin"};
    layout.transitions = SlingRequestSteps(layout.states);
    layout.clipFile = SampleCharacterAnimationFile;
    CharacterTreeWriter clips;
    const stategraph::AnimationFileSignature signature = stategraph::SignAnimationFile(AddSampleCharacterClipRoot(clips));
    layout.clipCount = signature.AnimationCount;
    layout.clipCrc = signature.AnimCRC;
    for (const SampleClip& clip : SampleCharacterClips())
        layout.clips.emplace_back(clip.name);
    const std::string graphs = std::string(kSlingCharacters) + "Animation/Tamo/RubberBand/";
    return folder.WriteBytes(graphs + "RubberBand.gsf", WriteRequestGraph(layout)) &&
           folder.WriteBytes(graphs + SampleCharacterAnimationFile, WriteSampleCharacterAnimations());
}

bool WriteFlitschenData(const SampleFolder& folder)
{
    const std::string data = kSlingFolder;
    const std::vector<VoiceTableWriter::Row> rows = SlingVoiceRows();
    bool written = folder.WriteText(data + "Info.xml", MiniGameInfoXml(kSlingGame, SampleMiniGameId(kSlingGame), true, "MainStage",
                                                                       "StageMinigame")) &&
                   folder.WriteText(data + kSlingGame + ".xml", SlingSettings()) &&
                   folder.WriteText(data + "Scenes.xml", SceneCastXml("MiniGame/Scenes", SlingScenes())) &&
                   folder.WriteText(data + "VoiceOvers/Flitschen.csv", VoiceTableWriter::Write(rows)) &&
                   folder.WriteText(data + "GameObjects.xml", "") &&
                   WriteTgaPicture(folder, data + "Textures/trail.tga", 16, 64, [](float u, float v) {
                       return Color32(0xFF, 0xFF, 0xFF, PictureByte((1.0f - std::fabs(2.0f * u - 1.0f)) * v));
                   });
    for (const char* sound : {"release_rubber", "rubber_hit", "stretch_rubber"})
        written = written && folder.WriteText(std::string(kSlingSounds) + sound + ".wav", WavWriter::Silence(kSlingVoiceFormat, 300));
    for (const VoiceTableWriter::Row& row : rows)
        written = written && folder.WriteText(data + "VoiceOvers/" + row.file + ".wav", WavWriter::Silence(kSlingVoiceFormat, 600));
    return written && WriteSlingRelaxedBands(folder) && WriteSlingStrainedBand(folder) && WriteSlingPlayerGraph(folder);
}

// The messages for a band whose aim lay beyond or short of the table, and the tutorials of pulling and
// aiming.
const SampleGameRegistration flitschenData{kSlingGame,
                                           &WriteFlitschenData,
                                           {{26271, "Zu weit! Das Gummi flog ueber den Tisch."},
                                            {26272, "Zu kurz! Das Gummi fiel vor den Tisch."},
                                            {2000, "Halte die linke Maustaste und ziehe das Gummi mit der Maus."},
                                            {2001, "Ziele mit der Maus und schie\xC3\x9F mit der linken Maustaste."}},
                                           {{"2000", "pc", "5", "Gummi spannen", "3", "Ziehen mit der Maus"},
                                            {"2001", "pc", "3", "Zielen mit der Maus", "5", "Schie\xC3\x9F" "en mit der linken Maustaste"}}};
} // namespace
