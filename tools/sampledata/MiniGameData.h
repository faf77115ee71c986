#pragma once

#include <string>
#include <vector>

class SampleFolder;

// One camera shot of a scene file: a name and the values that differ from a new scene's.
struct SampleScene
{
    std::string name;
    // Third-person static key frame.
    std::string position;    // attributes of a Vector3, for example R"(x="0" y="1.7" z="-6")"
    std::string orientation; // yaw, pitch, roll in degrees, as attributes
    float fieldOfView = 45.0f;
    // The placements of player 1, player 2 and the host, as Vector3 attributes, and their yaws.
    std::string placements[3];
    float yaws[3] = {0.0f, 0.0f, 0.0f};
    std::string lightingSetup;
    // A blend to a second key frame over the key frame time (empty: no blend).
    std::string animationPosition;
    float keyFrameTime = 3.0f;
    // A camera animation (empty: the key frames apply).
    std::string animationFile;
    // The scene offers the first-person view (player one looking from the second model's head).
    bool firstPerson = false;
};

// One minigame's "Info.xml".
std::string MiniGameInfoXml(const std::string& miniGame, int id, bool isAction, const std::string& stage,
                            const std::string& sideStage);
// A scene data set: the cast castPath with one "Scene" member per shot.
std::string SceneCastXml(const std::string& castPath, const std::vector<SampleScene>& scenes);
// A settings file: the cast castPath with the members "MiniGameInfo" (the four base settings, then
// extraValues) and "MiniGameInfo_pc" (the platform section, holding extraPlatformValues); the extras are
// complete value elements.
std::string SettingsCastXml(const std::string& castPath, float fadeInTime, float tieBreakerDisplayTime,
                            const std::string& extraPlatformValues, const std::string& extraValues = std::string());
// The shots every minigame shares; each camera sees both players from head to foot.
std::vector<SampleScene> SampleGlobalScenes();

// "[PP]/Common/MiniGames/Common/GlobalScenes.xml": the shared shots of the sample stage (the intro, rules,
// ready-up, centre and the two winners' shots), one of them blending between two key frames and one
// following the sample camera clip "[CP]/Cameras/Game_Intro_Cam.gr2". The shipped data describes no
// minigame of its own.
bool WriteMiniGameData(const SampleFolder& folder);
