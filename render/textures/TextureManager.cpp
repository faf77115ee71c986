/*
 * Hands out shared, reference-counted 2D, cube and volume textures by resolved file name, and
 * keeps a list of those made without a name. The three kinds go through the same templates, with
 * TextureKind covering what differs between them. The map adds no reference of its own: an entry
 * goes when its texture is destroyed and the lifetime observer's call reaches Remove. m_lock
 * guards the maps, the lists and the side file delegate, but files are read outside it, so Add
 * looks at the map again before it registers what was read.
 */
#include "render/textures/TextureManager.h"

#include "data/files/FileSystem.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "render/device/LockScope.h"
#include "render/images/ImagePixelRows.h"
#include "render/shaders/ResourceManager.h"
#include "render/textures/MissingTexturePicture.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace
{
// Mip mode of a key that has no entry.
constexpr std::int32_t DEFAULT_MIP_MODE = 2;
constexpr std::uint32_t PLACEHOLDER_FLAGS = 1;

// What differs between the three kinds of texture.
template <typename T>
struct TextureKind;

template <>
struct TextureKind<TextureManager::Texture>
{
    static TextureImpl* GetImpl(const TextureManager::Texture& texture) { return texture.GetImpl(); }
    // Moves the device data without changing its count; the source is left without.
    static void MoveData(TextureManager::Texture& from, TextureManager::Texture& to)
    {
        // The target takes its count before the source gives its own up, so the count goes from 1
        // to 2 and back to 1. In the other order it would reach 0 and the data would be destroyed.
        to.SetImpl(from.GetImpl());
        from.SetImpl(nullptr);
    }
    static void DropData(TextureManager::Texture& texture) { texture.SetImpl(nullptr); }
    static std::int32_t GetWidth(const TextureImpl& impl) { return impl.GetWidth(); }
    static std::int32_t GetHeight(const TextureImpl& impl) { return impl.GetHeight(); }
};

template <>
struct TextureKind<TextureCube>
{
    static TextureCubeImpl* GetImpl(const TextureCube& texture) { return texture.GetImpl(); }
    // Add moves data only into a texture that has none, so a swap leaves the source without data,
    // as the 2D version does.
    static void MoveData(TextureCube& from, TextureCube& to) { to.SwapImpl(from); }
    static void DropData(TextureCube& texture) { texture.ReleaseImpl(); }
    // A cube has one edge length, which serves as both width and height in the log of Shutdown.
    static std::int32_t GetWidth(const TextureCubeImpl& impl) { return impl.GetEdge(); }
    static std::int32_t GetHeight(const TextureCubeImpl& impl) { return impl.GetEdge(); }
};

template <>
struct TextureKind<Texture3D>
{
    static Texture3DImpl* GetImpl(const Texture3D& texture) { return texture.GetImpl(); }
    static void MoveData(Texture3D& from, Texture3D& to) { to.SwapImpl(from); }
    static void DropData(Texture3D& texture) { texture.ReleaseImpl(); }
    static std::int32_t GetWidth(const Texture3DImpl& impl) { return impl.GetWidth(); }
    static std::int32_t GetHeight(const Texture3DImpl& impl) { return impl.GetHeight(); }
};

// A texture object can exist without device data: a stub that was not loaded yet, or a texture
// after Unload. Load and Reload fill such an object in place.
template <typename T>
bool HasData(const T& texture)
{
    return TextureKind<T>::GetImpl(texture) != nullptr;
}

// The placeholder picture as a work image: the picture repeated bands times from top to bottom.
Image PlaceholderImage(const std::uint8_t* pixels, std::int32_t bands)
{
    MemoryHint hint(Memory::TempHeapId, Memory::DefaultHeapId);
    Image image;
    if (image.Create(MissingTexturePicture::WIDTH, MissingTexturePicture::HEIGHT * bands, MissingTexturePicture::BITS_PER_PIXEL))
    {
        for (std::int32_t band = 0; band < bands; ++band)
        {
            // Copies a whole band at once, 32 rows of 96 bytes = 3072, which relies on the image's
            // rows lying one after another without padding. Band 2 starts at row 64.
            std::memcpy(image.GetRow(band * MissingTexturePicture::HEIGHT), pixels, MissingTexturePicture::SIZE);
        }
    }
    return image;
}

// Releases every count of the object, which destroys it.
template <typename T>
void ReleaseAll(T* texture)
{
    // The count is read once, before the loop: after the last Release the object is gone and may
    // not be asked again. A count of 0 means that it is already being destroyed, and nothing is
    // released.
    for (std::int32_t count = texture->GetReferenceCount(); count > 0; --count)
    {
        texture->Release();
    }
}

// Shutdown also compares these numbers after the object is destroyed, when the pointer itself may
// no longer be used.
std::uint64_t LogAddress(const void* pointer)
{
    return reinterpret_cast<std::uintptr_t>(pointer);
}
} // namespace

TextureManager::TextureManager()
{
    // The resource manager must exist before this object is constructed, as its data is read right
    // here.
    const std::uint8_t* pixels = ResourceManager::GetInstance()->GetData(String("Vantorel/MissingTexture"));
    Image picture = PlaceholderImage(pixels, 1);
    // Our allocation answers null on an exhausted heap instead of throwing: a placeholder that could not
    // be made stays null, and a name without data then gets a stub without device data (TextureReading.h).
    m_textures.placeholder = new (std::nothrow) Texture(MissingTexturePicture::WIDTH, MissingTexturePicture::HEIGHT,
                                                        D3DFMT_A8R8G8B8, 1, PLACEHOLDER_FLAGS);
    if (m_textures.placeholder != nullptr)
    {
        m_textures.placeholder->FromImage(picture, 0);
    }
    m_volumeTextures.placeholder = new (std::nothrow) Texture3D(
        MissingTexturePicture::WIDTH, MissingTexturePicture::HEIGHT, 1, D3DFMT_A8R8G8B8, 1, PLACEHOLDER_FLAGS);
    if (m_volumeTextures.placeholder != nullptr)
    {
        m_volumeTextures.placeholder->FromPixels(ImagePixelRows(picture));
    }
    // The cube takes its faces from one tall image, so the picture is repeated once per face from
    // top to bottom.
    picture = PlaceholderImage(pixels, TextureCube::FACE_COUNT);
    m_cubeTextures.placeholder = new (std::nothrow) TextureCube(MissingTexturePicture::WIDTH, MissingTexturePicture::HEIGHT,
                                                                D3DFMT_A8R8G8B8, 1, PLACEHOLDER_FLAGS);
    if (m_cubeTextures.placeholder != nullptr)
    {
        m_cubeTextures.placeholder->FromPixels(ImagePixelRows(picture));
    }
    // From here on the destruction of a texture is reported to the OnTextureDestroyed family
    // below, which keeps the maps and lists free of dead pointers.
    TextureLifetimeObserver::Install(this);
}

TextureManager::~TextureManager()
{
    // The observer must still be installed during the three Shutdown calls, because they count on
    // each destroyed texture taking its own entry out.
    Shutdown(m_textures);
    Shutdown(m_cubeTextures);
    Shutdown(m_volumeTextures);
    m_sideFilePath = SideFilePathDelegate();
    // Another observer may have been installed since, and that one must stay.
    if (TextureLifetimeObserver::GetInstalled() == this)
    {
        TextureLifetimeObserver::Install(nullptr);
    }
}

// 2D textures.

TextureManager::Texture* TextureManager::LoadTexture(const String& name, std::int32_t mipMode)
{
    return Load(m_textures, name, mipMode, [this](const String& key, std::int32_t mode) {
        // Runs without m_lock held. SideFilePath takes the lock just long enough to copy the
        // delegate.
        return ReadTexture(key, mode, SideFilePath(), m_textures.placeholder);
    });
}

TextureManager::Texture* TextureManager::CreateTextureStub(const String& name, std::int32_t mipMode)
{
    return CreateStub(m_textures, name, mipMode);
}

void TextureManager::ReloadTexture(Texture* texture)
{
    Reload(m_textures, texture, [this](const String& key, std::int32_t mode) {
        return ReadTexture(key, mode, SideFilePath(), m_textures.placeholder);
    });
}

// Drops only the device data. The object and its entry stay, so pointers held elsewhere remain
// valid and a later load fills the same object again.
void TextureManager::UnloadTexture(Texture* texture)
{
    Unload(texture);
}

TextureManager::Texture* TextureManager::CreateTexture(std::int32_t width, std::int32_t height, D3DFORMAT format,
                                                       std::int32_t mipLevels, std::uint32_t flags)
{
    return AddCreated(m_textures, new (std::nothrow) Texture(width, height, format, mipLevels, flags));
}

TextureManager::Texture* TextureManager::GetMissingTexture()
{
    return GetPlaceholder(m_textures);
}

void TextureManager::RemoveTexture(Texture* texture)
{
    Remove(m_textures, texture);
}

bool TextureManager::TextureExists(const String& name)
{
    FileSystem& fileSystem = *FileSystem::GetInstance();
    const SideFilePathDelegate sideFilePath = SideFilePath();
    // The side file is tried first, then the name itself. The delegate is a copy, so it is called
    // without the lock.
    return (sideFilePath.IsBound() && fileSystem.FileExists(sideFilePath(name))) || fileSystem.FileExists(name);
}

void TextureManager::DumpLoadedTextures()
{
    LockScope lock(m_lock);
    Log("=======================================");
    Log("Dump Loaded Textures:");
    std::int32_t index = 0;
    for (const auto& [key, entry] : m_textures.map)
    {
        // A stub has no device data and is listed as 0x0. Textures from CreateTexture have no key
        // and do not appear in this list.
        const TextureImpl* impl = entry.texture->GetImpl();
        Log("[%d] %s (size: %dx%d) %i", index++, key.GetCString(), impl != nullptr ? impl->GetWidth() : 0,
            impl != nullptr ? impl->GetHeight() : 0, entry.texture->GetReferenceCount());
    }
    Log("=======================================");
}

// Cube textures.

TextureCube* TextureManager::LoadCubeTexture(const String& name, std::int32_t mipMode)
{
    // The cube reader takes no mip mode, yet Load still stores the mode in the entry.
    return Load(m_cubeTextures, name, mipMode, [this](const String& key, std::int32_t) {
        return ReadCubeTexture(key, SideFilePath(), m_cubeTextures.placeholder);
    });
}

TextureCube* TextureManager::CreateCubeTextureStub(const String& name, std::int32_t mipMode)
{
    return CreateStub(m_cubeTextures, name, mipMode);
}

void TextureManager::ReloadCubeTexture(TextureCube* texture)
{
    Reload(m_cubeTextures, texture, [this](const String& key, std::int32_t) {
        return ReadCubeTexture(key, SideFilePath(), m_cubeTextures.placeholder);
    });
}

void TextureManager::UnloadCubeTexture(TextureCube* texture)
{
    Unload(texture);
}

TextureCube* TextureManager::CreateCubeTexture(std::int32_t width, std::int32_t height, D3DFORMAT format,
                                               std::int32_t mipLevels, std::uint32_t flags)
{
    return AddCreated(m_cubeTextures, new (std::nothrow) TextureCube(width, height, format, mipLevels, flags));
}

TextureCube* TextureManager::GetMissingCubeTexture()
{
    return GetPlaceholder(m_cubeTextures);
}

void TextureManager::RemoveCubeTexture(TextureCube* texture)
{
    Remove(m_cubeTextures, texture);
}

// Volume textures.

Texture3D* TextureManager::LoadTexture3D(const String& name, std::int32_t mipMode)
{
    // Volume textures are read without a side file path and without the mip mode.
    return Load(m_volumeTextures, name, mipMode, [this](const String& key, std::int32_t) {
        return ReadTexture3D(key, m_volumeTextures.placeholder);
    });
}

Texture3D* TextureManager::CreateTexture3DStub(const String& name, std::int32_t mipMode)
{
    return CreateStub(m_volumeTextures, name, mipMode);
}

void TextureManager::ReloadTexture3D(Texture3D* texture)
{
    Reload(m_volumeTextures, texture,
           [this](const String& key, std::int32_t) { return ReadTexture3D(key, m_volumeTextures.placeholder); });
}

void TextureManager::UnloadTexture3D(Texture3D* texture)
{
    Unload(texture);
}

Texture3D* TextureManager::CreateTexture3D(std::int32_t width, std::int32_t height, std::int32_t depth, D3DFORMAT format,
                                           std::int32_t mipLevels, std::uint32_t flags)
{
    return AddCreated(m_volumeTextures, new (std::nothrow) Texture3D(width, height, depth, format, mipLevels, flags));
}

Texture3D* TextureManager::GetMissingTexture3D()
{
    return GetPlaceholder(m_volumeTextures);
}

void TextureManager::RemoveTexture3D(Texture3D* texture)
{
    Remove(m_volumeTextures, texture);
}

SideFilePathDelegate TextureManager::SideFilePath()
{
    LockScope lock(m_lock);
    return m_sideFilePath;
}

void TextureManager::SetSideFilePathDelegate(const SideFilePathDelegate& sideFilePath)
{
    LockScope lock(m_lock);
    m_sideFilePath = sideFilePath;
}

void TextureManager::ClearSideFilePathDelegate()
{
    // An unbound delegate means no side files: TextureExists then checks the name alone.
    SetSideFilePathDelegate(SideFilePathDelegate());
}

// The texture is already being destroyed at this point. Remove only compares its address and does
// not read the object.
void TextureManager::OnTextureDestroyed(Texture* texture)
{
    RemoveTexture(texture);
}

void TextureManager::OnTextureCubeDestroyed(TextureCube* texture)
{
    RemoveCubeTexture(texture);
}

void TextureManager::OnTexture3DDestroyed(Texture3D* texture)
{
    RemoveTexture3D(texture);
}

// The shared algorithms.

template <typename T>
TextureEntry<T> TextureManager::Lookup(TextureGroup<T>& group, const String& key)
{
    // The caller must hold m_lock, or the entry could vanish between the search and the count. A
    // texture that is found comes back with one more reference, which then belongs to the caller.
    const auto found = group.map.find(key);
    // TryAddReference refuses an object whose last reference is gone but whose removal has not
    // reached the map yet. Such an entry counts as absent.
    if (found == group.map.end() || !found->second.texture->TryAddReference())
    {
        // Load does not use this mode: when no texture is found it goes by the mode its own caller
        // passed.
        return {DEFAULT_MIP_MODE, nullptr};
    }
    return found->second;
}

template <typename T, typename Reader>
T* TextureManager::Load(TextureGroup<T>& group, const String& name, std::int32_t mipMode, Reader read)
{
    // The resolved path is the key, so names that resolve to the same path share one texture.
    const String key = FileSystem::GetInstance()->ResolvePath(name);
    Log("Trying to load texture '%s'", key.GetCString());
    TextureEntry<T> found;
    {
        LockScope lock(m_lock);
        found = Lookup(group, key);
        if (found.texture != nullptr && HasData(*found.texture))
        {
            Log("    Already loaded, ref. count is now: %d", found.texture->GetReferenceCount());
            return found.texture;
        }
    }
    // An entry's mode wins over the argument: a stub created with mode 1 and then loaded with mode
    // 3 is read with mode 1.
    const std::int32_t mode = found.texture != nullptr ? found.mipMode : mipMode;
    // Reading happens outside the lock so that other threads are not held up by it. Two threads
    // may therefore read the same key at once; Add decides whose result stays.
    T* fresh = read(key, mode);
    T* released = nullptr;
    T* texture = nullptr;
    {
        LockScope lock(m_lock);
        texture = Add(group, key, mode, fresh, found.texture, released);
    }
    // The object that was not registered is given back only after the lock is released, since
    // destroying device data takes the render device's lock.
    if (released != nullptr)
    {
        released->Release();
    }
    return texture;
}

// Registers fresh under the key or merges it into the texture already there; the caller must hold
// m_lock. counted is the texture on which the caller already has a reference, or null. The result
// carries one reference for the caller. When fresh is not the texture returned, it comes back in
// released, to be released after the lock is gone.
template <typename T>
T* TextureManager::Add(TextureGroup<T>& group, const String& key, std::int32_t mipMode, T* fresh, T* counted, T*& released)
{
    const auto existing = group.map.find(key);
    // No fresh object when the heap was exhausted (our allocation answers null instead of throwing): the
    // caller gets the texture it already counted, if that is still the entry's, else nothing.
    if (fresh == nullptr)
    {
        return existing != group.map.end() && existing->second.texture == counted ? counted : nullptr;
    }
    if (existing == group.map.end())
    {
        // No reference is added for the map: the one that fresh arrived with passes to the caller.
        group.map.emplace(key, TextureEntry<T>{mipMode, fresh});
        Log("Added new texture: '%s'", key.GetCString());
        return fresh;
    }
    T* texture = existing->second.texture;
    // If the entry is the texture the caller counted already, the test stops there and no second
    // reference is taken. For another texture, TryAddReference takes the one that is returned.
    if (texture != counted && !texture->TryAddReference())
    {
        // The registered object is being destroyed on another thread: returning it would hand out freed
        // memory, and dropping the fresh one would leave the key without a texture. The fresh one takes
        // its place, and the dying one's removal finds it gone.
        existing->second = {mipMode, fresh};
        Log("Added new texture: '%s'", key.GetCString());
        return fresh;
    }
    if (!HasData(*texture))
    {
        // The data moves into the registered object instead of replacing it, so whoever already
        // holds the stub sees the loaded texture.
        TextureKind<T>::MoveData(*fresh, *texture);
        Log("Added new texture: '%s'", key.GetCString());
    }
    else
    {
        Log("Texture: '%s' was thrown away because an older texture already existed!", key.GetCString());
    }
    // In both cases fresh is left over: either emptied of its data or beaten by another thread
    // that loaded the same key first.
    released = fresh;
    return texture;
}

template <typename T>
T* TextureManager::CreateStub(TextureGroup<T>& group, const String& name, std::int32_t mipMode)
{
    const String key = FileSystem::GetInstance()->ResolvePath(name);
    Log("Trying to create texture stub '%s'", key.GetCString());
    {
        LockScope lock(m_lock);
        const TextureEntry<T> found = Lookup(group, key);
        // A texture that is already loaded serves as well as a stub; the caller gets a reference
        // either way.
        if (found.texture != nullptr)
        {
            Log(HasData(*found.texture) ? "    Already loaded, ref. count is now: %d" : "    Stub already exists, ref. count is now: %d",
                found.texture->GetReferenceCount());
            return found.texture;
        }
    }
    T* released = nullptr;
    T* texture = nullptr;
    {
        LockScope lock(m_lock);
        // Another thread may have registered the key since the first lock was released, so Add
        // searches again and may give the new stub back in released. Nothing was counted above,
        // hence the null.
        texture = Add(group, key, mipMode, new (std::nothrow) T(), static_cast<T*>(nullptr), released);
    }
    if (released != nullptr)
    {
        released->Release();
    }
    return texture;
}

template <typename T, typename Reader>
void TextureManager::Reload(TextureGroup<T>& group, T* texture, Reader read)
{
    String key;
    std::int32_t mipMode = DEFAULT_MIP_MODE;
    {
        LockScope lock(m_lock);
        // The check needs the lock because Unload drops the data under it. The caller must hold a
        // reference, as the texture is read here.
        if (HasData(*texture))
        {
            return;
        }
        // The map is ordered by key, so finding a texture by address takes a walk through it.
        // Textures made without a name are not found and stay as they are.
        const auto entry = std::find_if(group.map.begin(), group.map.end(),
                                        [texture](const auto& item) { return item.second.texture == texture; });
        if (entry == group.map.end())
        {
            return;
        }
        // Copied, because the entry may change or disappear while the file is read without the
        // lock.
        key = entry->first;
        mipMode = entry->second.mipMode;
    }
    T* fresh = read(key, mipMode);
    T* released = nullptr;
    {
        LockScope lock(m_lock);
        // Passing texture as counted keeps Add from taking another reference, since no pointer is
        // handed out here.
        Add(group, key, mipMode, fresh, texture, released);
    }
    if (released != nullptr)
    {
        released->Release();
    }
}

template <typename T>
void TextureManager::Unload(T* texture)
{
    // The device data is released outside the lock: its destruction takes the render device's lock.
    decltype(TextureKind<T>::GetImpl(*texture)) impl = nullptr;
    {
        LockScope lock(m_lock);
        impl = TextureKind<T>::GetImpl(*texture);
        if (impl == nullptr)
        {
            return;
        }
        // DropData gives up the texture's own reference; this extra one keeps the data alive until
        // the lock is gone. With one owner the count runs 2, then 1 after DropData, then 0 at the
        // Release below.
        impl->AddReference();
        TextureKind<T>::DropData(*texture);
    }
    impl->Release();
}

template <typename T>
T* TextureManager::AddCreated(TextureGroup<T>& group, T* texture)
{
    if (texture != nullptr)
    {
        LockScope lock(m_lock);
        // The list takes no reference either. It exists so that Shutdown can report and destroy
        // textures that no key leads to.
        group.created.push_back(texture);
    }
    return texture;
}

template <typename T>
T* TextureManager::GetPlaceholder(TextureGroup<T>& group)
{
    if (group.placeholder != nullptr)
    {
        // The reference belongs to the caller, who must release it like that of a loaded texture.
        // Without a placeholder the answer is null.
        group.placeholder->AddReference();
    }
    return group.placeholder;
}

template <typename T>
void TextureManager::Remove(TextureGroup<T>& group, T* texture)
{
    LockScope lock(m_lock);
    // Searched by address, not by key: if Add has already put a fresh texture in the place of a
    // dying one, the search finds nothing and the new entry stays.
    const auto entry = std::find_if(group.map.begin(), group.map.end(),
                                    [texture](const auto& item) { return item.second.texture == texture; });
    if (entry != group.map.end())
    {
        Log("Removing texture '%s'", entry->first.GetCString());
        group.map.erase(entry);
        return;
    }
    const auto created = std::find(group.created.begin(), group.created.end(), texture);
    if (created != group.created.end())
    {
        group.created.erase(created);
    }
}

template <typename T>
void TextureManager::Shutdown(TextureGroup<T>& group)
{
    // Held throughout, while each texture destroyed below calls Remove, which takes the same lock
    // on the same thread. The lock must therefore allow nested locking.
    LockScope lock(m_lock);
    // Starts from the front each time, because destroying a texture erases its entry and would
    // leave an iterator invalid.
    while (!group.map.empty())
    {
        // Key and address are copied first: after ReleaseAll neither the entry nor the object may
        // be read.
        const String key = group.map.begin()->first;
        T* texture = group.map.begin()->second.texture;
        const std::uint64_t address = LogAddress(texture);
        // Addresses are 64 bits wide here: "%08x" would print only their lower half.
        Log("Loaded texture <%s> (0x%08llx) was not deleted! (ref. count: %d)", key.GetCString(),
            static_cast<unsigned long long>(address), texture->GetReferenceCount());
        ReleaseAll(texture);
        // The destructor erased the entry, unless the texture was already being destroyed elsewhere.
        const auto left = group.map.find(key);
        // Erasing by hand what is still there makes sure the loop ends. The address is compared so
        // that only the entry of this texture goes.
        if (left != group.map.end() && LogAddress(left->second.texture) == address)
        {
            group.map.erase(left);
        }
    }
    while (!group.created.empty())
    {
        T* texture = group.created.front();
        const auto* impl = TextureKind<T>::GetImpl(*texture);
        Log("Created texture <%d x %d, format: %d> was not deleted!", impl != nullptr ? TextureKind<T>::GetWidth(*impl) : 0,
            impl != nullptr ? TextureKind<T>::GetHeight(*impl) : 0, impl != nullptr ? static_cast<int>(impl->GetFormat()) : 0);
        const std::uint64_t address = LogAddress(texture);
        ReleaseAll(texture);
        // As with the map: if the front is still the same address, its destruction did not take it
        // out, and leaving it would repeat the loop forever.
        if (!group.created.empty() && LogAddress(group.created.front()) == address)
        {
            group.created.erase(group.created.begin());
        }
    }
    if (group.placeholder != nullptr)
    {
        // The placeholder is in neither the map nor the list, so it needs its own release.
        // References handed out by GetPlaceholder are released with it, so those pointers end
        // here.
        ReleaseAll(group.placeholder);
        group.placeholder = nullptr;
    }
}
