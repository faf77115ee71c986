#pragma once

#include "foundation/core/CriticalSection.h"
#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"
#include "render/device/Texture3D.h"
#include "render/device/TextureBase.h"
#include "render/device/TextureCube.h"
#include "render/device/TextureLifetime.h"
#include "render/textures/TextureReading.h"

#include <cstdint>
#include <map>
#include <vector>

// A registered texture: how its mip levels are made (0 one level, 1 a full chain with a warning for
// sizes that are not powers of two, 2 a full chain without warning) and the texture object.
template <typename T>
struct TextureEntry
{
    std::int32_t mipMode;
    T* texture;
};

// The textures of one kind: loaded ones by resolved path, the unnamed ones code created (in creation
// order) and the placeholder that stands in for missing data. None of them holds a count: a texture's
// destructor takes it out.
template <typename T>
struct TextureGroup
{
    std::map<String, TextureEntry<T>> map;
    std::vector<T*> created;
    T* placeholder = nullptr;
};

// The one registry of textures. It loads 2D, cube and volume textures by path, prefers a texture's side
// file (".q7", found through the application's side-file path delegate) and falls back to the image
// file; a name whose data cannot be read shares the placeholder's device data. One texture object is
// shared per resolved path, each holder owning one count; stubs (objects without device data) can be
// taken before their load fills them in place. At shutdown every texture still held is reported by name
// and destroyed.
//
// Any thread may load. The lock guards the maps, lists and the counts that lookups raise; reading files
// and creating device textures run outside it, and no texture is destroyed while a load holds it.
//
// A texture's destructor reaches RemoveTexture and its twins through the TextureLifetimeObserver that the
// manager installs from its construction to its destruction, hence its three On...Destroyed operations.
// The published instance (SetInstance) lives shorter: the engine withdraws it before deleting the
// manager, so that a loader thread's last lookup cannot take a count on a texture the shutdown is about
// to destroy. A texture destroyed during that teardown would then leave its entry behind, naming freed
// memory in the maps and lists the shutdown walks; the observer keeps them exact to the end.
class TextureManager : public Singleton<TextureManager, 4, 1>, public TextureLifetimeObserver
{
public:
    using Texture = TextureBase<TextureImpl>;

    // Builds the three placeholders from the default resource "Vantorel/MissingTexture" (the render
    // device must exist) and starts observing the destruction of textures.
    TextureManager();
    // Reports and destroys every texture still held, then the placeholders.
    ~TextureManager() override;

    // 2D textures. Every texture returned carries one count for the caller.
    Texture* LoadTexture(const String& name, std::int32_t mipMode);
    Texture* CreateTextureStub(const String& name, std::int32_t mipMode);
    // Reads a stub's data again by its registered name; a texture with device data stays as it is.
    void ReloadTexture(Texture* texture);
    // Drops the device data: the texture becomes a stub and keeps its name and counts.
    void UnloadTexture(Texture* texture);
    // A new unnamed texture, listed until it is destroyed.
    Texture* CreateTexture(std::int32_t width, std::int32_t height, D3DFORMAT format, std::int32_t mipLevels,
                           std::uint32_t flags = 1);
    Texture* GetMissingTexture();
    // Called by the texture's destructor only.
    void RemoveTexture(Texture* texture);
    // Whether the texture's side file or the named file exists.
    bool TextureExists(const String& name);
    // Logs every 2D texture by name with its size and count (a stub has size 0 x 0).
    void DumpLoadedTextures();

    // Cube textures: an image holds the six faces from top to bottom.
    TextureCube* LoadCubeTexture(const String& name, std::int32_t mipMode);
    TextureCube* CreateCubeTextureStub(const String& name, std::int32_t mipMode);
    void ReloadCubeTexture(TextureCube* texture);
    void UnloadCubeTexture(TextureCube* texture);
    TextureCube* CreateCubeTexture(std::int32_t width, std::int32_t height, D3DFORMAT format, std::int32_t mipLevels,
                                   std::uint32_t flags = 1);
    // The placeholder cube texture (what a cube map that cannot be loaded shows), its count raised.
    TextureCube* GetMissingCubeTexture();
    void RemoveCubeTexture(TextureCube* texture);

    // Volume textures: an image holds 128 slices from top to bottom; there are no side files.
    Texture3D* LoadTexture3D(const String& name, std::int32_t mipMode);
    Texture3D* CreateTexture3DStub(const String& name, std::int32_t mipMode);
    void ReloadTexture3D(Texture3D* texture);
    void UnloadTexture3D(Texture3D* texture);
    Texture3D* CreateTexture3D(std::int32_t width, std::int32_t height, std::int32_t depth, D3DFORMAT format,
                               std::int32_t mipLevels, std::uint32_t flags = 1);
    Texture3D* GetMissingTexture3D();
    void RemoveTexture3D(Texture3D* texture);

    void SetSideFilePathDelegate(const SideFilePathDelegate& sideFilePath);
    void ClearSideFilePathDelegate();
    // A copy of the delegate, taken under the lock.
    SideFilePathDelegate SideFilePath();

    // The groups as they are; no count changes. Read them under the lock's protection only when no
    // other thread loads.
    const TextureGroup<Texture>& GetTextures() const { return m_textures; }
    const TextureGroup<TextureCube>& GetCubeTextures() const { return m_cubeTextures; }
    const TextureGroup<Texture3D>& GetVolumeTextures() const { return m_volumeTextures; }

private:
    void OnTextureDestroyed(Texture* texture) override;
    void OnTextureCubeDestroyed(TextureCube* texture) override;
    void OnTexture3DDestroyed(Texture3D* texture) override;

    template <typename T, typename Reader>
    T* Load(TextureGroup<T>& group, const String& name, std::int32_t mipMode, Reader read);
    template <typename T>
    T* CreateStub(TextureGroup<T>& group, const String& name, std::int32_t mipMode);
    template <typename T, typename Reader>
    void Reload(TextureGroup<T>& group, T* texture, Reader read);
    template <typename T>
    void Unload(T* texture);
    template <typename T>
    T* AddCreated(TextureGroup<T>& group, T* texture);
    template <typename T>
    T* GetPlaceholder(TextureGroup<T>& group);
    template <typename T>
    void Remove(TextureGroup<T>& group, T* texture);
    template <typename T>
    void Shutdown(TextureGroup<T>& group);

    // Under the lock: the entry of the key with a count raised on its texture; an absent key (or one
    // whose texture is being destroyed) reads as mip mode 2 without texture. A texture whose last count
    // was released unlocked on another thread is being deleted and waits only to leave the registry:
    // raising its count again would hand the caller an object freed under its feet, so the key is
    // treated as absent and the texture is loaded afresh.
    template <typename T>
    TextureEntry<T> Lookup(TextureGroup<T>& group, const String& key);
    // Registers what a read produced and returns the key's texture with exactly one count for the
    // caller beyond the one it already holds on counted (null for none). Returns the object the caller
    // must release after leaving the lock in released: destroying a texture releases its device data,
    // which takes the render device's lock, and a thread that holds the device lock (the frame being
    // drawn) may be waiting for this manager's lock.
    template <typename T>
    T* Add(TextureGroup<T>& group, const String& key, std::int32_t mipMode, T* fresh, T* counted, T*& released);

    TextureGroup<TextureCube> m_cubeTextures;
    TextureGroup<Texture3D> m_volumeTextures;
    TextureGroup<Texture> m_textures;
    SideFilePathDelegate m_sideFilePath;
    CriticalSection m_lock;
};
