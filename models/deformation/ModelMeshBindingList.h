#pragma once

#include "foundation/core/NonCopyable.h"
#include "models/deformation/ModelMeshBinding.h"

#include <cstdint>
#include <memory>
#include <vector>

class AxisAlignedBox;
class WorldPose;

// The bindings of one animated model's meshes, in the order added; the list owns them.
//
//   ModelMeshBindingList bindings;
//   bindings.Add(new ModelMeshBinding(mesh, meshData, model, &options));
//   bindings.Deform(*worldPose);
//   bindings.GetBounds(worldPose, bounds);
class ModelMeshBindingList : public NonCopyable
{
public:
    // Takes ownership.
    void Add(ModelMeshBinding* binding);
    void Deform(WorldPose& pose);
    // Empties the box, then merges every binding's bounds under the pose (null: the rest pose).
    void GetBounds(const WorldPose* pose, AxisAlignedBox& box);
    // Every binding gets the deformer, not owned.
    void SetDeformer(ModelMeshBinding::Deformer* deformer);
    // Deletes the bindings in the order added.
    void Clear();

    std::int32_t GetCount() const { return static_cast<std::int32_t>(m_bindings.size()); }
    ModelMeshBinding* Get(std::int32_t index) const { return m_bindings[static_cast<std::size_t>(index)].get(); }

private:
    std::vector<std::unique_ptr<ModelMeshBinding>> m_bindings;
};
