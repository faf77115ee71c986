#pragma once

#include <vector>

class Gr2File;
class MeshGroup;
class MeshGroupAnimator;
class MeshGroupStateGraph;
class StateGraphData;
class String;
struct MeshLoadOptions;

// Whole-file loaders that turn a model file into engine mesh groups, still or animated.
//
//   std::vector<MeshGroup*> props;
//   if (ModelUtil::LoadStaticMeshes("[PP]/Props/Chairs.gr2", props, nullptr)) { ... }
namespace ModelUtil
{
// One group of every mesh of the loaded file, in file order, each bounded by the union of its bone
// bindings' boxes, with the merged box; the group's count (1) is the caller's. Options may be null.
MeshGroup* InstantiateFileMeshes(Gr2File& file, const MeshLoadOptions* options);
// Appends one mesh group per model of the file (ModelData::InstantiateMeshGroup); a file without models
// gives one group of all its meshes, each bounded by its bone bindings' boxes and drawn undeformed.
// The groups' counts (1 each) are the caller's. A file without models or meshes appends nothing; a file
// that does not load appends nothing and gives false. Options may be null.
bool LoadStaticMeshes(const String& path, std::vector<MeshGroup*>& groups, const MeshLoadOptions* options);
// Appends one animator per model of the file, in order, each with poses of its own and the options (which
// may be null); the animators' counts (1 each) are the caller's. A file that does not load is logged,
// appends nothing and gives false.
bool LoadAnimatedModels(const String& path, std::vector<MeshGroupAnimator*>& animators, const MeshLoadOptions* options);
// Appends one state-graph group per model of the file, in order, each running an instance of the data's
// graph (the named animation set, or the first without a name) with a world pose and a pose cache of its
// own. A model without mesh bindings takes every mesh of the file instead. The groups' counts are the
// caller's; a file that does not load is logged, appends nothing and gives false.
bool LoadStateGraphModels(const String& path, StateGraphData& data, std::vector<MeshGroupStateGraph*>& groups,
                          const MeshLoadOptions* options, const char* animationSetName);
} // namespace ModelUtil
