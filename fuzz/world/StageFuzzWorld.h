#pragma once

#include "data/files/FileSystem.h"
#include "fuzz/FuzzRenderDevice.h"
#include "render/shaders/MatrixStack.h"
#include "render/shaders/ShaderManager.h"
#include "render/textures/TextureManager.h"
#include "scene/materials/MaterialDefinitionCache.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

// What the stage's fuzz targets share: the device, the texture and shader managers, the material definition
// cache the loaded models' materials are built with, the matrix stacks and a folder of the target's own
// behind the shortcut "[FUZZ]", into which each input is written as a file.
//
//   static StageFuzzWorld world("audience");
//   world.WriteInput("Audience.xml", data, size);   // read back as "[FUZZ]/Audience.xml"
class StageFuzzWorld
{
public:
    explicit StageFuzzWorld(const char* name)
        : m_device(64),
          m_path(std::filesystem::temp_directory_path() / ("velmora_" + std::string(name) + "_fuzz_" + std::to_string(getpid())))
    {
        TextureManager::SetInstance(&m_textures);
        m_shaders = std::make_unique<ShaderManager>();
        ShaderManager::SetInstance(m_shaders.get());
        MaterialDefinitionCache::SetInstance(&m_definitions);
        MatrixStack::SetInstance(&m_matrices);
        std::filesystem::create_directories(m_path);
        FileSystem::GetInstance()->AddShortcut("[FUZZ]", String(m_path.string().c_str()));
    }
    ~StageFuzzWorld() { std::filesystem::remove_all(m_path); }
    StageFuzzWorld(const StageFuzzWorld&) = delete;
    StageFuzzWorld& operator=(const StageFuzzWorld&) = delete;

    const std::filesystem::path& GetPath() const { return m_path; }

    void WriteInput(const char* file, const std::uint8_t* data, std::size_t size) const
    {
        std::ofstream(m_path / file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

private:
    FuzzRenderDevice m_device;
    TextureManager m_textures;
    std::unique_ptr<ShaderManager> m_shaders;
    MaterialDefinitionCache m_definitions;
    MatrixStack m_matrices;
    std::filesystem::path m_path;
};
