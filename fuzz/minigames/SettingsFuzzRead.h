#pragma once

#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/CastTree.h"
#include "foundation/diagnostics/FatalError.h"
#include "fuzz/FuzzMemoryFile.h"
#include "minigames/framework/MiniGameInfo.h"

#include <cstddef>
#include <cstdint>

// The minigame settings targets' input: a first byte that picks the settings class (the bits the caller
// reads) and the platform section (bits 6 and 7: "MiniGameInfo_pc", "_ps3", "_wii", "_move"), then the
// settings file, read as the framework reads it, through a cast with the members "MiniGameInfo" and the
// platform section. A fatal error of the data (a member of an unknown class) throws and ends the read.
namespace settingsfuzz
{
struct FatalData
{
};

[[noreturn]] inline void ThrowFatalData(const char*)
{
    throw FatalData();
}

inline const char* SectionName(std::uint8_t pick)
{
    static const char* const kSections[] = {"MiniGameInfo_pc", "MiniGameInfo_ps3", "MiniGameInfo_wii", "MiniGameInfo_move"};
    return kSections[pick >> 6];
}

// Reads the bytes after the first into the settings object.
inline void Read(const std::uint8_t* data, std::size_t size, MiniGameInfo& info)
{
    static FuzzMemoryFile file("Settings.xml");
    SetFatalErrorCallback(ThrowFatalData);
    const String& path = file.Set(data + 1, size - 1);
    auto* casts = new CastManager();
    CastManager::SetInstance(casts);
    MiniGameInfo::PlatformProxy* proxy = info.GetPlatformProxy();
    proxy->SetName(SectionName(data[0]));
    Cast* cast = casts->GetOrCreateCast("MiniGame/Settings", 1);
    cast->SetFileName(path);
    cast->CreateMember(&info, 1);
    cast->CreateMember(proxy, 1);
    try
    {
        CastTree::Load(cast);
    }
    catch (const FatalData&)
    {
    }
    casts->RemoveCast(cast);
    delete casts;
    CastManager::SetInstance(nullptr);
}
} // namespace settingsfuzz
