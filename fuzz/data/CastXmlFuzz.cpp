// Reads arbitrary bytes as an XML cast file, as CastTree::Load reads a data set such as the cursor's hot
// spots ("MetaData/Cursor.xml"), into a cast manager that holds a static settings member and knows one
// member class: whatever the file says, reading must neither crash nor reach outside its buffers. A
// member of a class nobody registered is a fatal error of the data by design (the program ends with
// its report); the fatal-error callback throws here, so the run goes on with the next input.
#include "data/files/File.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/Factory.h"
#include "data/serialization/Object.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "foundation/diagnostics/FatalError.h"
#include "foundation/math/Vector2i.h"
#include "foundation/memory/Memory.h"
#include "fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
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

struct FatalErrorReported
{
};

// A member of a class nobody registered ends the game through the fatal error; here it ends the input.
[[noreturn]] void ThrowFatalError(const char*)
{
    throw FatalErrorReported();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kFuzzInputLimit)
        return 0;
    static const FatalErrorCallback previous = SetFatalErrorCallback(ThrowFatalError);
    static_cast<void>(previous);
    std::vector<char> bytes(data, data + size);
    auto* manager = new CastManager();
    CastManager::SetInstance(manager);
    FuzzSettings settings;
    settings.SetName("CursorSettings");
    manager->GetOrCreateCast("MetaData/Cursor", 1)->CreateMember(&settings, 1);
    try
    {
        File file;
        file.OpenMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), false);
        XmlSerializerToObject reader(file, Memory::DefaultHeapId);
        reader.BeginSection("Cast");
        manager->Serialize(reader);
        reader.EndSection();
        manager->ResolveAllLinks();
    }
    catch (const FatalErrorReported&)
    {
    }
    delete manager;
    CastManager::SetInstance(nullptr);
    return 0;
}
