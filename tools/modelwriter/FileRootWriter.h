#pragma once

#include "tools/modelwriter/TreeBuilder.h"

#include <vector>

// The file root (FileInfoType) of a model or animation file, made in the tree and listing its skeletons,
// models and animations, as the writer takes it.
//
//   unsigned char* root = AddFileRoot(tree, {rig}, {hero}, {walk, run});
//   std::vector<std::uint8_t> file = WriteContainer(FileInfoType, root);
unsigned char* AddFileRoot(TreeBuilder& tree, const std::vector<const void*>& skeletons,
                           const std::vector<const void*>& models, const std::vector<const void*>& animations);
