/*
 * Builds the map side of materials by setting named members on records in the shared tree. A
 * nested material comes first, then its texture or extended data, and its pointer is then handed
 * to SetMaps on the outer material.
 */
#include "tools/modelwriter/MaterialTreeWriter.h"

#include "modelfile/schema/FileInfoType.h"
#include "modelfile/types/MemberSizes.h"

using namespace modelfile;

namespace
{
const DataTypeMember FileTextureNameType[] = {{StringMember, "fileTextureName"}, {}};
} // namespace

// Keeps no list of names, so asking twice for "Wood" makes two separate records.
unsigned char* MaterialTreeWriter::MapMaterial(const std::string& name)
{
    unsigned char* material = m_tree.Add(MaterialType);
    m_tree.SetString(material, MaterialType, "Name", name);
    return material;
}

void MaterialTreeWriter::SetMaps(unsigned char* material, const std::vector<MaterialMapSpec>& maps)
{
    const auto count = static_cast<std::int32_t>(maps.size());
    const std::int32_t mapSize = GetTotalObjectSize(MaterialMapType);
    // Without maps the member gets a null array and count 0, and the loop does not run.
    unsigned char* array = maps.empty() ? nullptr : m_tree.AddArray(MaterialMapType, count);
    for (std::size_t m = 0; m < maps.size(); ++m)
    {
        // Map m starts m record sizes into the array.
        unsigned char* map = array + m * static_cast<std::size_t>(mapSize);
        m_tree.SetString(map, MaterialMapType, "Usage", maps[m].usage);
        m_tree.SetReference(map, MaterialMapType, "Map", maps[m].map);
    }
    m_tree.SetArray(material, MaterialType, "Maps", array, count);
}

void MaterialTreeWriter::SetTexture(unsigned char* material, const std::string& fromFileName)
{
    unsigned char* texture = m_tree.Add(TextureType);
    m_tree.SetString(texture, TextureType, "FromFileName", fromFileName);
    m_tree.SetReference(material, MaterialType, "Texture", texture);
}

void MaterialTreeWriter::SetFileTextureName(unsigned char* material, const std::string& fileName)
{
    // The variant stores the record's type beside its data, so this type needs static lifetime.
    unsigned char* properties = m_tree.Add(FileTextureNameType);
    m_tree.SetString(properties, FileTextureNameType, "fileTextureName", fileName);
    m_tree.SetVariant(material, MaterialType, "ExtendedData", FileTextureNameType, properties);
}
