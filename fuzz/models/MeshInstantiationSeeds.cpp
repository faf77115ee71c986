// Writes the seed corpus of the mesh instantiation fuzz target with the project's model-file writer: a
// model bound to two meshes, one with two materials ("Wood" with texture, property, shader and nested
// maps, one of them leading back to Wood, and "Refused") and four triangle groups, one naming a material
// slot the mesh lacks, and one mesh without materials; a second file of loose meshes without a model.
// Each in the native layout and for 32-bit big-endian readers.
#include "fuzz/SeedCorpus.h"
#include "modelfile/schema/FileInfoType.h"
#include "tests/support/animation/AnimationRecordFixture.h"
#include "tools/modelwriter/MaterialTreeWriter.h"
#include "tools/modelwriter/MeshTreeWriter.h"
#include "tools/modelwriter/SampleModelTree.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{
MeshSpec SeedQuad(const char* name)
{
    MeshSpec spec;
    spec.name = name;
    spec.vertexType = SampleVertexType;
    spec.vertexCount = 4;
    spec.vertices.resize(static_cast<std::size_t>(MeshTreeWriter::VertexSize(SampleVertexType)) * 4);
    for (std::size_t i = 0; i < spec.vertices.size(); ++i)
        spec.vertices[i] = static_cast<std::uint8_t>(i * 7);
    spec.indices16 = {0, 1, 2, 2, 1, 3, 0, 2, 3, 3, 2, 1};
    return spec;
}

std::vector<std::uint8_t> ChairFile(const ContainerWriterOptions& options)
{
    animation_fixtures::AnimationRecordFixture records;
    skeleton* rig = records.Skeleton({{"Root", -1, animation_fixtures::MakeTransform({0, 0, 1}, {0, 0, 0, 1})}});
    model* chair = records.Model(rig, "Props:Chair");
    unsigned char* root = records.FileRoot({rig}, {chair}, {});
    MeshTreeWriter meshes(records.Tree());
    MeshSpec seat = SeedQuad("Seat");
    seat.materials = {"Wood", "Refused"};
    seat.groups = {{0, 0, 2}, {1, 2, 1}, {0, 3, 1}, {5, 0, 1}};
    seat.boneNames = {"Root"};
    unsigned char* seatMesh = meshes.Mesh(seat);
    MeshSpec legs = SeedQuad("Legs");
    legs.indices16.clear();
    legs.indices32 = {0, 1, 2};
    legs.boneNames = {"Root", "Missing"};
    unsigned char* legsMesh = meshes.Mesh(legs);

    MaterialTreeWriter materials(records.Tree());
    unsigned char* wood = meshes.Material("Wood");
    unsigned char* oak = materials.MapMaterial("Oak");
    materials.SetTexture(oak, "C:\\art\\oak.tga");
    unsigned char* bumps = materials.MapMaterial("Bumps");
    materials.SetFileTextureName(bumps, "oak_n.tga");
    unsigned char* layers = materials.MapMaterial("Layers");
    materials.SetMaps(layers, {{"BumpMap", bumps}, {"Base", wood}});
    materials.SetMaps(wood, {{"DiffuseMap01", oak},
                             {"Layered", layers},
                             {"HardwareShader", materials.MapMaterial("Varnish")},
                             {"Opacity", nullptr}});
    meshes.BindMeshes(reinterpret_cast<unsigned char*>(chair), {seatMesh, legsMesh});
    meshes.ListInRoot(root);
    return WriteContainer(FileInfoType, root, options);
}

std::vector<std::uint8_t> LooseMeshesFile(const ContainerWriterOptions& options)
{
    animation_fixtures::AnimationRecordFixture records;
    unsigned char* root = records.FileRoot({}, {}, {});
    MeshTreeWriter meshes(records.Tree());
    MeshSpec stool = SeedQuad("Props:Stool");
    stool.materials = {"Paint"};
    meshes.Mesh(stool);
    MeshSpec hollow = SeedQuad("Hollow");
    hollow.vertexCount = 0;
    hollow.vertices.clear();
    meshes.Mesh(hollow);
    meshes.ListInRoot(root);
    return WriteContainer(FileInfoType, root, options);
}
} // namespace

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    ContainerWriterOptions older;
    older.pointerWidth = PointerWidth32;
    older.littleEndian = false;
    bool written = true;
    for (const auto& [name, options] : {std::pair<const char*, ContainerWriterOptions>{"", {}}, {"-32-big", older}})
    {
        const std::vector<std::uint8_t> chair = ChairFile(options);
        written = WriteSeedFile(std::string(folder) + "/chair" + name, chair.data(), chair.size()) && written;
        const std::vector<std::uint8_t> loose = LooseMeshesFile(options);
        written = WriteSeedFile(std::string(folder) + "/loose" + name, loose.data(), loose.size()) && written;
    }
    return written ? 0 : 1;
}
