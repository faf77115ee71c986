// Writes the seed corpus of the cast-file fuzz target into the folder named on the command line: cast
// files written by the XML writer of tools/ and the engine's binary XML writer (the first byte of each
// seed chooses the format, as the target reads it): the cursor's settings, dynamic members with links in
// a cast outside the program's data roots, and a nested path.
#include "data/files/MemoryOutputStream.h"
#include "data/serialization/BinXmlSerializerFromObject.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "fuzz/SeedCorpus.h"
#include "fuzz/data/CastFileMembers.h"
#include "tools/xmlwriter/XmlSerializerFromObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Fills the published manager with the casts of one seed.
using Content = std::function<void(CastManager&)>;

CastFileSettings* Settings(const char* name, std::int32_t count)
{
    auto* settings = new CastFileSettings();
    settings->SetName(name);
    settings->count = count;
    settings->offset = Vector2i(32, 32);
    settings->scale = 0.5f;
    settings->label = "Pfeil";
    return settings;
}

// The file of the content in the format the first byte chooses (0: XML, 1: binary XML).
std::vector<std::uint8_t> Write(const Content& content, std::uint8_t format)
{
    CastManager::SetInstance(new CastManager());
    content(*CastManager::GetInstance());
    MemoryOutputStream stream;
    {
        std::unique_ptr<Serializer> writer;
        if (format == 1)
        {
            stream.SetByteOrder(ByteOrder::Swapped);
            writer = std::make_unique<BinXmlSerializerFromObject>(&stream, 0);
        }
        else
        {
            writer = std::make_unique<XmlSerializerFromObject>(&stream);
        }
        writer->BeginSection("Cast");
        CastManager::GetInstance()->Serialize(*writer);
        writer->EndSection();
    }
    CastManager::DeleteInstance();
    std::vector<std::uint8_t> bytes{format};
    bytes.insert(bytes.end(), stream.GetData(), stream.GetData() + stream.Tell());
    return bytes;
}
} // namespace

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    const std::vector<std::pair<const char*, Content>> contents = {
        {"cursor", [](CastManager& manager) {
             manager.GetOrCreateCast("MetaData/Cursor", 1)->CreateMember(Settings("CursorSettings", 1), 0);
         }},
        {"props", [](CastManager& manager) {
             Cast* cast = manager.GetOrCreateCast("Stage/Props", 0);
             CastFileSettings* lamp = Settings("Lamp", 2);
             cast->CreateMember(lamp, 0);
             CastMember* chair = cast->CreateMember(Settings("Chair", 3), 0);
             lamp->next.guid = chair->GetGuid();
         }},
        {"nested", [](CastManager& manager) {
             manager.GetOrCreateCast("A/B/C/D", 0)->CreateMember(Settings("Deep", 4), 0);
             manager.GetOrCreateCast("MetaData/Cursor", 1);
         }},
    };
    for (const auto& [name, content] : contents)
    {
        for (std::uint8_t format = 0; format < 2; ++format)
        {
            const std::vector<std::uint8_t> bytes = Write(content, format);
            const std::string path = std::string(folder) + "/" + name + (format == 1 ? ".bml" : ".xml");
            if (!WriteSeedFile(path, bytes.data(), bytes.size()))
                return 1;
        }
    }
    return 0;
}
