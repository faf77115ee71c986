#pragma once

#include "animation/skinning/VertexLayouts.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/Gr2ResourceManager.h"
#include "models/gr2/StateGraphData.h"
#include "models/gr2/StateGraphFile.h"
#include "stategraph/tokens/TokenRecords.h"
#include "modelfile/schema/FileInfoType.h"
#include "tests/models/gr2/ConversionTablesScope.h"
#include "tests/models/gr2/RecordingMaterialAssembly.h"
#include "tests/models/gr2/WrittenModelFile.h"
#include "tests/render/device/DeviceFixture.h"
#include "tests/support/animation/AnimationRecordFixture.h"
#include "tools/modelwriter/ContainerWriter.h"
#include "tools/modelwriter/MeshTreeWriter.h"
#include "tools/stategraphwriter/AnimSourceTokens.h"
#include "tools/stategraphwriter/NodeKindTokens.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"
#include "tools/stategraphwriter/StateMachineTokens.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// A model file of a small stage, written by the project's writer into a temporary folder behind
// "[STAGE]", with an open device, the conversion tables and a recording material assembly:
// - the skeleton Root (at the origin) and Arm (1 up y), shared by the model "Marionette", bound to the
//   meshes "Skin" (skinned on Root and Arm: vertex 0 at the origin on Root, vertices 1 and 2 at (1, 1, 0)
//   on Arm; boxes (-1, -1, -1) to (1, 1, 1) on Root and (0, 0, 0) to (1, 1, 1) on Arm) and "Badge" (rigid on
//   Arm, box (0, 0, 0) to (1, 1, 1)), and by the model "Ghost", which has no mesh bindings;
// - the mesh "Hat" (rigid on Arm), which no model binds;
// - the animation "Raise" (1 s) holding the Marionette's Arm at (0, 3, 0): 2 above its rest;
// - on request (LoadGraph), the state graph "Stage.gsf" beside it: a root machine "Stage" whose only
//   state "Raised" plays Raise, from the animation set "Base" (the file "Stage.gr2").
class StageModelFile : public DeviceFixture
{
protected:
    static constexpr std::int32_t Root = 0;
    static constexpr std::int32_t Arm = 1;
    // Floats of one vertex in the engine's buffer of the Skin: position and normal.
    static constexpr std::int32_t SkinFloats = 6;

    StageModelFile() { Open(); }

    void SetUp() override { ASSERT_TRUE(m_written.Loaded()); }

    ModelData Marionette() const { return m_written.File()->GetModel(0); }
    ModelData Ghost() const { return m_written.File()->GetModel(1); }
    AnimationData Raise() const { return m_written.Animation("Raise"); }
    MeshData FileMesh(const char* name) const { return m_written.Mesh(name); }
    // The graph's data (count 1, the caller's) with "Base" bound to this file, or null.
    StateGraphData* LoadGraph()
    {
        StateGraphTokenBuilder graph;
        unsigned char* root = graph.AddToken("state_machine");
        graph.SetName(root, "Stage");
        AddContainerOutput(graph, root, stategraph::PoseEdge, "Pose");
        graph.AddChild(root, AddAnimSourceToken(graph, {"Raised", graph.AddAnimationSlot("raise"), false, 1.0f, {}}));
        SetStateMachineStart(graph, root, 0);
        SetStateMachineOutputMaps(graph, root, {{0}});
        unsigned char* base = graph.AddAnimationSet("Base");
        graph.SetAnimationSpec(base, 0, graph.AddSourceFile(base, "Stage.gr2", 0, 0), 0, "Raise");
        graph.SetModelHint("Marionette", 0);
        graph.SetRoot(root);
        const std::vector<std::uint8_t> bytes = graph.Write(modelfile::PointerWidth32);
        m_written.Folder().WriteFile("Stage.gsf", std::string(bytes.begin(), bytes.end()));
        StateGraphFile* file = Gr2ResourceManager::GetInstance()->LoadStateGraphFile("[STAGE]/Stage.gsf");
        if (file == nullptr)
            return nullptr;
        StateGraphData* data = file->CreateStateGraphData();
        file->Release();
        EXPECT_TRUE(data->BindAnimations({}, "[STAGE]/", "Base"));
        return data;
    }

    ConversionTablesScope m_tables;
    RecordingMaterialAssembly m_assembly;

private:
    // One P_W4_I4_N vertex wholly on one bone binding, normal along x.
    static void AddVertex(std::vector<std::uint8_t>& bytes, std::vector<float> position, std::uint8_t bone)
    {
        const std::vector<float> normal = {1, 0, 0};
        const auto* p = reinterpret_cast<const std::uint8_t*>(position.data());
        bytes.insert(bytes.end(), p, p + 3 * sizeof(float));
        bytes.insert(bytes.end(), {255, 0, 0, 0, bone, 0, 0, 0});
        const auto* n = reinterpret_cast<const std::uint8_t*>(normal.data());
        bytes.insert(bytes.end(), n, n + 3 * sizeof(float));
    }

    static MeshSpec MeshOf(const std::string& name, std::vector<std::string> bones,
                           const std::vector<std::uint8_t>& vertexBones, std::vector<BoneBoxSpec> boxes)
    {
        MeshSpec description;
        description.name = name;
        description.vertexType = anim::vertex_layouts::P_W4_I4_N;
        for (std::size_t v = 0; v < vertexBones.size(); ++v)
            AddVertex(description.vertices, {v == 0 ? 0.0f : 1.0f, v == 0 ? 0.0f : 1.0f, 0}, vertexBones[v]);
        description.vertexCount = static_cast<std::int32_t>(vertexBones.size());
        description.indices16 = {0, 1, 2};
        description.materials = {"Cloth"};
        description.boneNames = std::move(bones);
        description.boneBoxes = std::move(boxes);
        return description;
    }

    std::vector<std::uint8_t> Write()
    {
        using animation_fixtures::MakeTransform;
        using animation_fixtures::TrackSpec;
        anim::skeleton* rig = m_records.Skeleton({{"Root", -1, MakeTransform({0, 0, 0}, {0, 0, 0, 1})},
                                            {"Arm", 0, MakeTransform({0, 1, 0}, {0, 0, 0, 1})}});
        anim::model* marionette = m_records.Model(rig, "Marionette");
        anim::model* ghost = m_records.Model(rig, "Ghost");
        anim::track_group* raised = m_records.Group("Marionette", {TrackSpec{"Arm", m_records.Constant({0, 3, 0})}});
        anim::animation* raise = m_records.Animation("Raise", {raised}, 1.0f);
        unsigned char* root = m_records.FileRoot({rig}, {marionette, ghost}, {raise});

        MeshTreeWriter meshes(m_records.Tree());
        const BoneBoxSpec unit{{0, 0, 0}, {1, 1, 1}};
        unsigned char* skin = meshes.Mesh(MeshOf("Skin", {"Root", "Arm"}, {0, 1, 1}, {{{-1, -1, -1}, {1, 1, 1}}, unit}));
        unsigned char* badge = meshes.Mesh(MeshOf("Badge", {"Arm"}, {0, 0, 0}, {unit}));
        meshes.Mesh(MeshOf("Hat", {"Arm"}, {0, 0, 0}, {}));
        meshes.BindMeshes(reinterpret_cast<unsigned char*>(marionette), {skin, badge});
        meshes.ListInRoot(root);
        return WriteContainer(modelfile::FileInfoType, root, ContainerWriterOptions());
    }

    animation_fixtures::AnimationRecordFixture m_records;

protected:
    WrittenModelFile m_written{"[STAGE]", "Stage.gr2", Write()};
};
