// Reads arbitrary bytes as a placements file through the cast system: the first byte chooses the end
// screen's "GameEndInfo.xml" or the show intro's "IntroScreen.xml", each read into its settings object
// as the screens read them. Whatever the file says, reading must neither crash nor reach outside its
// buffers, the end screen's page time must stay usable, and the cast must come down cleanly. A member of
// a class nobody registered is a fatal error of the data by design; the fatal-error callback throws
// here, so the run goes on.
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/CastTree.h"
#include "foundation/diagnostics/FatalError.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInputFile.h"
#include "gameflow/gameend/GameEndInfo.h"
#include "ui/screens/IntroScreenInfo.h"

#include <cstddef>
#include <cstdint>

namespace
{
struct PlacementsFatalError
{
};

[[noreturn]] void ThrowPlacementsFatalError(const char*)
{
    throw PlacementsFatalError();
}

void ReadInto(CastManager& casts, Object* info, const char* castName, const String& file)
{
    Cast* cast = casts.GetOrCreateCast(castName, 1);
    cast->SetFileName(file);
    cast->CreateMember(info, 1);
    try
    {
        CastTree::Load(cast);
    }
    catch (const PlacementsFatalError&)
    {
    }
    casts.RemoveCast(cast);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > kFuzzInputLimit)
        return 0;
    static FuzzInputFile file("placements", ".xml");
    SetFatalErrorCallback(ThrowPlacementsFatalError);
    const String path(file.Write(data + 1, size - 1).c_str());
    auto* casts = new CastManager();
    CastManager::SetInstance(casts);
    if ((data[0] & 1) == 0)
    {
        auto* info = new GameEndInfo();
        ReadInto(*casts, info, GameEndInfo::DATA_SET, path);
        FuzzCheck(info->scrollTime > 0.0f);
        delete info;
    }
    else
    {
        auto* info = new IntroScreenInfo();
        ReadInto(*casts, info, IntroScreenInfo::DATA_SET, path);
        static_cast<void>(info->GetPosition(IntroScreenInfo::RIGHT, 7).x + info->GetHostPosition().y);
        delete info;
    }
    delete casts;
    CastManager::SetInstance(nullptr);
    return 0;
}
