// Loads arbitrary bytes as a texture through the texture manager, the way the game loads them: as a 2D
// or cube side file (".q7") beside a valid image, as the image itself (TGA or PNG), as the image of a
// cube's six faces stacked from top to bottom (TGA or PNG) or as the image of a volume's slices. The
// first byte chooses the kind; the rest is the file. The texture is either the file's or the placeholder, its
// level 0 can be locked, and nothing may crash, reach outside a buffer or ask the device for more than
// it creates.
#include "data/files/FileSystem.h"
#include "foundation/text/PathUtil.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzRenderDevice.h"
#include "platform/d3d9/D3D9StandIn.h"
#include "render/images/Image.h"
#include "render/images/ImageWriterManager.h"
#include "render/textures/TextureManager.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
constexpr std::size_t kMaximumInput = 1 << 18;
constexpr std::int32_t kWindowSize = 64;
constexpr std::int32_t kFallbackSize = 4;

String SideFilePath(const String& path)
{
    return PathUtil::ReplaceExtension(FileSystem::GetInstance()->ResolvePath(path), "q7");
}

// The device, the manager and a folder behind "[FZ]" holding a valid image that side files stand for.
class TextureFuzzMachine
{
public:
    TextureFuzzMachine()
        : m_folder(std::filesystem::temp_directory_path() / ("velmora_texture_fuzz_" + std::to_string(getpid()))),
          m_device(kWindowSize)
    {
        std::filesystem::create_directories(m_folder);
        FileSystem::GetInstance()->AddShortcut("[FZ]", String((m_folder.string() + "/").c_str()));
        m_manager = new TextureManager();
        m_manager->SetSideFilePathDelegate(SideFilePathDelegate(&SideFilePath));
        Image image;
        image.Create(kFallbackSize, kFallbackSize, 32);
        ImageWriterManager::GetInstance()->WriteImage(String((m_folder / "side.tga").c_str()), image);
    }

    ~TextureFuzzMachine() { std::filesystem::remove_all(m_folder); }

    // Writes the bytes as the file of the name.
    void Write(const char* name, const std::uint8_t* data, std::size_t size) const
    {
        std::ofstream(m_folder / name, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    TextureManager& Manager() { return *m_manager; }

private:
    std::filesystem::path m_folder;
    FuzzRenderDevice m_device;
    TextureManager* m_manager;
};


void Load2D(TextureManager& manager, const char* name)
{
    TextureManager::Texture* texture = manager.LoadTexture(name, 0);
    FuzzCheck(texture != nullptr);
    TextureImpl& impl = *texture->GetImpl();
    if (impl.Lock(Recti(), D3DLOCK_READONLY, 0))
        impl.Unlock(0);
    texture->Release();
}

void LoadCube(TextureManager& manager, const char* name)
{
    TextureCube* cube = manager.LoadCubeTexture(name, 0);
    FuzzCheck(cube != nullptr);
    cube->Release();
}

void LoadVolume(TextureManager& manager, const char* name)
{
    Texture3D* volume = manager.LoadTexture3D(name, 0);
    FuzzCheck(volume != nullptr);
    volume->Release();
}

// One kind of input: the file the bytes are written to and the name the texture is loaded by.
struct Kind
{
    const char* file;
    const char* name;
    void (*load)(TextureManager& manager, const char* name);
};

// In the order of the selecting byte.
constexpr Kind kKinds[] = {
    {"side.q7", "[FZ]side.tga", Load2D},        {"sky.q7", "[FZ]sky.dds", LoadCube},
    {"image.tga", "[FZ]image.tga", Load2D},     {"image.png", "[FZ]image.png", Load2D},
    {"faces.tga", "[FZ]faces.tga", LoadCube},   {"faces.png", "[FZ]faces.png", LoadCube},
    {"slices.tga", "[FZ]slices.tga", LoadVolume},
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > kMaximumInput)
        return 0;
    static TextureFuzzMachine machine;
    D3D9StandIn::GetCallLog().Clear();
    TextureManager& manager = machine.Manager();
    const Kind& kind = kKinds[data[0] % std::size(kKinds)];
    machine.Write(kind.file, data + 1, size - 1);
    kind.load(manager, kind.name);
    return 0;
}
