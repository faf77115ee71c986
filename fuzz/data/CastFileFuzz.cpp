// Loads arbitrary bytes as a cast file the way the program loads its data sets (a static settings
// member in "MetaData/Cursor", the file read through CastTree::Load, as XML or, when the first byte is
// odd, as binary XML), then ends as the program ends: the manager's own tear-down, whatever casts the
// file created. Neither loading nor the tear-down may crash or reach outside its buffers. A member of a
// class nobody registered is a fatal error of the data by design; the fatal-error callback throws here,
// so the run goes on to the tear-down.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInputFile.h"
#include "fuzz/data/CastFileMembers.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "foundation/diagnostics/FatalError.h"

#include <cstddef>
#include <cstdint>

namespace
{
struct FatalErrorReported
{
};

[[noreturn]] void ThrowFatalError(const char*)
{
    throw FatalErrorReported();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > kFuzzInputLimit)
        return 0;
    static const FatalErrorCallback previous = SetFatalErrorCallback(ThrowFatalError);
    static_cast<void>(previous);
    static const FuzzInputFile xml("cast", ".xml");
    static const FuzzInputFile binary("cast", ".bml");
    const FuzzInputFile& file = (data[0] & 1) != 0 ? binary : xml;
    const std::string& path = file.Write(data + 1, size - 1);

    CastManager::SetInstance(new CastManager());
    CastManager* manager = CastManager::GetInstance();
    CastFileSettings settings;
    settings.SetName("CursorSettings");
    Cast* cast = manager->GetOrCreateCast("MetaData/Cursor", 1);
    cast->SetFileName(String(path.c_str()));
    cast->CreateMember(&settings, 1);
    try
    {
        manager->LoadCast("MetaData/Cursor");
    }
    catch (const FatalErrorReported&)
    {
    }
    CastManager::DeleteInstance();
    return 0;
}
