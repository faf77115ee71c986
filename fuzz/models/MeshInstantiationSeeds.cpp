// Writes the seed corpus of the mesh instantiation fuzz target with the project's model-file writer: the
// chair of the instantiation tests (materials with texture, property, shader and nested maps, one of them
// leading back to its material, a refused material and a group naming a material slot the mesh lacks),
// and a file of loose meshes without a model (one without vertices, one skinned with 32-bit indices).
// Each in the native layout and for 32-bit big-endian readers.
#include "fuzz/models/ModelSeedLayouts.h"
#include "modelfile/schema/FileInfoType.h"
#include "tests/models/gr2/ChairModelTree.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using namespace modelfile;

namespace
{
std::vector<std::uint8_t> ChairFile(const ContainerWriterOptions& options)
{
    animation_fixtures::AnimationRecordFixture records;
    return WriteContainer(FileInfoType, chair_fixtures::ChairTree(records), options);
}

std::vector<std::uint8_t> LooseMeshesFile(const ContainerWriterOptions& options)
{
    animation_fixtures::AnimationRecordFixture records;
    unsigned char* root = records.FileRoot({}, {}, {});
    MeshTreeWriter meshes(records.Tree());
    MeshSpec stool = chair_fixtures::QuadSpec("Props:Stool");
    stool.materials = {"Paint"};
    meshes.Mesh(stool);
    MeshSpec hollow = chair_fixtures::QuadSpec("Hollow");
    hollow.vertexCount = 0;
    hollow.vertices.clear();
    meshes.Mesh(hollow);
    MeshSpec legs = chair_fixtures::QuadSpec("Legs");
    legs.indices16.clear();
    legs.indices32 = {0, 1, 2};
    legs.boneNames = {"Root", "Missing"};
    meshes.Mesh(legs);
    meshes.ListInRoot(root);
    return WriteContainer(FileInfoType, root, options);
}
} // namespace

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    return WriteModelSeedsInBothLayouts(folder, {{"chair", ChairFile}, {"loose", LooseMeshesFile}}) ? 0 : 1;
}
