// Reads arbitrary bytes as the game flow's cast files, as CastTree::Load reads them: the shop's price
// table ("[CP]/MetaData/UnlockablesInfo.xml") into its settings object, and the HUD test state's controls
// ("[CP]/TestData/HudTestState.xml"), which the file creates by class with their movies, variables,
// functions and values, and the start-up settings ("[CP]/Startup/StartupSettings.xml") into the start-up
// state and its screens, created by class. Whatever the file says, reading must neither crash nor reach outside its buffers,
// and no control may hold more variables, functions or array elements than its bound. A member of a class nobody registered is a fatal error of the data by design; the
// fatal-error callback throws here, so the run goes on with the next input.
#include "data/files/File.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "foundation/diagnostics/FatalError.h"
#include "foundation/memory/Memory.h"
#include "fuzz/gameflow/FlashFuzzWorld.h"
#include "gameflow/hudtest/HudTestControl.h"
#include "gameflow/startup/StartupState.h"
#include "gameflow/unlockables/UnlockablesInfo.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
constexpr std::size_t kMaximumInput = 1 << 16;

struct GameFlowFatalError
{
};

[[noreturn]] void ThrowGameFlowFatalError(const char*)
{
    throw GameFlowFatalError();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaximumInput)
        return 0;
    static const FatalErrorCallback previous = SetFatalErrorCallback(ThrowGameFlowFatalError);
    static_cast<void>(previous);
    static FlashFuzzWorld flash("castfiles");
    static const bool moviesWritten = [] {
        const char* declaration = "swfdecl 1\nmode permissive\nfunction Init emits \"RegisterHotspot:10;10\"\n";
        flash.WriteMovie("Gui/hud/HudPlayerLeft.swf", declaration);
        flash.WriteMovie("Gui/hud/HudAngle.swf", declaration);
        return true;
    }();
    static_cast<void>(moviesWritten);
    HudTestControl::ResetNameCounters();
    std::vector<char> bytes(data, data + size);
    auto* manager = new CastManager();
    CastManager::SetInstance(manager);
    UnlockablesInfo info;
    manager->GetOrCreateCast(UnlockablesInfo::CAST_NAME, 1)->CreateMember(&info, 1);
    StartupState startup;
    manager->GetOrCreateCast(StartupState::CAST_NAME, 1)->CreateMember(&startup, 1);
    try
    {
        File file;
        file.OpenMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), false);
        XmlSerializerToObject reader(file, Memory::DefaultHeapId);
        reader.BeginSection("Cast");
        manager->Serialize(reader);
        reader.EndSection();
        manager->ResolveAllLinks();
        std::vector<Object*> controls;
        manager->FindObjectsOfClass(HudTestControl::kClassName, controls);
        for (const Object* object : controls)
        {
            const auto* control = static_cast<const HudTestControl*>(object);
            if (control->GetVariables().size() > HudTestControl::MAX_COUNT ||
                control->GetFunctions().size() > HudTestControl::MAX_COUNT)
                __builtin_trap();
            for (const auto& variable : control->GetVariables())
                if (variable->GetValues().size() > HudTestControl::MAX_COUNT)
                    __builtin_trap();
        }
    }
    catch (const GameFlowFatalError&)
    {
    }
    delete manager;
    CastManager::SetInstance(nullptr);
    for (std::int32_t category = 0; category < UnlockablesInfo::CATEGORY_COUNT; ++category)
        static_cast<void>(info.GetPrice(category, UnlockablesInfo::GetItemCount(category) - 1));
    return 0;
}
