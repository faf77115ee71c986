/*
 * Adds one file root record to the tree and fills three of its reference arrays straight from the
 * caller's lists; each call makes a new root, never reusing one.
 */
#include "tools/modelwriter/FileRootWriter.h"

#include "modelfile/schema/FileInfoType.h"

using namespace modelfile;

unsigned char* AddFileRoot(TreeBuilder& tree, const std::vector<const void*>& skeletons,
                           const std::vector<const void*>& models, const std::vector<const void*>& animations)
{
    unsigned char* root = tree.Add(FileInfoType);
    tree.SetReferenceArray(root, FileInfoType, "Skeletons", skeletons);
    tree.SetReferenceArray(root, FileInfoType, "Models", models);
    tree.SetReferenceArray(root, FileInfoType, "Animations", animations);
    return root;
}
