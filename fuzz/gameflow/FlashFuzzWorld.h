#pragma once

#include "data/files/FileSystem.h"
#include "fuzz/FuzzRenderDevice.h"
#include "render/screen/ScreenLayout.h"
#include "render/shaders/MatrixStack.h"
#include "render/textures/TextureManager.h"
#include "tools/swfmovie/SwfMovieWriter.h"
#include "ui/flash/FlashFile.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The Flash player of the game flow's fuzz targets, made once for a run: a stand-in device, the
// texture manager and matrices, and "[PP]" / "[CP]" in a scratch folder that holds the fonts library
// and the movies a target writes (removed at exit).
//
//   static FlashFuzzWorld flash("shop");
//   flash.WriteMovie("Gui/menu/Background.swf", "swfdecl 1\n");
class FlashFuzzWorld
{
public:
    explicit FlashFuzzWorld(const char* purpose)
        : m_folder(std::filesystem::temp_directory_path() /
                   ("velmora_" + std::string(purpose) + "fuzz_" + std::to_string(getpid())))
    {
        MatrixStack::SetInstance(&m_matrices);
        TextureManager::SetInstance(&m_textures);
        ScreenLayout::Initialize();
        WriteMovie("Gui/Misc/Fonts.swf", "swfdecl 1\n");
        FileSystem::GetInstance()->AddShortcut("[PP]", m_folder.c_str());
        FileSystem::GetInstance()->AddShortcut("[CP]", "[PP]/Common");
        FlashFile::CreateHeap();
        FlashFile::Initialize();
    }
    ~FlashFuzzWorld()
    {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }
    FlashFuzzWorld(const FlashFuzzWorld&) = delete;
    FlashFuzzWorld& operator=(const FlashFuzzWorld&) = delete;

    // A movie below "[CP]" ("Gui/menu/Background.swf").
    void WriteMovie(const std::string& path, const char* declaration) const
    {
        SwfMovieSettings settings;
        settings.compressed = true;
        const std::vector<std::uint8_t> bytes = SwfMovieWriter::Write(settings, declaration);
        const std::filesystem::path file = m_folder / "Common" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

private:
    FuzzRenderDevice m_device{64};
    MatrixStack m_matrices;
    TextureManager m_textures;
    std::filesystem::path m_folder;
};
