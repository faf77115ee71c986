#pragma once

#include "foundation/core/ReferenceCounted.h"
#include "render/shaders/BasicDrawCall.h"

#include <memory>
#include <vector>

class AxisAlignedBox;
class String;

// The static meshes of model files as prop lists use them, reached through the model side: a mesh group
// with its meshes and their bounding boxes, and an instance of a group whose meshes give their draw
// calls. The program installs the game world's implementation over the models subsystem
// (ModelStaticMeshServices); a program without a model side gets the empty one, which loads every model
// file as one without static meshes.
//
//   std::vector<StaticMeshGroup*> groups;
//   ServiceSlot<StaticMeshServices>::Get().LoadStaticMeshes("[PP]/Stage/Props.gr2", groups);

// One mesh of a group, as far as culling needs it.
class StaticMesh
{
public:
    virtual ~StaticMesh() = default;
    virtual const AxisAlignedBox& GetBoundingBox() const = 0;
};

// The per-use state of a mesh group: one mesh instance per mesh of the group.
class StaticMeshGroupInstance
{
public:
    virtual ~StaticMeshGroupInstance() = default;
    virtual int GetMeshCount() const = 0;
    // Appends one new draw call per primitive group of mesh instance index; the caller owns them.
    virtual void AppendDrawCalls(int index, std::vector<std::unique_ptr<ModelUtil::BasicDrawCall>>& calls) = 0;
};

// A model's meshes, shared by count.
class StaticMeshGroup : public ReferenceCounted
{
public:
    virtual const AxisAlignedBox& GetBoundingBox() const = 0;
    // Null for an index outside the group. The group keeps the mesh.
    virtual const StaticMesh* GetMesh(int index) const = 0;
    // A new instance of the group, owned by the caller; never null.
    virtual StaticMeshGroupInstance* CreateInstance() = 0;
};

class StaticMeshServices
{
public:
    virtual ~StaticMeshServices() = default;

    // Appends the static mesh groups of the model file, in file order, each with a count for the caller;
    // the file stays loaded while they are made. False, with nothing appended, when the file does not
    // load.
    virtual bool LoadStaticMeshes(const String& /*path*/, std::vector<StaticMeshGroup*>& /*groups*/) { return true; }
};
