#include "tools/characterrun/CharacterRun.h"

#include "animation/pose/WorldPose.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/Gr2ResourceManager.h"
#include "models/gr2/StateGraphData.h"
#include "models/gr2/StateGraphFile.h"
#include "models/sampling/PoseCache.h"
#include "models/sampling/StateGraphSampler.h"
#include "models/sampling/WorldPose.h"
#include "models/stategraph/StateGraphEventSource.h"
#include "models/stategraph/StateGraphMachine.h"
#include "models/stategraph/StateGraphParameters.h"
#include "models/stategraph/StateGraphTransition.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>

namespace
{
constexpr std::uint32_t FnvOffsetBasis = 2166136261u;
constexpr std::uint32_t FnvPrime = 16777619u;

std::string FrameNumber(std::int32_t frame)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%04d", frame);
    return text;
}

std::string Join(const CharacterCommand& command)
{
    std::string text = command.verb;
    for (const std::string& argument : command.arguments)
        text += " " + argument;
    return text;
}

const char* NameOrUnnamed(const char* name)
{
    return name != nullptr ? name : "(unnamed)";
}
} // namespace

std::uint32_t WorldPoseChecksum(const WorldPose& world)
{
    std::uint32_t hash = FnvOffsetBasis;
    for (std::int32_t bone = 0; bone < world.GetBoneCount(); ++bone)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(WorldMatrixOfBone(world.GetGr2Pose(), bone));
        for (std::size_t b = 0; b < WorldMatrixFloats * sizeof(float); ++b)
            hash = (hash ^ bytes[b]) * FnvPrime;
    }
    return hash;
}

CharacterRun::CharacterRun() = default;

CharacterRun::~CharacterRun()
{
    m_sampler.reset();
    if (m_world != nullptr)
        m_world->Release();
    if (m_cache != nullptr)
        m_cache->Release();
    if (m_data != nullptr)
        m_data->Release();
    m_model = ModelData();
    if (m_modelFile != nullptr)
        m_modelFile->Release();
}

bool CharacterRun::Load(const CharacterRunPaths& paths, std::string& error)
{
    Gr2ResourceManager& manager = *Gr2ResourceManager::GetInstance();
    m_modelFile = manager.LoadFile(paths.model.c_str());
    if (m_modelFile == nullptr || m_modelFile->GetModelCount() == 0)
    {
        error = "no model in " + paths.model;
        return false;
    }
    m_model = m_modelFile->GetModel(0);
    StateGraphFile* graph = manager.LoadStateGraphFile(paths.graph.c_str());
    if (graph == nullptr)
    {
        error = "cannot load the state graph " + paths.graph;
        return false;
    }
    m_data = graph->CreateStateGraphData();
    graph->Release();
    const char* set = paths.animationSet.empty() ? nullptr : paths.animationSet.c_str();
    if (!m_data->BindAnimations({}, paths.animationFolder.c_str(), set))
    {
        error = "the animations of " + paths.graph + " do not bind";
        return false;
    }
    m_sampler = std::make_unique<StateGraphSampler>(*m_data, m_model, set);
    if (m_sampler->GetInstance() == nullptr)
    {
        error = "the graph cannot animate the model";
        return false;
    }
    m_cache = new PoseCache;
    m_world = new WorldPose(m_model.GetBoneCount());
    return true;
}

bool CharacterRun::Apply(const CharacterCommand& command)
{
    StateGraphSampler& sampler = *m_sampler;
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
    if (command.verb == "parameter")
        return node.AsParameters().SetValueByName(second, std::strtof(command.arguments[2].c_str(), nullptr));
    return node.AsEventSource().QueueEvent(second);
}

std::string CharacterRun::DescribeCurrent() const
{
    const StateGraphMachine machine = m_sampler->GetStateMachine();
    const StateGraphTransition running = machine.GetCurrentTransition();
    if (running.IsValid())
        return std::string("transition ") + NameOrUnnamed(running.GetName());
    const StateGraphNode state = machine.GetCurrentState();
    if (state.IsValid())
        return std::string("state ") + NameOrUnnamed(state.GetName());
    return "none";
}

void CharacterRun::RunFrame(std::int32_t frame, const std::vector<CharacterCommand>& script, std::ostream& transcript)
{
    for (const CharacterCommand& command : script)
        if (command.frame == frame)
            transcript << FrameNumber(frame) << " " << Join(command) << ": " << (Apply(command) ? "done" : "refused") << "\n";
    m_sampler->Update(FrameSeconds);
    m_sampler->Sample(*m_world, *m_cache, nullptr);
    char checksum[16];
    std::snprintf(checksum, sizeof(checksum), "%08x", WorldPoseChecksum(*m_world));
    transcript << FrameNumber(frame) << " " << DescribeCurrent() << " pose " << checksum << "\n";
}
