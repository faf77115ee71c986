#pragma once

#include "animation/records/MeshRecords.h"
#include "modelfile/schema/FileInfoType.h"
#include "models/gr2/Gr2File.h"
#include "tests/models/gr2/WrittenModelFile.h"
#include "tests/support/animation/AnimationRecordFixture.h"
#include "tools/modelwriter/ContainerWriter.h"
#include "tools/modelwriter/MeshTreeWriter.h"
#include "tools/modelwriter/SampleModelTree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// The model file of a small character, written by the project's writer and loaded through the
// Gr2ResourceManager from a temporary folder:
// - the model "Hero" placed 2 up the z axis, on the skeleton Root (at the origin), Spine (1 up y from
//   Root, turned a quarter about z) and Head (1 along its parent's x: 2 up y in the world);
// - the animations "Slide" (1.5 s: Root at x = the local clock, Head held at (0, 0, 3); the curve runs on
//   past the clip's end, so that a looping control does not take the end for the start again), "Lift" (Root held
//   at (0, 2, 0)) and "Walk" (Root moves like Slide's as the root motion of the clip), all with the track
//   group "hero", and "Other", whose only group "Villain" does not
//   match the model;
// - the meshes "Body", bound to "Spine" (box (0, 0, 0) to (2, 1, 1)) and to a bone the skeleton lacks,
//   and "Prop" without bone bindings.
class HeroModelFile
{
public:
    static constexpr std::int32_t Root = 0;
    static constexpr std::int32_t Spine = 1;
    static constexpr std::int32_t Head = 2;
    static constexpr std::int32_t BoneCount = 3;
    static constexpr float SlideSeconds = 1.5f;
    // Track-group accumulation flags: the root track's sampled change is the clip's root motion.
    static constexpr std::int32_t SampledRootMotion = 1 << 2;

    bool Loaded() const { return m_written.Loaded(); }
    Gr2File* File() const { return m_written.File(); }
    ModelData Model() const { return File()->GetModel(0); }
    AnimationData Animation(const char* name) const { return m_written.Animation(name); }
    MeshData Mesh(const char* name) const { return m_written.Mesh(name); }

private:
    std::vector<std::uint8_t> Write()
    {
        using animation_fixtures::MakeTransform;
        using animation_fixtures::TrackSpec;
        const float quarter = 0.70710678f;
        anim::skeleton* rig = m_records.Skeleton({{"Root", -1, MakeTransform({0, 0, 0}, {0, 0, 0, 1})},
                                            {"Spine", 0, MakeTransform({0, 1, 0}, {0, 0, quarter, quarter})},
                                            {"Head", 1, MakeTransform({1, 0, 0}, {0, 0, 0, 1})}});
        anim::model* hero = m_records.Model(rig, "Hero");
        const modelfile::gr2_transform placement = MakeTransform({0, 0, 2}, {0, 0, 0, 1});
        m_records.Tree().SetBytes(reinterpret_cast<unsigned char*>(hero), modelfile::ModelType, "InitialPlacement", &placement,
                                  sizeof(placement));

        anim::track_group* slide = m_records.Group(
            "hero", {TrackSpec{"Root", m_records.Position({0, SlideSeconds, 2 * SlideSeconds},
                                                                   {0, 0, 0, SlideSeconds, 0, 0, 2 * SlideSeconds, 0, 0})},
                     TrackSpec{"Head", m_records.Constant({0, 0, 3})}});
        anim::track_group* walk = m_records.Group(
            "hero", {TrackSpec{"Root", m_records.Position({0, SlideSeconds}, {0, 0, 0, SlideSeconds, 0, 0})}},
            SampledRootMotion);
        anim::track_group* lift = m_records.Group("hero", {TrackSpec{"Root", m_records.Constant({0, 2, 0})}});
        anim::track_group* villain = m_records.Group("Villain", {TrackSpec{"Root", m_records.Constant({5, 5, 5})}});
        anim::animation* slideClip = m_records.Animation("Slide", {slide}, SlideSeconds);
        anim::animation* walkClip = m_records.Animation("Walk", {walk}, SlideSeconds);
        anim::animation* liftClip = m_records.Animation("Lift", {lift}, 1.0f);
        anim::animation* otherClip = m_records.Animation("Other", {villain}, 1.0f);
        unsigned char* root = m_records.FileRoot({rig}, {hero}, {slideClip, walkClip, liftClip, otherClip});

        MeshTreeWriter meshes(m_records.Tree());
        unsigned char* body = meshes.Mesh(MeshOf("Body", {"Spine", "Missing"}));
        unsigned char* prop = meshes.Mesh(MeshOf("Prop", {}));
        anim::bone_binding* bindings = reinterpret_cast<anim::mesh*>(body)->BoneBindings;
        auto* spineBinding = reinterpret_cast<unsigned char*>(&bindings[0]);
        m_records.Tree().SetReal32(spineBinding, modelfile::BoneBindingType, "OBBMin", {0, 0, 0});
        m_records.Tree().SetReal32(spineBinding, modelfile::BoneBindingType, "OBBMax", {2, 1, 1});
        meshes.BindMeshes(reinterpret_cast<unsigned char*>(hero), {body, prop});
        meshes.ListInRoot(root);
        return WriteContainer(modelfile::FileInfoType, root, ContainerWriterOptions());
    }

    static MeshSpec MeshOf(const std::string& name, const std::vector<std::string>& bones)
    {
        MeshSpec description;
        description.name = name;
        description.vertexType = SampleVertexType;
        description.vertexCount = 3;
        description.vertices.assign(static_cast<std::size_t>(MeshTreeWriter::VertexSize(SampleVertexType) * description.vertexCount), 0);
        description.indices16 = {0, 1, 2};
        description.materials = {"Skin"};
        description.boneNames = bones;
        return description;
    }

    animation_fixtures::AnimationRecordFixture m_records;
    WrittenModelFile m_written{"[HERO]", "Hero.gr2", Write()};
};
