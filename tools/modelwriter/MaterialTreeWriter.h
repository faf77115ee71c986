#pragma once

#include "tools/modelwriter/TreeBuilder.h"

#include <string>
#include <vector>

// The maps of materials in the built-in layout, made in a TreeBuilder for model files written by the
// project's writer: a material's maps (a usage text and a nested material each), a nested material's
// texture made from an image file, or its "fileTextureName" extended property. Works on material records
// made by MeshTreeWriter::Material (bound to meshes) or by MapMaterial (reached only through maps).
//
//   MaterialTreeWriter materials(tree);
//   unsigned char* wood = materials.MapMaterial("Wood");
//   materials.SetTexture(wood, "C:\\art\\wood.tga");
//   materials.SetMaps(meshes.Material("Chair"), {{"DiffuseMap", wood}});

struct MaterialMapSpec
{
    std::string usage;
    // A material record, or null for a map without one.
    const unsigned char* map = nullptr;
};

class MaterialTreeWriter
{
public:
    explicit MaterialTreeWriter(TreeBuilder& tree) : m_tree(tree) {}

    // A material record of the name, not listed in the file root.
    unsigned char* MapMaterial(const std::string& name);
    // Sets the material's maps, in order.
    void SetMaps(unsigned char* material, const std::vector<MaterialMapSpec>& maps);
    // Gives the material a texture record made from the image file.
    void SetTexture(unsigned char* material, const std::string& fromFileName);
    // Gives the material extended data with the one text property "fileTextureName".
    void SetFileTextureName(unsigned char* material, const std::string& fileName);

private:
    TreeBuilder& m_tree;
};
