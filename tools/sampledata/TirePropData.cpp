/*
 * Writes the tire's mesh file, its skeleton file, its request graph and its clip file, stopping at
 * the first write that fails. The model, bone and clip file names are constants shared by the
 * models, the graph and the clips, which keeps the references between the four files equal.
 */
#include "tools/sampledata/TirePropData.h"

#include "tools/sampledata/PropModelData.h"
#include "tools/sampledata/RequestGraphData.h"
#include "tools/sampledata/SampleFolder.h"

#include <string>
#include <vector>

namespace
{
constexpr const char* kTirePropFolder = "DvdPc/Common/Characters/Props/Tire/";
constexpr const char* kTireGraphFolder = "DvdPc/Common/Characters/Animation/Props/Tire/";
constexpr const char* kTireModel = "Tire";
constexpr const char* kTireBone = "Root";
constexpr const char* kTireClips = "Tire.gr2";
constexpr float kTireHalfWidth = 0.15f;
constexpr float kTireHalfLength = 0.4f;
constexpr float kTireHeight = 0.8f;

RequestGraphLayout TireGraph()
{
    RequestGraphLayout layout;
    layout.machine = kTireModel;
    layout.model = kTireModel;
    layout.parameters = {{"tireSpeed", 0.0f, 4.0f, 0.0f}, {"tireStability", 0.0f, 1.0f, 0.0f}};
    layout.states = {"Stand", "Aim", "Roll", "TiltObstacle", "TiltPath"};
    // Three transitions lead from "Aim" to "Roll" and differ only in name, so the name, not the
    // target, tells the strengths apart.
    layout.transitions = {{"stand_to_aim", "Stand", "Aim"},
                          {"aim_to_rollLight", "Aim", "Roll"},
                          {"aim_to_rollMedium", "Aim", "Roll"},
                          {"aim_to_rollStrong", "Aim", "Roll"},
                          {"roll_to_tireTiltObstacle", "Roll", "TiltObstacle"},
                          {"roll_to_tireTiltPath", "Roll", "TiltPath"}};
    // Adds one "reset" for each state except "Stand", which makes ten transitions in all. A new
    // state needs an entry in this list as well, or it has no way back to "Stand".
    for (const char* state : {"Aim", "Roll", "TiltObstacle", "TiltPath"})
        layout.transitions.push_back({"reset", state, "Stand"});
    layout.clipFile = kTireClips;
    layout.clips = {"roll"};
    return layout;
}
} // namespace

bool WriteTirePropData(const SampleFolder& folder)
{
    const std::string props = kTirePropFolder;
    const std::string graphs = kTireGraphFolder;
    PropModelLayout tire{kTireModel, {{kTireBone, -1, {0.0f, 0.0f, 0.0f}}}, "tire", kTireHalfWidth, kTireHalfLength, kTireHeight};
    PropModelLayout skeleton = tire;
    // The copy keeps the bone and the sizes; the null material alone marks it as the file without
    // a mesh.
    skeleton.material = nullptr;
    return folder.WriteBytes(props + "tire.gr2", WritePropModel(tire)) &&
           folder.WriteBytes(props + "Skeleton.gr2", WritePropModel(skeleton)) &&
           folder.WriteBytes(graphs + "Tire.gsf", WriteRequestGraph(TireGraph())) &&
           folder.WriteBytes(graphs + kTireClips, WriteRestClips(kTireModel, kTireBone, {"roll"}));
}
