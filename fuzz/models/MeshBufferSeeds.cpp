// Writes the seed corpus of the mesh buffer fuzz target with the project's model-file writer: the sample
// model's file, and a file of two meshes (a skinned one with "~f" numbered members and 32-bit indices, a
// rigid one with 16-bit indices), each in the native layout and for 32-bit big-endian readers.
#include "fuzz/models/ModelSeedLayouts.h"
#include "modelfile/schema/FileInfoType.h"
#include "tools/modelwriter/MeshTreeWriter.h"
#include "tools/modelwriter/SampleModelTree.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace modelfile;

namespace
{
const DataTypeMember SkinnedSeedVertex[] = {
    {Real32Member, "Position~f1", nullptr, 3},  {NormalUInt8Member, "BoneWeights", nullptr, 4},
    {UInt8Member, "BoneIndices", nullptr, 4},   {BinormalInt16Member, "Normal", nullptr, 3},
    {UInt8Member, "DiffuseColor0", nullptr, 3}, {Real16Member, "TextureCoordinates1", nullptr, 2},
    {},
};
const DataTypeMember RigidSeedVertex[] = {
    {Real32Member, "Position", nullptr, 3}, {Real32Member, "Normal", nullptr, 3}, {Real32Member, "TextureCoordinates0", nullptr, 2}, {}};

MeshSpec SeedMesh(const char* name, const DataTypeMember* type)
{
    MeshSpec description;
    description.name = name;
    description.vertexType = type;
    description.vertexCount = 4;
    description.vertices.resize(static_cast<std::size_t>(MeshTreeWriter::VertexSize(type)) * 4);
    for (std::size_t i = 0; i < description.vertices.size(); ++i)
        description.vertices[i] = static_cast<std::uint8_t>(i * 13);
    return description;
}

std::vector<std::uint8_t> TwoMeshFile(const ContainerWriterOptions& options)
{
    TreeBuilder tree;
    MeshTreeWriter meshes(tree);
    unsigned char* root = tree.Add(FileInfoType);
    MeshSpec skinned = SeedMesh("Arm", SkinnedSeedVertex);
    skinned.indices32 = {0, 1, 2, 2, 1, 3};
    skinned.boneNames = {"Shoulder"};
    meshes.Mesh(skinned);
    MeshSpec rigid = SeedMesh("Box", RigidSeedVertex);
    rigid.indices16 = {3, 2, 1};
    rigid.materials = {"Wood"};
    meshes.Mesh(rigid);
    meshes.ListInRoot(root);
    return WriteContainer(FileInfoType, root, options);
}
} // namespace

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    SampleModelTree sample;
    const std::vector<std::uint8_t> sampleFile = WriteContainer(sample.RootType(), sample.Root(), sample.Options());
    const bool written = WriteSeedFile(std::string(folder) + "/sample", sampleFile.data(), sampleFile.size());
    return WriteModelSeedsInBothLayouts(folder, {{"meshes", TwoMeshFile}}) && written ? 0 : 1;
}
