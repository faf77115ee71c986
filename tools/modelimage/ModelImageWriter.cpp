/*
 * Turns a ModelImage into one byte vector in a single forward pass. WriteModelImage walks the
 * materials, then the mesh groups, and passes the same ImageBytes buffer down through the Write
 * functions. Nothing is patched afterwards, so the order of the calls is the file layout, and
 * moving a call changes the format. List counts come from the vectors themselves, while the vertex
 * and primitive counts are copied as the caller set them.
 */
#include "tools/modelimage/ModelImageWriter.h"

#include "models/images/ModelImageFormat.h"

#include <algorithm>
#include <cstring>

namespace
{
// Padding stores its length in a single byte, and an alignment of 256 needs at most 255 bytes of
// it; a larger alignment could overflow that byte.
constexpr std::uint32_t MAXIMUM_ALIGNMENT = 256;

// Component sizes of the element types 0 to 6.
constexpr std::uint32_t COMPONENT_SIZES[] = {4, 1, 1, 2, 2, 4, 4};

// Append-only buffer whose current size is the offset of the next write. Field must therefore come
// directly before the write it names.
class ImageBytes
{
public:
    ImageBytes(std::uint32_t alignment, std::vector<ModelImageField>* fields) : m_alignment(alignment), m_fields(fields) {}

    // Records the start of the next field.
    ImageBytes& Field(const char* name)
    {
        // Entries are appended and the list is never cleared, so a list that already holds entries
        // keeps them in front.
        if (m_fields != nullptr)
            m_fields->push_back({name, static_cast<std::uint32_t>(m_bytes.size())});
        return *this;
    }

    void Byte(std::uint8_t value) { m_bytes.push_back(value); }

    void UInt32(std::uint32_t value)
    {
        // Shifting makes the byte order independent of the host: 0x01020304 becomes 04 03 02 01.
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }

    void Bound(const ModelImage::Bound& bound)
    {
        for (const float value : bound)
        {
            // Copies the float's bit pattern, so the value is not converted to an integer.
            std::uint32_t bits = 0;
            std::memcpy(&bits, &value, sizeof(bits));
            UInt32(bits);
        }
    }

    // The length counts the terminating zero byte.
    void Text(const std::string& text)
    {
        // "abc" is written as length 4, the three letters and a zero; an empty text still takes
        // length 1 and its zero.
        UInt32(static_cast<std::uint32_t>(text.size() + 1));
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        m_bytes.push_back(0);
    }

    void Element(const ModelImage::Element& element)
    {
        for (const std::uint32_t value : {element.usage, element.type, element.count, element.usageIndex, element.extra})
            UInt32(value);
    }

    // The padding byte and as many bytes as make the block after them start on the alignment.
    void Padding()
    {
        // With alignment 16 and 20 bytes written, afterByte is 21, so 11 zeros follow the padding
        // byte and the block starts at 32. The outer modulo turns a full 16 into 0 when afterByte
        // is already aligned.
        const std::uint64_t afterByte = m_bytes.size() + 1;
        const auto padding = static_cast<std::uint8_t>((m_alignment - afterByte % m_alignment) % m_alignment);
        Byte(padding);
        m_bytes.insert(m_bytes.end(), padding, 0);
    }

    void Block(const std::vector<std::uint8_t>& block) { m_bytes.insert(m_bytes.end(), block.begin(), block.end()); }

    // Moves the buffer out, so it has to be the last call.
    std::vector<std::uint8_t> Take() { return std::move(m_bytes); }

private:
    std::uint32_t m_alignment;
    std::vector<ModelImageField>* m_fields;
    std::vector<std::uint8_t> m_bytes;
};

void WriteMaterial(ImageBytes& out, const ModelImage::Material& material)
{
    out.Field("material name").Text(material.name);
    out.Field("shader name").Text(material.shaderName);
    out.Field("material's third name").Text(material.thirdName);
    out.Field("texture count").UInt32(static_cast<std::uint32_t>(material.textures.size()));
    for (const ModelImage::Texture& texture : material.textures)
    {
        out.Field("texture usage").Text(texture.usage);
        out.Field("texture file name").Text(texture.fileName);
    }
}

std::vector<std::uint8_t> IndexBlock(const ModelImage::PrimitiveGroup& group)
{
    const std::uint32_t size = ModelImageElementSize(group.indexElement);
    std::vector<std::uint8_t> block;
    block.reserve(group.indices.size() * size);
    // At size 2 the index 0x12345 is written as 45 23 and loses its upper bits. Beyond four bytes
    // zeros fill up, which also keeps the shift below 32.
    for (const std::uint32_t index : group.indices)
        for (std::uint32_t byte = 0; byte < size; ++byte)
            block.push_back(byte < sizeof(index) ? static_cast<std::uint8_t>(index >> (8 * byte)) : 0);
    return block;
}

void WritePrimitiveGroup(ImageBytes& out, const ModelImage::PrimitiveGroup& group)
{
    out.Field("material index").UInt32(group.materialIndex);
    out.Field("primitive group bounds").Bound(group.boundsMin);
    // Has no field of its own: the bounds field covers both corners, six floats.
    out.Bound(group.boundsMax);
    out.Field("primitive type").UInt32(group.primitiveType);
    out.Field("primitive count").UInt32(group.primitiveCount);
    out.Field("index element").Element(group.indexElement);
    out.Field("index count").UInt32(static_cast<std::uint32_t>(group.indices.size()));
    out.Field("index padding").Padding();
    out.Field("index block").Block(IndexBlock(group));
}

void WriteVertexElements(ImageBytes& out, const ModelImage::Mesh& mesh)
{
    out.Field("vertex element count").UInt32(static_cast<std::uint32_t>(mesh.elements.size()));
    for (const ModelImage::Element& element : mesh.elements)
    {
        out.Field("vertex element").Element(element);
        // Interleaved elements are descriptions only; WriteMesh writes their shared vertex block
        // after the last one.
        if (mesh.interleaved)
            continue;
        const std::uint32_t size = ModelImageElementSize(element);
        // Three 4-byte components make 12 bytes, so 48 bytes of data give a count of 4. An unknown
        // type has size 0 and must not reach the division.
        out.Field("element data count").UInt32(size == 0 ? 0 : static_cast<std::uint32_t>(element.data.size() / size));
        out.Field("element data padding").Padding();
        out.Field("element data").Block(element.data);
    }
}

void WriteMesh(ImageBytes& out, const ModelImage::Mesh& mesh)
{
    out.Field("mesh flags").Byte(mesh.interleaved ? ModelImageFormat::INTERLEAVED_FLAG : 0);
    out.Field("mesh name").Text(mesh.name);
    out.Field("mesh bounds").Bound(mesh.boundsMin);
    out.Bound(mesh.boundsMax);
    out.Field("vertex count").UInt32(mesh.vertexCount);
    WriteVertexElements(out, mesh);
    if (mesh.interleaved)
    {
        out.Field("vertex padding").Padding();
        out.Field("vertex block").Block(mesh.vertices);
    }
    out.Field("primitive group count").UInt32(static_cast<std::uint32_t>(mesh.primitiveGroups.size()));
    for (const ModelImage::PrimitiveGroup& group : mesh.primitiveGroups)
        WritePrimitiveGroup(out, group);
}
} // namespace

std::uint32_t ModelImageElementSize(const ModelImage::Element& element)
{
    // The range test guards the table lookup, since the type comes unchecked from the caller.
    return element.type < std::size(COMPONENT_SIZES) ? COMPONENT_SIZES[element.type] * element.count : 0;
}

std::vector<std::uint8_t> WriteModelImage(const ModelImage& image, std::uint32_t alignment,
                                          std::vector<ModelImageField>* fields)
{
    // An alignment of 0 would make Padding divide by zero, so it becomes 1.
    ImageBytes out(std::clamp(alignment, 1u, MAXIMUM_ALIGNMENT), fields);
    out.Field("magic number").UInt32(ModelImageFormat::MAGIC);
    out.Field("material count").UInt32(static_cast<std::uint32_t>(image.materials.size()));
    for (const ModelImage::Material& material : image.materials)
        WriteMaterial(out, material);
    out.Field("mesh group count").UInt32(static_cast<std::uint32_t>(image.meshGroups.size()));
    for (const ModelImage::MeshGroup& group : image.meshGroups)
    {
        out.Field("mesh group name").Text(group.name);
        out.Field("mesh count").UInt32(static_cast<std::uint32_t>(group.meshes.size()));
        for (const ModelImage::Mesh& mesh : group.meshes)
            WriteMesh(out, mesh);
    }
    return out.Take();
}
