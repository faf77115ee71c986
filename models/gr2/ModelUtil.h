#pragma once

#include <vector>

class MeshGroup;
class String;
struct MeshLoadOptions;

// Whole-file loaders that turn a model file into engine mesh groups.
//
//   std::vector<MeshGroup*> props;
//   if (ModelUtil::LoadStaticMeshes("[PP]/Props/Chairs.gr2", props, nullptr)) { ... }
namespace ModelUtil
{
// Appends one mesh group per model of the file (ModelData::InstantiateMeshGroup); a file without models
// gives one group of all its meshes, each bounded by its bone bindings' boxes and drawn undeformed.
// The groups' counts (1 each) are the caller's. A file without models or meshes appends nothing; a file
// that does not load appends nothing and gives false. Options may be null.
bool LoadStaticMeshes(const String& path, std::vector<MeshGroup*>& groups, const MeshLoadOptions* options);
} // namespace ModelUtil
