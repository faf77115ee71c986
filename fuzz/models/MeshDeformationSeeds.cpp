// Writes the seed corpus of the mesh deformation fuzz target with the project's model-file writer: the
// puppet of the deformation tests (a skinned mesh with a vertex naming a bone beyond its bindings, one
// with binormals but no tangents, rigid meshes on a bone and on a missing bone, a layout no deformer
// reads) and a small skinned character on a chain of bones. Each in the native layout and for 32-bit
// big-endian readers.
#include "fuzz/models/ModelSeedLayouts.h"
#include "modelfile/schema/FileInfoType.h"
#include "tests/models/deformation/PuppetModelTree.h"
#include "tools/modelwriter/ContainerWriter.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using namespace modelfile;

namespace
{
constexpr std::int32_t kCharacterBones = 6;
constexpr std::int32_t kCharacterVertices = 12;

std::vector<std::uint8_t> PuppetFile(const ContainerWriterOptions& options)
{
    animation_fixtures::AnimationRecordFixture records;
    return WriteContainer(FileInfoType, puppet_fixtures::PuppetTree(records), options);
}

std::vector<std::uint8_t> CharacterFile(const ContainerWriterOptions& options)
{
    animation_fixtures::AnimationRecordFixture records;
    return WriteContainer(FileInfoType,
                          puppet_fixtures::CrowdCharacterTree(records, kCharacterBones, kCharacterVertices), options);
}
} // namespace

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    return WriteModelSeedsInBothLayouts(folder, {{"puppet", PuppetFile}, {"character", CharacterFile}}) ? 0 : 1;
}
