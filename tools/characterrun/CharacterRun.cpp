/*
 * Plays a script on one animated character and writes a transcript in which two runs can be
 * compared line by line. Load has to succeed before the first RunFrame. Each frame then applies
 * its commands, advances the state graph, writes the state and a checksum of the pose, and draws,
 * which adds the draw counts and a checksum of the vertices. The shared deformer works through
 * this object's dispatcher from construction to destruction.
 */
#include "tools/characterrun/CharacterRun.h"

#include "animation/pose/WorldPoseMatrices.h"
#include "models/animated/MeshGroupStateGraph.h"
#include "models/deformation/AsyncDeformer.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/Gr2ResourceManager.h"
#include "models/gr2/StateGraphData.h"
#include "models/gr2/StateGraphFile.h"
#include "models/meshes/Mesh.h"
#include "models/meshes/MeshGroup.h"
#include "models/meshes/MeshGroupInstance.h"
#include "models/meshes/MeshLoadOptions.h"
#include "models/sampling/StateGraphSampler.h"
#include "models/sampling/WorldPose.h"
#include "models/stategraphhandles/StateGraphEventSource.h"
#include "models/stategraphhandles/StateGraphMachine.h"
#include "models/stategraphhandles/StateGraphParameters.h"
#include "models/stategraphhandles/StateGraphTransition.h"
#include "platform/d3d9/D3D9Types.h"
#include "render/device/VertexBuffer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>

using namespace anim;

namespace
{
// The published start value and multiplier of the 32-bit FNV hash.
constexpr std::uint32_t FnvOffsetBasis = 2166136261u;
constexpr std::uint32_t FnvPrime = 16777619u;
// A vertex buffer of two copies: the worker writes one while the other is drawn.
constexpr std::int32_t DoubleBufferedVertices = 1;

// FNV-1a: each byte is mixed in before the multiplication, which wraps at 32 bits. The hash so far
// is passed in, so hashing two ranges one after the other gives the same result as hashing them
// joined.
std::uint32_t Fnv(std::uint32_t hash, const unsigned char* bytes, std::size_t count)
{
    for (std::size_t b = 0; b < count; ++b)
        hash = (hash ^ bytes[b]) * FnvPrime;
    return hash;
}

// Building a std::string from a null pointer is undefined, so a missing name is replaced before it
// reaches one.
const char* NameOrUnnamed(const char* name)
{
    return name != nullptr ? name : "(unnamed)";
}
} // namespace

// Chains the world matrices in bone order. It hashes the bits of the floats, so there is no
// tolerance: the smallest difference, even 0.0 against -0.0, changes the sum.
std::uint32_t WorldPoseChecksum(const WorldPose& world)
{
    std::uint32_t hash = FnvOffsetBasis;
    for (std::int32_t bone = 0; bone < world.GetBoneCount(); ++bone)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(WorldMatrixOfBone(world.GetGr2Pose(), bone));
        hash = Fnv(hash, bytes, WorldMatrixFloats * sizeof(float));
    }
    return hash;
}

std::uint32_t VertexChecksum(VertexBuffer& vertices)
{
    VertexBuffer::Data* data = vertices.Lock(0, 0, D3DLOCK_READONLY);
    // A buffer that cannot be locked gives the same value as one without vertices.
    if (data == nullptr)
        return FnvOffsetBasis;
    const std::uint32_t hash = Fnv(FnvOffsetBasis, static_cast<const unsigned char*>(data->GetPointer()),
                                   static_cast<std::size_t>(vertices.GetVertexCount() * vertices.GetStride()));
    // The pointer is valid only while the buffer is locked, so the hash is finished first.
    data->Unlock();
    return hash;
}

CharacterRun::CharacterRun()
{
    AsyncDeformer::GetInstance()->SetDispatcher(&m_dispatcher);
}

// Takes things down from the user to the used: the instance before its character, the character
// before the graph data it was built on, the model before its file. The null checks are needed
// because Load may have stopped halfway.
CharacterRun::~CharacterRun()
{
    m_instance.reset();
    if (m_character != nullptr)
        m_character->Release();
    // Deformations still queued are taken back before the dispatcher goes.
    AsyncDeformer::GetInstance()->SetDispatcher(nullptr);
    if (m_data != nullptr)
        m_data->Release();
    m_model = ModelData();
    if (m_modelFile != nullptr)
        m_modelFile->Release();
}

// Stops at the first failure with the reason in error. What was loaded up to then stays in the
// members for the destructor to release.
bool CharacterRun::Load(const CharacterRunPaths& paths, std::string& error)
{
    Gr2ResourceManager& manager = *Gr2ResourceManager::GetInstance();
    m_modelFile = manager.LoadFile(paths.model.c_str());
    if (m_modelFile == nullptr || m_modelFile->GetModelCount() == 0)
    {
        error = "no model in " + paths.model;
        return false;
    }
    // Only the first model of the file is used.
    m_model = m_modelFile->GetModel(0);
    StateGraphFile* graph = manager.LoadStateGraphFile(paths.graph.c_str());
    if (graph == nullptr)
    {
        error = "cannot load the state graph " + paths.graph;
        return false;
    }
    m_data = graph->CreateStateGraphData();
    // The graph file is needed only to create the data, so its count is given back at once.
    graph->Release();
    // An empty name means no set and is passed on as null, both to the binding and to the
    // character, which must agree on it.
    const char* set = paths.animationSet.empty() ? nullptr : paths.animationSet.c_str();
    if (!m_data->BindAnimations({}, paths.animationFolder.c_str(), set))
    {
        error = "the animations of " + paths.graph + " do not bind";
        return false;
    }
    MeshLoadOptions options;
    options.vertexBufferMode = DoubleBufferedVertices;
    m_character = new MeshGroupStateGraph(*m_data, m_model, nullptr, &options, nullptr, set);
    // The character object exists even when graph and model do not fit together; the missing
    // sampler instance is what tells.
    if (m_character->GetSampler().GetInstance() == nullptr)
    {
        error = "the graph cannot animate the model";
        return false;
    }
    m_character->GetBindings().SetDeformer(AsyncDeformer::GetInstance());
    m_instance = m_character->GetMeshGroup()->CreateInstance();
    return true;
}

StateGraphSampler& CharacterRun::GetSampler() const
{
    return m_character->GetSampler();
}

const WorldPose& CharacterRun::GetWorldPose() const
{
    return *m_character->GetWorldPose();
}

// Returns whether the graph accepted the command. The first four verbs need one name, the others
// look up a node by it and then read a second argument.
bool CharacterRun::Apply(const CharacterCommand& command)
{
    StateGraphSampler& sampler = GetSampler();
    const char* first = command.arguments[0].c_str();
    if (command.verb == "request")
        return sampler.ChangeState(first);
    if (command.verb == "force")
        return sampler.ForceState(first);
    if (command.verb == "immediate")
        return sampler.SetStateImmediately(first);
    if (command.verb == "transition")
        return sampler.StartTransition(first);
    const StateGraphNode node = sampler.GetStateMachine().FindNode(first);
    const char* second = command.arguments[1].c_str();
    // Text that is not a number sets the parameter to 0, as strtof returns that.
    if (command.verb == "parameter")
        return node.AsParameters().SetValueByName(second, std::strtof(command.arguments[2].c_str(), nullptr));
    // Every verb not handled above ends here as an event, so verbs have to be checked before they
    // reach this method.
    return node.AsEventSource().QueueEvent(second);
}

std::string CharacterRun::DescribeCurrent() const
{
    const StateGraphMachine machine = GetSampler().GetStateMachine();
    const StateGraphTransition running = machine.GetCurrentTransition();
    // A running transition is asked for first and hides the current state as long as it lasts.
    if (running.IsValid())
        return std::string("transition ") + NameOrUnnamed(running.GetName());
    const StateGraphNode state = machine.GetCurrentState();
    if (state.IsValid())
        return std::string("state ") + NameOrUnnamed(state.GetName());
    return "none";
}

void CharacterRun::RunFrame(std::int32_t frame, const std::vector<CharacterCommand>& script, std::ostream& transcript)
{
    // The whole script is searched each frame, so it need not be sorted; commands of the same
    // frame run in script order. They come before the update so that their effect shows in this
    // frame's pose.
    for (const CharacterCommand& command : script)
        if (command.frame == frame)
            transcript << TranscriptFrame(frame) << " " << CommandText(command) << ": " << (Apply(command) ? "done" : "refused") << "\n";
    // Started before the update, so the record covers the update as well as the draw.
    m_display.StartFrameRecord();
    m_character->Update(FrameSeconds);
    char checksum[16];
    std::snprintf(checksum, sizeof(checksum), "%08x", WorldPoseChecksum(GetWorldPose()));
    transcript << TranscriptFrame(frame) << " " << DescribeCurrent() << " pose " << checksum << "\n";
    DrawFrame(frame, transcript);
}

void CharacterRun::DrawFrame(std::int32_t frame, std::ostream& transcript)
{
    m_display.BeginFrame();
    m_instance->Draw();
    m_display.EndFrame();
    // Copied before the checksums below lock the vertex buffers, which keeps those locks out of
    // the printed counts.
    const DisplayFrameRecord drawn = m_display.GetFrameRecord();
    std::uint32_t vertices = FnvOffsetBasis;
    const MeshGroup& group = *m_character->GetMeshGroup();
    // Folds the meshes' checksums together in mesh order, so swapping two different ones changes
    // the result. Meshes without a buffer are skipped, and with none at all the start value is
    // printed, 811c9dc5.
    for (std::uint32_t m = 0; m < group.GetMeshCount(); ++m)
        if (VertexBuffer* buffer = group.GetMesh(m)->GetVertexBuffer())
            vertices = (vertices ^ VertexChecksum(*buffer)) * FnvPrime;
    char checksum[16];
    std::snprintf(checksum, sizeof(checksum), "%08x", vertices);
    transcript << TranscriptFrame(frame) << " drawn " << drawn.draws << " draws " << drawn.triangles << " triangles, vertex buffer locked "
               << drawn.vertexLocks << " unlocked " << drawn.vertexUnlocks << ", vertices " << checksum << "\n";
}
