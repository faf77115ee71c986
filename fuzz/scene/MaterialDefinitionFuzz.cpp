// Feeds arbitrary bytes to the material definition cache as a definition file, decodes every element's
// "type", "channel", "register" and default value text, then builds a Material from the definition and
// writes it and reads it back into a second material, through XML and through binary XML.
#include "data/files/File.h"
#include "data/files/FileSystem.h"
#include "data/files/MemoryInputStream.h"
#include "data/files/MemoryOutputStream.h"
#include "data/serialization/BinXmlSerializerFromObject.h"
#include "data/serialization/BinXmlSerializerToObject.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "data/xml/XmlDocument.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzRenderDevice.h"
#include "render/shaders/ShaderManager.h"
#include "render/textures/TextureManager.h"
#include "scene/materials/Material.h"
#include "scene/materials/MaterialDefinitionCache.h"
#include "scene/materials/MaterialDefinitionFormat.h"
#include "tools/xmlwriter/XmlSerializerFromObject.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{
constexpr std::int32_t kMostComponents = 4;

// What the program makes before any material: the device (a material's shader parameters take their ids
// from the bindings an open device keeps), and the texture and shader managers its channels and proxy
// shader take theirs from.
struct MaterialFuzzWorld
{
    MaterialFuzzWorld()
    {
        TextureManager::SetInstance(&textures);
        shaders = std::make_unique<ShaderManager>();
        ShaderManager::SetInstance(shaders.get());
    }

    FuzzRenderDevice device{64};
    TextureManager textures;
    std::unique_ptr<ShaderManager> shaders;
};

// The folder behind "[MP]" that holds the definition being fuzzed.
class FuzzFolder
{
public:
    FuzzFolder()
        : m_path(std::filesystem::temp_directory_path() / ("velmora_definition_fuzz_" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_path);
        FileSystem::GetInstance()->AddShortcut("[MP]", String(m_path.string().c_str()));
    }
    ~FuzzFolder() { std::filesystem::remove_all(m_path); }

    std::string DefinitionPath() const { return (m_path / "Fuzz.material.xml").string(); }

private:
    std::filesystem::path m_path;
};

void Decode(const XmlNode* element)
{
    using namespace MaterialDefinitionFormat;
    const ParameterType type = ParseParameterType(element->GetAttribute("type"));
    const std::int32_t channel = ParseTextureChannel(element->GetAttribute("channel"));
    if (channel < NO_CHANNEL || channel > 13)
        __builtin_trap();
    static_cast<void>(PublishesShaderMaterial(element->GetAttribute("register")));
    float values[kMostComponents];
    const std::int32_t components = ComponentCount(type) != 0 ? ComponentCount(type) : kMostComponents;
    if (ReadDefaultValues(element->GetValue(), values, components) > components)
        __builtin_trap();
    for (const XmlNode* child = element->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        Decode(child);
}

// Reads the bytes one of the writers produced into a second material, as a data set would.
void ReadBack(const MemoryOutputStream& stream, bool xml)
{
    if (stream.GetData() == nullptr)
        return;
    Material loaded("Fuzz");
    if (xml)
    {
        // Whatever the definition's names and values hold, the writer's text is well-formed.
        const std::string text(reinterpret_cast<const char*>(stream.GetData()), stream.Tell());
        const std::unique_ptr<XmlDocument> document(XmlDocument::FromTextCopy(text.c_str()));
        if (document == nullptr || document->GetRoot() == nullptr)
            __builtin_trap();
        File file;
        file.OpenMemory(const_cast<unsigned char*>(stream.GetData()), stream.Tell(), false);
        XmlSerializerToObject reader(file, 0);
        loaded.Serialize(reader);
        return;
    }
    MemoryInputStream input(stream.GetData(), stream.Tell());
    BinXmlSerializerToObject reader(input, 0, 0);
    loaded.Serialize(reader);
}

// A material of the definition, stored and read back through XML and through binary XML.
void RoundTrip()
{
    Material stored("Fuzz");
    stored.LoadDefinition("[MP]/Fuzz.material.xml");
    MemoryOutputStream xml;
    MemoryOutputStream binary;
    {
        XmlSerializerFromObject xmlWriter(&xml);
        stored.Serialize(xmlWriter);
        BinXmlSerializerFromObject binaryWriter(&binary, 0);
        stored.Serialize(binaryWriter);
    }
    ReadBack(xml, true);
    ReadBack(binary, false);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzFolder folder;
    static MaterialFuzzWorld world;
    static_cast<void>(world);
    if (size > kFuzzInputLimit)
        return 0;
    std::ofstream(folder.DefinitionPath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    MaterialDefinitionCache cache;
    cache.LoadDirectory("[MP]");
    cache.LoadAllTexts();
    cache.ParseAll();
    const XmlDocument* document = cache.Find("[MP]/Fuzz.material.xml");
    if (document == nullptr)
        return 0;
    if (document->GetRoot() == nullptr)
        __builtin_trap();
    Decode(document->GetRoot());
    MaterialDefinitionCache::SetInstance(&cache);
    RoundTrip();
    MaterialDefinitionCache::SetInstance(nullptr);
    return 0;
}
