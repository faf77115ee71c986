#include "models/images/GimgImporter.h"

#include "foundation/diagnostics/Log.h"
#include "foundation/math/AxisAlignedBox.h"
#include "foundation/math/Vector3.h"
#include "foundation/text/String.h"
#include "models/images/ModelImageFormat.h"
#include "models/images/ModelImageStream.h"
#include "models/meshes/Mesh.h"
#include "models/meshes/MeshGroup.h"
#include "models/meshes/PrimitiveGroup.h"
#include "platform/d3d9/D3D9Types.h"
#include "render/device/IndexBuffer.h"
#include "render/device/VertexBuffer.h"
#include "render/device/VertexElementList.h"
#include "render/shaders/MaterialShaderAssembly.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderMaterial.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
using Description = MaterialShaderAssembly::Description;

// A material of the image, as its record holds it.
struct MaterialRecord
{
    String shaderName;
    String thirdName;
    Description description;
};

const char* const HARDWARE_SHADER_KIND = "HardwareShader";
const char* const TEXTURE_KIND = "Texture";

// The fewest bytes a record takes: lists are reserved for no more records than the rest could hold.
constexpr std::uint32_t MATERIAL_MINIMUM_SIZE = 16;
constexpr std::uint32_t TEXTURE_MINIMUM_SIZE = 8;
constexpr std::uint32_t MESH_MINIMUM_SIZE = 41;
constexpr std::uint32_t PRIMITIVE_GROUP_MINIMUM_SIZE = 61;

// Vertex declarations keep element offsets in 16 bits, so no vertex can be larger, and hold at most 64
// elements (Direct3D's MAXD3DDECLLENGTH).
constexpr std::uint64_t MAXIMUM_VERTEX_SIZE = 0xFFFF;
constexpr std::uint32_t MAXIMUM_ELEMENT_COUNT = 64;
constexpr std::uint32_t MAXIMUM_BUFFER_COUNT = std::numeric_limits<std::int32_t>::max();

constexpr std::uint32_t INDEX16_SIZE = 2;
constexpr std::uint32_t INDEX32_SIZE = 4;

std::uint32_t ReserveCount(std::uint32_t count, std::uint32_t remaining, std::uint32_t minimumSize)
{
    return std::min(count, remaining / minimumSize);
}

// Bytes of one element's data per vertex, without the overflow of VertexElement's signed fields.
std::uint64_t ElementSize(const VertexElement& element)
{
    return static_cast<std::uint64_t>(element.GetComponentSize()) * static_cast<std::uint32_t>(element.count);
}

MaterialShaderAssembly::MapEntry MapEntry(const char* kind, const String& usage, const String& fileName)
{
    MaterialShaderAssembly::MapEntry entry{String(kind), usage, Variant()};
    entry.value.SetString(fileName);
    return entry;
}

// One import: the material descriptions of the image and the list the groups go to. The records live here,
// not in the importer: the one importer serves every thread, mesh groups are built on the loader threads,
// and two images read at once into one list would give each other's groups the wrong materials.
class ModelImageReading
{
public:
    ModelImageReading(const void* data, std::uint32_t size, std::vector<MeshGroup*>& meshGroups)
        : m_stream(data, size), m_meshGroups(meshGroups)
    {
    }

    bool Read()
    {
        std::uint32_t magic = 0;
        if (!m_stream.ReadUInt32("magic number", magic))
            return false;
        if (magic != ModelImageFormat::MAGIC)
        {
            // Bytes that are no model image are a problem with the game's data, and such problems reach
            // standard error even with logging off, so a player learns why a model is missing.
            LogDataProblem("Data is no valid model image. Magic number is wrong (0x%X != 0x%X)\n", magic,
                           ModelImageFormat::MAGIC);
            return false;
        }
        return ReadMaterials() && ReadMeshGroups();
    }

private:
    bool ReadMaterials()
    {
        std::uint32_t count = 0;
        if (!m_stream.ReadUInt32("material count", count))
            return false;
        m_materials.reserve(ReserveCount(count, m_stream.GetRemaining(), MATERIAL_MINIMUM_SIZE));
        for (std::uint32_t i = 0; i < count; ++i)
        {
            m_materials.emplace_back();
            if (!ReadMaterial(m_materials.back()))
                return false;
        }
        return true;
    }

    // The shader becomes the first map entry, the textures follow in file order. The third name is kept
    // with the record; nothing in the engine uses it.
    bool ReadMaterial(MaterialRecord& material)
    {
        Description& description = material.description;
        std::uint32_t textureCount = 0;
        if (!m_stream.ReadString("material name", description.materialName) ||
            !m_stream.ReadString("shader name", material.shaderName) ||
            !m_stream.ReadString("material's third name", material.thirdName) ||
            !m_stream.ReadUInt32("texture count", textureCount))
            return false;
        description.maps.reserve(1 + ReserveCount(textureCount, m_stream.GetRemaining(), TEXTURE_MINIMUM_SIZE));
        description.maps.push_back(MapEntry(HARDWARE_SHADER_KIND, material.shaderName, material.shaderName));
        for (std::uint32_t i = 0; i < textureCount; ++i)
        {
            String usage;
            String fileName;
            if (!m_stream.ReadString("texture usage", usage) || !m_stream.ReadString("texture file name", fileName))
                return false;
            description.maps.push_back(MapEntry(TEXTURE_KIND, usage, fileName));
        }
        return true;
    }

    bool ReadMeshGroups()
    {
        std::uint32_t count = 0;
        if (!m_stream.ReadUInt32("mesh group count", count))
            return false;
        for (std::uint32_t i = 0; i < count; ++i)
        {
            auto* group = new MeshGroup();
            m_meshGroups.push_back(group);
            if (!ReadMeshGroup(*group))
                return false;
        }
        return true;
    }

    bool ReadMeshGroup(MeshGroup& group)
    {
        String name;
        std::uint32_t meshCount = 0;
        if (!m_stream.ReadString("mesh group name", name) || !m_stream.ReadUInt32("mesh count", meshCount))
            return false;
        group.SetName(name);
        group.Reserve(ReserveCount(meshCount, m_stream.GetRemaining(), MESH_MINIMUM_SIZE));
        for (std::uint32_t i = 0; i < meshCount; ++i)
        {
            auto* mesh = new Mesh();
            group.AddMesh(mesh);
            mesh->Release();
            if (!ReadMesh(*mesh, name))
                return false;
        }
        group.RecomputeBoundingBox();
        return true;
    }

    bool ReadMesh(Mesh& mesh, const String& groupName)
    {
        std::uint8_t flags = 0;
        String name;
        Vector3 minimum;
        Vector3 maximum;
        std::uint32_t vertexCount = 0;
        if (!m_stream.ReadByte("mesh flags", flags) || !m_stream.ReadString("mesh name", name) ||
            !m_stream.ReadVector3("mesh bounds", minimum) || !m_stream.ReadVector3("mesh bounds", maximum) ||
            !m_stream.ReadUInt32("vertex count", vertexCount))
            return false;
        mesh.SetName(name);
        mesh.SetBoundingBox(AxisAlignedBox(minimum, maximum));
        const bool interleaved = (flags & ModelImageFormat::INTERLEAVED_FLAG) != 0;
        VertexElementList elements;
        if (!ReadVertexElements(interleaved, elements) ||
            (interleaved && !ReadVertexBlock(mesh, elements, vertexCount)))
            return false;
        return ReadPrimitiveGroups(mesh, groupName);
    }

    // Without interleaving each element's own data block is passed over: such a mesh gets no vertices, and
    // no declaration, so only an interleaved mesh's elements must fit one. Its elements are not kept either:
    // nothing reads them, and as many and as wide as a file may say they would overrun the list's stride.
    bool ReadVertexElements(bool interleaved, VertexElementList& elements)
    {
        std::uint32_t count = 0;
        if (!m_stream.ReadUInt32("vertex element count", count))
            return false;
        if (interleaved && count > MAXIMUM_ELEMENT_COUNT)
        {
            LogDataProblem("GimgImporter::Import: A mesh has %u vertex elements, more than the %u a vertex holds\n",
                           count, MAXIMUM_ELEMENT_COUNT);
            return false;
        }
        std::uint64_t vertexSize = 0;
        for (std::uint32_t i = 0; i < count; ++i)
        {
            VertexElement element;
            if (!m_stream.ReadVertexElement("vertex element", element))
                return false;
            if (!interleaved)
            {
                if (!SkipElementData(element))
                    return false;
                continue;
            }
            vertexSize += ElementSize(element);
            if (vertexSize > MAXIMUM_VERTEX_SIZE)
            {
                LogDataProblem("GimgImporter::Import: The vertex elements take more than %u bytes per vertex\n",
                               static_cast<std::uint32_t>(MAXIMUM_VERTEX_SIZE));
                return false;
            }
            elements.Add(element);
        }
        return true;
    }

    bool SkipElementData(const VertexElement& element)
    {
        std::uint32_t count = 0;
        if (!m_stream.ReadUInt32("element data count", count) || !m_stream.SkipPadding("element data padding"))
            return false;
        // A size past 64 bits (a damaged element) is taken as the largest, which no data holds.
        const std::uint64_t size = ElementSize(element);
        const std::uint64_t blockSize =
            count != 0 && size > std::numeric_limits<std::uint64_t>::max() / count ? std::numeric_limits<std::uint64_t>::max()
                                                                                   : size * count;
        return m_stream.TakeBlock("element data", blockSize) != nullptr;
    }

    bool ReadVertexBlock(Mesh& mesh, const VertexElementList& elements, std::uint32_t vertexCount)
    {
        const std::uint64_t size = static_cast<std::uint64_t>(elements.GetStride()) * vertexCount;
        if (!m_stream.SkipPadding("vertex padding"))
            return false;
        const unsigned char* block = m_stream.TakeBlock("vertex block", size);
        if (block == nullptr)
            return false;
        if (vertexCount > MAXIMUM_BUFFER_COUNT)
        {
            LogDataProblem("GimgImporter::Import: Mesh '%s' has %u vertices, more than a vertex buffer holds\n",
                           mesh.GetName().GetCString(), vertexCount);
            return false;
        }
        auto* buffer = new VertexBuffer(elements, static_cast<std::int32_t>(vertexCount), D3DUSAGE_WRITEONLY, false);
        mesh.SetVertexBuffer(buffer);
        buffer->Release();
        // An empty block has nothing to copy, and a zero-byte buffer may have no memory to lock. A buffer that
        // cannot be locked gives no memory to copy into; a mesh kept without its vertices would draw
        // garbage, so the import fails as a whole.
        if (size == 0)
            return true;
        VertexBuffer::Data* data = buffer->Lock(0, 0, 0);
        if (data == nullptr)
        {
            Log("GimgImporter::Import: The vertex buffer of mesh '%s' cannot be locked\n", mesh.GetName().GetCString());
            return false;
        }
        std::memcpy(data->GetPointer(), block, static_cast<std::size_t>(size));
        data->Unlock();
        return true;
    }

    bool ReadPrimitiveGroups(Mesh& mesh, const String& groupName)
    {
        std::uint32_t count = 0;
        if (!m_stream.ReadUInt32("primitive group count", count))
            return false;
        mesh.ReservePrimitiveGroups(ReserveCount(count, m_stream.GetRemaining(), PRIMITIVE_GROUP_MINIMUM_SIZE));
        for (std::uint32_t i = 0; i < count; ++i)
        {
            if (!ReadPrimitiveGroup(mesh, groupName))
                return false;
        }
        return true;
    }

    // What a primitive group record says, checked before anything is built from it.
    struct GroupRecord
    {
        std::uint32_t materialIndex = 0;
        std::uint32_t primitiveType = 0;
        std::uint32_t primitiveCount = 0;
        VertexElement indexElement;
        std::uint32_t indexCount = 0;
        const unsigned char* indices = nullptr;
    };

    bool ReadPrimitiveGroup(Mesh& mesh, const String& groupName)
    {
        GroupRecord record;
        Vector3 unusedBound;
        if (!m_stream.ReadUInt32("material index", record.materialIndex) ||
            !m_stream.ReadVector3("primitive group bounds", unusedBound) ||
            !m_stream.ReadVector3("primitive group bounds", unusedBound) ||
            !m_stream.ReadUInt32("primitive type", record.primitiveType) ||
            !m_stream.ReadUInt32("primitive count", record.primitiveCount) ||
            !m_stream.ReadVertexElement("index element", record.indexElement) ||
            !m_stream.ReadUInt32("index count", record.indexCount) || !m_stream.SkipPadding("index padding"))
            return false;
        if (!CheckGroupRecord(record))
            return false;
        record.indices = m_stream.TakeBlock("index block", IndexBlockSize(record));
        if (record.indices == nullptr)
            return false;
        Description& description = m_materials[record.materialIndex].description;
        description.modelName = groupName;
        description.meshName = mesh.GetName();
        return AddPrimitiveGroup(mesh, record, description);
    }

    bool CheckGroupRecord(const GroupRecord& record) const
    {
        if (record.materialIndex >= m_materials.size())
        {
            LogDataProblem("GimgImporter::Import: Material index %u is not below the material count %u\n",
                           record.materialIndex, static_cast<std::uint32_t>(m_materials.size()));
            return false;
        }
        const auto type = static_cast<std::uint32_t>(record.indexElement.type);
        if (type == ModelImageFormat::INVALID_INDEX_COMPONENT_TYPE)
        {
            LogDataProblem("GimgImporter::Import: An index element of component type %u names no valid index format\n",
                           type);
            return false;
        }
        // The block is copied into a buffer of indexCount indices of the selected width: an element narrower
        // than that fills its front, a wider one would be copied past the buffer's end, so that image is
        // refused as damaged.
        if (ElementSize(record.indexElement) > IndexSize(record))
        {
            LogDataProblem("GimgImporter::Import: An index element of %llu bytes does not fit %u-byte indices\n",
                           static_cast<unsigned long long>(ElementSize(record.indexElement)), IndexSize(record));
            return false;
        }
        // The block holds indexCount elements, and only its size is checked against the data: an element of
        // no bytes would let any count through, for a buffer as large as the count asks.
        if (ElementSize(record.indexElement) == 0 && record.indexCount != 0)
        {
            LogDataProblem("GimgImporter::Import: An index element of 0 bytes cannot hold %u indices\n",
                           record.indexCount);
            return false;
        }
        return true;
    }

    static std::uint32_t IndexSize(const GroupRecord& record)
    {
        const bool index16 = static_cast<std::uint32_t>(record.indexElement.type) == ModelImageFormat::INDEX16_COMPONENT_TYPE;
        return index16 ? INDEX16_SIZE : INDEX32_SIZE;
    }

    static std::uint64_t IndexBlockSize(const GroupRecord& record)
    {
        return ElementSize(record.indexElement) * record.indexCount;
    }

    // A group is added only with a material. One without would be read through null as soon as its mesh is
    // queued for the scene, which takes every group's render states from its material
    // (RenderQueue::AddMesh); meshes made from model files leave such groups out as well. A group without
    // a shader is added: its instances draw it in the error colour (PrimitiveGroupInstance::ShaderFor).
    bool AddPrimitiveGroup(Mesh& mesh, const GroupRecord& record, const Description& description)
    {
        ShaderMaterial* material = nullptr;
        Shader* shader = nullptr;
        MaterialShaderAssembly::Assemble(description, material, shader);
        if (material == nullptr)
        {
            Log("GimgImporter::Import: Material '%s' of mesh '%s' cannot be assembled; its primitive group is left out\n",
                description.materialName.GetCString(), mesh.GetName().GetCString());
            ReleaseIfAny(material);
            ReleaseIfAny(shader);
            return true;
        }
        IndexBuffer* indices = NewIndexBuffer(record);
        if (indices == nullptr)
        {
            Log("GimgImporter::Import: The index buffer of mesh '%s' cannot be locked\n", mesh.GetName().GetCString());
            material->Release();
            ReleaseIfAny(shader);
            return false;
        }
        auto* group = new PrimitiveGroup(indices, record.primitiveType, 0, record.primitiveCount);
        group->SetMaterial(material);
        group->SetShader(shader);
        mesh.AddPrimitiveGroup(group);
        group->Release();
        return true;
    }

    // Null when the indices cannot be written: a buffer that cannot be locked gives no memory to copy into,
    // and a group kept without its indices would draw garbage, so the caller fails the import. An empty
    // block has nothing to copy, and a zero-byte buffer may have no memory to lock.
    static IndexBuffer* NewIndexBuffer(const GroupRecord& record)
    {
        const std::int32_t format = IndexSize(record) == INDEX16_SIZE ? D3DFMT_INDEX16 : D3DFMT_INDEX32;
        auto* buffer = new IndexBuffer(format, static_cast<std::int32_t>(record.indexCount), D3DUSAGE_WRITEONLY);
        const std::uint64_t size = IndexBlockSize(record);
        if (size == 0)
            return buffer;
        if (buffer->Lock(0, 0, 0) != D3D_OK)
        {
            buffer->Release();
            return nullptr;
        }
        std::memcpy(buffer->GetLockedPointer(), record.indices, static_cast<std::size_t>(size));
        buffer->Unlock();
        return buffer;
    }

    template <typename Counted>
    static void ReleaseIfAny(Counted* object)
    {
        if (object != nullptr)
            object->Release();
    }

    ModelImageStream m_stream;
    std::vector<MaterialRecord> m_materials;
    std::vector<MeshGroup*>& m_meshGroups;
};
} // namespace

bool GimgImporter::Import(const void* data, std::uint32_t size, std::vector<MeshGroup*>& meshGroups)
{
    const std::size_t previousCount = meshGroups.size();
    if (ModelImageReading(data, size, meshGroups).Read())
        return true;
    for (std::size_t i = previousCount; i < meshGroups.size(); ++i)
        meshGroups[i]->Release();
    meshGroups.resize(previousCount);
    return false;
}
