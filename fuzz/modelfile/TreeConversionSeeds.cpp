// Writes the seed corpus of the tree conversion fuzz target into the folder named on the command line:
// trees made by the model-file writer's tree builder in one image with their definitions: a root in the
// built-in layout with a skeleton, bones and a model sharing it; a root of an older exporter (members
// missing, an extra one, a skeleton without its LOD type); a track group with curves of the older
// layout; and materials of an older layout that lead back to themselves.
#include "fuzz/SeedCorpus.h"
#include "modelfile/schema/FileInfoType.h"
#include "modelfile/types/ScalarTypes.h"
#include "tests/modelfile/conversion/TreeConversionFuzzInput.h"
#include "tools/modelwriter/TreeBuilder.h"

#include <functional>
#include <string>

using namespace modelfile;

namespace
{
// Bounds one seed, not the whole corpus: main gives each seed its own builder of this size, and
// the definitions and records of that seed share it.
constexpr std::size_t ImageCapacity = 16384;

// The name becomes the seed's file name in the corpus folder, so two seeds with the same name
// would write to the same file.
struct Seed
{
    const char* name;
    // Builds the tree in the builder; answers the root's definition (in the image) and the root.
    std::function<std::pair<const DataTypeMember*, unsigned char*>(TreeBuilder&)> build;
};

// Reaches the same records by more than one path: the skeleton from the root's list and from the
// model, the bones from the skeleton and from the root's variant. A conversion that ignored
// sharing would meet them repeatedly.
std::pair<const DataTypeMember*, unsigned char*> BuiltInRoot(TreeBuilder& tree)
{
    DataTypeMember* root = tree.AddDefinitionTree(FileInfoType);
    DataTypeMember* skeletonType = tree.AddDefinitionTree(SkeletonType);
    DataTypeMember* boneType = tree.AddDefinitionTree(BoneType);
    DataTypeMember* modelType = tree.AddDefinitionTree(ModelType);
    unsigned char* info = tree.Add(root);
    unsigned char* skeleton = tree.Add(skeletonType);
    unsigned char* bones = tree.AddArray(boneType, 2);
    unsigned char* model = tree.Add(modelType);
    tree.SetString(info, root, "FromFileName", "chair.max");
    tree.SetString(skeleton, skeletonType, "Name", "Chair");
    tree.SetArray(skeleton, skeletonType, "Bones", bones, 2);
    // The pointer addresses the first element, so only the first of the two bones gets this name
    // and the parent index -1; the second is left as AddArray made it.
    tree.SetString(bones, boneType, "Name", "Root");
    tree.SetInt32(bones, boneType, "ParentIndex", -1);
    tree.SetString(model, modelType, "Name", "Chair");
    tree.SetReference(model, modelType, "Skeleton", skeleton);
    tree.SetReferenceArray(info, root, "Skeletons", {skeleton});
    // Two entries naming one model, so the list itself holds a duplicate reference.
    tree.SetReferenceArray(info, root, "Models", {model, model});
    tree.SetVariant(info, root, "ExtendedData", boneType, bones);
    return {root, info};
}

// The member lists here are locals that end with the function. The returned definition must
// therefore be the one AddDefinitionTree placed in the image, not storedRoot.
std::pair<const DataTypeMember*, unsigned char*> OlderRoot(TreeBuilder& tree)
{
    const DataTypeMember storedSkeleton[] = {{StringMember, "Name"}, {ReferenceToArrayMember, "Bones", BoneType}, {}};
    const DataTypeMember storedRoot[] = {{StringMember, "FromFileName"}, {Int32Member, "ExporterPrivate"},
                                         {ArrayOfReferencesMember, "Skeletons", storedSkeleton}, {}};
    DataTypeMember* root = tree.AddDefinitionTree(storedRoot);
    DataTypeMember* skeletonType = tree.AddDefinitionTree(storedSkeleton);
    unsigned char* info = tree.Add(root);
    unsigned char* skeleton = tree.Add(skeletonType);
    tree.SetInt32(info, root, "ExporterPrivate", 7);
    // The second entry is null, so the list counts two skeletons but only one can be followed.
    tree.SetReferenceArray(info, root, "Skeletons", {skeleton, nullptr});
    tree.SetArray(skeleton, skeletonType, "Bones", tree.AddArray(tree.AddDefinitionTree(BoneType), 1), 1);
    return {root, info};
}

std::pair<const DataTypeMember*, unsigned char*> OlderCurves(TreeBuilder& tree)
{
    // These lists are declared from the innermost outwards, since each names the one before it:
    // curve, track, group, root.
    const DataTypeMember olderCurve[] = {{Int32Member, "Degree"}, {ReferenceToArrayMember, "Knots", Real32Type},
                                         {ReferenceToArrayMember, "Controls", Real32Type}, {}};
    const DataTypeMember olderTrack[] = {{StringMember, "Name"}, {InlineMember, "ValueCurve", olderCurve}, {}};
    const DataTypeMember olderGroup[] = {{StringMember, "Name"}, {ReferenceToArrayMember, "VectorTracks", olderTrack}, {}};
    const DataTypeMember olderRoot[] = {{ArrayOfReferencesMember, "TrackGroups", olderGroup}, {}};
    DataTypeMember* root = tree.AddDefinitionTree(olderRoot);
    DataTypeMember* groupType = tree.AddDefinitionTree(olderGroup);
    DataTypeMember* trackType = tree.AddDefinitionTree(olderTrack);
    DataTypeMember* curveType = tree.AddDefinitionTree(olderCurve);
    unsigned char* info = tree.Add(root);
    unsigned char* group = tree.Add(groupType);
    unsigned char* track = tree.Add(trackType);
    // The curve is an inline member, so it has no record of its own; it is filled in place inside
    // the track, using the curve's own definition.
    unsigned char* curve = tree.MemberAddress(track, trackType, "ValueCurve");
    tree.SetInt32(curve, curveType, "Degree", 1);
    tree.SetArray(curve, curveType, "Knots", tree.AddValues({0.0f, 1.0f}), 2);
    // Four controls against two knots gives two values per knot. Each count passed must match the
    // number of values added.
    tree.SetArray(curve, curveType, "Controls", tree.AddValues({1.0f, 2.0f, 3.0f, 4.0f}), 4);
    // A single added record serves as an array of one, so the count must stay 1.
    tree.SetArray(group, groupType, "VectorTracks", track, 1);
    tree.SetReferenceArray(info, root, "TrackGroups", {group});
    return {root, info};
}

// The loop exists twice: in the definitions, where material and map name each other, and in the
// records, where the map refers back to its material.
std::pair<const DataTypeMember*, unsigned char*> MaterialCycle(TreeBuilder& tree)
{
    // Materials of an older layout (no texture) whose map leads back to the material itself.
    DataTypeMember olderMaterial[] = {{StringMember, "Name"}, {ReferenceToArrayMember, "Maps"}, {}};
    DataTypeMember olderMap[] = {{StringMember, "Usage"}, {ReferenceMember, "Map", olderMaterial}, {}};
    // Closes the definition loop, which no initializer order could do alone. Index 1 is the "Maps"
    // entry, so it must follow that entry if members are moved; this is also why the array is not
    // const.
    olderMaterial[1].SetReferenceType(olderMap);
    const DataTypeMember olderRoot[] = {{ArrayOfReferencesMember, "Materials", olderMaterial}, {}};
    DataTypeMember* root = tree.AddDefinitionTree(olderRoot);
    DataTypeMember* materialType = tree.AddDefinitionTree(olderMaterial);
    DataTypeMember* mapType = tree.AddDefinitionTree(olderMap);
    unsigned char* info = tree.Add(root);
    unsigned char* material = tree.Add(materialType);
    unsigned char* map = tree.Add(mapType);
    tree.SetString(material, materialType, "Name", "Wood");
    tree.SetArray(material, materialType, "Maps", map, 1);
    tree.SetString(map, mapType, "Usage", "Diffuse");
    // Closes the record loop: material to map to the same material.
    tree.SetReference(map, mapType, "Map", material);
    tree.SetReferenceArray(info, root, "Materials", {material, material});
    return {root, info};
}
} // namespace

// Exits with 2 when there is no folder, 1 when a seed could not be written, and 0 otherwise.
int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    const Seed seeds[] = {{"built-in-root", &BuiltInRoot},
                          {"older-root", &OlderRoot},
                          {"older-curves", &OlderCurves},
                          {"material-cycle", &MaterialCycle}};
    bool written = true;
    for (const Seed& seed : seeds)
    {
        // The returned root and definition point into this builder's image, so the input has to be
        // made from them before the iteration ends.
        TreeBuilder tree(ImageCapacity);
        const auto [rootType, root] = seed.build(tree);
        const std::vector<std::uint8_t> input = WriteTreeConversionFuzzInput(tree, rootType, root);
        // The write comes before "&& written", so a failed seed doesn't stop later ones: if the
        // first fails, the other three are still attempted and the exit code is 1.
        written = WriteSeedFile(std::string(folder) + "/" + seed.name, input.data(), input.size()) && written;
    }
    return written ? 0 : 1;
}
