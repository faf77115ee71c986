/*
 * Forwards each call to the bindings one after another from the front of the vector, so deforming,
 * merging bounds and setting the deformer follow the order in which they were added.
 */
#include "models/deformation/ModelMeshBindingList.h"

#include "foundation/math/AxisAlignedBox.h"

void ModelMeshBindingList::Add(ModelMeshBinding* binding)
{
    m_bindings.emplace_back(binding);
}

void ModelMeshBindingList::Deform(WorldPose& pose)
{
    for (const std::unique_ptr<ModelMeshBinding>& binding : m_bindings)
        binding->Deform(pose);
}

void ModelMeshBindingList::GetBounds(const WorldPose* pose, AxisAlignedBox& box)
{
    box = AxisAlignedBox();
    for (const std::unique_ptr<ModelMeshBinding>& binding : m_bindings)
        box.Merge(binding->GetBounds(pose));
}

void ModelMeshBindingList::SetDeformer(ModelMeshBinding::Deformer* deformer)
{
    for (const std::unique_ptr<ModelMeshBinding>& binding : m_bindings)
        binding->SetDeformer(deformer, false);
}

void ModelMeshBindingList::Clear()
{
    // The vector's own clear does not promise a destruction order, so resetting front to back
    // fixes it.
    for (std::unique_ptr<ModelMeshBinding>& binding : m_bindings)
        binding.reset();
    m_bindings.clear();
}
