/*
 * Turns a MeshSpec into linked records in the shared tree. Mesh drives the work: it has VertexData
 * and Topology make their records, looks up or makes each bound material, and adds the bone
 * bindings. Each step also notes its record in a member list, and ListInRoot later copies those
 * lists into the file root, so it belongs after the last mesh. The tree owns the records, and the
 * writer keeps only pointers to them, which must stay valid while the tree grows.
 */
#include "tools/modelwriter/MeshTreeWriter.h"

#include "modelfile/schema/FileInfoType.h"
#include "modelfile/types/MemberSizes.h"

#include <algorithm>
#include <stdexcept>

using namespace modelfile;

namespace
{
constexpr std::int32_t IndicesPerTriangle = 3;

// The tree takes 32-bit signed counts, so a list must have fewer than 2^31 entries.
std::int32_t Count(std::size_t size)
{
    return static_cast<std::int32_t>(size);
}
} // namespace

std::int32_t MeshTreeWriter::VertexSize(const DataTypeMember* vertexType)
{
    return GetTotalObjectSize(vertexType);
}

unsigned char* MeshTreeWriter::Material(const std::string& name)
{
    // A linear search over a list rather than a map keeps the materials in the order they were
    // first asked for, which is the order ListInRoot writes. Two meshes that both name "Wood"
    // share one record.
    for (const auto& [known, record] : m_materials)
        if (known == name)
            return record;
    unsigned char* material = m_tree.Add(MaterialType);
    m_tree.SetString(material, MaterialType, "Name", name);
    m_materials.emplace_back(name, material);
    return material;
}

unsigned char* MeshTreeWriter::VertexData(const MeshSpec& description)
{
    const std::size_t bytes = static_cast<std::size_t>(VertexSize(description.vertexType)) * static_cast<std::size_t>(description.vertexCount);
    // The bytes must fill the records exactly: a 34-byte vertex record with a count of 4 needs 136
    // bytes, and 135 or 137 throw.
    if (description.vertexType == nullptr || description.vertexCount < 0 || description.vertices.size() != bytes)
        throw std::invalid_argument("vertex bytes do not match the vertex record and count");
    unsigned char* vertexData = m_tree.Add(VertexDataType);
    // With no vertices the array pointer is null, but the vertex type is still recorded with count
    // 0.
    unsigned char* vertices = description.vertexCount > 0 ? m_tree.AddBytes(description.vertices.data(), bytes) : nullptr;
    m_tree.SetVariantArray(vertexData, VertexDataType, "Vertices", description.vertexType, vertices, description.vertexCount);
    m_vertexDatas.push_back(vertexData);
    return vertexData;
}

unsigned char* MeshTreeWriter::Topology(const MeshSpec& description)
{
    unsigned char* topology = m_tree.Add(TriTopologyType);
    // Each index list goes to its own member and is skipped when empty. Both may be set on one
    // topology, and the code does not compare them.
    if (!description.indices32.empty())
        m_tree.SetArray(topology, TriTopologyType, "Indices",
                        m_tree.AddBytes(description.indices32.data(), description.indices32.size() * sizeof(std::int32_t)),
                        Count(description.indices32.size()));
    if (!description.indices16.empty())
        m_tree.SetArray(topology, TriTopologyType, "Indices16",
                        m_tree.AddBytes(description.indices16.data(), description.indices16.size() * sizeof(std::uint16_t)),
                        Count(description.indices16.size()));
    std::vector<TriangleGroupSpec> groups = description.groups;
    // The longer list decides the triangle count, since either may be empty. Six 16-bit indices
    // and no 32-bit ones give 6 / 3 = 2 triangles, and a remainder is dropped, so 7 also gives 2.
    // With no indices the group has 0 triangles, which means the array below always has at least
    // one element.
    if (groups.empty())
        groups.push_back({0, 0, Count(std::max(description.indices32.size(), description.indices16.size())) / IndicesPerTriangle});
    const std::int32_t groupSize = GetTotalObjectSize(TriMaterialGroupType);
    unsigned char* array = m_tree.AddArray(TriMaterialGroupType, Count(groups.size()));
    for (std::size_t g = 0; g < groups.size(); ++g)
    {
        unsigned char* group = array + g * static_cast<std::size_t>(groupSize);
        m_tree.SetInt32(group, TriMaterialGroupType, "MaterialIndex", groups[g].materialIndex);
        m_tree.SetInt32(group, TriMaterialGroupType, "TriFirst", groups[g].firstTriangle);
        m_tree.SetInt32(group, TriMaterialGroupType, "TriCount", groups[g].triangleCount);
    }
    m_tree.SetArray(topology, TriTopologyType, "Groups", array, Count(groups.size()));
    m_topologies.push_back(topology);
    return topology;
}

unsigned char* MeshTreeWriter::Mesh(const MeshSpec& description)
{
    unsigned char* mesh = m_tree.Add(MeshType);
    m_tree.SetString(mesh, MeshType, "Name", description.name);
    m_tree.SetReference(mesh, MeshType, "PrimaryVertexData", VertexData(description));
    m_tree.SetReference(mesh, MeshType, "PrimaryTopology", Topology(description));
    if (!description.materials.empty())
    {
        const std::int32_t bindingSize = GetTotalObjectSize(MaterialBindingType);
        unsigned char* bindings = m_tree.AddArray(MaterialBindingType, Count(description.materials.size()));
        // Bindings keep the order of the names, and a name listed twice gets two bindings to the
        // same record.
        for (std::size_t m = 0; m < description.materials.size(); ++m)
            m_tree.SetReference(bindings + m * static_cast<std::size_t>(bindingSize), MaterialBindingType, "Material",
                                Material(description.materials[m]));
        m_tree.SetArray(mesh, MeshType, "MaterialBindings", bindings, Count(description.materials.size()));
    }
    if (!description.boneNames.empty())
    {
        const std::int32_t bindingSize = GetTotalObjectSize(BoneBindingType);
        unsigned char* bindings = m_tree.AddArray(BoneBindingType, Count(description.boneNames.size()));
        // Boxes are all or nothing: three bones take either no boxes or exactly three. The loop
        // below relies on this when it indexes both lists with b.
        if (!description.boneBoxes.empty() && description.boneBoxes.size() != description.boneNames.size())
            throw std::invalid_argument("bone boxes do not match the bone names");
        for (std::size_t b = 0; b < description.boneNames.size(); ++b)
        {
            unsigned char* binding = bindings + b * static_cast<std::size_t>(bindingSize);
            m_tree.SetString(binding, BoneBindingType, "BoneName", description.boneNames[b]);
            // Without boxes only the name is set, and both corners stay as AddArray left them.
            if (description.boneBoxes.empty())
                continue;
            const BoneBoxSpec& box = description.boneBoxes[b];
            m_tree.SetReal32(binding, BoneBindingType, "OBBMin", {box.min[0], box.min[1], box.min[2]});
            m_tree.SetReal32(binding, BoneBindingType, "OBBMax", {box.max[0], box.max[1], box.max[2]});
        }
        m_tree.SetArray(mesh, MeshType, "BoneBindings", bindings, Count(description.boneNames.size()));
    }
    // The mesh joins the list only when it is complete, so one that threw above is not listed in
    // the root.
    m_meshes.push_back(mesh);
    return mesh;
}

void MeshTreeWriter::BindMeshes(unsigned char* model, const std::vector<const unsigned char*>& meshes)
{
    const std::int32_t bindingSize = GetTotalObjectSize(ModelMeshBindingType);
    // An empty list sets a null array with count 0. Otherwise the whole list goes into one new
    // array, so a second call for the same model does not add to the first.
    unsigned char* bindings = meshes.empty() ? nullptr : m_tree.AddArray(ModelMeshBindingType, Count(meshes.size()));
    for (std::size_t m = 0; m < meshes.size(); ++m)
        m_tree.SetReference(bindings + m * static_cast<std::size_t>(bindingSize), ModelMeshBindingType, "Mesh", meshes[m]);
    m_tree.SetArray(model, ModelType, "MeshBindings", bindings, Count(meshes.size()));
}

void MeshTreeWriter::ListInRoot(unsigned char* root)
{
    // The materials are stored as name and record pairs, so the records are pulled out first. The
    // other three lists already have the form the tree takes.
    std::vector<const void*> materials;
    for (const auto& entry : m_materials)
        materials.push_back(entry.second);
    m_tree.SetReferenceArray(root, FileInfoType, "Materials", materials);
    m_tree.SetReferenceArray(root, FileInfoType, "VertexDatas", m_vertexDatas);
    m_tree.SetReferenceArray(root, FileInfoType, "TriTopologies", m_topologies);
    m_tree.SetReferenceArray(root, FileInfoType, "Meshes", m_meshes);
}
