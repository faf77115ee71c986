#pragma once

#include "tools/modelwriter/TreeBuilder.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Meshes in the built-in layout, made in a TreeBuilder for model files written by the project's writer:
// vertex data of any vertex record (floats, bytes, 16-bit values, members named with a "~f" number),
// a topology with 32-bit or 16-bit indices and material groups, materials, bone bindings naming the
// skeleton bones a skinned mesh is bound to (with the boxes around their vertices), and the mesh bindings
// of a model. The writer remembers what it made so that a file root can list it. Vertex records are laid
// out member after member without padding, so one vertex's bytes are the members' values back to back in
// member order.
//
//   TreeBuilder tree;
//   MeshTreeWriter meshes(tree);
//   MeshSpec description;
//   description.name = "Chair";
//   description.vertexType = ChairVertexType;
//   description.vertices = ChairVertexBytes();
//   description.vertexCount = 4;
//   description.indices16 = {0, 1, 2, 2, 1, 3};
//   unsigned char* mesh = meshes.Mesh(description);
//   meshes.BindMeshes(model, {mesh});
//   meshes.ListInRoot(root);
//   std::vector<std::uint8_t> file = WriteContainer(FileInfoType, root);

// One group of triangles drawn with one of the mesh's materials.
struct TriangleGroupSpec
{
    std::int32_t materialIndex = 0;
    std::int32_t firstTriangle = 0;
    std::int32_t triangleCount = 0;
};

// The box around a bound bone's vertices, in the bone's rest space.
struct BoneBoxSpec
{
    std::array<float, 3> min{};
    std::array<float, 3> max{};
};

struct MeshSpec
{
    std::string name;
    // The vertex record; it must outlive the writer's tree (the tree points at it, and a written file
    // copies it).
    const modelfile::DataTypeMember* vertexType = nullptr;
    // vertexCount records of vertexType, copied into the tree.
    std::vector<std::uint8_t> vertices;
    std::int32_t vertexCount = 0;
    // 32-bit ("Indices") and 16-bit ("Indices16") index lists; either or both may be empty.
    std::vector<std::int32_t> indices32;
    std::vector<std::uint16_t> indices16;
    // Without groups, one group of every triangle with material 0.
    std::vector<TriangleGroupSpec> groups;
    // The names of the materials bound to the mesh, in order (made with Material).
    std::vector<std::string> materials;
    // The skeleton bones the mesh is bound to; a vertex's bone indices count positions in this list.
    std::vector<std::string> boneNames;
    // The bound bones' boxes ("OBBMin", "OBBMax"), one per bone name; empty: every box is empty (zero).
    std::vector<BoneBoxSpec> boneBoxes;
};

class MeshTreeWriter
{
public:
    explicit MeshTreeWriter(TreeBuilder& tree) : m_tree(tree) {}

    // A material record of the name (made once per name).
    unsigned char* Material(const std::string& name);
    // A mesh record with its vertex data, topology, material bindings and bone bindings.
    unsigned char* Mesh(const MeshSpec& description);
    // Sets the model's MeshBindings to the meshes, in order.
    void BindMeshes(unsigned char* model, const std::vector<const unsigned char*>& meshes);
    // Lists every material, vertex data, topology and mesh made so far in the file root (FileInfoType).
    void ListInRoot(unsigned char* root);

    // The vertex record's size in bytes (the stride between vertices).
    static std::int32_t VertexSize(const modelfile::DataTypeMember* vertexType);

private:
    unsigned char* VertexData(const MeshSpec& description);
    unsigned char* Topology(const MeshSpec& description);

    TreeBuilder& m_tree;
    std::vector<std::pair<std::string, unsigned char*>> m_materials;
    std::vector<const void*> m_vertexDatas;
    std::vector<const void*> m_topologies;
    std::vector<const void*> m_meshes;
};
