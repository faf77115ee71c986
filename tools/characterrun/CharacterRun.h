#pragma once

#include "foundation/core/AsyncTaskDispatcher.h"
#include "foundation/core/NonCopyable.h"
#include "models/gr2/ModelData.h"
#include "tools/characterrun/CharacterScript.h"
#include "tools/characterrun/StandInDisplay.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class Gr2File;
class MeshGroupInstance;
class MeshGroupStateGraph;
class StateGraphData;
class StateGraphSampler;
class VertexBuffer;
class WorldPose;

// Where a character's files are, as resource paths (shortcuts resolved by the file system).
struct CharacterRunPaths
{
    std::string model;
    std::string graph;
    // The text the graph's animation file names are appended to (their folder, ending in a separator).
    std::string animationFolder;
    // Empty: every set is bound and the character plays the first.
    std::string animationSet;
};

// A character animated and drawn headless, frame by frame, the way the game does it: its model and state
// graph loaded through the resource manager, the graph's animations bound, and an animated mesh group
// (MeshGroupStateGraph) on the model that each frame advances by 1/60 s, samples into a world pose and
// deforms its skinned meshes on the worker thread of a task dispatcher (into the vertex buffer's next
// copy); then the group is drawn through an instance on the stand-in display, which waits for the
// deformation. Each frame writes two lines to the transcript: the frame, what is current in the root
// state machine (a state, or a running transition) and a checksum of the world pose; then what the
// stand-in device recorded (draws, triangles, vertex-buffer locks and unlocks) and a checksum of the
// vertices drawn. Every scripted request of the frame is reported on a line of its own before them. The
// same files and script give the same transcript on every run.
//
//   CharacterRun run;
//   if (!run.Load(paths, error)) ...
//   for (std::int32_t frame = 0; frame < frames; ++frame) run.RunFrame(frame, script, std::cout);
class CharacterRun : public NonCopyable
{
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    CharacterRun();
    ~CharacterRun();

    // False with a message when a file cannot be loaded, the model file holds no model, the animations
    // do not bind or the set is not in the graph.
    bool Load(const CharacterRunPaths& paths, std::string& error);

    // The script's commands of this frame, then the update, the sample and the frame's line.
    void RunFrame(std::int32_t frame, const std::vector<CharacterCommand>& script, std::ostream& transcript);

    const ModelData& GetModel() const { return m_model; }
    StateGraphSampler& GetSampler() const;
    const WorldPose& GetWorldPose() const;

private:
    bool Apply(const CharacterCommand& command);
    std::string DescribeCurrent() const;
    // Draws the character and reports what the device recorded.
    void DrawFrame(std::int32_t frame, std::ostream& transcript);

    // First made, last gone: the device outlives the meshes, the dispatcher the deformations.
    StandInDisplay m_display;
    AsyncTaskDispatcher m_dispatcher{0};
    Gr2File* m_modelFile = nullptr;
    ModelData m_model;
    StateGraphData* m_data = nullptr;
    MeshGroupStateGraph* m_character = nullptr;
    std::unique_ptr<MeshGroupInstance> m_instance;
};

// FNV-1a over the bytes of the vertex buffer's current copy.
std::uint32_t VertexChecksum(VertexBuffer& vertices);

// FNV-1a over the bytes of every bone's world matrix.
std::uint32_t WorldPoseChecksum(const WorldPose& world);
