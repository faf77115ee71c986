#pragma once

#include "animation/records/MeshRecords.h"
#include "modelfile/schema/FileInfoType.h"
#include "tests/support/animation/AnimationRecordFixture.h"
#include "tools/modelwriter/MaterialTreeWriter.h"
#include "tools/modelwriter/MeshTreeWriter.h"
#include "tools/modelwriter/SampleModelTree.h"

#include <cstdint>
#include <string>

// Model-file trees of furniture for the mesh instantiation tests and fuzz seeds.
namespace chair_fixtures
{
// A mesh of four zeroed sample vertices and two triangles, without materials or bone bindings.
inline MeshSpec QuadSpec(const std::string& name)
{
    MeshSpec description;
    description.name = name;
    description.vertexType = SampleVertexType;
    description.vertexCount = 4;
    description.vertices.assign(static_cast<std::size_t>(MeshTreeWriter::VertexSize(SampleVertexType) * description.vertexCount), 0);
    description.indices16 = {0, 1, 2, 2, 1, 3};
    return description;
}

// The file root of the model "Chair" (one bone "Root" placed 1 up z) bound to the mesh "Seat" (box
// (-1, -1, 0) to (1, 1, 2) on Root): triangles 0-1 drawn with "Wood", triangle 2 with "Refused",
// triangle 3 with "Wood" again and a fifth group naming material 5 of 2. Wood's maps: "DiffuseMap01" with a
// texture from "C:\art\oak.tga", "Layered" whose nested material holds a "BumpMap" named "oak_n.tga" by a
// property and a "Base" map leading back to Wood, "HardwareShader" naming "Varnish", and "Opacity"
// without a material.
inline unsigned char* ChairTree(animation_fixtures::AnimationRecordFixture& records)
{
    anim::skeleton* rig = records.Skeleton({{"Root", -1, animation_fixtures::MakeTransform({0, 0, 1}, {0, 0, 0, 1})}});
    anim::model* chair = records.Model(rig, "Chair");
    unsigned char* root = records.FileRoot({rig}, {chair}, {});
    MeshTreeWriter meshes(records.Tree());
    MeshSpec seat = QuadSpec("Seat");
    seat.indices16 = {0, 1, 2, 2, 1, 3, 0, 2, 3, 3, 2, 1};
    seat.materials = {"Wood", "Refused"};
    seat.groups = {{0, 0, 2}, {1, 2, 1}, {0, 3, 1}, {5, 0, 1}};
    seat.boneNames = {"Root"};
    unsigned char* seatMesh = meshes.Mesh(seat);
    auto* binding = reinterpret_cast<unsigned char*>(&reinterpret_cast<anim::mesh*>(seatMesh)->BoneBindings[0]);
    records.Tree().SetReal32(binding, modelfile::BoneBindingType, "OBBMin", {-1, -1, 0});
    records.Tree().SetReal32(binding, modelfile::BoneBindingType, "OBBMax", {1, 1, 2});

    MaterialTreeWriter materials(records.Tree());
    unsigned char* oak = materials.MapMaterial("Oak");
    materials.SetTexture(oak, "C:\\art\\oak.tga");
    unsigned char* bumps = materials.MapMaterial("Bumps");
    materials.SetFileTextureName(bumps, "oak_n.tga");
    unsigned char* wood = meshes.Material("Wood");
    unsigned char* layers = materials.MapMaterial("Layers");
    materials.SetMaps(layers, {{"BumpMap", bumps}, {"Base", wood}});
    materials.SetMaps(wood, {{"DiffuseMap01", oak},
                             {"Layered", layers},
                             {"Overlay", layers},
                             {"HardwareShader", materials.MapMaterial("Varnish")},
                             {"Opacity", nullptr}});
    meshes.BindMeshes(reinterpret_cast<unsigned char*>(chair), {seatMesh});
    meshes.ListInRoot(root);
    return root;
}
} // namespace chair_fixtures
