/*
 * Keeps two kinds of books about game textures in the shared Flash manager, both changed under its
 * lock. Substituting and unmapping keep a map from bitmap name to texture in step with a count of
 * names per texture, and a count that falls below 1 is erased. When the player asks for a bitmap,
 * the create callback looks the name up, turns to the fallback texture if it finds none, wraps the
 * result for the renderer and lists the handle under its texture. The destroy callback takes the
 * handle off the list before giving it back to the renderer.
 */
#include "foundation/diagnostics/Log.h"
#include "foundation/text/Text.h"
#include "platform/swf/SwfDraw.h"
#include "render/device/DeviceLock.h"
#include "render/device/LockScope.h"
#include "render/device/TextureBase.h"
#include "ui/flash/FlashFile.h"
#include "ui/flash/FlashManager.h"
#include "ui/flash/FlashPlayerCallbacks.h"

#include <algorithm>

// Texture substitution: which game texture draws a movie's exported bitmap, how many names point to
// each texture, and the renderer handles made for each. Textures and handles are 64-bit addresses on
// this platform and are printed whole in the log lines: cut to 32 bits, two textures could print alike.
namespace
{
// Goes through an integer of pointer width to the exact type that %llX reads from a variable
// argument list.
unsigned long long Address(const void* pointer)
{
    return static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(pointer));
}

// The count and handle maps are keyed by the bare address, so a lookup compares numbers and never
// reads the texture itself.
std::uintptr_t Key(const FlashFile::Texture* texture)
{
    return reinterpret_cast<std::uintptr_t>(texture);
}

// Counts textures, not handles: one texture wrapped twice adds 1 here, as both handles sit in the
// same list.
void LogHandleCount(const FlashManager& manager)
{
    Log("Number of Textures that have SwfDraw handles: %d", static_cast<int>(manager.textureHandles.size()));
}
} // namespace

// Points the name to the texture, replacing an earlier mapping, and moves one reference from the
// old texture to the new one.
void FlashFile::SubstituteTexture(const String& name, Texture* texture)
{
    FlashManager& manager = GetFlashManager();
    LockScope lock(manager.lock);
    const char* text = name.GetCString();
    Log("[TEXSUB] Substituting texture %llX for '%s'", Address(texture), text);
    auto count = manager.substitutionCounts.find(Key(texture));
    if (count == manager.substitutionCounts.end())
    {
        Log("[TEXSUB]   Fresh substitution, %llX had no entry", Address(texture));
        count = manager.substitutionCounts.emplace(Key(texture), 0).first;
    }
    // The new reference is added before the old one is dropped, which matters when the name
    // already points to this texture: its count goes from 1 to 2 and back to 1, so its entry
    // stays. In the other order it would reach 0 and be erased midway.
    ++count->second;
    Log("[TEXSUB]   %llX now has %d substitution references", Address(texture), count->second);

    auto mapped = manager.substitutions.find(name);
    if (mapped != manager.substitutions.end())
    {
        Texture* old = mapped->second;
        Log("[TEXSUB]   '%s' already had a texture substitution to %llX", text, Address(old));
        auto oldCount = manager.substitutionCounts.find(Key(old));
        if (oldCount != manager.substitutionCounts.end())
        {
            --oldCount->second;
            Log("[TEXSUB]   Decrementing substitution count for %llX, new count is %d", Address(old), oldCount->second);
            if (oldCount->second < 1)
            {
                Log("[TEXSUB]   Removing substitution entry for %llX, no references left", Address(old));
                manager.substitutionCounts.erase(oldCount);
            }
        }
        mapped->second = texture;
    }
    else
        manager.substitutions.emplace(name, texture);
    Log("[TEXSUB] '%s' now points to %llX", text, Address(texture));
}

// A name without a mapping changes nothing but the log, so unmapping twice is harmless. Handles
// already made for the texture stay listed until the player destroys them.
void FlashFile::UnmapTexture(const String& name)
{
    FlashManager& manager = GetFlashManager();
    LockScope lock(manager.lock);
    const char* text = name.GetCString();
    Log("[TEXSUB] Unmapping texture '%s'", text);
    const auto mapped = manager.substitutions.find(name);
    if (mapped != manager.substitutions.end())
    {
        // The texture is read out first, because erasing the mapping invalidates the iterator that
        // the count lookup would otherwise need.
        Texture* texture = mapped->second;
        manager.substitutions.erase(mapped);
        Log("[TEXSUB]   Texture '%s' was pointing to %llX", text, Address(texture));
        const auto count = manager.substitutionCounts.find(Key(texture));
        if (count != manager.substitutionCounts.end())
        {
            --count->second;
            Log("[TEXSUB]   Texture %llX has %d references left", Address(texture), count->second);
            if (count->second < 1)
            {
                Log("[TEXSUB]   Erasing substitution entry for texture %llX", Address(texture));
                manager.substitutionCounts.erase(count);
            }
        }
    }
    Log("[TEXSUB] Texture '%s' has been unmapped", text);
}

// Null means that no texture is mapped, or that the name was mapped to null; only the first case
// is logged.
FlashFile::Texture* FlashFile::FindSubstitution(const String& name)
{
    FlashManager& manager = GetFlashManager();
    LockScope lock(manager.lock);
    const auto mapped = manager.substitutions.find(name);
    if (mapped != manager.substitutions.end())
        return mapped->second;
    Log("## TEXSUB ## could not find texture with name '%s'", name.GetCString());
    return nullptr;
}

SwfDrawTexture* CreateFlashTextureHandle(const char16_t* name, std::uint32_t length, std::uint32_t* width,
                                         std::uint32_t* height)
{
    FlashManager& manager = GetFlashManager();
    LockScope lock(manager.lock);
    Text wide;
    // A null or empty name leaves the text empty, and the lookup goes on with an empty string.
    if (name != nullptr && length > 0)
        wide.Assign(name, length);
    const String ascii = wide.ToAscii();
    const char* text = ascii.GetCString();
    Log("[TEXSUB] CreateCallback Name: %s", text);

    // This takes the Flash lock again while it is held here, so the lock has to be one that its
    // owner may re-enter.
    FlashFile::Texture* texture = FlashFile::FindSubstitution(ascii);
    const bool substituted = texture != nullptr;
    if (!substituted)
        texture = manager.fallbackTexture;
    // A texture without device part has nothing to draw with.
    if (texture == nullptr || texture->GetImpl() == nullptr)
        return nullptr;
    if (substituted)
        Log("[TEXSUB] CreateCallback Name: %s, Texture %llX", text, Address(texture));
    // The size is reported before the handle is made, so the caller's width and height may be set
    // even when the result is null.
    if (width != nullptr)
        *width = static_cast<std::uint32_t>(texture->GetImpl()->GetWidth());
    if (height != nullptr)
        *height = static_cast<std::uint32_t>(texture->GetImpl()->GetHeight());
    SwfDrawTexture* handle = nullptr;
    {
        // The device lock is taken inside the Flash lock, the same order as in the destroy
        // callback, and held only for the renderer call.
        DeviceLock deviceLock;
        handle = SwfDrawCreateTextureHandle(manager.draw, texture->GetImpl()->GetTexture());
    }
    // A texture SwfDraw would not wrap gives the player no handle, so it will never call the destroy
    // callback for it: listing it would keep a null entry, and count the texture among those with
    // handles, for the rest of the run.
    if (handle == nullptr)
        return nullptr;
    // Indexing creates the list for a texture's first handle, which is why it comes after every
    // early return.
    std::vector<SwfDrawTexture*>& handles = manager.textureHandles[Key(texture)];
    if (!handles.empty())
    {
        Log("## TEXSUB ## found existing substitution for texture (%llX), adding (%llX)", Address(texture),
            Address(handle));
        // The size is logged before the new handle is added: for a second handle it prints 1.
        Log("## TEXSUB ## texture now has %u swfdraw handles", static_cast<unsigned>(handles.size()));
    }
    handles.push_back(handle);
    LogHandleCount(manager);
    if (substituted)
        Log("[TEXSUB] CreateCallback Name: %s, Texture %llX, Handle %llX", text, Address(texture), Address(handle));
    return handle;
}

void DestroyFlashTextureHandle(SwfDrawTexture* handle)
{
    FlashManager& manager = GetFlashManager();
    LockScope lock(manager.lock);
    Log("[TEXSUB] DestroyCallback Handle: %llX", Address(handle));
    // The player passes only the handle, not its texture, so all lists are searched. A list left
    // empty is dropped with its key, which keeps the map's size equal to the number of textures
    // with handles.
    for (auto entry = manager.textureHandles.begin(); entry != manager.textureHandles.end();)
    {
        std::erase(entry->second, handle);
        entry = entry->second.empty() ? manager.textureHandles.erase(entry) : std::next(entry);
    }
    LogHandleCount(manager);
    DeviceLock deviceLock;
    SwfDrawDestroyTextureHandle(manager.draw, handle);
}
