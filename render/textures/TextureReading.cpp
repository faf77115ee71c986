#include "render/textures/TextureReading.h"

#include "data/files/File.h"
#include "data/files/FileBlock.h"
#include "data/files/FileDevice.h"
#include "data/files/FileSystem.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "render/device/TextureFormat.h"
#include "render/images/ImageReaderManager.h"
#include "render/textures/TextureSideFile.h"

#include <memory>
#include <new>

namespace
{
constexpr std::int32_t VOLUME_SLICES = 128;
constexpr std::uint32_t IMAGE_TEXTURE_FLAGS = 1;

enum class SideFileResult
{
    Loaded,
    NotFound,
    Rejected,
};

bool TextureReadingIsPowerOfTwo(std::int32_t value)
{
    return value > 0 && (value & (value - 1)) == 0;
}

// Rows of a level in memory: block-compressed formats store rows of 4 x 4 blocks.
std::int64_t RowsInMemory(std::uint32_t format, std::int32_t height)
{
    const bool blockCompressed = (format & 0x00FFFFFFu) == 0x00545844u && format >= D3DFMT_DXT1 && format <= D3DFMT_DXT5;
    return blockCompressed ? (std::int64_t{height} + 3) / 4 : height;
}

// Reads a level's bytes unchanged from the side file to the start of the locked level. A level that holds
// more bytes than the locked level takes (a damaged file, or one written for another size or format) would
// be copied past the end of the texture's memory and overwrite whatever the heap keeps there, so such a
// file is refused whole and the texture comes from the image or the placeholder instead; the line names
// the file for whoever rebuilds it.
bool CopyLevel(void* bits, std::int32_t pitch, std::int64_t rows, File& sideFile, std::uint32_t size, const String& path,
               std::uint32_t level)
{
    if (size == 0)
    {
        return true;
    }
    const std::int64_t capacity = bits != nullptr ? std::int64_t{pitch} * rows : 0;
    if (size > capacity)
    {
        Log("TextureManager: level %u of '%s' holds %u bytes, the texture level takes %lld\n", level, path.GetCString(),
            size, static_cast<long long>(capacity));
        return false;
    }
    return sideFile.Read(bits, size) == size;
}

// The device's read alignment for the path. Aligned allocation is undefined for an alignment that is not a
// positive power of two, so a device that answers anything else gets the default.
std::uint32_t ReadAlignment(const String& path)
{
    const std::int32_t alignment = FileSystem::GetInstance()->GetMinimumAlignment(path);
    const bool powerOfTwo = alignment > 0 && (alignment & (alignment - 1)) == 0;
    return static_cast<std::uint32_t>(powerOfTwo ? alignment : FileDevice::DEFAULT_MINIMUM_ALIGNMENT);
}

// The whole side file in a block from the temporary heap, its size raised to the device's read alignment,
// attached to a memory file that owns it: the layout and the levels are read through that file, which
// never reads past the bytes truly read, and closing it with the contents frees the block. The memory
// file frees what AllocateFileBlock gives, whose alignment is the one the program's file device asks for.
class SideFileContents
{
public:
    SideFileResult Load(const String& path, bool cube)
    {
        File file;
        if (!file.Open(path, FileMode::Read))
        {
            return SideFileResult::NotFound;
        }
        const std::uint32_t alignment = ReadAlignment(path);
        const std::uint64_t blockSize = (std::uint64_t{file.GetSize()} + alignment - 1) / alignment * alignment;
        void* block = nullptr;
        // A read takes a 32-bit size: a larger block would have its size cut short and the file read in part.
        if (blockSize <= UINT32_MAX)
        {
            MemoryHint hint(Memory::TempHeapId, Memory::DefaultHeapId);
            block = AllocateFileBlock(static_cast<std::uint32_t>(blockSize));
        }
        const std::uint32_t size = block != nullptr ? file.Read(block, static_cast<std::uint32_t>(blockSize)) : 0;
        file.Close();
        // Our allocation answers null on an exhausted heap instead of throwing: a side file that cannot be
        // held in memory counts as refused, and the texture comes from the image instead.
        if (block == nullptr || !m_file.OpenMemory(block, size, true))
        {
            FreeFileBlock(block);
            Log("TextureManager: could not load '%s' into memory\n", path.GetCString());
            return SideFileResult::Rejected;
        }
        Log("    Found .q7 file '%s'", path.GetCString());
        return m_layout.Parse(m_file, cube, path) ? SideFileResult::Loaded : SideFileResult::Rejected;
    }

    const TextureSideFile& GetLayout() const { return m_layout; }
    // The memory file, at the first level's data once Load succeeded.
    File& GetFile() { return m_file; }

private:
    File m_file;
    TextureSideFile m_layout;
};

SideFileResult ReadSideFile(const String& path, TextureBase<TextureImpl>*& texture)
{
    SideFileContents contents;
    const SideFileResult result = contents.Load(path, false);
    if (result != SideFileResult::Loaded)
    {
        return result;
    }
    const TextureSideFile& layout = contents.GetLayout();
    texture = new (std::nothrow) TextureBase<TextureImpl>(static_cast<std::int32_t>(layout.GetWidth()),
                                                          static_cast<std::int32_t>(layout.GetHeight()),
                                                          static_cast<D3DFORMAT>(layout.GetFormat()),
                                                          static_cast<std::int32_t>(layout.GetLevelCount()), layout.GetFlags());
    if (texture == nullptr)
    {
        return SideFileResult::Rejected;
    }
    TextureImpl& impl = *texture->GetImpl();
    for (std::uint32_t level = 0; level < layout.GetStoredLevelCount(); ++level)
    {
        const auto levelIndex = static_cast<std::int32_t>(level);
        const bool locked = impl.Lock(Recti(), 0, levelIndex);
        const bool copied = CopyLevel(impl.GetBits(), impl.GetPitch(),
                                      RowsInMemory(layout.GetFormat(), impl.GetLevelHeight(levelIndex)),
                                      contents.GetFile(), layout.GetLevelSize(level), path, level);
        if (locked)
        {
            impl.Unlock(levelIndex);
        }
        if (!copied)
        {
            texture->Release();
            texture = nullptr;
            return SideFileResult::Rejected;
        }
    }
    return SideFileResult::Loaded;
}

SideFileResult ReadSideFile(const String& path, TextureCube*& texture)
{
    SideFileContents contents;
    const SideFileResult result = contents.Load(path, true);
    if (result != SideFileResult::Loaded)
    {
        return result;
    }
    const TextureSideFile& layout = contents.GetLayout();
    texture = new (std::nothrow) TextureCube(static_cast<std::int32_t>(layout.GetWidth()),
                                             static_cast<std::int32_t>(layout.GetHeight() / TextureSideFile::CUBE_FACES),
                                             static_cast<D3DFORMAT>(layout.GetFormat()), 1, layout.GetFlags());
    if (texture == nullptr)
    {
        return SideFileResult::Rejected;
    }
    if (layout.GetStoredLevelCount() == 0)
    {
        return SideFileResult::Loaded;
    }
    const std::uint32_t faceSize = layout.GetLevelSize(0) / TextureSideFile::CUBE_FACES;
    const std::int64_t rows = RowsInMemory(layout.GetFormat(), texture->GetWidth());
    for (std::int32_t face = 0; face < TextureCube::FACE_COUNT; ++face)
    {
        const bool locked = texture->LockFace(Recti(), 0, face);
        const bool copied = CopyLevel(texture->GetBits(), texture->GetPitch(), rows, contents.GetFile(), faceSize, path, 0);
        if (locked)
        {
            texture->UnlockFace(face);
        }
        if (!copied)
        {
            texture->Release();
            texture = nullptr;
            return SideFileResult::Rejected;
        }
    }
    return SideFileResult::Loaded;
}

// Tries the side file when the application maps textures to side files. True when it gave the texture.
template <typename T>
bool TryTheSideFile(const String& key, const SideFilePathDelegate& sideFilePath, T*& texture)
{
    if (!sideFilePath.IsBound())
    {
        return false;
    }
    const SideFileResult result = ReadSideFile(sideFilePath(key), texture);
    if (result == SideFileResult::NotFound)
    {
        Log("Corresponding .q7 file for texture '%s' could not be found!", key.GetCString());
    }
    if (result == SideFileResult::Loaded)
    {
        Log("    Added new texture: '%s'", key.GetCString());
    }
    return result == SideFileResult::Loaded;
}

std::unique_ptr<Image> ReadWorkImage(const String& key)
{
    MemoryHint hint(Memory::TempHeapId, Memory::DefaultHeapId);
    return ImageReaderManager::GetInstance()->ReadImage(key);
}

// A stub sharing the placeholder's device data, for a name whose data cannot be read. Problems with the
// data reach standard error, also when the log is off: a texture that shows as the placeholder is most
// often a file missing from the data or a misspelt name, which would otherwise go unnoticed.
template <typename T>
T* PlaceholderCopy(const String& key, T* placeholder)
{
    LogDataProblem("Texture '%s' could not be loaded.", key.GetCString());
    T* texture = new (std::nothrow) T();
    if (texture != nullptr && placeholder != nullptr)
    {
        texture->SetImpl(placeholder->GetImpl());
    }
    return texture;
}

std::int32_t LevelsForImage(const String& key, std::int32_t mipMode, const Image& image)
{
    if (mipMode != 1 && mipMode != 2)
    {
        return 1;
    }
    if (TextureReadingIsPowerOfTwo(image.GetWidth()) && TextureReadingIsPowerOfTwo(image.GetHeight()))
    {
        return MipLevelCount(image.GetWidth(), image.GetHeight());
    }
    if (mipMode == 1)
    {
        Log("MipMaps are not supported for non power of 2 textures! ('%s' (%dx%d))", key.GetCString(), image.GetWidth(),
            image.GetHeight());
    }
    return 1;
}

// Uploads the image into level 0 and its 2 x 2 reductions into the following levels.
void UploadMipChain(TextureBase<TextureImpl>& texture, std::unique_ptr<Image> image, std::int32_t levels)
{
    for (std::int32_t level = 0; level < levels; ++level)
    {
        texture.FromImage(*image, level);
        if (level + 1 == levels)
        {
            break;
        }
        MemoryHint hint(Memory::TempHeapId, Memory::DefaultHeapId);
        auto next = std::unique_ptr<Image>(new (std::nothrow) Image());
        // Our allocation answers null on an exhausted heap instead of throwing: without the next work
        // image the levels already uploaded stay, and the rest keep what the device gave them.
        if (next == nullptr || !next->Create(image->GetWidth() >> 1, image->GetHeight() >> 1, image->GetBitsPerPixel()))
        {
            Log("TextureManager: could not allocate mip level %d\n", level + 1);
            break;
        }
        Image::Downsample(*image, *next);
        image = std::move(next);
    }
}
} // namespace

TextureBase<TextureImpl>* ReadTexture(const String& key, std::int32_t mipMode, const SideFilePathDelegate& sideFilePath,
                                      TextureBase<TextureImpl>* placeholder)
{
    TextureBase<TextureImpl>* texture = nullptr;
    if (TryTheSideFile(key, sideFilePath, texture))
    {
        return texture;
    }
    std::unique_ptr<Image> image = ReadWorkImage(key);
    if (image == nullptr)
    {
        return PlaceholderCopy(key, placeholder);
    }
    const std::int32_t levels = LevelsForImage(key, mipMode, *image);
    texture = new (std::nothrow)
        TextureBase<TextureImpl>(image->GetWidth(), image->GetHeight(), D3DFMT_A8R8G8B8, levels, IMAGE_TEXTURE_FLAGS);
    if (texture != nullptr)
    {
        UploadMipChain(*texture, std::move(image), levels);
    }
    return texture;
}

TextureCube* ReadCubeTexture(const String& key, const SideFilePathDelegate& sideFilePath, TextureCube* placeholder)
{
    TextureCube* texture = nullptr;
    if (TryTheSideFile(key, sideFilePath, texture))
    {
        return texture;
    }
    std::unique_ptr<Image> image = ReadWorkImage(key);
    // The cube's faces are squares of the image's width. A picture shorter than six of them would have
    // the device set aside more than it holds, without bound: a strip of 8192 x 6 pixels, a few hundred
    // bytes as a file, would take 1.5 GiB. A taller one is cut to the faces.
    if (image != nullptr && image->GetHeight() < std::int64_t{TextureCube::FACE_COUNT} * image->GetWidth())
    {
        Log("Texture '%s' of %d x %d pixels is too short for six square faces.", key.GetCString(), image->GetWidth(),
            image->GetHeight());
        image.reset();
    }
    if (image == nullptr)
    {
        return PlaceholderCopy(key, placeholder);
    }
    texture = new (std::nothrow) TextureCube(image->GetWidth(), image->GetHeight() / TextureCube::FACE_COUNT,
                                             D3DFMT_A8R8G8B8, 1, IMAGE_TEXTURE_FLAGS);
    if (texture != nullptr)
    {
        texture->FromImage(*image);
    }
    return texture;
}

Texture3D* ReadTexture3D(const String& key, Texture3D* placeholder)
{
    std::unique_ptr<Image> image = ReadWorkImage(key);
    if (image == nullptr)
    {
        return PlaceholderCopy(key, placeholder);
    }
    auto* texture = new (std::nothrow) Texture3D(image->GetWidth(), image->GetHeight() / VOLUME_SLICES, VOLUME_SLICES,
                                                 D3DFMT_A8R8G8B8, 1, IMAGE_TEXTURE_FLAGS);
    if (texture != nullptr)
    {
        texture->FromImage(*image);
    }
    return texture;
}
