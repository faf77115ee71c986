/*
 * Assembles a small model file in a tree of records and serializes it. The records are made from
 * the inside out, since each one refers to those before it: the bone goes into the skeleton, the
 * skeleton into the model, and the file root gathers both with the clips.
 */
#include "tools/stategraphwriter/AnimationSetFiles.h"

#include "modelfile/schema/FileInfoType.h"
#include "modelfile/types/TransformRecord.h"
#include "tools/modelwriter/FileRootWriter.h"
#include "tools/modelwriter/TreeBuilder.h"

using namespace modelfile;

std::vector<std::uint8_t> WriteAnimationSetFile(const std::vector<std::string>& animationNames,
                                                const ContainerWriterOptions& options)
{
    TreeBuilder tree;
    unsigned char* root = tree.AddArray(BoneType, 1);
    tree.SetString(root, BoneType, "Name", "Root");
    // The only bone has no parent, which -1 states; 0 would name the bone itself.
    tree.SetInt32(root, BoneType, "ParentIndex", -1);
    tree.SetBytes(root, BoneType, "Transform", &IdentityTransform, sizeof(IdentityTransform));
    // With an identity transform, the inverse world matrix is the identity as well, so the two
    // members agree.
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    tree.SetBytes(root, BoneType, "InverseWorldTransform", identity, sizeof(identity));
    unsigned char* rig = tree.Add(SkeletonType);
    tree.SetString(rig, SkeletonType, "Name", "Rig");
    tree.SetArray(rig, SkeletonType, "Bones", root, 1);
    unsigned char* character = tree.Add(ModelType);
    tree.SetString(character, ModelType, "Name", AnimationSetFileModelName);
    tree.SetReference(character, ModelType, "Skeleton", rig);
    tree.SetBytes(character, ModelType, "InitialPlacement", &IdentityTransform, sizeof(IdentityTransform));

    std::vector<const void*> clips;
    // Names are neither sorted nor checked for duplicates, and an empty list yields a file without
    // clips.
    for (const std::string& name : animationNames)
    {
        unsigned char* clip = tree.Add(AnimationType);
        tree.SetString(clip, AnimationType, "Name", name);
        tree.SetReal32(clip, AnimationType, "Duration", {AnimationSetFileClipSeconds});
        clips.push_back(clip);
    }
    return WriteContainer(FileInfoType, AddFileRoot(tree, {rig}, {character}, clips), options);
}
