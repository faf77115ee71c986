/*
 * Builds cast and mini-game info XML as strings and writes one of these texts, the global scenes,
 * to the sample folder. Value and its shorthands Text and Float make single fields, Member wraps
 * fields into a numbered member, and Cast wraps members into the document. SceneCastXml and
 * SettingsCastXml feed that chain, while MiniGameInfoXml makes a flat document of its own. Fields
 * and members end with a line end, so they can simply be appended, and the inserted text is not
 * escaped.
 */
#include "tools/sampledata/MiniGameData.h"

#include "tools/sampledata/SampleFolder.h"

#include <cstdio>

namespace
{
// %g keeps six significant digits and drops trailing zeros: 50.0 becomes 50 and 2.5 stays 2.5.
// From a million up it switches to an exponent.
std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    return text;
}

// The attributes come as finished text, which lets one helper serve both a val and the x, y and z
// of a vector.
std::string Value(const char* type, const std::string& name, const std::string& attributes)
{
    return std::string("<") + type + " id=\"" + name + "\" " + attributes + "/>\n";
}

std::string Text(const std::string& name, const std::string& text)
{
    return Value("String", name, "val=\"" + text + "\"");
}

std::string Float(const std::string& name, float value)
{
    return Value("Float", name, "val=\"" + Number(value) + "\"");
}

// memberType 0: a member the code registers before loading; 1: one the file creates by its class name.
std::string Member(int index, const std::string& name, const std::string& type, int memberType,
                   const std::string& fields)
{
    return "<Section id=\"Member_" + std::to_string(index) + "\"><T id=\"Name\" val=\"" + name + "\"/><T id=\"Type\" val=\"" +
           type + "\"/><I id=\"MemberType\" val=\"" + std::to_string(memberType) + "\"/>\n<Section id=\"Object\">\n" +
           fields + "</Section></Section>\n";
}

std::string Cast(const std::string& castPath, const std::string& members)
{
    // The full path goes into Name, its last part names the inner section: MiniGame/GlobalScenes
    // gives GlobalScenes. Without a slash rfind returns npos, and adding 1 wraps to 0, so the
    // whole path is taken.
    const std::string leaf = castPath.substr(castPath.rfind('/') + 1);
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<Root><Section id=\"Cast\"><Section id=\"CastManager\">\n"
           "<Section id=\"Cast_0\"><T id=\"Name\" val=\"" +
           castPath + "\"/><I id=\"CastType\" val=\"1\"/>\n<Section id=\"Cast\"><Section id=\"" + leaf + "\">\n" +
           members + "</Section></Section></Section>\n</Section></Section></Root>\n";
}

std::string SceneFields(const SampleScene& scene)
{
    // The order is the index into placements and yaws, so entry 2 is the host.
    static const char* const kPlacementNames[] = {"Player 1", "Player 2", "Host"};
    std::string fields = "<Section id=\"Third Person View\">\n";
    fields += Text("Animation File", scene.animationFile);
    fields += Value("Vector3", "Camera Position", scene.position);
    fields += Value("Vector3", "Camera Orientation", scene.orientation);
    fields += Float("Field of View", scene.fieldOfView);
    // An empty animationPosition means no key frame, and the section is left out. Orientation and
    // field of view are the scene's own, so the key frame changes only the position.
    if (!scene.animationPosition.empty())
    {
        fields += "<Section id=\"Animation Key Frame\">\n" + Value("Bool", "Use key frame", "val=\"1\"") +
                  Float("Key Frame Time", scene.keyFrameTime) + Value("Vector3", "Camera Position", scene.animationPosition) +
                  Value("Vector3", "Camera Orientation", scene.orientation) + Float("Field of View", scene.fieldOfView) +
                  "</Section>\n";
    }
    fields += "</Section>\n";
    for (int i = 0; i < 3; ++i)
    {
        fields += Value("Vector3", std::string(kPlacementNames[i]) + " Position", scene.placements[i]);
        fields += Float(std::string(kPlacementNames[i]) + " Orientation", scene.yaws[i]);
    }
    fields += Text("Lighting Setup", scene.lightingSetup);
    if (scene.firstPerson)
        fields += "<Section id=\"First Person View\">\n" + Value("Bool", "Supports First Person", "val=\"1\"") + "</Section>\n";
    return fields;
}
} // namespace

std::string MiniGameInfoXml(const std::string& miniGame, int id, bool isAction, const std::string& stage,
                            const std::string& sideStage)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<MiniGameInfo MiniGame=\"" + miniGame + "\" Id=\"" +
           std::to_string(id) + "\">\n  <EditorName>" + miniGame + "</EditorName>\n  <Type>" +
           (isAction ? "Action" : "Quiz") + "</Type>\n  <Stage>" + stage + "</Stage>\n  <SideStage>" + sideStage +
           "</SideStage>\n  <SkyDome></SkyDome>\n  <SpecialFx></SpecialFx>\n</MiniGameInfo>\n";
}

std::string SceneCastXml(const std::string& castPath, const std::vector<SampleScene>& scenes)
{
    std::string members;
    for (std::size_t i = 0; i < scenes.size(); ++i)
        members += Member(static_cast<int>(i), scenes[i].name, "Scene", 1, SceneFields(scenes[i]));
    return Cast(castPath, members);
}

std::string SettingsCastXml(const std::string& castPath, float fadeInTime, float tieBreakerDisplayTime,
                            const std::string& extraPlatformValues, const std::string& extraValues)
{
    // Both members have type 0, so the code must have registered them before the file is loaded.
    // The extra values are finished fields placed after the common ones.
    const std::string base = Value("Bool", "Skip Intro", "val=\"0\"") + Text("Editor Mode Scene", "") +
                             Float("Fade-In Time", fadeInTime) + Float("Tie Breaker Display Time", tieBreakerDisplayTime);
    return Cast(castPath, Member(0, "MiniGameInfo", "MiniGameInfo", 0, base + extraValues) +
                              Member(1, "MiniGameInfo_pc", "MiniGameInfo::PlatformProxy", 0, extraPlatformValues));
}

std::vector<SampleScene> SampleGlobalScenes()
{
    const std::string players[3] = {R"(x="-1.5" y="0" z="0")", R"(x="1.5" y="0" z="0")", R"(x="0" y="0" z="1.5")"};
    std::vector<SampleScene> scenes;
    // The returned reference holds only until the next add, whose push_back may move the elements,
    // so extra fields are set at once. The return type is spelled out because a deduced one would
    // give a copy and lose those changes.
    auto add = [&](const char* name, const char* position, const char* orientation, float fieldOfView,
                   const char* lighting) -> SampleScene& {
        SampleScene scene;
        scene.name = name;
        scene.position = position;
        scene.orientation = orientation;
        scene.fieldOfView = fieldOfView;
        for (int i = 0; i < 3; ++i)
            scene.placements[i] = players[i];
        scene.yaws[0] = 20.0f;
        scene.yaws[1] = -20.0f;
        scene.yaws[2] = 180.0f;
        scene.lightingSetup = lighting;
        scenes.push_back(scene);
        return scenes.back();
    };
    add("SCENE_INTRO", R"(x="0" y="1.8" z="-7")", R"(x="0" y="5" z="0")", 50.0f, "Show").animationFile =
        "[CP]/Cameras/Game_Intro_Cam.gr2";
    add("SCENE_RULES", R"(x="0" y="1.7" z="-5")", R"(x="0" y="3" z="0")", 45.0f, "Show");
    SampleScene& readyUp = add("SCENE_READY_UP", R"(x="0" y="2" z="-6")", R"(x="0" y="8" z="0")", 40.0f, "Show");
    // Setting this makes SceneFields write the key frame: at time 2.5 the camera position has gone
    // from z -6 to -5 and from y 2 to 1.6.
    readyUp.animationPosition = R"(x="0" y="1.6" z="-5")";
    readyUp.keyFrameTime = 2.5f;
    add("SCENE_CENTER", R"(x="0" y="1.6" z="-4")", R"(x="0" y="0" z="0")", 45.0f, "Show");
    add("SCENE_WIN_PLAYER_ONE", R"(x="-0.6" y="1.5" z="-5")", R"(x="0" y="0" z="0")", 40.0f, "Finale");
    add("SCENE_WIN_PLAYER_TWO", R"(x="0.6" y="1.5" z="-5")", R"(x="0" y="0" z="0")", 40.0f, "Finale");
    return scenes;
}

bool WriteMiniGameData(const SampleFolder& folder)
{
    // The result of this single write is the function's result.
    return folder.WriteText("DvdPc/Common/MiniGames/Common/GlobalScenes.xml",
                            SceneCastXml("MiniGame/GlobalScenes", SampleGlobalScenes()));
}
