// Reads arbitrary bytes as an XML cast file, as CastTree::Load reads a data set such as the cursor's hot
// spots ("MetaData/Cursor.xml"), into a cast manager that holds a static settings member and knows one
// member class: whatever the file says, reading must neither crash nor reach outside its buffers. A
// member of a class nobody registered is a fatal error of the data by design (the program ends with
// its report), so inputs that name one are passed over.
#include "data/files/File.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/Factory.h"
#include "data/serialization/Object.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "data/xml/XmlDocument.h"
#include "data/xml/XmlNode.h"
#include "foundation/math/Vector2i.h"
#include "foundation/text/StringConversions.h"
#include "foundation/memory/Memory.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr std::size_t kMaximumInput = 1 << 16;

// A settings object with a value of each kind such files hold.
class FuzzSettings final : public Object
{
public:
    OBJECT_CLASS_NAME(FuzzSettings)

    void Serialize(Serializer& serializer) override
    {
        serializer.Serialize("Offset_Default", offset);
        serializer.Serialize("Offset_CrossHair", crossHair);
        serializer.Serialize("count", count);
        serializer.Serialize("scale", scale);
        serializer.Serialize("label", label);
    }

    Vector2i offset;
    Vector2i crossHair;
    std::int32_t count = 0;
    float scale = 0.0f;
    String label;
};
FACTORY_REGISTER(Object, FuzzSettings);

const XmlNode* FindValue(const XmlNode* node, const char* id)
{
    for (const XmlNode* child = node->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        if (child->HasAttribute("id") && std::strcmp(child->GetAttribute("id"), id) == 0)
            return child;
    return nullptr;
}

// True when the node or one below it reads as a member that the factory must create (a MemberType
// other than 0) of a class that is not registered, or when its "Type" names such a class.
bool NamesUnknownClass(const XmlNode* node)
{
    const XmlNode* type = FindValue(node, "Type");
    const XmlNode* memberType = FindValue(node, "MemberType");
    std::int32_t dynamic = 0;
    if (memberType != nullptr)
        ReadInt(memberType->GetAttribute("val"), dynamic);
    if ((dynamic != 0 && type == nullptr) ||
        (type != nullptr && FactoryRegistry<Object>::Get()->Find(String(type->GetAttribute("val"))) == nullptr))
        return true;
    for (const XmlNode* child = node->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        if (NamesUnknownClass(child))
            return true;
    return false;
}

bool NamesUnknownClass(const std::string& text)
{
    const std::unique_ptr<XmlDocument> document(XmlDocument::FromTextCopy(text.c_str()));
    return document == nullptr || document->GetRoot() == nullptr || NamesUnknownClass(document->GetRoot());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaximumInput)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (NamesUnknownClass(text))
        return 0;
    std::vector<char> bytes(data, data + size);
    auto* manager = new CastManager();
    CastManager::SetInstance(manager);
    FuzzSettings settings;
    settings.SetName("CursorSettings");
    manager->GetOrCreateCast("MetaData/Cursor", 1)->CreateMember(&settings, 1);
    {
        File file;
        file.OpenMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), false);
        XmlSerializerToObject reader(file, Memory::DefaultHeapId);
        reader.BeginSection("Cast");
        manager->Serialize(reader);
        reader.EndSection();
    }
    manager->ResolveAllLinks();
    delete manager;
    CastManager::SetInstance(nullptr);
    return 0;
}
